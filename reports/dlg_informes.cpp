#include "reports/dlg_informes.h"

#include <wx/button.h>
#include <wx/dataobj.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "db/emision_recibo_set.h"
#include "db/informe_inmueble_set.h"
#include "db/recordset_tipado.h"
#include "platform/impresion/impresion.h"
#include "platform/impresion/print_string.h"
#include "platform/mensajes.h"
#include "reports/impresion_rejilla.h"
#include "reports/informe_imp.h"
#include "reports/listados.h"

namespace {

// The grid's cells straight from the report: its rows after the caption
// row, which the grid shows as its fixed column labels.
class TablaInforme : public wxGridTableBase {
 public:
  explicit TablaInforme(const DatosInforme& datos) : m_datos(datos) {}
  int GetNumberRows() override { return std::max(0, m_datos.m_numLineas - 1); }
  int GetNumberCols() override { return m_datos.m_numLineas > 0 ? m_datos.m_numColumnas : 0; }
  wxString GetValue(int fila, int columna) override { return m_datos.Celda(fila + 1, columna); }
  void SetValue(int, int, const wxString&) override {}
  bool IsEmptyCell(int fila, int columna) override { return m_datos.Celda(fila + 1, columna).empty(); }
  wxString GetColLabelValue(int columna) override { return m_datos.Celda(0, columna); }

 private:
  const DatosInforme& m_datos;
};

// Alignment in the grid of a cell format.
int Horizontal(unsigned formato) {
  if (formato & 2u) return wxALIGN_RIGHT;
  if (formato & 1u) return wxALIGN_CENTRE;
  return wxALIGN_LEFT;
}
int Vertical(unsigned formato) { return (formato & 4u) ? wxALIGN_CENTRE : wxALIGN_TOP; }

// Characters of fixed-pitch text that fill the text view's width.
constexpr int kCaracteresPorLinea = 120;
// Size of the text printed from the text view, small enough for a line of
// a hundred and more characters to fit the width of a sheet.
constexpr int kPuntosTextoImpreso = 8;

}  // namespace

CDlgInformes::CDlgInformes(wxWindow* pParent, const wxString& texto)
    : wxDialog(pParent, IDD_INFORMES, "Informes", wxDefaultPosition, wxSize(960, 600),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX),
      m_textoInforme(texto),
      m_fecha(0.0) {
  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "Aceptar");
  ok->SetDefault();
  botones->Add(ok, 0, wxRIGHT, 18);
  botones->Add(new wxButton(this, IDC_INFORMES_IMPRIMIR, "Imprimir"), 0, wxRIGHT, 18);
  botones->Add(new wxButton(this, IDC_INFORMES_CAMBIAR_FORMATO, "Cambiar Formato "));
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  raiz->Add(botones, 0, wxLEFT | wxTOP | wxBOTTOM, 4);
  SetSizer(raiz);

  Bind(wxEVT_INIT_DIALOG, &CDlgInformes::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimir(); }, IDC_INFORMES_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedCambiarFormato(); }, IDC_INFORMES_CAMBIAR_FORMATO);
  // OK closes exactly as Cancel, Escape and the close box do.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

CDlgInformes::CDlgInformes(wxWindow* pParent, CDaoDatabase* pDB, const COleDateTime& fecha, int tipoInforme)
    : CDlgInformes(pParent, wxString()) {
  m_fecha = fecha;
  m_tipoInforme = tipoInforme;
  m_recordsetPropio = std::make_unique<CEmisionReciboSet>(pDB, wxString());
  m_recordset = m_recordsetPropio.get();
  if (ComprobarRecordset(m_recordset, wxString::FromUTF8("No existen recibos para esta selección.")))
    InformeFacturacion();
  // Everything the window shows has been read: the set is not needed again.
  m_recordset = nullptr;
  m_recordsetPropio.reset();
}

CDlgInformes::CDlgInformes(wxWindow* pParent, CEmisionReciboSet* pRecibos, const wxString& texto)
    : CDlgInformes(pParent, texto) {
  m_recordset = pRecibos;
  if (ComprobarRecordset(m_recordset, wxString::FromUTF8("No existen recibos para esta selección.")))
    InformeRecibos();
  // The caller's set is read only while the window is built.
  m_recordset = nullptr;
}

