#pragma once
// The billing report dialog "Informe": a range of months ("Desde" and
// "Hasta", each a month and a year), one client or "TODOS", and four
// options that choose the parts of the report. "Ver Informe" shows it in
// the report window (the selected receipts in its grid, the report text in
// its text view), "Imprimir Informe" prints it, "Hoja de Cálculo" exports
// the selected receipts to a spreadsheet the desktop then opens, "Salir"
// and Escape leave. Each command reads the boxes first; a year outside 1975
// to 2100 is refused with a message and the command stops there.
//
//   CDlgInformeFacturacion dlg(nullptr, pDB);
//   dlg.DoModal();
#include <memory>

#include "dialogos/simple_dlg.h"
#include "reports/lineas_informe_facturacion.h"
#include "reports/nombres_combo.h"

class CComboVirtual;
class CDaoDatabase;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

constexpr int IDD_INFORME_FACTURACION = 233;
constexpr int IDC_INFFAC_ANIO_HASTA = 1063;
constexpr int IDC_INFFAC_CLIENTE = 1066;
constexpr int IDC_INFFAC_MES_HASTA = 1092;
constexpr int IDC_INFFAC_MENOS_HASTA = 1096;
constexpr int IDC_INFFAC_MAS_HASTA = 1097;
constexpr int IDC_INFFAC_MES_DESDE = 1308;
constexpr int IDC_INFFAC_ANIO_DESDE = 1309;
constexpr int IDC_INFFAC_MENOS_DESDE = 1310;
constexpr int IDC_INFFAC_MAS_DESDE = 1311;
constexpr int IDC_INFFAC_IMPRIMIR = 1312;
constexpr int IDC_INFFAC_VER = 1332;
constexpr int IDC_INFFAC_HOJA_CALCULO = 1333;
constexpr int IDC_INFFAC_SUMA_CONCEPTOS = 1557;
constexpr int IDC_INFFAC_DETALLE_RECIBOS = 1558;
constexpr int IDC_INFFAC_SUMA_CLIENTE = 1559;
constexpr int IDC_INFFAC_DETALLE_IMPUESTOS = 1560;
// "Salir" is wxID_CANCEL.

class CDlgInformeFacturacion : public CDialogoSimple {
 public:
  CDlgInformeFacturacion(wxWindow* pParent, CDaoDatabase* pDB);

  static constexpr int kAnioMinimo = 1975, kAnioMaximo = 2100;

  // The boxes' values (from the controls after TransferDataFromWindow).
  OpcionesInformeFacturacion m_opciones;

  bool TransferDataToWindow() override;
  // False, after the message and with the focus on the box, for a year out
  // of range; the values are then left as they were.
  bool TransferDataFromWindow() override;

  // The client box: "TODOS" and every client, read as its list shows them.
  CComboVirtual* Cliente() const { return m_pCliente; }

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnBnClickedMenosDesde();
  void OnBnClickedMasDesde();
  void OnBnClickedMenosHasta();
  void OnBnClickedMasHasta();
  void OnBnClickedVerInforme();
  void OnBnClickedImprimirInforme();
  void OnBnClickedSalir();
  void OnBnClickedHojaCalculo();
  void OnOK();

 private:
  CDaoDatabase* m_pDB;
  wxChoice* m_pMesDesde = nullptr;
  wxTextCtrl* m_pAnioDesde = nullptr;
  wxChoice* m_pMesHasta = nullptr;
  wxTextCtrl* m_pAnioHasta = nullptr;
  CComboVirtual* m_pCliente = nullptr;
  wxCheckBox* m_pOpciones[4] = {};
  std::unique_ptr<NombresCombo> m_nombres;  // the client box's list
};
