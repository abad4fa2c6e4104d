/*
 * Shows the receipts of a run in a grid where the user includes, leaves out, edits and prints them
 * before confirming. RevisionRecibos holds the rows and their marks; TablaRevision asks it for
 * each cell's text as the grid paints, so the handlers change the review and then only repaint.
 * The constructor builds the review and then the controls, and OnInitDialog finishes what depends
 * on the caller's settings and the final window size. Work that may raise a database error runs
 * inside EjecutarMostrandoError. Both ways out close the review, but only OnOK confirms it first.
 */
#include "billing/modificaciones_facturacion_banco_dlg.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "billing/facturaciones_comandos_externos.h"
#include "billing/boton_fila.h"
#include "billing/filas_trabajo.h"
#include "billing/modificar_recibo_dlg.h"
#include "billing/revision_recibos.h"
#include "db/emision_recibo_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

namespace {

// Also the width of the two picture columns, which makes their cells square: an 18-pixel picture
// in 26 pixels leaves 4 on each side.
constexpr int kAltoFila = 26;
constexpr int kLadoIcono = 18;

// The row's pictures: included (a blue tick in a box), left out (a red
// cross) and the edit button (a pencil on a sheet).
wxBitmap DibujarIcono(int cual) {
  wxBitmap bmp(kLadoIcono, kLadoIcono);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const int l = kLadoIcono;
  if (cual == 0) {
    const wxColour azul(30, 70, 200);
    dc.SetPen(wxPen(azul, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(1, 1, l - 2, l - 2);
    dc.SetPen(wxPen(azul, 3));
    // With l = 18 the tick runs from (4, 9) down to (8, 13) and up to (14, 4).
    dc.DrawLine(4, l / 2, l / 2 - 1, l - 5);
    dc.DrawLine(l / 2 - 1, l - 5, l - 4, 4);
  } else if (cual == 1) {
    dc.SetPen(wxPen(wxColour(210, 30, 30), 3));
    dc.DrawLine(4, 4, l - 4, l - 4);
    dc.DrawLine(l - 4, 4, 4, l - 4);
  } else {
    dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(2, 2, l - 7, l - 4);
    for (int y = 6; y < l - 4; y += 3) dc.DrawLine(4, y, l - 8, y);
    dc.SetPen(wxPen(wxColour(200, 140, 20), 3));
    dc.DrawLine(l - 3, 3, 7, l - 7);
    dc.SetPen(wxPen(wxColour(40, 40, 40), 2));
    dc.DrawLine(7, l - 7, 5, l - 4);
  }
  // The bitmap must be released from the drawing context before it is handed out and drawn
  // elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

// Draws one of the row's pictures, centred in its cell, by the cell's text:
// "Si", "No", or anything else for the edit button.
class IconoRenderer : public wxGridCellRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    // The base class paints the cell's background, selected or not; without it the picture would
    // land on whatever was there before.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    const wxString valor = grid.GetTable()->GetValue(row, col);
    // Made at the first paint and then shared by both picture columns. Bitmaps cannot be created
    // before the library has started, which rules out globals.
    static const wxBitmap iconos[3] = {DibujarIcono(0), DibujarIcono(1), DibujarIcono(2)};
    const wxBitmap& bmp = valor == "Si" ? iconos[0] : valor == "No" ? iconos[1] : iconos[2];
    dc.DrawBitmap(bmp, rect.x + (rect.width - bmp.GetWidth()) / 2,
                  rect.y + (rect.height - bmp.GetHeight()) / 2);
  }
  wxSize GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) override {
    return wxSize(kLadoIcono + 6, kLadoIcono + 6);
  }
  wxGridCellRenderer* Clone() const override { return new IconoRenderer; }
};

// The rows of the review as the grid asks for them: only those on screen.
class TablaRevision : public wxGridTableBase {
 public:
  TablaRevision(RevisionRecibos* revision, bool conEstado) : m_revision(revision), m_conEstado(conEstado) {}

