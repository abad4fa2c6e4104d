#pragma once
// The report chooser "Informes": the client report (every client in the
// report window, as a listing and as a text of seven lines each), the
// billing report dialog, or every client in a spreadsheet. The first two
// close the chooser when they end; the spreadsheet leaves it open.
//
//   CSelectTipoInformeDlg dlg(nullptr, pDB);
//   dlg.DoModal();
#include "dialogos/simple_dlg.h"

class CDaoDatabase;

constexpr int IDD_SELECT_TIPO_INFORME = 236;
constexpr int IDC_SELINF_INFORME_CLIENTES = 1313;
constexpr int IDC_SELINF_INFORME_FACTURACION = 1314;
constexpr int IDC_SELINF_CLIENTES_HOJA_CALCULO = 1315;
// "Salir" is wxID_CANCEL.

class CSelectTipoInformeDlg : public CDialogoSimple {
 public:
  CSelectTipoInformeDlg(wxWindow* pParent, CDaoDatabase* pDB);

  // The client report: the work table `informe_inmueble` refilled with every
  // client, then the report window on it. Database errors are shown and end
  // it before the window opens.
  void InformeClientes();

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnBnClickedInformeClientes();
  void OnBnClickedInformeFacturacion();
  void OnBnClickedClientesHojaCalculo();
  void OnCancel();

 private:
  CDaoDatabase* m_pDB;
};
