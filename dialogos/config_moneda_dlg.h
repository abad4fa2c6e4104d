/*
 * Declares the currency dialog, whose two texts are public members that the transfer methods move
 * to and from the boxes.
 */
#pragma once
// Currency name and its one-character symbol.
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

constexpr int IDC_MONEDA_NOMBRE = 1062;
constexpr int IDC_MONEDA_SIMBOLO = 1305;

class CConfigMonedaDlg : public CDialogoSimple {
 public:
  explicit CConfigMonedaDlg(wxWindow* pParent = nullptr);

  wxString m_strNombreMoneda;   // at most 15 characters
  wxString m_strSimboloMoneda;  // at most 1 character

  // The same limits cap what can be typed and check what is read back.
  static constexpr size_t kLargoNombre = 15, kLargoSimbolo = 1;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Nombre() const { return m_pNombre; }
  wxTextCtrl* Simbolo() const { return m_pSimbolo; }

 protected:
  virtual void OnOK();

 private:
  wxTextCtrl* m_pNombre = nullptr;
  wxTextCtrl* m_pSimbolo = nullptr;
};
