#pragma once
// Shows a prompt line and asks one line of text.
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

constexpr int IDC_TEXTO_RESPUESTA = 1533;
constexpr int IDC_TEXTO_PREGUNTA = 1534;

class CCIntroducirTexto : public CDialogoSimple {
 public:
  explicit CCIntroducirTexto(wxWindow* pParent = nullptr);

  wxString m_strPregunta;   // set by the caller before DoModal
  wxString m_strRespuesta;  // read by the caller after wxID_OK

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Respuesta() const { return m_pRespuesta; }
  wxTextCtrl* Pregunta() const { return m_pPregunta; }

 protected:
  virtual void OnOK();

 private:
  wxTextCtrl* m_pPregunta = nullptr;
  wxTextCtrl* m_pRespuesta = nullptr;
};
