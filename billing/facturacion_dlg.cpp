/*
 * Lets the user choose the month and year of a billing run and add notes. m_Fecha carries the date
 * in and out: its month and year fill the controls, and on OK it becomes day 1 of the month
 * chosen. The year buttons and OK both read the year through LeerEntero with the same limits, and
 * a year it refuses stops either of them.
 */
#include "billing/facturacion_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "dialogos/fecha_view_logica.h"
#include "dialogos/campos_formulario.h"
#include "common/textos.h"

namespace {
// The top year, 9999, is the largest the four-character field can hold.
constexpr int kAnioMinimo = 0, kAnioMaximo = 9999;
}

CFacturacionDlg::CFacturacionDlg(wxWindow* pParent, const COleDateTime& fecha)
    : CDialogoSimple(pParent, wxString::FromUTF8("Facturación"), wxDEFAULT_DIALOG_STYLE,
                     IDD_FACTURACION),
      m_Fecha(fecha) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* grupo = new wxStaticBoxSizer(wxVERTICAL, this, "Fecha");
  wxWindow* caja = grupo->GetStaticBox();
  auto* campos = new wxFlexGridSizer(2, 6, 10);
  campos->Add(new wxStaticText(caja, wxID_ANY, "Mes"));
  campos->Add(new wxStaticText(caja, wxID_ANY, wxString::FromUTF8("Año")));
  m_pMes = new wxChoice(caja, IDC_FACTURACION_MES, wxDefaultPosition, wxDefaultSize,
                        ListaNombresMeses());
  campos->Add(m_pMes);
  auto* anio = new wxBoxSizer(wxHORIZONTAL);
  m_pAnio = new wxTextCtrl(caja, IDC_FACTURACION_ANIO, wxEmptyString, wxDefaultPosition,
                           wxSize(64, -1), wxTE_RIGHT);
  m_pAnio->SetMaxLength(4);
  // Keeps signs and letters out as they are typed; an empty field still reaches LeerEntero.
  m_pAnio->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  anio->Add(m_pAnio, 0, wxRIGHT, 2);
  anio->Add(new wxButton(caja, IDC_FACTURACION_ANIO_MENOS, "-", wxDefaultPosition, wxDefaultSize,
                         wxBU_EXACTFIT));
  anio->Add(new wxButton(caja, IDC_FACTURACION_ANIO_MAS, "+", wxDefaultPosition, wxDefaultSize,
                         wxBU_EXACTFIT));
  campos->Add(anio);
  grupo->Add(campos, 0, wxALL, 6);
  raiz->Add(grupo, 0, wxEXPAND | wxALL, 10);

  auto* notas = new wxBoxSizer(wxHORIZONTAL);
  notas->Add(new wxStaticText(this, wxID_ANY, "Notas"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pNotas = new wxTextCtrl(this, IDC_FACTURACION_NOTAS, wxEmptyString, wxDefaultPosition,
                            wxSize(300, -1));
  ForzarMayusculas(m_pNotas);
  notas->Add(m_pNotas, 1);
  raiz->Add(notas, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnOK(); });

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMenos(); }, IDC_FACTURACION_ANIO_MENOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMas(); }, IDC_FACTURACION_ANIO_MAS);
}

bool CFacturacionDlg::TransferDataToWindow() {
  m_pMes->SetStringSelection(NumeroAMes(m_Fecha.GetMonth()));
  m_pAnio->ChangeValue(wxString::Format("%d", m_Fecha.GetYear()));
  m_pNotas->ChangeValue(m_strNotas);
  return true;
}

bool CFacturacionDlg::TransferDataFromWindow() {
  int anio = m_Fecha.GetYear();
  // Comes before the members are touched, so a refused year leaves both the notes and the date as
  // they were.
  if (!LeerEntero(m_pAnio, kAnioMinimo, kAnioMaximo, anio)) return false;
  m_strNotas = m_pNotas->GetValue();
  // Day 1 of the month shown; a year with no such date leaves the date not
  // valid, for the run to refuse.
  COleDateTime fecha;
  // The field's limits run from 0 to 9999, so it is SetDate that decides whether the date exists.
  // Even when it does not, the method returns true and the dialog closes with wxID_OK, so the
  // caller has to check the status of m_Fecha before using it.
  if (fecha.SetDate(anio, MesANumero(m_pMes->GetStringSelection()), 1) != 0)
    fecha.SetStatus(COleDateTime::invalid);
  m_Fecha = fecha;
  return true;
}

// Rewrites only the year text, so the month chosen and the notes typed so far stay. m_Fecha moves
// only when SetDate accepts the new year: from May 2024, the + button gives 1 May 2025.
void CFacturacionDlg::CambiarAnio(int paso) {
  const int mes = MesANumero(m_pMes->GetStringSelection());
  int anio = m_Fecha.GetYear();
  if (!LeerEntero(m_pAnio, kAnioMinimo, kAnioMaximo, anio)) return;
  COleDateTime fecha;
  if (fecha.SetDate(anio + paso, mes, 1) == 0) m_Fecha = fecha;
  m_pAnio->ChangeValue(wxString::Format("%d", anio + paso));
}

void CFacturacionDlg::OnBnClickedMenos() { CambiarAnio(-1); }

void CFacturacionDlg::OnBnClickedMas() { CambiarAnio(+1); }

void CFacturacionDlg::OnOK() {
  // A year that cannot be read keeps the dialog open.
  if (TransferDataFromWindow()) Cerrar(wxID_OK);
}
