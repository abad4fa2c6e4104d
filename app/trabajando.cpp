#include "app/trabajando.h"

#include "platform/mensajes.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <exception>
#include <thread>

CTrabajando::CTrabajando(wxWindow* pParent)
    : wxDialog(pParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE),
      m_timer(this, ID_TIMER) {
  m_texto = new wxTextCtrl(this, IDC_TEXTO, m_strTexto, wxDefaultPosition, wxSize(260, -1),
                           wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE);
  m_progreso = new wxGauge(this, IDC_PROGRESO, 100, wxDefaultPosition, wxSize(260, 16));
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(m_texto, 0, wxEXPAND | wxALL, 10);
  columna->Add(m_progreso, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(columna);
  Bind(wxEVT_TIMER, &CTrabajando::OnTimer, this, ID_TIMER);
  Bind(wxEVT_CHAR_HOOK, &CTrabajando::OnTecla, this);
}

CTrabajando::~CTrabajando() { m_timer.Stop(); }

int CTrabajando::ObtenerPosicion() const { return m_progreso->GetValue(); }

bool CTrabajando::OnInitDialog() {
  m_bEmpezado = false;
  if (!m_timer.Start(std::max(1, m_nPeriodo))) AfxMessageBox("Error en el temporizador");
  m_bEmpezado = true;
  return true;
}

int CTrabajando::DoModal() {
  if (m_bCerrar) return wxID_CANCEL;
  m_texto->SetValue(m_strTexto);
  Centre(wxBOTH);
  {
    wxWindowDisabler soloEsta(this);
    Show();
    OnInitDialog();
    wxGUIEventLoop bucle;
    m_bucle = &bucle;
    // A Cerrar from another thread that came after the test above is queued
    // and ends this loop as soon as it runs.
    if (!m_bCerrar) bucle.Run();
    m_bucle = nullptr;
    m_timer.Stop();
    Hide();
  }
  return wxID_CANCEL;
}

void CTrabajando::Cerrar() {
  m_bCerrar = true;
  if (wxIsMainThread())
    CerrarEnHiloPrincipal();
  else
    CallAfter([this] { CerrarEnHiloPrincipal(); });
}

void CTrabajando::CerrarEnHiloPrincipal() {
  if (m_timer.IsRunning()) m_timer.Stop();
  if (m_bucle && m_bucle->IsRunning()) m_bucle->ScheduleExit(wxID_CANCEL);
}

void CTrabajando::OnTimer(wxTimerEvent& evento) {
  // A close asked for from another thread whose call to this thread was
  // lost ends the box here.
  if (m_bCerrar) {
    CerrarEnHiloPrincipal();
    return;
  }
  if (evento.GetId() == ID_TIMER) {
    ++m_nTicks;
    m_progreso->SetValue(std::min(100, m_nTicks * 11));
  }
  if (m_nTicks == 10) {
    if (m_bMantener)
      m_nTicks = 0;
    else
      Cerrar();
  }
}

void CTrabajando::OnTecla(wxKeyEvent& evento) {
  // A box that waits for work in progress stays until the work is done.
  if (evento.GetKeyCode() == WXK_ESCAPE) {
    if (!m_bMantener) Cerrar();
    return;
  }
  evento.Skip();
}

void EjecutarConCajaOcupado(const wxString& texto, std::function<void()> trabajo, int periodo) {
  if (!wxTheApp || !wxTheApp->IsGUI() || !wxIsMainThread()) {
    trabajo();
    return;
  }
  CTrabajando caja(nullptr);
  caja.m_bMantener = true;
  caja.m_nPeriodo = periodo;
  caja.m_strTexto = texto;
  std::exception_ptr fallo;
  std::thread hilo([&] {
    // Nothing may leave the worker: an exception there would end the
    // program. The work's goes to the caller; the box is closed whatever
    // happens, and should the call that wakes it fail, its next tick sees
    // the flag that Cerrar set first.
    try {
      trabajo();
    } catch (...) {
      fallo = std::current_exception();
    }
    try {
      caja.Cerrar();
    } catch (...) {
    }
  });
  // The worker uses the box and `fallo`: it is waited for on every way out,
  // an exception from the box's own loop included.
  struct Esperar {
    std::thread& hilo;
    ~Esperar() { hilo.join(); }
  } esperar{hilo};
  caja.DoModal();
  if (fallo) std::rethrow_exception(fallo);
}
