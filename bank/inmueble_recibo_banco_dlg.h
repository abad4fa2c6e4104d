#pragma once
// "Recibo": the receipt of one client before it goes into a direct-debit
// file. The user may change its number, its two dates, its three further
// concepts and its six amounts, print it on paper, and then generate the
// file with it. The total shown is that of the receipt as received.
//
//   CInmuebleReciboBancoDlg_2 dlg(nullptr, datos);
//   if (dlg.DoModal() == wxID_OK) ... dlg.m_datos holds the user's receipt
#include "dialogos/simple_dlg.h"
#include "bank/recibo_banco_cliente.h"

class wxTextCtrl;

constexpr int IDD_INMUEBLE_RECIBO_BANCO = 201;
constexpr int IDC_RBANCO_NUMERO = 1258;
constexpr int IDC_RBANCO_FECHA_EMISION = 1062;
constexpr int IDC_RBANCO_FECHA_COBRO = 1063;
constexpr int IDC_RBANCO_DIRECCION = 1250;
constexpr int IDC_RBANCO_PISO = 1251;
constexpr int IDC_RBANCO_OTRO_CONCEPTO1 = 1252;
constexpr int IDC_RBANCO_OTRO_CONCEPTO2 = 1253;
constexpr int IDC_RBANCO_OTRO_CONCEPTO3 = 1254;
constexpr int IDC_RBANCO_RENTA = 1259;
constexpr int IDC_RBANCO_OTRO_IMPORTE1 = 1260;
constexpr int IDC_RBANCO_OTRO_IMPORTE2 = 1261;
constexpr int IDC_RBANCO_OTRO_IMPORTE3 = 1262;
constexpr int IDC_RBANCO_NOMBRE_IMPUESTO1 = 1266;
constexpr int IDC_RBANCO_IVA = 1263;
constexpr int IDC_RBANCO_NOMBRE_IMPUESTO2 = 1267;
constexpr int IDC_RBANCO_IRPF = 1264;
constexpr int IDC_RBANCO_TOTAL = 1265;
constexpr int IDC_RBANCO_NOMBRE = 1255;
constexpr int IDC_RBANCO_DOCUMENTO = 1256;
constexpr int IDC_RBANCO_ARRENDADOR = 1257;
constexpr int IDC_RBANCO_BANCO = 1247;
constexpr int IDC_RBANCO_SUCURSAL = 1248;
constexpr int IDC_RBANCO_DC = 1083;
constexpr int IDC_RBANCO_CUENTA = 1249;
constexpr int IDC_RBANCO_GENERAR_FICHERO = 1233;
constexpr int IDC_RBANCO_IMPRIMIR = 1234;

class CInmuebleReciboBancoDlg_2 : public CDialogoSimple {
 public:
  CInmuebleReciboBancoDlg_2(wxWindow* pParent, const DatosReciboBanco& datos);

  DatosReciboBanco m_datos;       // the dialog's own copy of the receipt
  ValoresReciboBanco m_valores;   // one value per field

  // The values to the fields, and back; a number, date or amount that does
  // not read is refused with a message, the focus on its field, and the
  // values stay as they were.
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  // "&Generar Fichero": the values go into the receipt and the dialog ends
  // with wxID_OK. A receipt the bank file cannot carry (a total of zero or
  // less, or too large) is refused with the reason and the dialog stays.
  void OnBnClickedGenerarFichero();
  // "&Imprimir": the receipt shown, printed on paper; nothing changes.
  void OnBnClickedImprimir();

  wxTextCtrl* Campo(int id) const;

 private:
  void CrearControles();
};
