#pragma once
// The receipt review list: the receipts standing in the work table
// `emision_recibo`, one row each, in which the user includes or leaves out
// each receipt, edits single receipts (CModificarReciboDlg), prints
// invoices or a listing of the included ones, and confirms or cancels.
//
// Callers fill the work table first, then:
//
//   CModificacionesFacturacionBancoDlg dlg(nullptr, pDB, modo, fechaCobro);
//   dlg.EsImpresion = true;            // caption of the OK button
//   if (dlg.DoModal() == wxID_OK) ...  // every row holds the user's mark
//                                      // and fechaCobro in fecha_cobro
//
// In the review of a bank file (listing mode MODO_LISTADO_BANCO) every row
// shows its receipt's collection state, and including a receipt that has
// already gone to the bank (sent, collected or returned) asks first.
//
// OK writes into every row of the work table its inclusion mark
// (`is_recibo_seleccionado`) and the collection date; Cancel writes
// nothing. Receipts edited from the list are stored into their work-table
// rows at once, whichever way the list ends. What then happens to `recibo`
// is the caller's business (tabla_trabajo.h). With no row in the work
// table the list shows "No existen recibos para esta selección." and
// DoModal returns wxID_CANCEL without showing it.
//
// The rows are a virtual grid: only the rows on screen are read, so the
// list has no limit on its number of receipts.
#include <memory>

#include "dialogos/simple_dlg.h"
#include "billing/listado_recibos.h"
#include "platform/ole_datetime.h"

class wxGrid;
class wxStaticText;
class CDaoDatabase;
class CEmisionReciboSet;
class RevisionRecibos;

constexpr int IDD_MODIFICACIONES_FACTURACION_BANCO = 158;
constexpr int IDC_REVISION_SELECCION = 1104;       // column of the row's inclusion mark
constexpr int IDC_REVISION_MODIFICAR = 1105;       // column of the row's edit button
constexpr int ID_REVISION_TODOS = 1106;            // "Todos"
constexpr int ID_REVISION_NINGUNO = 1107;          // "Ninguno"
constexpr int ID_REVISION_IMPRIMIR = 1108;         // "Imprimir" (the listing)
constexpr int IDC_REVISION_IMPRIMIR_INFORME = 1166;
constexpr int IDC_REVISION_FACTURA_A4 = 1448;
constexpr int IDC_REVISION_LISTA = 1109;           // the grid of rows
constexpr int IDC_REVISION_AVISO = 1110;           // the caller's note above the rows


class CModificacionesFacturacionBancoDlg : public CDialogoSimple {
 public:
  // Opens the list's own set on the work table (all rows, receipt order of
  // the settings).
  CModificacionesFacturacionBancoDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos, int nModo,
                                     const COleDateTime& fechaCobro);
  ~CModificacionesFacturacionBancoDlg() override;

  // wxID_OK after OnOK, wxID_CANCEL after OnCancel; in both cases the set
  // is closed when it returns (DoModal runs this).
  int ShowModal() override;

  // Set by the caller between construction and DoModal. TRUE: the OK button
  // reads "Imprimir Recibos/Facturas Estándar"; FALSE: "Generar
  // Archivo/Disco Banco".
  bool EsImpresion = false;
  // Set by the caller before DoModal when the list must tell what its marks
  // and edits mean for that caller: shown above the rows; none when empty.
  wxString Aviso;

  // Column numbers of the grid.
  // The state column is shown in the review of a bank file only.
  enum Columna { ColSeleccion, ColModificar, ColNum, ColCliente, ColConceptos, ColNif, ColImporte, ColEstado };
  bool EsRevisionBanco() const;

  // The handlers, one per command; row k counts from 0.
  void OnOK();
  void OnCancel();
  void OnBnClickedSeleccion(long k);
  void OnBnClickedModificar(long k);
  void OnTodos();
  void OnNinguno();
  void OnImprimir();
  void OnBnClickedImprimirInforme();
  void OnBnClickedFacturaA4();

  // For the test of the window: the rows as the list holds them.
  RevisionRecibos* Revision() { return m_pRevision.get(); }
  wxGrid* Lista() const { return m_pLista; }
  long NumFilas() const;

  CDaoDatabase* BaseDatos;
  int Modo;
  COleDateTime FechaCobro;

 protected:
  // Runs the receipt editor on the set standing on the row; its result.
  virtual int EjecutarModificarRecibo(CEmisionReciboSet* pRecibos);

 private:
  void CrearControles();
  void AjustarColumnas();
  void RefrescarFilas();
  void OnInitDialog(wxInitDialogEvent& evento);

  std::unique_ptr<RevisionRecibos> m_pRevision;
  wxGrid* m_pLista = nullptr;
  wxStaticText* m_pAviso = nullptr;
};
