#pragma once
// CDlgInformes: the window in which the program shows its listings. It opens
// maximised on one report, in one of two views over the same area: a grid
// (the caption row fixed at the top, one row per record, the sums last) or
// the report as fixed-pitch text. "Cambiar Formato " switches the views,
// "Imprimir" prints the view shown and "Aceptar", Escape and the close box all
// close it.
//
// It is built on a record set, which it walks once in its constructor to
// count the rows and make their sums; the cells and lines on the screen are
// then read from the set as they show, so that the window of a report of a
// million receipts holds little more than what it shows. Three ways to
// build it:
//
//   month billing  on the database: it opens the work table `emision_recibo`
//                  itself and keeps that set while it lives; its text view
//                  shows the listing's lines, printed by the report printer
//                  under the month's title
//   receipts       on the caller's receipt set, with the billing report's
//                  text (or lines) for the text view
//   clients        on the caller's client-report set, with the client
//                  report's text, or its lines read from the same set
//
// The caller's set must stay open while the window lives, and its table
// unchanged. Use:
//
//   CDlgInformes dlg(this, &recibos, texto);
//   dlg.DoModal();   // wxID_CANCEL, always
//
// A set that is not open says "No hay base abierta" and the window opens on
// an empty report; an open set without rows says "No existen recibos para
// esta selección." (or "inmuebles") and DoModal returns at once, showing
// nothing.
//
// The text view is a text control the user may type in (nothing typed is
// kept or printed) while the text has up to kLineasTextoEditable lines; a
// longer text is shown by a read-only view of its lines (VistaLineas), which
// reads only those on the screen.
#include <memory>

#include <wx/dialog.h>
#include <wx/font.h>

#include "platform/lineas_texto.h"
#include "platform/ole_datetime.h"
#include "reports/datos_informe.h"

class CDaoDatabase;
class CDaoRecordset;
class CEmisionReciboSet;
class CInformeInmuebleSet;
class LineasInformeClientes;
class VistaLineas;
class wxGrid;
class wxTextCtrl;

constexpr int IDD_INFORMES = 187;
constexpr int IDC_INFORMES_TEXTO = 1109;
constexpr int IDC_INFORMES_REJILLA = 1592;
constexpr int IDC_INFORMES_IMPRIMIR = 1166;
constexpr int IDC_INFORMES_CAMBIAR_FORMATO = 1167;
// "Aceptar" is wxID_OK.

// The report type of the month billing, built from the work table.
constexpr int kInformeFacturacionMes = 4;

class CDlgInformes : public wxDialog {
 public:
  // The longest text the text view shows in a text control.
  static constexpr int kLineasTextoEditable = 20000;

  // Month billing of the run dated `fecha` (its month and year title the
  // report); the report type is kept: kInformeFacturacionMes.
  CDlgInformes(wxWindow* pParent, CDaoDatabase* pDB, const COleDateTime& fecha, int tipoInforme);
  // Receipts of the billing report, with its text whole or line by line
  // (which the window then keeps).
  CDlgInformes(wxWindow* pParent, CEmisionReciboSet* pRecibos, const wxString& texto);
  CDlgInformes(wxWindow* pParent, CEmisionReciboSet* pRecibos, std::unique_ptr<FuenteLineas> texto);
  // Clients of the client report, with its text whole, or made line by line
  // from the same set (a walk of the set that fails then shows its error
  // and no window).
  CDlgInformes(wxWindow* pParent, CInformeInmuebleSet* pClientes, const wxString& texto);
  CDlgInformes(wxWindow* pParent, CInformeInmuebleSet* pClientes);
  ~CDlgInformes() override;

  // Shows the window maximised until it is closed; wxID_CANCEL.
  int DoModal();

  // What the window holds and shows (for its callers' tests).
  Listado& Datos() const { return *m_listado; }
  bool VerRejilla() const { return m_verRejilla; }
  bool SeMuestra() const { return !m_sinFilas; }
  wxGrid* Rejilla() const { return m_rejilla; }
  // The text view: a text control, or, for a longer text, the view of its
  // lines (the other one is null).
  wxTextCtrl* Texto() const { return m_editTexto; }
  VistaLineas* LineasTexto() const { return m_lineasTexto; }

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void CrearTexto();
  void CrearRejilla();
  void OnBnClickedCambiarFormato();
  void OnBnClickedImprimir();
  void OnCancel();

  // The builders: walk the set's rows and make the report.
  void InformeFacturacion();
  void InformeRecibos();
  void InformeClientes(CInformeInmuebleSet* pClientes);

 private:
  CDlgInformes(wxWindow* pParent, std::unique_ptr<FuenteLineas> texto);
  // The check every way to build makes on its set: true when the builder
  // may run. Not open: "No hay base abierta"; open and empty: the message
  // given, and the window will not show.
  bool ComprobarRecordset(CDaoRecordset* pSet, const wxString& mensajeVacio);
  void MostrarVista();
  void ImprimirTexto();
  // The lines the text view shows: the caller's text, or the listing's.
  FuenteLineas& LineasVista();
  // Shows, once, the first database error met reading what is shown.
  void AvisarErroresLectura();
  AnchosLetras AnchosRejilla();

  std::unique_ptr<Listado> m_listado;
  std::unique_ptr<FuenteLineas> m_texto;  // the caller's text (receipts, clients)
  LineasInformeClientes* m_lineasClientes = nullptr;  // m_texto, when made from the clients' set
  COleDateTime m_fecha;
  int m_tipoInforme = 0;
  // The receipts read by the builders: the window's own in the month
  // billing, the caller's in the receipts way.
  CEmisionReciboSet* m_recordset = nullptr;
  std::unique_ptr<CEmisionReciboSet> m_recordsetPropio;
  bool m_verRejilla = true;
  bool m_sinFilas = false;
  bool m_errorLecturaAvisado = false;

  wxTextCtrl* m_editTexto = nullptr;
  VistaLineas* m_lineasTexto = nullptr;
  wxGrid* m_rejilla = nullptr;
  wxFont m_fuente;
};
