/*
 * Shows the billing runs in a fixed-width list and starts the commands that act on the selected
 * one. No run object is kept: the selected line's text is the only record of the choice, and it is
 * turned back into a date here or handed as it stands to the external command. Modificar and Ver
 * first refill the shared work table with the run's month and go on only if that succeeds.
 * Creating or deleting a run ends in RellenarLista, which also decides which buttons are usable.
 */
#include "billing/facturaciones_dlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "db/precondiciones.h"
#include "billing/facturacion_dlg.h"
#include "billing/facturacion_mensual.h"
#include "billing/facturaciones.h"
#include "billing/facturaciones_comandos_externos.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "db/tabla_trabajo.h"
#include "common/textos.h"
#include "db/facturacion_set.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "db/recibo_set.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"

namespace {

// What this review keeps and what its marks do: the print and the bank
// file fill their own reviews afresh, so a receipt left out here is left
// out only of what is printed from this review.
const wxString kAvisoRevisionFacturacion = wxString::FromUTF8(
    "Los cambios aceptados en un recibo (botón del lápiz) se guardan al cerrar esta ventana, "
    "con cualquiera de sus botones. Quitar la marca de un recibo solo lo deja fuera del informe "
    "y de las facturas que se impriman desde esta ventana: el recibo no se borra, y «Imprimir» "
    "y «Ficheros Banco» no tienen en cuenta esta marca.");

// The lines are columns padded with blanks, so they only line up under the headings when each
// character has the same width.
wxFont LetraFija() {
  return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
}

}  // namespace

CFacturacionesDlg::CFacturacionesDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos)
    : CDialogoSimple(pParent, "Facturaciones", wxDEFAULT_DIALOG_STYLE, IDD_FACTURACIONES),
      m_pBaseDatos(pBaseDatos) {
  // Set before the children are created, because a later change would not reach controls that
  // already exist.
  SetFont(LetraFija());
  auto* raiz = new wxBoxSizer(wxHORIZONTAL);

  auto* izquierda = new wxBoxSizer(wxVERTICAL);
  // The headings stand over the columns of the lines.
  izquierda->Add(new wxStaticText(this, wxID_ANY,
                                  AlinearIzquierda("Mes", 12) +
                                      AlinearIzquierda(wxString::FromUTF8("Año"), 6) + "Notas"),
                 0, wxLEFT, 4);
  m_pLista = new wxListBox(this, IDC_FACTURACIONES_LISTA, wxDefaultPosition, wxSize(460, 320), 0,
                           nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
  izquierda->Add(m_pLista, 1, wxEXPAND | wxTOP, 2);
  raiz->Add(izquierda, 1, wxEXPAND | wxALL, 10);

  auto* botones = new wxBoxSizer(wxVERTICAL);
  // Buttons made with `deFacturacion` true are also remembered in m_botonesFacturacion, which
  // RellenarLista switches on and off. A new command that needs a run must pass true here.
  auto boton = [&](int id, const wxString& texto, bool deFacturacion) {
    auto* b = new wxButton(this, id, texto, wxDefaultPosition, wxSize(200, -1));
    botones->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    if (deFacturacion) m_botonesFacturacion.push_back(b);
    return b;
  };
  boton(IDC_FACTURACIONES_NUEVA, "Nueva", false);
  boton(IDC_FACTURACIONES_ELIMINAR, L"Eliminar Última", true);
  boton(IDC_FACTURACIONES_MODIFICAR, "Modificar", true);
  boton(IDC_FACTURACIONES_VER, "Ver", true);
  boton(IDC_FACTURACIONES_FICHEROS_BANCO, "Ficheros Banco\nRecibos y/o Facturas", true);
  boton(IDC_FACTURACIONES_IMPRIMIR, "Imprimir\nRecibos y/o Facturas", true);
  // Stays enabled without runs, so its command can receive an empty line.
  boton(IDC_FACTURACIONES_HOJA_CALCULO, L"Ver en Hoja de Cálculo", false);
  botones->AddStretchSpacer();
  boton(wxID_CANCEL, "Salir", false);
  raiz->Add(botones, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedNueva(); }, IDC_FACTURACIONES_NUEVA);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedEliminarUltima(); },
       IDC_FACTURACIONES_ELIMINAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedModificar(); },
       IDC_FACTURACIONES_MODIFICAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedVer(); }, IDC_FACTURACIONES_VER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedFicherosBanco(); },
       IDC_FACTURACIONES_FICHEROS_BANCO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimir(); }, IDC_FACTURACIONES_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedVerHojaCalculo(); },
       IDC_FACTURACIONES_HOJA_CALCULO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnLbnDblclkLista(); }, IDC_FACTURACIONES_LISTA);

  // Comes last because it fills the list and enables the buttons created above.
  RellenarLista();
}

