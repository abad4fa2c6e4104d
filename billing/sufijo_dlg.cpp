/*
 * Lets the user edit the bank suffix. The constructor loads the stored value, the init event shows
 * it in the text box, and OK reads the box back into m_nSufijo, closing only when that read
 * succeeds. Nothing here stores the result.
 */
#include "billing/sufijo_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "billing/vencimiento_recibos.h"

CDlgSufijo::CDlgSufijo(wxWindow* pParent)
    : CDialogoSimple(pParent, "Sufijo Recibo Banco", wxDEFAULT_DIALOG_STYLE, IDD_SUFIJO_RECIBO_BANCO),
      m_nSufijo(LeerSufijoBanco()) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  fila->Add(new wxStaticText(this, wxID_ANY, "Sufijo Recibo Banco"), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  // The validator keeps typing to digits; the range is applied on OK.
  m_pSufijo = new wxTextCtrl(this, IDC_SUFIJO, wxEmptyString, wxDefaultPosition, wxSize(64, -1),
                             wxTE_RIGHT, wxTextValidator(wxFILTER_DIGITS));
  fila->Add(m_pSufijo, 0, wxALIGN_CENTER_VERTICAL);
  raiz->Add(fila, 0, wxALL, 10);
  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnOK(); });
  Bind(wxEVT_INIT_DIALOG, &CDlgSufijo::OnInitDialog, this);
}

void CDlgSufijo::OnInitDialog(wxInitDialogEvent&) { TransferDataToWindow(); }

bool CDlgSufijo::TransferDataToWindow() {
  // ChangeValue sends no text event, unlike SetValue.
  m_pSufijo->ChangeValue(wxString::Format("%d", m_nSufijo));
  return true;
}

bool CDlgSufijo::TransferDataFromWindow() {
  return LeerEntero(m_pSufijo, kSufijoMinimo, kSufijoMaximo, m_nSufijo);
}

void CDlgSufijo::OnOK() {
  if (TransferDataFromWindow()) Cerrar(wxID_OK);
}