CDlgInformes::CDlgInformes(wxWindow* pParent, CInformeInmuebleSet* pClientes, const wxString& texto)
    : CDlgInformes(pParent, texto) {
  if (ComprobarRecordset(pClientes, wxString::FromUTF8("No existen inmuebles para esta selección.")))
    InformeClientes(pClientes);
}

CDlgInformes::~CDlgInformes() = default;

bool CDlgInformes::ComprobarRecordset(CDaoRecordset* pSet, const wxString& mensajeVacio) {
  if (!pSet || !pSet->IsOpen()) {
    AfxMessageBox("No hay base abierta");
    return false;
  }
  if (pSet->IsBOF() && pSet->IsEOF()) {
    AfxMessageBox(mensajeVacio);
    m_sinFilas = true;
    return false;
  }
  return true;
}

void CDlgInformes::InformeFacturacion() {
  std::vector<CamposRecibo> recibos;
  // A report cut short by a database error would show wrong sums: none.
  if (EjecutarMostrandoError([&] { LeerFilasInforme<CamposRecibo>(*m_recordset, recibos); }))
    m_datos = ConstruirInformeFacturacion(recibos, m_fecha);
}

void CDlgInformes::InformeRecibos() {
  std::vector<CamposRecibo> recibos;
  if (EjecutarMostrandoError([&] { LeerFilasInforme<CamposRecibo>(*m_recordset, recibos); }))
    m_datos = ConstruirInformeRecibos(recibos);
}

void CDlgInformes::InformeClientes(CInformeInmuebleSet* pClientes) {
  std::vector<CamposInmueble> clientes;
  if (EjecutarMostrandoError([&] { LeerFilasInforme<CamposInmueble>(*pClientes, clientes); }))
    m_datos = ConstruirInformeClientes(clientes);
}

int CDlgInformes::DoModal() {
  if (m_sinFilas) return wxID_CANCEL;
  // The whole work area, also where no window manager maximises.
  SetSize(wxDisplay(this).GetClientArea());
  Maximize(true);
  ShowModal();
  return wxID_CANCEL;
}

void CDlgInformes::OnInitDialog(wxInitDialogEvent&) {
  if (!m_editTexto) CrearTexto();
  if (!m_rejilla) CrearRejilla();
  m_verRejilla = true;
  MostrarVista();
  Raise();
}

void CDlgInformes::CrearTexto() {
  // Not read-only: what the user types stays in the view until the window
  // closes, and is neither kept nor printed.
  m_editTexto = new wxTextCtrl(this, IDC_INFORMES_TEXTO, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL | wxVSCROLL | wxBORDER_SIMPLE);
  // A fixed-pitch face so wide that 120 characters fill the maximised view.
  const int anchoVista = wxDisplay(this).GetClientArea().width - 12;
  wxFont fuente(wxFontInfo(100).Family(wxFONTFAMILY_TELETYPE).FaceName("Liberation Mono"));
  m_editTexto->SetFont(fuente);
  const int anchoCien = m_editTexto->GetTextExtent(wxString('M', kCaracteresPorLinea)).x;
  if (anchoCien > 0 && anchoVista > 0)
    fuente.SetFractionalPointSize(std::max(6.0, 100.0 * anchoVista / anchoCien));
  m_fuente = fuente;
  m_editTexto->SetFont(m_fuente);
  m_editTexto->ChangeValue(m_textoInforme.empty() ? m_datos.TextoLineas() : m_textoInforme);
  GetSizer()->Add(m_editTexto, 1, wxEXPAND | wxLEFT | wxRIGHT, 3);
}

