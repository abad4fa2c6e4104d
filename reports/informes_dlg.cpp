#include "reports/informes_dlg.h"

#include <functional>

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
#include "reports/informe_clientes.h"
#include "reports/informe_imp.h"
#include "reports/listado_en_base.h"
#include "reports/listados.h"
#include "reports/vista_lineas.h"

namespace {

// The grid's cells straight from the report, read as the grid shows them:
// its rows after the caption row, which the grid shows as its fixed column
// labels.
class TablaInforme : public wxGridTableBase {
 public:
  TablaInforme(Listado& datos, std::function<void()> alLeer) : m_datos(datos), m_alLeer(std::move(alLeer)) {}
  int GetNumberRows() override { return std::max(0, m_datos.Filas() - 1); }
  int GetNumberCols() override { return m_datos.Columnas(); }
  wxString GetValue(int fila, int columna) override {
    wxString texto = m_datos.TextoCelda(fila + 1, columna);
    m_alLeer();
    return texto;
  }
  void SetValue(int, int, const wxString&) override {}
  bool IsEmptyCell(int fila, int columna) override { return GetValue(fila, columna).empty(); }
  wxString GetColLabelValue(int columna) override { return m_datos.TextoCelda(0, columna); }

 private:
  Listado& m_datos;
  std::function<void()> m_alLeer;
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
// Room around a cell's text, as the grid sizes a column to its texts.
constexpr int kMargenCelda = 10;

int AnchoTexto(const wxWindow* ventana, const wxString& texto, const wxFont& fuente) {
  int ancho = 0, alto = 0;
  ventana->GetTextExtent(texto, &ancho, &alto, nullptr, nullptr, &fuente);
  return ancho;
}

}  // namespace

CDlgInformes::CDlgInformes(wxWindow* pParent, std::unique_ptr<FuenteLineas> texto)
    : wxDialog(pParent, IDD_INFORMES, "Informes", wxDefaultPosition, wxSize(960, 600),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX),
      m_listado(std::make_unique<DatosInforme>()),
      m_texto(std::move(texto)),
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
    : CDlgInformes(pParent, std::unique_ptr<FuenteLineas>()) {
  m_fecha = fecha;
  m_tipoInforme = tipoInforme;
  // Kept open while the window lives: the rows shown are read from it.
  m_recordsetPropio = std::make_unique<CEmisionReciboSet>(pDB, wxString());
  m_recordset = m_recordsetPropio.get();
  if (ComprobarRecordset(m_recordset, wxString::FromUTF8("No existen recibos para esta selección.")))
    InformeFacturacion();
}

CDlgInformes::CDlgInformes(wxWindow* pParent, CEmisionReciboSet* pRecibos, const wxString& texto)
    : CDlgInformes(pParent, pRecibos, std::make_unique<LineasDeTexto>(texto)) {}

CDlgInformes::CDlgInformes(wxWindow* pParent, CEmisionReciboSet* pRecibos, std::unique_ptr<FuenteLineas> texto)
    : CDlgInformes(pParent, std::move(texto)) {
  m_recordset = pRecibos;
  if (ComprobarRecordset(m_recordset, wxString::FromUTF8("No existen recibos para esta selección.")))
    InformeRecibos();
}

CDlgInformes::CDlgInformes(wxWindow* pParent, CInformeInmuebleSet* pClientes, const wxString& texto)
    : CDlgInformes(pParent, std::make_unique<LineasDeTexto>(texto)) {
  if (ComprobarRecordset(pClientes, wxString::FromUTF8("No existen inmuebles para esta selección.")))
    InformeClientes(pClientes);
}

CDlgInformes::CDlgInformes(wxWindow* pParent, CInformeInmuebleSet* pClientes)
    : CDlgInformes(pParent, std::unique_ptr<FuenteLineas>()) {
  if (ComprobarRecordset(pClientes, wxString::FromUTF8("No existen inmuebles para esta selección."))) {
    InformeClientes(pClientes);
    // Its text comes from the same walk: a walk cut short by a database
    // error leaves no report to show, text or grid.
    if (m_listado->Filas() == 0) m_sinFilas = true;
  }
  // The report's text, seven lines a client, read from the same set as it
  // is shown: there is one client for each row of the listing but two.
  if (!pClientes) return;
  auto lineas = std::make_unique<LineasInformeClientes>(*pClientes, std::max(0, m_listado->Filas() - 2));
  m_lineasClientes = lineas.get();
  m_texto = std::move(lineas);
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

AnchosLetras CDlgInformes::AnchosRejilla() {
  // The grid draws its cells in the window's face; each letter is measured
  // once, and a text's width is told from its letters'.
  AnchosLetras anchos;
  for (int c = 0x20; c < 0x180; ++c)
    if (c < 0x7F || c >= 0xA0) anchos.Poner(wxUniChar(c), GetTextExtent(wxString(wxUniChar(c))).x);
  anchos.Poner(wxUniChar(0xFFFF), GetTextExtent("M").x);
  return anchos;
}

void CDlgInformes::InformeFacturacion() {
  // A report cut short by a database error would show wrong sums: none.
  EjecutarMostrandoError([&] {
    m_listado = std::make_unique<ListadoEnBase<CamposRecibo>>(*m_recordset, DefinicionListadoFacturacion(m_fecha),
                                                              AnchosRejilla());
  });
}

void CDlgInformes::InformeRecibos() {
  EjecutarMostrandoError([&] {
    m_listado =
        std::make_unique<ListadoEnBase<CamposRecibo>>(*m_recordset, DefinicionListadoRecibos(), AnchosRejilla());
  });
}

void CDlgInformes::InformeClientes(CInformeInmuebleSet* pClientes) {
  EjecutarMostrandoError([&] {
    m_listado =
        std::make_unique<ListadoEnBase<CamposInmueble>>(*pClientes, DefinicionListadoClientes(), AnchosRejilla());
  });
}

FuenteLineas& CDlgInformes::LineasVista() {
  if (m_texto) return *m_texto;
  return *m_listado;
}

void CDlgInformes::AvisarErroresLectura() {
  ErroresBase errores = m_listado->TomarErrores();
  if (m_lineasClientes) {
    ErroresBase mas = m_lineasClientes->TomarErrores();
    errores.insert(errores.end(), mas.begin(), mas.end());
  }
  if (errores.empty() || m_errorLecturaAvisado) return;
  // Once: the rows that could not be read stay empty, and every repaint
  // would read them again.
  m_errorLecturaAvisado = true;
  CallAfter([error = errores.front()] { MostrarErrorBase(error); });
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
  // A fixed-pitch face so wide that 120 characters fill the maximised view.
  const int anchoVista = wxDisplay(this).GetClientArea().width - 12;
  wxFont fuente(wxFontInfo(100).Family(wxFONTFAMILY_TELETYPE).FaceName("Liberation Mono"));
  const int anchoCien = AnchoTexto(this, wxString('M', kCaracteresPorLinea), fuente);
  if (anchoCien > 0 && anchoVista > 0)
    fuente.SetFractionalPointSize(std::max(6.0, 100.0 * anchoVista / anchoCien));
  m_fuente = fuente;

  FuenteLineas& lineas = LineasVista();
  wxWindow* vista = nullptr;
  if (lineas.NumeroLineas() <= kLineasTextoEditable) {
    // Not read-only: what the user types stays in the view until the window
    // closes, and is neither kept nor printed.
    m_editTexto = new wxTextCtrl(this, IDC_INFORMES_TEXTO, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL | wxVSCROLL | wxBORDER_SIMPLE);
    m_editTexto->SetFont(m_fuente);
    // A text given whole is shown as it came.
    const auto* entero = dynamic_cast<LineasDeTexto*>(&lineas);
    m_editTexto->ChangeValue(entero ? entero->Texto() : UnirLineas(lineas));
    AvisarErroresLectura();
    vista = m_editTexto;
  } else {
    m_lineasTexto = new VistaLineas(this, IDC_INFORMES_TEXTO, lineas, m_fuente, [this] { AvisarErroresLectura(); });
    vista = m_lineasTexto;
  }
  GetSizer()->Add(vista, 1, wxEXPAND | wxLEFT | wxRIGHT, 3);
}

void CDlgInformes::CrearRejilla() {
  m_rejilla = new wxGrid(this, IDC_INFORMES_REJILLA, wxDefaultPosition, wxDefaultSize,
                         wxWANTS_CHARS | wxBORDER_SIMPLE);
  m_rejilla->SetTable(new TablaInforme(*m_listado, [this] { AvisarErroresLectura(); }), true,
                      wxGrid::wxGridSelectCells);
  m_rejilla->EnableEditing(false);
  m_rejilla->SetDefaultCellBackgroundColour(*wxWHITE);
  m_rejilla->SetRowLabelSize(0);  // no fixed column
  m_rejilla->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  for (int c = 0; c < m_rejilla->GetNumberCols(); ++c) {
    auto* atributo = new wxGridCellAttr;
    const unsigned formato = m_listado->FormatoCelda(1, c);
    atributo->SetAlignment(Horizontal(formato), Vertical(formato));
    m_rejilla->SetColAttr(c, atributo);
  }
  if (m_rejilla->GetNumberCols() == 0) {
    m_rejilla->SetColLabelSize(0);  // no caption row either
  } else {
    // Every column as wide as its widest text, the caption's too; the texts
    // that may be widest are measured, not every row's.
    const wxFont celdas = m_rejilla->GetDefaultCellFont();
    const wxFont rotulos = m_rejilla->GetLabelFont();
    for (int c = 0; c < m_rejilla->GetNumberCols(); ++c) {
      int ancho = AnchoTexto(m_rejilla, m_listado->TextoCelda(0, c), rotulos) + 16;
      for (const wxString& texto : m_listado->TextosParaAncho(c))
        ancho = std::max(ancho, AnchoTexto(m_rejilla, texto, celdas) + kMargenCelda);
      m_rejilla->SetColSize(c, ancho);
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
    TrabajoRejilla trabajo(*m_listado);
    InformarResultadoImpresion(trabajo, trabajo.Imprimir(DestinoImpresion::Impresora(this)));
  } else {
    ImprimirTexto();
  }
  AvisarErroresLectura();
}

void CDlgInformes::ImprimirTexto() {
  if (!m_texto && m_listado->NumeroLineas() > 0) {
    // The listing's lines under the month's title, one copy.
    CInformeImp informe(*m_listado, m_listado->Titulo());
    informe.Imprimir(1, DestinoImpresion::Impresora(this));
    return;
  }
  // The caller's text as it stands, under the window's caption.
  LineasDeTexto ninguna{wxString()};
  CPrintString impresion(m_texto ? *m_texto : ninguna, GetTitle(), 1, kPuntosTextoImpreso);
  impresion.Imprimir(DestinoImpresion::Impresora(this));
}

void CDlgInformes::OnCancel() {
  // The report data goes with the window object.
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    Hide();
}
