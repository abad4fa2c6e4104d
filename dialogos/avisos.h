#pragma once
// One of the program's fixed notices, with "don't show again". Once the user
// has ticked the box and pressed OK, that notice is never shown again for
// that user: the flag is kept per notice in the settings section "Avisos".
#include "dialogos/simple_dlg.h"

class wxCheckBox;
class wxTextCtrl;

constexpr int IDC_AVISO_TEXTO = 1062;
constexpr int IDC_AVISO_NO_MOSTRAR = 1246;

class CAvisos : public CDialogoSimple {
 public:
  CAvisos(wxWindow* pParent, int nAviso);

  int m_nAviso;         // notice number
  wxString m_strTexto;  // notice text
  int m_bNoMostrar;     // "no volver a mostrar este mensaje"

  // wxID_CANCEL at once, showing nothing, when the notice was switched off.
  int DoModal() override;

  // Settings value name and text of a notice; "Aviso no definido" for both
  // when the number is not one of the notices.
  static wxString ObtenerClave(int nAviso);
  static wxString ObtenerTexto(int nAviso);
  static constexpr int kNumeroAvisos = 22;

  wxTextCtrl* Texto() const { return m_pTexto; }
  wxCheckBox* CasillaNoMostrar() const { return m_pNoMostrar; }

 protected:
  virtual void OnOK();
  void OnBnClickedOk(wxCommandEvent& evento);

 private:
  wxTextCtrl* m_pTexto = nullptr;
  wxCheckBox* m_pNoMostrar = nullptr;
};
