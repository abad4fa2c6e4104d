/*
 * Lets the user type two short texts and hands them back through m_strAsunto and m_strCuerpo. The
 * caller sets those strings before the dialog is shown, they are copied into the boxes when it
 * initialises, and accepting copies the boxes back and filters the result.
 */
#include "documents/email_asunto_body_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/textos.h"

CDlgEmailAsuntoBody::CDlgEmailAsuntoBody(wxWindow* pParent)
    : CDialogoSimple(pParent, "Asunto texto del email", wxDEFAULT_DIALOG_STYLE, IDD_EMAIL_ASUNTO_BODY) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* rejilla = new wxFlexGridSizer(2, 8, 8);
  rejilla->AddGrowableCol(1);
  m_pAsunto = new wxTextCtrl(this, IDC_EMAIL_ASUNTO, wxEmptyString, wxDefaultPosition, wxSize(420, -1));
  m_pCuerpo = new wxTextCtrl(this, IDC_EMAIL_TEXTO, wxEmptyString, wxDefaultPosition, wxSize(420, -1));
  m_pAsunto->SetMaxLength(kMaxAsuntoEmail);
  m_pCuerpo->SetMaxLength(kMaxTextoEmail);
  rejilla->Add(new wxStaticText(this, wxID_ANY, "Asunto"), 0, wxALIGN_CENTER_VERTICAL);
  rejilla->Add(m_pAsunto, 1, wxEXPAND);
  rejilla->Add(new wxStaticText(this, wxID_ANY, "Texto"), 0, wxALIGN_CENTER_VERTICAL);
  rejilla->Add(m_pCuerpo, 1, wxEXPAND);
  raiz->Add(rejilla, 1, wxEXPAND | wxALL, 12);
  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnBnClickedOk(); });
  // The strings are read at initialisation rather than here, so values assigned after construction
  // still reach the boxes.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { TransferDataToWindow(); });
}

bool CDlgEmailAsuntoBody::TransferDataToWindow() {
  // ChangeValue, unlike SetValue, sends no text-changed event.
  m_pAsunto->ChangeValue(m_strAsunto);
  m_pCuerpo->ChangeValue(m_strCuerpo);
  return true;
}

bool CDlgEmailAsuntoBody::TransferDataFromWindow() {
  // The boxes refuse what goes beyond their limits, so nothing is cut here.
  m_strAsunto = m_pAsunto->GetValue();
  m_strCuerpo = m_pCuerpo->GetValue();
  return true;
}

void CDlgEmailAsuntoBody::OnBnClickedOk() {
  TransferDataFromWindow();
  // Filtering must follow the transfer, which would otherwise overwrite the filtered strings with
  // the raw text of the boxes.
  m_strCuerpo = FiltrarCaracteresCorreo(m_strCuerpo);
  m_strAsunto = FiltrarCaracteresCorreo(m_strAsunto);
  Cerrar(wxID_OK);
}
