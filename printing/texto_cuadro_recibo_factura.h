#pragma once
// The choice of the caption of the receipt's number box (setting
// "ReciboFactura" of section "Recibo"): 0 "RECIBO NÚMERO", 1 "FACTURA
// NÚMERO", 2 "RECIBO / FACTURA NÚMERO", 3 one of the first two by whether
// the receipt has a number.
#include "dialogos/simple_dlg.h"

class wxRadioButton;

constexpr int IDC_RADIO_RECIBO = 1541;
constexpr int IDC_RADIO_FACTURA = 1349;
constexpr int IDC_RADIO_RECIBO_FACTURA = 1350;
constexpr int IDC_RADIO_FACTURA_SI_NUMERADO = 1351;

class CTextoCuadroReciboFactura : public CDialogoSimple {
 public:
  explicit CTextoCuadroReciboFactura(wxWindow* pParent = nullptr);

  // The stored choice, 0 to 3; -1 when no button is chosen.
  int m_nTipo;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxRadioButton* Opcion(int valor) const { return m_pOpciones[valor]; }

 protected:
  void OnBnClickedOk();

 private:
  // The four choices in the order of their values, and a hidden fifth that
  // stands for "none" (a group of radio buttons always has one chosen).
  wxRadioButton* m_pOpciones[4] = {};
  wxRadioButton* m_pNinguna = nullptr;
};
