#pragma once
// "Exportación Facturación": the receipts of a range of billing months,
// narrowed by issuer, town, address and floor, written to a spreadsheet
// file the user names: an Excel workbook (.xlsx) or an Excel 2003 XML
// workbook (.xml).
//
// Each export attempt copies the chosen receipts into the work table
// `emision_recibo` (which keeps them after the dialog closes) and opens the
// selection on it. The look-up tables `localidad` and `direccion` are
// rebuilt when the dialog opens and as the lists lose the focus.
#include <memory>

#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxComboBox;
class wxTextCtrl;
class CDaoDatabase;
class CEmisionReciboSet;

constexpr int IDC_EXPFAC_MES_DESDE = 1308;
constexpr int IDC_EXPFAC_ANIO_DESDE = 1309;
constexpr int IDC_EXPFAC_ANIO_DESDE_MENOS = 1310;
constexpr int IDC_EXPFAC_ANIO_DESDE_MAS = 1311;
constexpr int IDC_EXPFAC_MES_HASTA = 1092;
constexpr int IDC_EXPFAC_ANIO_HASTA = 1063;
constexpr int IDC_EXPFAC_ANIO_HASTA_MENOS = 1096;
constexpr int IDC_EXPFAC_ANIO_HASTA_MAS = 1097;
constexpr int IDC_EXPFAC_PROPIETARIO = 1065;
constexpr int IDC_EXPFAC_LOCALIDAD = 1064;
constexpr int IDC_EXPFAC_DIRECCION = 1067;
constexpr int IDC_EXPFAC_PISO = 1191;

class CExportacionFacturacion : public CDialogoSimple {
 public:
  CExportacionFacturacion(wxWindow* pParent, CDaoDatabase* pDatabase);
  ~CExportacionFacturacion() override;

  int DoModal() override;

  // Members exchanged with the controls.
  int m_nAnioHasta;
  int m_nAnioDesde;
  wxString m_strMesDesde;
  wxString m_strMesHasta;
  wxString m_strDireccion;
  wxString m_strPropietario;
  wxString m_strPiso;
  wxString m_strLocalidad;
  COleDateTime m_FechaDesde;
  COleDateTime m_FechaHasta;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  // The selection of the last fill (null before the first).
  CEmisionReciboSet* Seleccion() const { return m_pSeleccion.get(); }

  // Copies the chosen receipts into the work table and opens the selection
  // on it, standing on its first row. False (after its message) when the
  // controls hold a refused value, a statement fails or nothing is chosen.
  bool LlenarEmisionRecibo();
  void ExportarFacturacionXls(const wxString& ruta);
  void ExportarFacturacionXml(const wxString& ruta);

  // The loss of focus of the issuer, town and address lists.
  void OnKillFocusPropietario();
  void OnKillFocusLocalidad();
  void OnKillFocusDireccion();

 protected:
  virtual void OnOK();
  // The file the user names; empty when cancelled. A test stands in here.
  virtual wxString PedirFicheroExportacion();

 private:
  bool OnInitDialog();
  // Ends the dialog as cancelled after a failed statement or read.
  void Abandonar();

  CDaoDatabase* m_pBaseDatos;
  std::unique_ptr<CEmisionReciboSet> m_pSeleccion;
  wxComboBox* m_pMesDesde = nullptr;
  wxTextCtrl* m_pAnioDesde = nullptr;
  wxComboBox* m_pMesHasta = nullptr;
  wxTextCtrl* m_pAnioHasta = nullptr;
  wxComboBox* m_pPropietario = nullptr;
  wxComboBox* m_pLocalidad = nullptr;
  wxComboBox* m_pDireccion = nullptr;
  wxComboBox* m_pPiso = nullptr;
  bool m_bTerminado = false;
};
