#pragma once
// "Asunto texto del email": the subject and the one-line body of the e-mail
// messages the mailing list prepares, each kept to the characters an e-mail
// text of the program may hold.
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

constexpr int IDD_EMAIL_ASUNTO_BODY = 559;
constexpr int IDC_EMAIL_ASUNTO = 1062;
constexpr int IDC_EMAIL_TEXTO = 1362;
constexpr int kMaxAsuntoEmail = 30;
constexpr int kMaxTextoEmail = 100;

class CDlgEmailAsuntoBody : public CDialogoSimple {
 public:
  explicit CDlgEmailAsuntoBody(wxWindow* pParent = nullptr);

  // After wxID_OK: the texts typed, each character outside the allowed set
  // turned into a blank.
  wxString m_strAsunto;
  wxString m_strCuerpo;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Asunto() const { return m_pAsunto; }
  wxTextCtrl* Cuerpo() const { return m_pCuerpo; }

 protected:
  void OnBnClickedOk();

 private:
  wxTextCtrl* m_pAsunto = nullptr;
  wxTextCtrl* m_pCuerpo = nullptr;
};
