#pragma once
// "Emisión Recibos": the month of a bank-file run, shown, and the day on
// which the bank is to charge its receipts, chosen. When the file has more
// than one issuer, the user also chooses whose receipts go (the first
// issuer unless the user picks another); with one issuer that choice is not
// shown.
#include <vector>

#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxChoice;
class wxTextCtrl;
class CDaoDatabase;

constexpr int IDD_FACTURACION_BANCO = 156;
constexpr int IDC_FACTURACION_BANCO_MES = 1198;
constexpr int IDC_FACTURACION_BANCO_ANIO = 1103;
constexpr int IDC_COBRO_DIA = 1066;
constexpr int IDC_COBRO_MES = 1093;
constexpr int IDC_COBRO_ANIO = 1064;
constexpr int IDC_COBRO_ANIO_MENOS = 1096;
constexpr int IDC_COBRO_ANIO_MAS = 1097;
constexpr int IDC_COBRO_ETIQUETA = 1304;
constexpr int IDC_FACTURACION_BANCO_EMISOR = 1310;

class CFacturacionBancoDlg : public CDialogoSimple {
 public:
  // fechaFacturacion: day 1 of the run's month. The collection date starts
  // on ProponerFechaCobro's day; `hoy` is the day the dates are checked
  // against. A date on which banks do not collect is taken after the
  // warning of AvisoFechaCobro.
  CFacturacionBancoDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos, const COleDateTime& fechaFacturacion,
                       const COleDateTime& hoy = COleDateTime::GetCurrentTime());

  // Reads the issuers' names first: without an open database "No hay Base"
  // and wxID_CANCEL, without showing the dialog; likewise after a database
  // error, which is shown.
  int ShowModal() override;

  COleDateTime m_FechaFacturacion;
  COleDateTime m_FechaCobro;
  wxString m_strPropietario;   // `nombre` of the chosen issuer (the first row unless chosen)
  std::vector<wxString> m_emisores;  // `nombre` of every issuer row, in the table's order
  int m_nInstrumentoLocal = 2;  // handed to the SEPA file: 2 is CORE

  // The values of the controls, as the exchange moves them.
  wxString m_strMesFacturacion;
  int m_nAnioFacturacion = 0;
  int m_nDiaCobro = 0;
  wxString m_strMesCobro;
  int m_nAnioCobro = 0;

  static constexpr int kAnioMaximo = 2100;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* DiaCobro() const { return m_pDiaCobro; }
  wxChoice* MesCobro() const { return m_pMesCobro; }
  wxTextCtrl* AnioCobro() const { return m_pAnioCobro; }
  wxTextCtrl* MesFacturacion() const { return m_pMesFacturacion; }
  wxTextCtrl* AnioFacturacion() const { return m_pAnioFacturacion; }
  wxChoice* Emisor() const { return m_pEmisor; }

 protected:
  void OnOK();
  void CambiarAnio(int paso);

 private:
  bool LeerPropietario();
  void OnInitDialog(wxInitDialogEvent& evento);

  CDaoDatabase* m_pBaseDatos;
  COleDateTime m_hoy;
  wxWindow* m_pEtiquetaEmisor = nullptr;
  wxChoice* m_pEmisor = nullptr;
  wxTextCtrl* m_pMesFacturacion = nullptr;
  wxTextCtrl* m_pAnioFacturacion = nullptr;
  wxTextCtrl* m_pDiaCobro = nullptr;
  wxChoice* m_pMesCobro = nullptr;
  wxTextCtrl* m_pAnioCobro = nullptr;
};