  int GetNumberRows() override { return static_cast<int>(m_revision->NumFilas()); }
  // The state column comes last, so leaving it out shifts no other column's index.
  int GetNumberCols() override { return m_conEstado ? 8 : 7; }
  // A long text may run over into neighbouring cells that count as empty. Answering false keeps
  // each text in its own column, and no row has to be read to answer.
  bool IsEmptyCell(int, int) override { return false; }
  void SetValue(int, int, const wxString&) override {}

  wxString GetValue(int row, int col) override {
    // The grid may still repaint after OnOK or OnCancel has closed the review, when there are no
    // rows left to read.
    if (!m_revision->Abierta()) return wxString();
    try {
      switch (col) {
        case CModificacionesFacturacionBancoDlg::ColSeleccion:
          // IconoRenderer compares these exact texts to choose the tick or the cross, so they must
          // change together with it.
          return m_revision->Incluida(row) ? "Si" : "No";
        // An empty text makes IconoRenderer draw the edit button.
        case CModificacionesFacturacionBancoDlg::ColModificar: return wxString();
        case CModificacionesFacturacionBancoDlg::ColNum: return m_revision->Fila(row).num;
        case CModificacionesFacturacionBancoDlg::ColCliente: return m_revision->Fila(row).cliente;
        case CModificacionesFacturacionBancoDlg::ColConceptos: return m_revision->Fila(row).conceptos;
        case CModificacionesFacturacionBancoDlg::ColNif: return m_revision->Fila(row).nif;
        case CModificacionesFacturacionBancoDlg::ColImporte: return m_revision->Fila(row).importe;
        case CModificacionesFacturacionBancoDlg::ColEstado: return m_revision->Fila(row).estado;
      }
    } catch (const CDaoException&) {
      // A row that cannot be read shows empty; painting must not stop.
    }
    return wxString();
  }

  wxString GetColLabelValue(int col) override {
    static const char* const titulos[] = {"", "", "Num", "Cliente", "Conceptos", "NIF/CIF", "Importe", "Estado"};
    return col >= 0 && col < GetNumberCols() ? wxString(titulos[col]) : wxString();
  }

 private:
  // Borrowed from the dialog, whose destructor destroys the grid while the review still exists.
  RevisionRecibos* m_revision;
  bool m_conEstado;
};

}  // namespace

