/*
 * Shows a client's issued receipts in a virtual list and lets the user edit, delete, print or
 * export them. The list holds no text of its own: it asks the HistorialRecibos owned by the dialog
 * for each visible cell, and the row number is what links the selection to a receipt. After the
 * number of rows changes, MostrarRecibos must run so that the list's count matches the history
 * again. The history has to be closed before the dialog ends, and the list must be destroyed
 * before the history.
 */
#include "billing/facturaciones_inmueble2_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "billing/facturaciones_comandos_externos.h"
#include "billing/boton_fila.h"
#include "billing/filas_trabajo.h"
#include "billing/historial_recibos.h"
#include "billing/impresion_listado_recibos.h"
#include "billing/modificar_recibo_dlg.h"
#include "db/emision_recibo_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

namespace {

// The rows as the list asks for them: only those on screen.
class ListaHistorial : public wxListView {
 public:
  ListaHistorial(wxWindow* padre, HistorialRecibos* historial)
      : wxListView(padre, IDC_HISTORIAL_LISTA, wxDefaultPosition, wxSize(700, 420),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
        m_historial(historial) {
    // The order of these calls gives the columns their numbers, which must agree with the Col
    // values tested in OnGetItemText.
    AppendColumn("Fecha", wxLIST_FORMAT_LEFT, 90);
    AppendColumn(wxString::FromUTF8("Nº"), wxLIST_FORMAT_RIGHT, 110);
    AppendColumn("Cliente", wxLIST_FORMAT_LEFT, 360);
    AppendColumn("Importe", wxLIST_FORMAT_RIGHT, 120);
  }

  // Called by the control while it paints, once for each cell it needs, so it must answer at any
  // moment and let no database error out.
  wxString OnGetItemText(long fila, long columna) const override {
    // A paint can still arrive after OnCancel has closed the history and before the window is
    // gone.
    if (!m_historial->Abierta()) return wxString();
    try {
      const FilaHistorial& f = m_historial->Fila(fila);
      switch (columna) {
        case CFacturacionesInmueble2Dlg::ColFecha: return f.fecha;
        case CFacturacionesInmueble2Dlg::ColNumero: return f.numero;
        case CFacturacionesInmueble2Dlg::ColCliente: return f.cliente;
        case CFacturacionesInmueble2Dlg::ColImporte: return f.importe;
      }
    } catch (const CDaoException&) {
      // A row that cannot be read shows empty; painting must not stop.
    }
    return wxString();
  }

 private:
  // Borrowed from the dialog, which must keep it alive as long as this list exists.
  HistorialRecibos* m_historial;
};

}  // namespace

CFacturacionesInmueble2Dlg::CFacturacionesInmueble2Dlg(wxWindow* pParent, CDaoDatabase* pBaseDatos,
                                                       int nModoListado)
    : CDialogoSimple(pParent, "Recibos emitidos al cliente", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                     IDD_FACTURACIONES_INMUEBLE2),
      m_pBaseDatos(pBaseDatos),
      m_nModoListado(nModoListado),
      m_pHistorial(std::make_unique<HistorialRecibos>(pBaseDatos)) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  m_pLista = new ListaHistorial(this, m_pHistorial.get());
  raiz->Add(m_pLista, 1, wxEXPAND | wxALL, 8);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto boton = [&](int id, const wxString& texto, const wxString& ayuda = wxString()) {
    return AnadirBoton(this, botones, id, texto, ayuda);
  };
  boton(IDC_HISTORIAL_BORRAR, "Borrar", "Borrar el recibo seleccionado");
  // As the default button, it makes Enter open the editor.
  boton(IDC_HISTORIAL_MODIFICAR, "Modificar", "Modificar el recibo seleccionado")->SetDefault();
  botones->AddStretchSpacer();
  boton(IDC_HISTORIAL_IMPRIMIR, "Imprimir");
  boton(IDC_HISTORIAL_HOJA_CALCULO, L"Ver en Hoja de Cálculo");
  boton(wxID_CANCEL, "Salir");
  raiz->Add(botones, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_INIT_DIALOG, &CFacturacionesInmueble2Dlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedBorrar(); }, IDC_HISTORIAL_BORRAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedModificar(); }, IDC_HISTORIAL_MODIFICAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimir(); }, IDC_HISTORIAL_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedVerHojaCalculo(); },
       IDC_HISTORIAL_HOJA_CALCULO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSalir(); }, wxID_CANCEL);
  // The close box and Esc leave through the same door as "Salir".
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& evento) {
    if (evento.GetKeyCode() == WXK_ESCAPE)
      OnCancel();
    else
      evento.Skip();
  });
  // Double-clicking a row takes the same path as the button.
  m_pLista->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnBnClickedModificar(); });
  // The key still arrives when the Borrar button is disabled; the row check in OnBnClickedBorrar
  // covers an empty list.
  m_pLista->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& evento) {
    if (evento.GetKeyCode() == WXK_DELETE)
      OnBnClickedBorrar();
    else
      evento.Skip();
  });
}

