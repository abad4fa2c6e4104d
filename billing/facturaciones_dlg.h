#pragma once
// The home of the monthly billing: the list of billing runs, newest first,
// and the commands on the run selected in it: a new run, deleting a run,
// reviewing and editing its receipts, its report, its bank file, its paper
// receipts and its spreadsheet.
//
// The dialog keeps only the database it was given; each command opens its
// own record sets and closes them before it returns.
#include <vector>

#include <wx/string.h>

#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxButton;
class wxListBox;
class CDaoDatabase;

constexpr int IDD_FACTURACIONES = 185;
constexpr int IDC_FACTURACIONES_LISTA = 1178;
constexpr int IDC_FACTURACIONES_NUEVA = 1177;
constexpr int IDC_FACTURACIONES_ELIMINAR = 1176;
constexpr int IDC_FACTURACIONES_MODIFICAR = 1179;
constexpr int IDC_FACTURACIONES_VER = 1160;
constexpr int IDC_FACTURACIONES_FICHEROS_BANCO = 1196;
constexpr int IDC_FACTURACIONES_IMPRIMIR = 1197;
constexpr int IDC_FACTURACIONES_HOJA_CALCULO = 1180;

// Fills the work table with the receipts of the month of `fecha`, all
// selected, and checks that it holds a row; false, after telling the user
// why, when it could not be filled or is empty.
bool PrepararMesFacturacion(CDaoDatabase* pDB, const COleDateTime& fecha);

class CFacturacionesDlg : public CDialogoSimple {
 public:
  CFacturacionesDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos);

  // Refills the list from table `facturacion` and enables the commands that
  // need a run.
  void RellenarLista();

  void OnBnClickedNueva();
  void OnBnClickedEliminarUltima();
  void OnBnClickedModificar();
  void OnLbnDblclkLista();
  void OnBnClickedVer();
  void OnBnClickedFicherosBanco();
  void OnBnClickedImprimir();
  void OnBnClickedVerHojaCalculo();
  // "Salir" and Esc end the dialog as OK does.
  void OnCancel();

  // The selected line of the list ("" when none).
  wxString LineaSeleccionada() const;
  wxListBox* Lista() const { return m_pLista; }

 protected:
  // Today's date, from which a first run's month is proposed.
  virtual COleDateTime Hoy() const;

 private:
  CDaoDatabase* m_pBaseDatos;
  wxListBox* m_pLista = nullptr;
  std::vector<wxButton*> m_botonesFacturacion;  // enabled only when a run exists
};
