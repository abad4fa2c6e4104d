#pragma once
// "Informe Facturación": how many copies of a bank file's listing to print.
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

constexpr int IDD_INFORME_FACTURACION = 183;
constexpr int IDC_INFORME_COPIAS = 1171;
constexpr int IDC_INFORME_COPIAS_MENOS = 1172;
constexpr int IDC_INFORME_COPIAS_MAS = 1173;

class CInformeFacturacionDlg : public CDialogoSimple {
 public:
  explicit CInformeFacturacionDlg(wxWindow* pParent = nullptr);

  int m_nCopias = 2;  // 0 to 10, read by the caller after OK ("Imprimir")

  static constexpr int kCopiasMaximas = 10;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Copias() const { return m_pCopias; }

 protected:
  void OnOK();
  void OnCancel();
  void CambiarCopias(int paso);

 private:
  void OnInitDialog(wxInitDialogEvent& evento);

  wxTextCtrl* m_pCopias = nullptr;
};