CModificacionesFacturacionBancoDlg::CModificacionesFacturacionBancoDlg(
    wxWindow* pParent, CDaoDatabase* pBaseDatos, int nModo, const COleDateTime& fechaCobro)
    : CDialogoSimple(pParent, wxString::FromUTF8("Revisión de recibos"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX,
                     IDD_MODIFICACIONES_FACTURACION_BANCO),
      BaseDatos(pBaseDatos),
      Modo(nModo),
      FechaCobro(fechaCobro) {
  // Must exist before CrearControles, which hands the pointer to the grid's table.
  m_pRevision = std::make_unique<RevisionRecibos>(pBaseDatos);
  CrearControles();
  Bind(wxEVT_INIT_DIALOG, &CModificacionesFacturacionBancoDlg::OnInitDialog, this);
}

CModificacionesFacturacionBancoDlg::~CModificacionesFacturacionBancoDlg() {
  // The grid's table points into the review: the grid goes first.
  if (m_pLista) m_pLista->Destroy();
  m_pLista = nullptr;
}

void CModificacionesFacturacionBancoDlg::CrearControles() {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto boton = [&](int id, const wxString& texto, const wxString& ayuda = wxString()) {
    return AnadirBoton(this, botones, id, texto, ayuda);
  };
  boton(wxID_CANCEL, "Salir");
  boton(wxID_OK, "Generar Recibos")->SetDefault();
  boton(IDC_REVISION_IMPRIMIR_INFORME, "Imprimir Informe");
  boton(IDC_REVISION_FACTURA_A4, "Factura A4");
  boton(ID_REVISION_TODOS, "Todos", "Seleccionar todos los recibos");
  boton(ID_REVISION_NINGUNO, "Ninguno", "Borrar todas las selecciones");
  raiz->Add(botones, 0, wxALL, 6);
  m_pAviso = new wxStaticText(this, IDC_REVISION_AVISO, wxString());
  m_pAviso->Hide();
  raiz->Add(m_pAviso, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

  m_pLista = new wxGrid(this, IDC_REVISION_LISTA, wxDefaultPosition, wxSize(900, 500));
  // The true makes the grid the owner of the table and deletes it with the grid. The number of
  // columns is settled here by Modo, which the constructor has already set.
  m_pLista->SetTable(new TablaRevision(m_pRevision.get(), EsRevisionBanco()), true, wxGrid::wxGridSelectRows);
  m_pLista->EnableEditing(false);
  m_pLista->SetRowLabelSize(0);
  m_pLista->SetDefaultRowSize(kAltoFila, true);
  m_pLista->DisableDragRowSize();
  m_pLista->SetCellHighlightPenWidth(0);
  for (int col : {ColSeleccion, ColModificar}) {
    // The attribute takes over its renderer and the grid takes over the attribute, so nothing is
    // freed here. Each column gets its own pair.
    auto* attr = new wxGridCellAttr;
    attr->SetRenderer(new IconoRenderer);
    m_pLista->SetColAttr(col, attr);
  }
  auto* derecha = new wxGridCellAttr;
  derecha->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
  m_pLista->SetColAttr(ColImporte, derecha);
  raiz->Add(m_pLista, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(raiz);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimirInforme(); },
       IDC_REVISION_IMPRIMIR_INFORME);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedFacturaA4(); }, IDC_REVISION_FACTURA_A4);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTodos(); }, ID_REVISION_TODOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNinguno(); }, ID_REVISION_NINGUNO);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImprimir(); }, ID_REVISION_IMPRIMIR);
  m_pLista->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& evento) {
    if (evento.GetCol() == ColSeleccion)
      OnBnClickedSeleccion(evento.GetRow());
    else if (evento.GetCol() == ColModificar)
      OnBnClickedModificar(evento.GetRow());
    // Without Skip the grid would take the click as dealt with and not move its cursor to the row,
    // and the keys below act on the cursor's row.
    evento.Skip();
  });
  // From the keyboard: the space bar includes or leaves out the current
  // row, Enter edits it.
  m_pLista->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& evento) {
    // This is -1 while the grid has no current cell; the key then goes on to the grid, as does any
    // key other than the space bar and Enter.
    const int fila = m_pLista->GetGridCursorRow();
    if (fila >= 0 && evento.GetKeyCode() == WXK_SPACE) {
      OnBnClickedSeleccion(fila);
    } else if (fila >= 0 && (evento.GetKeyCode() == WXK_RETURN || evento.GetKeyCode() == WXK_NUMPAD_ENTER)) {
      OnBnClickedModificar(fila);
    } else {
      evento.Skip();
    }
  });
  m_pLista->Bind(wxEVT_SIZE, [this](wxSizeEvent& evento) {
    evento.Skip();
    AjustarColumnas();
  });
}

