#pragma once
// "Recibo": one receipt typed wholly by hand and printed on the chosen
// printer, with no database behind it. The dialog stays open after printing
// so that the user can print again or change the data.
#include "dialogos/simple_dlg.h"
#include "billing/recibo_manual.h"

class wxTextCtrl;

constexpr int IDC_RECIBO_NUMERO = 1081;
constexpr int IDC_RECIBO_LOCALIDAD = 1063;
constexpr int IDC_RECIBO_IMPORTE = 1064;
constexpr int IDC_RECIBO_FECHA = 1065;
constexpr int IDC_RECIBO_DIRECCION = 1066;
constexpr int IDC_RECIBO_PISO = 1067;
constexpr int IDC_RECIBO_RENTA = 1075;
constexpr int IDC_RECIBO_CONCEPTO1 = 1072;
constexpr int IDC_RECIBO_CONCEPTO2 = 1073;
constexpr int IDC_RECIBO_CONCEPTO3 = 1074;
constexpr int IDC_RECIBO_IMPORTE1 = 1076;
constexpr int IDC_RECIBO_IMPORTE2 = 1077;
constexpr int IDC_RECIBO_IMPORTE3 = 1078;
constexpr int IDC_RECIBO_NOMBRE_IMPUESTO1 = 1266;
constexpr int IDC_RECIBO_IVA = 1079;
constexpr int IDC_RECIBO_NOMBRE_IMPUESTO2 = 1267;
constexpr int IDC_RECIBO_IRPF = 1080;
constexpr int IDC_RECIBO_NOMBRE_CLIENTE = 1068;
constexpr int IDC_RECIBO_DOCUMENTO_CLIENTE = 1069;
constexpr int IDC_RECIBO_NOMBRE_EMISOR = 1070;
constexpr int IDC_RECIBO_DOCUMENTO_EMISOR = 1071;
constexpr int IDC_RECIBO_IMPRIMIR = 3;

class CDlgRecibo : public CDialogoSimple {
 public:
  explicit CDlgRecibo(wxWindow* pParent = nullptr);

  ReciboManual m_datos;

  bool TransferDataToWindow() override;
  // Refuses (with a message, focus on the field) a date or an amount that
  // cannot be read; nothing changes then.
  bool TransferDataFromWindow() override;

  wxTextCtrl* Campo(int id) const;

 protected:
  virtual void OnOK();
  void OnImprimir();
};
