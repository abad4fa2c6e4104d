/*
 * Lets the user pick a month and a year and turns them into the date of that month's first day.
 * The constructor proposes the current month, and the transfer methods move the values between
 * members and controls. The "-" and "+" buttons change only the text of the year field; m_nAnio
 * follows when the dialog is accepted. OnOK builds m_Fecha last, and closes only if that works.
 */
#include "dialogos/select_mes_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/fecha_view_logica.h"
#include "common/validacion_campos.h"
#include "common/textos.h"
#include "platform/mensajes.h"

CSelectMesDlg::CSelectMesDlg(wxWindow* pParent)
    : CDialogoSimple(pParent, wxString::FromUTF8("Selección del mes")), m_Fecha(0.0) {
  COleDateTime ahora = COleDateTime::GetCurrentTime();
  // The month is kept as its name, which has to match an entry of the list for
  // TransferDataToWindow to select it.
  m_strMes = NumeroAMes(ahora.GetMonth());
  m_nAnio = ahora.GetYear();

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* campos = new wxFlexGridSizer(2, 6, 6);
  campos->Add(new wxStaticText(this, wxID_ANY, "Mes"));
  campos->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Año")));
  m_pMes = new wxChoice(this, IDC_SELMES_MES, wxDefaultPosition, wxDefaultSize,
                        ListaNombresMeses());
  campos->Add(m_pMes);
  auto* anio = new wxBoxSizer(wxHORIZONTAL);
  anio->Add(new wxButton(this, IDC_SELMES_ANIO_MENOS, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  m_pAnio = new wxTextCtrl(this, IDC_SELMES_ANIO, wxEmptyString, wxDefaultPosition, wxSize(64, -1));
  anio->Add(m_pAnio, 0, wxLEFT | wxRIGHT, 2);
  anio->Add(new wxButton(this, IDC_SELMES_ANIO_MAS, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  campos->Add(anio);
  raiz->Add(campos, 0, wxALL, 10);

  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnOK(); });

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnio(-1); }, IDC_SELMES_ANIO_MENOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarAnio(+1); }, IDC_SELMES_ANIO_MAS);
}

bool CSelectMesDlg::TransferDataToWindow() {
  // The comparison is case-sensitive. A name that is not in the list clears the selection, so the
  // user has to choose a month.
  if (m_pMes->FindString(m_strMes, true) == wxNOT_FOUND)
    m_pMes->SetSelection(wxNOT_FOUND);
  else
    m_pMes->SetStringSelection(m_strMes);
  m_pAnio->ChangeValue(wxString::Format("%d", m_nAnio));
  return true;
}

bool CSelectMesDlg::TransferDataFromWindow() {
  int anio = m_nAnio;
  // The year is checked before any member changes, so a refused year keeps both the old month and
  // the old year.
  if (!LeerEntero(m_pAnio, kAnioMinimo, kAnioMaximo, anio)) return false;
  // Empty when no month is selected; OnOK finds that out when it builds the date.
  m_strMes = m_pMes->GetStringSelection();
  m_nAnio = anio;
  return true;
}

void CSelectMesDlg::CambiarAnio(int paso) {
  // m_nAnio is passed by value, as the starting number for the check, and is not changed by
  // stepping.
  CambiarAnioCampo(m_pAnio, kAnioMinimo, kAnioMaximo, m_nAnio, paso);
}

void CSelectMesDlg::OnOK() {
  // A refused year has already been reported by LeerEntero, so no second message is shown.
  if (!TransferDataFromWindow()) return;
  // Without a month chosen there is no first day to give.
  if (!ConstruirFecha(m_strMes, m_nAnio, 1, m_Fecha)) {
    AfxMessageBox(L"Fecha errónea", wxOK);
    return;
  }
  Cerrar(wxID_OK);
}