// Column widths as a share of the list's width: Num one part, Cliente and
// Conceptos four each, NIF/CIF two, the amount and the two buttons fixed.
void CModificacionesFacturacionBancoDlg::AjustarColumnas() {
  if (!m_pLista) return;
  const int ancho = m_pLista->GetClientSize().GetWidth();
  // The shares add up to 1 + 4 + 4 + 2 = 11 parts of what remains after setting 200 pixels aside.
  // A list 1300 wide gives u = 100: Num 100, Cliente 400, NIF/CIF 200. The floor of 20 keeps the
  // columns visible in a very narrow list.
  const int u = std::max(20, (ancho - 200) / 11);
  const int resto = std::max(0, (ancho - 200) % 10);
  // The amount column takes the widest amount the list can show.
  const int importe = std::max(80, m_pLista->GetTextExtent("-99.999.999,99").GetWidth() + 12);
  // The state column, when shown, takes the widest state name.
  const int estado = EsRevisionBanco() ? m_pLista->GetTextExtent("ENVIADO AL COBRO").GetWidth() + 16 : 0;
  // The state column takes its room from Conceptos, which never falls below one part: at 1300
  // wide, a state of 160 leaves Conceptos 400 - 160 = 240.
  const int anchos[] = {kAltoFila, kAltoFila, u, 4 * u, std::max(u, 4 * u + resto - estado), 2 * u, importe, estado};
  for (int col = 0; col < m_pLista->GetNumberCols(); ++col) m_pLista->SetColSize(col, anchos[col]);
  // What the shares leave (the divisions are truncated) goes to Conceptos.
  int usado = 0;
  // A state column that is not shown counts 0, so all eight entries can be added in either mode.
  for (int a : anchos) usado += a;
  // Continuing the example with an amount column of 100, the widths add up to 1252, and Conceptos
  // grows by 48 to 288. When the minimum widths exceed the list, nothing is taken back and the
  // grid scrolls.
  if (usado < ancho) m_pLista->SetColSize(ColConceptos, anchos[ColConceptos] + ancho - usado);
}

// EsImpresion and Aviso are not given to the constructor, so they are first read here, when the
// dialog is about to be shown.
void CModificacionesFacturacionBancoDlg::OnInitDialog(wxInitDialogEvent&) {
  FindWindow(wxID_OK)->SetLabel(EsImpresion ? L"Imprimir Recibos/Facturas Estándar"
                                            : L"Generar Archivo/Disco Banco");
  FindWindow(IDC_REVISION_FACTURA_A4)->SetLabel(wxString::FromUTF8("Imprimir Factura Tamaño Folio"));
  // Never smaller than its buttons with their captions and a useful list,
  // also where the desktop does not maximise it.
  GetSizer()->SetSizeHints(this);
  Layout();
  Maximize();
  if (!Aviso.empty()) {
    m_pAviso->SetLabel(Aviso);
    // Comes after Maximize so as to wrap at the width the window has then; the 12 is the notice's
    // 6-pixel border on both sides.
    m_pAviso->Wrap(std::max(300, GetClientSize().GetWidth() - 12));
    m_pAviso->Show();
  }
  // Showing the notice takes height from the list, so the window is laid out again before the
  // columns are fitted to it.
  Layout();
  AjustarColumnas();
  // With the focus on the list, the space bar and Enter work on its rows from the start.
  m_pLista->SetFocus();
}

int CModificacionesFacturacionBancoDlg::ShowModal() {
  // With no rows to show the window does not open, and the caller gets the same answer as when the
  // user leaves.
  if (!HayFilasQueMostrar(*m_pRevision)) return wxID_CANCEL;
  return CDialogoSimple::ShowModal();
}

long CModificacionesFacturacionBancoDlg::NumFilas() const { return m_pRevision->NumFilas(); }

void CModificacionesFacturacionBancoDlg::RefrescarFilas() {
  // The table keeps no copy of the cell texts, so a repaint is enough to show a change.
  if (m_pLista) m_pLista->ForceRefresh();
}

void CModificacionesFacturacionBancoDlg::OnOK() {
  // Nothing was written: the user can confirm again or leave.
  if (!EjecutarMostrandoError([&] { m_pRevision->Confirmar(FechaCobro); })) return;
  // Closed only after Confirmar has succeeded; after an error the review stays open for another
  // try.
  m_pRevision->Cerrar();
  Cerrar(wxID_OK);
}

void CModificacionesFacturacionBancoDlg::OnCancel() {
  m_pRevision->Cerrar();
  Cerrar(wxID_CANCEL);
}

// Decides whether the state column exists and whether the sent and collected receipts are checked.
// CrearControles calls it from within the constructor, so Modo has to be set before the body runs.
bool CModificacionesFacturacionBancoDlg::EsRevisionBanco() const { return Modo == MODO_LISTADO_BANCO; }