void CDlgInformes::CrearRejilla() {
  m_rejilla = new wxGrid(this, IDC_INFORMES_REJILLA, wxDefaultPosition, wxDefaultSize,
                         wxWANTS_CHARS | wxBORDER_SIMPLE);
  m_rejilla->SetTable(new TablaInforme(m_datos), true, wxGrid::wxGridSelectCells);
  m_rejilla->EnableEditing(false);
  m_rejilla->SetDefaultCellBackgroundColour(*wxWHITE);
  m_rejilla->SetRowLabelSize(0);  // no fixed column
  m_rejilla->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  for (int c = 0; c < m_rejilla->GetNumberCols(); ++c) {
    auto* atributo = new wxGridCellAttr;
    const unsigned formato = m_datos.Formato(1, c);
    atributo->SetAlignment(Horizontal(formato), Vertical(formato));
    m_rejilla->SetColAttr(c, atributo);
  }
  if (m_rejilla->GetNumberCols() == 0) {
    m_rejilla->SetColLabelSize(0);  // no caption row either
  } else {
    m_rejilla->AutoSizeColumns(false);
    for (int c = 0; c < m_rejilla->GetNumberCols(); ++c) {
      // The caption counts as much as the cells.
      const int ancho = m_rejilla->GetTextExtent(m_datos.Celda(0, c)).x + 16;
      if (m_rejilla->GetColSize(c) < ancho) m_rejilla->SetColSize(c, ancho);
    }
    m_rejilla->SetColLabelSize(wxGRID_AUTOSIZE);
    // The caption row half as high again as its text needs.
    m_rejilla->SetColLabelSize(m_rejilla->GetColLabelSize() * 3 / 2);
  }

  // A cell's text can be dragged out of the grid.
  m_rejilla->EnableDragCell(true);
  m_rejilla->Bind(wxEVT_GRID_CELL_BEGIN_DRAG, [this](wxGridEvent&) {
    wxTextDataObject datos(m_rejilla->GetCellValue(m_rejilla->GetGridCursorCoords()));
    wxDropSource origen(datos, m_rejilla);
    origen.DoDragDrop(wxDrag_CopyOnly);
  });
  // A cell whose text does not fit its column shows it whole in a tip.
  m_rejilla->GetGridWindow()->Bind(wxEVT_MOTION, [this](wxMouseEvent& evento) {
    evento.Skip();
    const wxPoint punto = m_rejilla->CalcUnscrolledPosition(evento.GetPosition());
    const wxGridCellCoords celda = m_rejilla->XYToCell(punto);
    wxString consejo;
    if (celda.GetRow() >= 0 && celda.GetCol() >= 0) {
      const wxString texto = m_rejilla->GetCellValue(celda);
      if (m_rejilla->GetTextExtent(texto).x > m_rejilla->GetColSize(celda.GetCol())) consejo = texto;
    }
    if (m_rejilla->GetGridWindow()->GetToolTipText() != consejo) m_rejilla->GetGridWindow()->SetToolTip(consejo);
  });
  GetSizer()->Add(m_rejilla, 1, wxEXPAND | wxLEFT | wxRIGHT, 3);
}

void CDlgInformes::MostrarVista() {
  if (m_editTexto) m_editTexto->Show(!m_verRejilla);
  if (m_rejilla) m_rejilla->Show(m_verRejilla);
  Layout();
}

void CDlgInformes::OnBnClickedCambiarFormato() {
  // Nothing is rebuilt: each view keeps what it got at opening.
  m_verRejilla = !m_verRejilla;
  MostrarVista();
}

void CDlgInformes::OnBnClickedImprimir() {
  if (m_verRejilla) {
    TrabajoRejilla trabajo(m_datos);
    InformarResultadoImpresion(trabajo, trabajo.Imprimir(DestinoImpresion::Impresora(this)));
    return;
  }
  ImprimirTexto();
}

void CDlgInformes::ImprimirTexto() {
  if (m_textoInforme.empty() && m_datos.m_numLineas > 0 &&
      static_cast<int>(m_datos.m_lineas.size()) >= m_datos.m_numLineas) {
    // The listing's lines under the month's title, one copy; the lines stay
    // the window's.
    CInformeImp informe(m_datos.m_lineas.data(), m_datos.m_numLineas, m_datos.m_titulo);
    informe.Imprimir(1, DestinoImpresion::Impresora(this));
    return;
  }
  // The caller's text as it stands, under the window's caption.
  CPrintString impresion(m_textoInforme, GetTitle(), 1, kPuntosTextoImpreso);
  impresion.Imprimir(DestinoImpresion::Impresora(this));
}

void CDlgInformes::OnCancel() {
  // The report data goes with the window object.
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    Hide();
}
