#pragma once
// CDlgInformes: the window in which the program shows its listings. It opens
// maximised on one report, in one of two views over the same area: a grid
// (the caption row fixed at the top, one row per record, the sums last) or
// the report as fixed-pitch text. "Cambiar Formato " switches the views,
// "Imprimir" prints the view shown and "Aceptar", Escape and the close box all
// close it.
//
// It is built on a record set and reads it once, in its constructor; the
// report data stays in the window until it closes. Three ways to build it:
//
//   month billing  on the database: it opens the work table `emision_recibo`
//                  itself (owns that set and releases it once read); its text
//                  view shows the listing's lines, printed by the report
//                  printer under the month's title
//   receipts       on the caller's receipt set, with the billing report's
//                  text for the text view
//   clients        on the caller's client-report set, with the client
//                  report's text
//
// The caller's set is only read while the window is built. Use:
//
//   CDlgInformes dlg(this, &recibos, texto);
//   dlg.DoModal();   // wxID_CANCEL, always
//
// A set that is not open says "No hay base abierta" and the window opens on
// an empty report; an open set without rows says "No existen recibos para
// esta selección." (or "inmuebles") and DoModal returns at once, showing
// nothing.
#include <memory>

#include <wx/dialog.h>
#include <wx/font.h>

#include "platform/ole_datetime.h"
#include "reports/datos_informe.h"

class CDaoDatabase;
class CDaoRecordset;
class CEmisionReciboSet;
class CInformeInmuebleSet;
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
  // Month billing of the run dated `fecha` (its month and year title the
  // report); the report type is kept: kInformeFacturacionMes.
  CDlgInformes(wxWindow* pParent, CDaoDatabase* pDB, const COleDateTime& fecha, int tipoInforme);
  // Receipts of the billing report.
  CDlgInformes(wxWindow* pParent, CEmisionReciboSet* pRecibos, const wxString& texto);
  // Clients of the client report.
  CDlgInformes(wxWindow* pParent, CInformeInmuebleSet* pClientes, const wxString& texto);
  ~CDlgInformes() override;

  // Shows the window maximised until it is closed; wxID_CANCEL.
  int DoModal();

  // What the window holds and shows (for its callers' tests).
  const DatosInforme& Datos() const { return m_datos; }
  const wxString& TextoInforme() const { return m_textoInforme; }
  bool VerRejilla() const { return m_verRejilla; }
  bool SeMuestra() const { return !m_sinFilas; }
  wxGrid* Rejilla() const { return m_rejilla; }
  wxTextCtrl* Texto() const { return m_editTexto; }

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void CrearTexto();
  void CrearRejilla();
  void OnBnClickedCambiarFormato();
  void OnBnClickedImprimir();
  void OnCancel();

  // The builders: read the set's rows and make the report.
  void InformeFacturacion();
  void InformeRecibos();
  void InformeClientes(CInformeInmuebleSet* pClientes);

 private:
  CDlgInformes(wxWindow* pParent, const wxString& texto);
  // The check every way to build makes on its set: true when the builder
  // may run. Not open: "No hay base abierta"; open and empty: the message
  // given, and the window will not show.
  bool ComprobarRecordset(CDaoRecordset* pSet, const wxString& mensajeVacio);
  void MostrarVista();
  void ImprimirTexto();

  DatosInforme m_datos;
  wxString m_textoInforme;  // the caller's ready-made text (receipts, clients)
  COleDateTime m_fecha;
  int m_tipoInforme = 0;
  // The receipts read by the builders: the window's own in the month
  // billing, the caller's in the receipts way.
  CEmisionReciboSet* m_recordset = nullptr;
  std::unique_ptr<CEmisionReciboSet> m_recordsetPropio;
  bool m_verRejilla = true;
  bool m_sinFilas = false;

  wxTextCtrl* m_editTexto = nullptr;
  wxGrid* m_rejilla = nullptr;
  wxFont m_fuente;
};
