#pragma once
// "Sufijo Recibo Banco": the suffix the bank files use when the issuer's
// own is not a valid one. The opener stores it after OK.
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

constexpr int IDD_SUFIJO_RECIBO_BANCO = 242;
constexpr int IDC_SUFIJO = 1062;

class CDlgSufijo : public CDialogoSimple {
 public:
  // Reads the stored suffix (1 when it lies outside 0 to 999).
  explicit CDlgSufijo(wxWindow* pParent = nullptr);

  int m_nSufijo;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Sufijo() const { return m_pSufijo; }

 protected:
  void OnOK();

 private:
  void OnInitDialog(wxInitDialogEvent& evento);

  wxTextCtrl* m_pSufijo = nullptr;
};
