#pragma once
// Collection card: the state and the collection date of one receipt, under
// the words that say whose receipt it is.
#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

constexpr int IDC_COBRO_FECHA = 1498;
constexpr int IDC_COBRO_BOTON_FECHA = 1514;
constexpr int IDC_COBRO_ENVIADO = 1545;
constexpr int IDC_COBRO_DEVUELTO = 1546;
constexpr int IDC_COBRO_PENDIENTE = 1547;
constexpr int IDC_COBRO_DUDOSO = 1548;
constexpr int IDC_COBRO_SIN_ESPECIFICAR = 1549;
constexpr int IDC_COBRO_COBRADO = 1550;
constexpr int IDC_COBRO_RECIBO = 1551;

class CFichaCobroDlg : public CDialogoSimple {
 public:
  explicit CFichaCobroDlg(wxWindow* pParent = nullptr);

  int m_nEstado;              // 0 "Sin Especificar" .. 5 "Dudoso Cobro", the receipt states
  COleDateTime m_FechaCobro;  // now at construction
  wxString m_strRecibo;       // whose receipt it is (client, number, month, amount); none shown when empty

  static constexpr int kNumeroEstados = 6;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxRadioButton* Estado(int nEstado) const { return m_pEstados[nEstado]; }
  wxTextCtrl* Fecha() const { return m_pFecha; }
  wxStaticText* Recibo() const { return m_pRecibo; }

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnFechaCobro();

 private:
  wxStaticText* m_pRecibo = nullptr;
  wxRadioButton* m_pEstados[kNumeroEstados] = {};
  wxTextCtrl* m_pFecha = nullptr;
};