void CModificacionesFacturacionBancoDlg::OnBnClickedSeleccion(long k) {
  if (k < 0 || k >= NumFilas()) return;
  // A receipt sent or returned goes in again only when the user says so; a
  // collected one never does.
  bool alternar = true;
  EjecutarMostrandoError([&] {
    // Only a row about to go in is checked; leaving one out asks nothing. Should a check fail with
    // a database error, AlternarSeleccion is not reached and the row keeps its mark.
    if (EsRevisionBanco() && !m_pRevision->Incluida(k)) {
      if (m_pRevision->Cobrada(k)) {
        alternar = false;
        AfxMessageBox(AvisoReciboCobrado(m_pRevision->Fila(k)), wxOK);
      } else if (m_pRevision->YaRemesada(k)) {
        alternar = AfxMessageBox(PreguntaIncluirOtraVez(m_pRevision->Fila(k)), wxYES_NO | wxNO_DEFAULT) == wxYES;
      }
    }
    if (alternar) m_pRevision->AlternarSeleccion(k);
  });
  if (!alternar) return;
  RefrescarFilas();
}

int CModificacionesFacturacionBancoDlg::EjecutarModificarRecibo(CEmisionReciboSet* pRecibos) {
  CModificarReciboDlg dlg(this, pRecibos, BaseDatos);
  return dlg.DoModal();
}

void CModificacionesFacturacionBancoDlg::OnBnClickedModificar(long k) {
  if (k < 0 || k >= NumFilas()) return;
  EjecutarMostrandoError([&] {
    // The edit dialog works on the review's own recordset, so the set must stand on row k first.
    // Only an accepted edit makes the review forget the row, and the repaint then asks for it
    // again.
    CEmisionReciboSet* pRecibos = m_pRevision->IrAFila(k);
    if (EjecutarModificarRecibo(pRecibos) == wxID_OK) m_pRevision->OlvidarFila(k);
  });
  RefrescarFilas();
}

void CModificacionesFacturacionBancoDlg::OnTodos() {
  RevisionRecibos::FilasYaEnviadas ya;
  // If the sent and collected rows cannot be read, no mark changes. In the other reviews both
  // lists stay empty, and every row is included without a question.
  if (EsRevisionBanco() && !EjecutarMostrandoError([&] { ya = m_pRevision->FilasEnviadasYCobradas(); })) return;
  std::vector<long> fuera = ya.cobradas;
  // Collected rows stay out whatever the answer; sent ones stay out unless the user says yes. With
  // row 2 collected and rows 5 and 7 sent, No leaves out 2, 5 and 7, and Yes leaves out only 2.
  if (!ya.enviadas.empty() &&
      AfxMessageBox(PreguntaIncluirTodas(ya.enviadas.size(), ya.cobradas.size()), wxYES_NO | wxNO_DEFAULT) != wxYES)
    fuera.insert(fuera.end(), ya.enviadas.begin(), ya.enviadas.end());
  if (fuera.empty())
    m_pRevision->SeleccionarTodas(true);
  else
    m_pRevision->SeleccionarTodasSalvo(fuera);
  RefrescarFilas();
}

void CModificacionesFacturacionBancoDlg::OnNinguno() {
  m_pRevision->SeleccionarTodas(false);
  RefrescarFilas();
}

void CModificacionesFacturacionBancoDlg::OnImprimir() { OnBnClickedImprimirInforme(); }

void CModificacionesFacturacionBancoDlg::OnBnClickedImprimirInforme() {
  EjecutarMostrandoError([&] {
    // The report goes by the marks as they stand now; nothing has to be confirmed first.
    const std::vector<bool> incluidas = m_pRevision->Incluidas();
    ImprimirInformeRevision(this, BaseDatos, Modo, m_pRevision->Recibos(), incluidas);
  });
}

void CModificacionesFacturacionBancoDlg::OnBnClickedFacturaA4() {
  EjecutarMostrandoError([&] {
    // As with the report, the current marks decide, and a database error is shown while the window
    // stays open.
    const std::vector<bool> incluidas = m_pRevision->Incluidas();
    ImprimirFacturasRevision(this, BaseDatos, m_pRevision->Recibos(), incluidas);
  });
}
