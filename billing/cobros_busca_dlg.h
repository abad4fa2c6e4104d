#pragma once
// The search of the collections: a client's name (or part of it), the
// receipt states and a range of billing months. After OK, ObtenerSQL gives
// the query with its values as parameters.
#include <array>
#include <memory>

#include "dialogos/simple_dlg.h"
#include "billing/cobros.h"
#include "reports/nombres_combo.h"

class CComboVirtual;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;
class CDaoDatabase;

constexpr int IDD_COBROS_BUSCA = 316;
constexpr int IDC_BUSCA_NOMBRE = 1452;
constexpr int IDC_BUSCA_SIN_ESPECIFICAR = 1504;  // the six states in order
constexpr int IDC_BUSCA_COBRADO = 1505;
constexpr int IDC_BUSCA_ENVIADO = 1506;
constexpr int IDC_BUSCA_DEVUELTO = 1507;
constexpr int IDC_BUSCA_PENDIENTE = 1508;
constexpr int IDC_BUSCA_DUDOSO = 1509;
constexpr int IDC_BUSCA_MES_DESDE = 1308;
constexpr int IDC_BUSCA_ANIO_DESDE = 1309;
constexpr int IDC_BUSCA_MENOS_DESDE = 1310;
constexpr int IDC_BUSCA_MAS_DESDE = 1311;
constexpr int IDC_BUSCA_MES_HASTA = 1092;
constexpr int IDC_BUSCA_ANIO_HASTA = 1063;
constexpr int IDC_BUSCA_MENOS_HASTA = 1096;
constexpr int IDC_BUSCA_MAS_HASTA = 1097;

class CCobrosBuscaDlg : public CDialogoSimple {
 public:
  // Proposes every client ("TODOS"), every state but "COBRADO", and the
  // months from the current one of last year to the current one.
  CCobrosBuscaDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos);

  static constexpr int kAnioMinimo = 1975, kAnioMaximo = 2100;

  CDaoDatabase* m_pBaseDatos;
  wxString m_strNombre;            // "TODOS" or empty: any client
  std::array<bool, 6> m_bEstados;  // one per receipt state
  wxString m_strMesDesde;
  int m_nAnioDesde;
  wxString m_strMesHasta;
  int m_nAnioHasta;
  COleDateTime m_FechaDesde;  // day 1 of the from month, set by OnOK
  COleDateTime m_FechaHasta;  // last day of the to month, set by OnOK

  // The search, valid after the dialog ended with OK.
  ConsultaCobros ObtenerSQL() const;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  // Gives the name box the clients' names and "TODOS", read as its list
  // shows them; the text in the box stays.
  void CargarNombres();

  CComboVirtual* Nombre() const { return m_pNombre; }
  wxCheckBox* Estado(int estado) const { return m_pEstados[estado]; }
  wxChoice* MesDesde() const { return m_pMesDesde; }
  wxTextCtrl* AnioDesde() const { return m_pAnioDesde; }
  wxChoice* MesHasta() const { return m_pMesHasta; }
  wxTextCtrl* AnioHasta() const { return m_pAnioHasta; }

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnOK();
  void OnBnClickedBuscar();
  void OnBnClickedMenosDesde();
  void OnBnClickedMasDesde();
  void OnBnClickedMenosHasta();
  void OnBnClickedMasHasta();
  void OnCbnEditchangeNombre();

 private:
  CComboVirtual* m_pNombre = nullptr;
  std::unique_ptr<NombresCombo> m_nombres;  // the name box's list
  std::array<wxCheckBox*, 6> m_pEstados{};
  wxChoice* m_pMesDesde = nullptr;
  wxTextCtrl* m_pAnioDesde = nullptr;
  wxChoice* m_pMesHasta = nullptr;
  wxTextCtrl* m_pAnioHasta = nullptr;
};
