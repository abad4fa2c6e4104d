#pragma once
// The client's receipt history: every receipt issued to one client, one row
// each, from which the user deletes a receipt, edits it in the receipt
// editor, prints the rows as a listing or opens them in a spreadsheet.
//
// It works on the work table `emision_recibo`, which the opener has filled
// with the client's receipts; the opener writes the work table back into
// `recibo` after the history has closed, however it closed:
//
//   CFacturacionesInmueble2Dlg dlg(nullptr, pDB, MODO_LISTADO_RECIBOS);
//   dlg.DoModal();
//
// Deleting a receipt removes it from `recibo` and from the work table at
// once. With no row in the work table the history shows "No existen
// recibos para esta selección." and DoModal returns wxID_CANCEL without
// showing it. The rows are a virtual list: only the rows on screen are
// read, so the history has no limit on its number of receipts.
#include <memory>

#include "dialogos/simple_dlg.h"

class wxListView;
class CDaoDatabase;
class CEmisionReciboSet;
class HistorialRecibos;

constexpr int IDD_FACTURACIONES_INMUEBLE2 = 200;
constexpr int IDC_HISTORIAL_BORRAR = 1355;
constexpr int IDC_HISTORIAL_MODIFICAR = 1105;
constexpr int IDC_HISTORIAL_IMPRIMIR = 1166;
constexpr int IDC_HISTORIAL_HOJA_CALCULO = 1167;
constexpr int IDC_HISTORIAL_LISTA = 1356;  // the list of rows

class CFacturacionesInmueble2Dlg : public CDialogoSimple {
 public:
  // nModoListado: the layout of the printed listing (the client form
  // passes 1, the receipt table).
  CFacturacionesInmueble2Dlg(wxWindow* pParent, CDaoDatabase* pBaseDatos, int nModoListado);
  ~CFacturacionesInmueble2Dlg() override;

  // wxID_CANCEL, and the set closed, once the dialog ends.
  int ShowModal() override;

  // Column numbers of the list.
  enum Columna { ColFecha, ColNumero, ColCliente, ColImporte };

  // The handlers; the row is the selected one.
  void OnBnClickedBorrar();
  void OnBnClickedModificar();
  void OnBnClickedSalir();
  void OnBnClickedImprimir();
  void OnBnClickedVerHojaCalculo();
  void OnCancel();

  wxListView* Lista() const { return m_pLista; }
  HistorialRecibos* Historial() { return m_pHistorial.get(); }
  long NumFilas() const;

 protected:
  // Runs the receipt editor on the set standing on the row; its result.
  virtual int EjecutarModificarRecibo(CEmisionReciboSet* pRecibos);

 private:
  void OnInitDialog(wxInitDialogEvent& evento);
  void MostrarRecibos();
  long FilaSeleccionada() const;

  CDaoDatabase* m_pBaseDatos;
  int m_nModoListado;
  std::unique_ptr<HistorialRecibos> m_pHistorial;
  wxListView* m_pLista = nullptr;
};