// Members are destroyed right after this body, but child windows only later, in the base class
// destructor. Without the explicit Destroy the list would for a while point to a history that no
// longer exists.
CFacturacionesInmueble2Dlg::~CFacturacionesInmueble2Dlg() {
  // The list reads the history: it goes first.
  if (m_pLista) m_pLista->Destroy();
  // FilaSeleccionada tests for this null and then answers -1.
  m_pLista = nullptr;
}

// With nothing to show, the window never opens and the caller gets the same result as when the
// user leaves with "Salir".
int CFacturacionesInmueble2Dlg::ShowModal() {
  if (!HayFilasQueMostrar(*m_pHistorial)) return wxID_CANCEL;
  return CDialogoSimple::ShowModal();
}

void CFacturacionesInmueble2Dlg::OnInitDialog(wxInitDialogEvent&) {
  MostrarRecibos();
  m_pLista->SetFocus();
}

long CFacturacionesInmueble2Dlg::NumFilas() const { return m_pHistorial->NumFilas(); }

// Brings the list in line with the history and keeps the selection at the same row number where it
// can. With 5 rows and row 4 selected, a deletion leaves 4 rows, so min(4, 3) selects row 3, the
// new last one. Deleting row 2 keeps 2, now the receipt that followed. With no selection, -1
// becomes row 0.
void CFacturacionesInmueble2Dlg::MostrarRecibos() {
  const long filas = m_pHistorial->Abierta() ? m_pHistorial->NumFilas() : 0;
  const long seleccionada = std::min(FilaSeleccionada(), filas - 1);
  m_pLista->SetItemCount(filas);
  // The count alone does not say that the contents of a row changed, so the visible rows are asked
  // for again.
  m_pLista->Refresh();
  if (filas > 0) {
    const long fila = std::max(0L, seleccionada);
    m_pLista->Select(fila);
    m_pLista->Focus(fila);
  }
  const bool hay = filas > 0;
  FindWindow(IDC_HISTORIAL_BORRAR)->Enable(hay);
  FindWindow(IDC_HISTORIAL_MODIFICAR)->Enable(hay);
}

long CFacturacionesInmueble2Dlg::FilaSeleccionada() const {
  return m_pLista ? m_pLista->GetFirstSelected() : -1;
}

// The row number is checked before the question, so the user is never asked about a receipt that
// is not there. If the deletion fails, the error is shown and the list is left as it was.
void CFacturacionesInmueble2Dlg::OnBnClickedBorrar() {
  const long fila = FilaSeleccionada();
  if (fila < 0 || fila >= NumFilas()) return;
  if (!ConfirmarPerdida(wxString::FromUTF8("¿Quiere borrar este recibo?"))) return;
  if (!EjecutarMostrandoError([&] { m_pHistorial->Borrar(fila); })) return;
  MostrarRecibos();
}

// `pRecibos` must already stand on the receipt to edit; the editor works on that current row.
int CFacturacionesInmueble2Dlg::EjecutarModificarRecibo(CEmisionReciboSet* pRecibos) {
  CModificarReciboDlg dlg(nullptr, pRecibos, m_pBaseDatos);
  return dlg.DoModal();
}

// Places the history's own set on the selected row and lends it to the editor. Only an accepted
// edit makes the history forget the row, so that the repaint shows the new values. The repaint is
// outside the guarded block and so also happens after an error.
void CFacturacionesInmueble2Dlg::OnBnClickedModificar() {
  const long fila = FilaSeleccionada();
  if (fila < 0 || fila >= NumFilas()) return;
  EjecutarMostrandoError([&] {
    CEmisionReciboSet* pRecibos = m_pHistorial->IrAFila(fila);
    if (EjecutarModificarRecibo(pRecibos) == wxID_OK) m_pHistorial->OlvidarFila(fila);
  });
  // Rows first shown while the editor was open were left blank.
  m_pLista->Refresh();
}

// Prints from the history's own set, in the listing mode the dialog was created with.
void CFacturacionesInmueble2Dlg::OnBnClickedImprimir() {
  ImprimirListadoRecibos(m_nModoListado, m_pHistorial->Recibos());
}

void CFacturacionesInmueble2Dlg::OnBnClickedVerHojaCalculo() {
  EjecutarHojaCalculoHistorial(this, m_pBaseDatos);
}

void CFacturacionesInmueble2Dlg::OnBnClickedSalir() { OnCancel(); }

// Common exit for the button, Esc and the close box. The set is closed first, while the dialog can
// still show an error and stay open.
void CFacturacionesInmueble2Dlg::OnCancel() {
  // A set that cannot be closed keeps the history open.
  if (!EjecutarMostrandoError([&] { m_pHistorial->Cerrar(); })) return;
  Cerrar(wxID_CANCEL);
}
