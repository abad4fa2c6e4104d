/*
 * Lets the user compose a date from a day, a month name and a year, with an optional choice of
 * receipt size. The members hold the parts, and the transfer methods carry them to and from the
 * controls. On accepting, the parts are first checked one by one and then joined by
 * ConstruirFecha, which finds days that the month doesn't have. m_Fecha is replaced only when that
 * succeeds, and only then does the dialog close. The caller sets m_bMostrarTamano before showing
 * it.
 */
#include "dialogos/fecha_view.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/fecha_view_logica.h"
#include "common/validacion_campos.h"
#include "common/textos.h"
#include "platform/mensajes.h"

// m_Fecha has to be initialised first, because the month and year are taken from it. The day
// starts at 1, whatever today is.
CFechaView::CFechaView(wxWindow* pParent)
    : CDialogoSimple(pParent, "Fecha"),
      m_Fecha(COleDateTime::GetCurrentTime()),
      m_bMostrarTamano(0),
      m_strMes(NumeroAMes(m_Fecha.GetMonth())),
      m_nAnio(m_Fecha.GetYear()),
      m_nDia(1),
      m_nTamanoRecibo(0) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* campos = new wxFlexGridSizer(3, 6, 6);
  campos->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Día")));
  campos->Add(new wxStaticText(this, wxID_ANY, "Mes"));
  campos->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Año")));
  m_pDia = new wxTextCtrl(this, IDC_FECHA_DIA, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  campos->Add(m_pDia);
  m_pMes = new wxChoice(this, IDC_FECHA_MES, wxDefaultPosition, wxDefaultSize,
                        ListaNombresMeses());
  campos->Add(m_pMes);
  auto* anio = new wxBoxSizer(wxHORIZONTAL);
  anio->Add(new wxButton(this, IDC_FECHA_ANIO_MENOS, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  m_pAnio = new wxTextCtrl(this, IDC_FECHA_ANIO, wxEmptyString, wxDefaultPosition, wxSize(64, -1));
  anio->Add(m_pAnio, 0, wxLEFT | wxRIGHT, 2);
  anio->Add(new wxButton(this, IDC_FECHA_ANIO_MAS, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  campos->Add(anio);
  raiz->Add(campos, 0, wxALL, 10);

  // wxRB_GROUP starts the group and the folio button joins it, so choosing one clears the other.
  m_pNormal = new wxRadioButton(this, IDC_FECHA_RECIBO_NORMAL, "Recibo Normal",
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pFolio = new wxRadioButton(this, IDC_FECHA_RECIBO_FOLIO, wxString::FromUTF8("Recibo Tamaño Folio"));
  raiz->Add(m_pNormal, 0, wxLEFT | wxRIGHT, 10);
  raiz->Add(m_pFolio, 0, wxLEFT | wxRIGHT | wxTOP, 10);

  TerminarConBotones(raiz, "Aceptar", "Salir", [this] { OnOK(); });

  Bind(wxEVT_INIT_DIALOG, &CFechaView::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnio(-1); }, IDC_FECHA_ANIO_MENOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnio(+1); }, IDC_FECHA_ANIO_MAS);
}

void CFechaView::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  // Hidden buttons still hold their value, so m_nTamanoRecibo comes back unchanged after
  // accepting. The new layout and fit close the gap they leave.
  if (m_bMostrarTamano == 0) {
    m_pNormal->Hide();
    m_pFolio->Hide();
    Layout();
    Fit();
  }
}

bool CFechaView::TransferDataToWindow() {
  if (m_pMes->FindString(m_strMes, true) == wxNOT_FOUND)
    m_pMes->SetSelection(wxNOT_FOUND);  // an unknown name leaves no month chosen
  else
    m_pMes->SetStringSelection(m_strMes);
  m_pAnio->ChangeValue(wxString::Format("%d", m_nAnio));
  m_pDia->ChangeValue(wxString::Format("%d", m_nDia));
  (m_nTamanoRecibo == 1 ? m_pFolio : m_pNormal)->SetValue(true);
  return true;
}

bool CFechaView::TransferDataFromWindow() {
  // Nothing is kept unless every field passes its check.
  int anio = m_nAnio, dia = m_nDia;
  if (!LeerEntero(m_pAnio, kAnioMinimo, kAnioMaximo, anio)) return false;
  // Takes up to 31 for every month; whether the month has that day is settled later, in OnOK.
  if (!LeerEntero(m_pDia, 1, 31, dia)) return false;
  // With no month chosen this is an empty string, which ConstruirFecha is left to refuse.
  m_strMes = m_pMes->GetStringSelection();
  m_nAnio = anio;
  m_nDia = dia;
  m_nTamanoRecibo = m_pFolio->GetValue() ? 1 : 0;
  return true;
}

void CFechaView::CambiarAnio(int paso) {
  // Works on the text in the box; m_nAnio is just the starting value handed to the check and isn't
  // changed here.
  CambiarAnioCampo(m_pAnio, kAnioMinimo, kAnioMaximo, m_nAnio, paso);
}

void CFechaView::OnOK() {
  if (!TransferDataFromWindow()) return;
  // 31 "ABRIL" passes the field checks and fails here. The part members already hold the new
  // entries by then, while m_Fecha keeps its earlier date.
  if (!ConstruirFecha(m_strMes, m_nAnio, m_nDia, m_Fecha)) {
    AfxMessageBox(L"Fecha errónea", wxOK);
    return;
  }
  Cerrar(wxID_OK);
}
