/*
 * Drives the update by counting ticks: the init event starts the timer, and each timer event moves
 * the bar and, at fixed counts, copies the program or closes the window. The copy runs inside the
 * tick, on the GUI thread, so the window handles no events until it returns. Its result stays in
 * the members for the caller to read once the modal loop has ended.
 */
#include "updater/actualizando_dlg.h"

#include "updater/copia_programa.h"

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

CActualizandoDlg::CActualizandoDlg(wxWindow* pParent, std::filesystem::path nuevo,
                                   std::filesystem::path programa, int periodo)
    : wxDialog(pParent, wxID_ANY, "Actualizando"),
      m_nuevo(std::move(nuevo)),
      m_programa(std::move(programa)),
      m_timer(this, ID_TIMER),
      m_nPeriodo(periodo) {
  auto* texto = new wxStaticText(this, wxID_ANY, "Actualizando", wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
  m_progreso = new wxGauge(this, IDC_PROGRESO, 100, wxDefaultPosition, wxSize(200, 20));
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(texto, 0, wxEXPAND | wxALL, 15);
  columna->Add(m_progreso, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 15);
  SetSizerAndFit(columna);
  Centre();
  Bind(wxEVT_INIT_DIALOG, &CActualizandoDlg::OnInitDialog, this);
  Bind(wxEVT_TIMER, &CActualizandoDlg::OnTimer, this, ID_TIMER);
  Bind(wxEVT_CHAR_HOOK, &CActualizandoDlg::OnTecla, this);
}

void CActualizandoDlg::OnTecla(wxKeyEvent& evento) {
  // Without buttons the window would ignore these keys; they end it as the
  // close box does, without the copy when it has not started yet.
  switch (evento.GetKeyCode()) {
    case WXK_ESCAPE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      Cerrar();
      return;
    default:
      // Other keys go on to their normal handling; without Skip the hook would swallow them.
      evento.Skip();
  }
}

// Covers a dialog that goes away without passing through Cerrar, so that no tick reaches a
// destroyed window.
CActualizandoDlg::~CActualizandoDlg() { m_timer.Stop(); }

int CActualizandoDlg::ObtenerPosicion() const { return m_progreso->GetValue(); }

void CActualizandoDlg::OnInitDialog(wxInitDialogEvent& evento) {
  evento.Skip();
  m_timer.Start(m_nPeriodo);
}

void CActualizandoDlg::OnTimer(wxTimerEvent& evento) {
  if (evento.GetId() == ID_TIMER) AvanzarTick();
}

void CActualizandoDlg::AvanzarTick() {
  if (m_bCerrado) return;
  ++m_nTicks;
  m_progreso->SetValue(std::min(100, m_nTicks * 11));
  // Equality makes the copy run once. A failure does not end the window: the ticks go on to the
  // tenth, with the reason kept in m_strError.
  if (m_nTicks == kTickCopia) {
    m_bCopiaIntentada = true;
    m_bCopiado = InstalarProgramaNuevo(m_nuevo, m_programa, m_strError);
  }
  if (m_nTicks == kTickFin) Cerrar();
}

void CActualizandoDlg::Cerrar() {
  m_timer.Stop();
  m_bCerrado = true;
  // EndModal is valid only inside ShowModal; a dialog driven by direct ticks has no modal loop to
  // end.
  if (IsModal()) EndModal(wxID_CANCEL);
}