// Virtual, so that a derived dialog can supply another day. It matters only while no run exists:
// the 15th still proposes the current month, the 16th the next one.
COleDateTime CFacturacionesDlg::Hoy() const { return COleDateTime::GetCurrentTime(); }

wxString CFacturacionesDlg::LineaSeleccionada() const {
  const int i = m_pLista->GetSelection();
  return i == wxNOT_FOUND ? wxString() : m_pLista->GetString(i);
}

// A database error is shown and leaves `lineas` empty, so the dialog then looks as it does without
// runs: one blank line and the run commands disabled. The selection always returns to the first
// line, the newest run.
void CFacturacionesDlg::RellenarLista() {
  std::vector<wxString> lineas;
  EjecutarMostrandoError([&] { lineas = LineasFacturaciones(m_pBaseDatos); });
  m_pLista->Clear();
  if (lineas.empty()) {
    // The blank line gives SetSelection(0) a row to select; FechaDeLineaFacturacion reads it as a
    // date that is not valid.
    m_pLista->Append(wxString());
  } else {
    wxArrayString textos;
    for (const wxString& l : lineas) textos.Add(l);
    m_pLista->Append(textos);
  }
  m_pLista->SetSelection(0);
  for (wxButton* b : m_botonesFacturacion) b->Enable(!lineas.empty());
}

// Checks the tables and works out the proposal, asks for month and notes, then hands both to
// GenerarFacturacionMensual, which does all the writing.
void CFacturacionesDlg::OnBnClickedNueva() {
  // Declared outside the block because it outlives the record sets: they close at the end of the
  // block, before the dialog waits for the user and before the run's transaction writes to the
  // same tables.
  PropuestaFacturacion propuesta;
  {
    // The four tables the run works on must open, and a client must exist.
    CReciboSet recibos(m_pBaseDatos, wxString());
    CPropietarioSet propietarios(m_pBaseDatos);
    CFacturacionSet facturaciones(m_pBaseDatos);
    CInmuebleSet clientes(m_pBaseDatos, wxString());
    if (!facturaciones.IsOpen()) {
      AfxMessageBox("Error en la tabla de facturaciones.");
      return;
    }
    // A set just opened stands at BOF only when it has no rows.
    if (clientes.IsBOF()) {
      AfxMessageBox("Es necesario que introduzca primero un cliente");
      return;
    }
    if (!EjecutarMostrandoError([&] { propuesta = ProponerFechaFacturacion(m_pBaseDatos, Hoy()); })) return;
    if (!recibos.IsOpen()) {
      AfxMessageBox("No se pueden leer los recibos de la base de datos.");
      return;
    }
  }
  CFacturacionDlg dlg(this, propuesta.fecha);
  if (dlg.DoModal() != wxID_OK) {
    // Cancelling also rereads the table, which moves the selection back to the newest run.
    RellenarLista();
    return;
  }
  // The proposal goes along with the user's choice because the run is checked against it. With
  // December 2024 as the latest run the proposal is January 2025; choosing December again compares
  // 202412 with 202501 and is refused. On a first run `primera` lifts this limit.
  const ResultadoFacturacion r =
      GenerarFacturacionMensual(m_pBaseDatos, dlg.m_Fecha, dlg.m_strNotas, propuesta.fecha,
                                propuesta.primera);
  if (r.estado != ResultadoFacturacion::Creada) {
    // Refused or stopped: nothing was written and the list stays as it is.
    AfxMessageBox(r.mensaje);
    return;
  }
  // Refilled before the message, so the new run is already in the list, on top and selected, while
  // the message is read.
  RellenarLista();
  AfxMessageBox(MensajeFacturacionCreada(r), wxOK | wxICON_INFORMATION);
}

