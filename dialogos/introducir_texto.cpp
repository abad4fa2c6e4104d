/*
 * Shows a prompt and takes one line of text in reply. The constructor builds both fields empty,
 * because the caller sets the members only afterwards; TransferDataToWindow then copies them in.
 * OnOK copies the fields back and closes.
 */
#include "dialogos/introducir_texto.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CCIntroducirTexto::CCIntroducirTexto(wxWindow* pParent) : CDialogoSimple(pParent, wxEmptyString) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  // Room for a prompt of two lines: a one-line field would run them together.
  m_pPregunta = new wxTextCtrl(this, IDC_TEXTO_PREGUNTA, wxEmptyString, wxDefaultPosition,
                               wxSize(360, 48),
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL | wxBORDER_NONE);
  raiz->Add(m_pPregunta, 0, wxEXPAND | wxALL, 10);
  m_pRespuesta = new wxTextCtrl(this, IDC_TEXTO_RESPUESTA, wxEmptyString);
  raiz->Add(m_pRespuesta, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnOK(); });

}

bool CCIntroducirTexto::TransferDataToWindow() {
  m_pPregunta->ChangeValue(m_strPregunta);
  m_pRespuesta->ChangeValue(m_strRespuesta);
  return true;
}

bool CCIntroducirTexto::TransferDataFromWindow() {
  m_strPregunta = m_pPregunta->GetValue();
  m_strRespuesta = m_pRespuesta->GetValue();
  return true;
}

void CCIntroducirTexto::OnOK() {
  // The result needs no test: this transfer checks nothing and returns true. An empty answer is
  // accepted too, so the caller must allow for it.
  TransferDataFromWindow();
  Cerrar(wxID_OK);
}