// Works on the selected line, which is the newest run unless the user has picked another. After an
// error the list is not refilled, since the transaction left the run in place.
void CFacturacionesDlg::OnBnClickedEliminarUltima() {
  if (!ConfirmarPerdida(wxString::FromUTF8("¿Está seguro?"))) return;
  const COleDateTime fecha = FechaDeLineaFacturacion(LineaSeleccionada());
  if (fecha.GetStatus() != COleDateTime::valid) return;
  if (!EjecutarMostrandoError([&] { EliminarFacturacion(m_pBaseDatos, fecha); })) return;
  RellenarLista();
}

// The fill comes first because the check that follows looks at the rows it leaves in the work
// table. Each step reports its own failure, so callers just return on false.
bool PrepararMesFacturacion(CDaoDatabase* pDB, const COleDateTime& fecha) {
  if (!EjecutarMostrandoError([&] { PrepararTablaTrabajoMes(pDB, fecha); })) return false;
  return ComprobarPrecondiciones(NIVEL_EMISION, pDB);
}

// The review edits copies in the work table; the receipts themselves change only in the write-back
// after the dialog has closed.
void CFacturacionesDlg::OnBnClickedModificar() {
  const COleDateTime fecha = FechaDeLineaFacturacion(LineaSeleccionada());
  if (!PrepararMesFacturacion(m_pBaseDatos, fecha)) return;
  CModificacionesFacturacionBancoDlg revision(this, m_pBaseDatos, MODO_LISTADO_FACTURACION, fecha);
  revision.EsImpresion = true;
  revision.Aviso = kAvisoRevisionFacturacion;
  // The editor's "Aceptar" is the user's word that a receipt changes: it is
  // kept whichever button closes the review.
  revision.DoModal();
  // Runs whatever DoModal returned. If it fails, the error is shown and the accepted edits are
  // still in the work table, because the emptying is undone as well.
  EjecutarMostrandoError([&] { GuardarRevisionFacturacion(m_pBaseDatos); });
}

void CFacturacionesDlg::OnLbnDblclkLista() { OnBnClickedModificar(); }

// Prepares the month as Modificar does, but no write-back follows, so the work table stays filled
// afterwards.
void CFacturacionesDlg::OnBnClickedVer() {
  const COleDateTime fecha = FechaDeLineaFacturacion(LineaSeleccionada());
  if (!PrepararMesFacturacion(m_pBaseDatos, fecha)) return;
  MostrarInformeFacturacion(this, m_pBaseDatos, fecha);
}

// This command and the two below pass the raw line and prepare no data here; finding the date and
// reporting problems is left to the function called.
void CFacturacionesDlg::OnBnClickedFicherosBanco() {
  EjecutarFicherosBanco(this, m_pBaseDatos, LineaSeleccionada());
}

void CFacturacionesDlg::OnBnClickedImprimir() {
  EjecutarImprimirFacturacion(this, m_pBaseDatos, LineaSeleccionada());
}

void CFacturacionesDlg::OnBnClickedVerHojaCalculo() {
  EjecutarHojaCalculoFacturacion(this, m_pBaseDatos, LineaSeleccionada());
}

// Leaving is not a failure or an undo: each command has already stored its own work, so the dialog
// ends with wxID_OK.
void CFacturacionesDlg::OnCancel() { Cerrar(wxID_OK); }
