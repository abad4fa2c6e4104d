/*
 * Shows the receipts of a query page by page and turns the buttons into calls on the Cobros model.
 * The list holds no text of its own: it reads each cell from the model's current rows, so a call
 * that changes those rows has to be followed by RellenarLista, which renews the line count, the
 * arrows and the selection. A line's index in the list is also its index in the page, and that is
 * how the editing finds its receipt.
 */
#include "billing/cobros_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "dialogos/ficha_cobro_dlg.h"
#include "billing/cobros_busca_dlg.h"
#include "db/recibo_set.h"
#include "db/recordset_tipado.h"
#include "reports/informe_imp.h"

namespace {

// The lines of the current page, as the list asks for them.
class ListaCobros : public wxListView {
 public:
  ListaCobros(wxWindow* padre, const Cobros& cobros)
      : wxListView(padre, IDC_COBROS_LISTA, wxDefaultPosition, wxSize(760, 420),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
        m_cobros(cobros) {
    // The order of these calls sets the column numbers that OnGetItemText switches on, so a column
    // inserted here needs its case moved too.
    AppendColumn("Fecha Recibo", wxLIST_FORMAT_LEFT, 100);
    AppendColumn("Estado", wxLIST_FORMAT_LEFT, 150);
    AppendColumn("Fecha Cobro", wxLIST_FORMAT_LEFT, 100);
    AppendColumn("Cliente", wxLIST_FORMAT_LEFT, 280);
    AppendColumn("Importe", wxLIST_FORMAT_RIGHT, 110);
  }

  wxString OnGetItemText(long linea, long columna) const override {
    const auto& filas = m_cobros.Filas();
    if (linea < 0 || linea >= static_cast<long>(filas.size())) return wxString();
    const FilaCobro& f = filas[static_cast<size_t>(linea)];
    switch (columna) {
      case 0: return f.fechaRecibo;
      case 1: return f.estado;
      case 2: return f.fechaCobro;
      case 3: return f.cliente;
      case 4: return f.importe;
    }
    return wxString();
  }

 private:
  // Borrowed from the dialog, which destroys the list before the model.
  const Cobros& m_cobros;
};

}  // namespace

CCobrosDlg::CCobrosDlg(wxWindow* pParent, CDaoDatabase* pBaseDatos, const ConsultaCobros& condicion)
    : CDialogoSimple(pParent, "Cobros", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, IDD_COBROS),
      m_pBaseDatos(pBaseDatos),
      m_pCobros(std::make_unique<Cobros>(pBaseDatos, condicion)) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  m_pLista = new ListaCobros(this, *m_pCobros);
  raiz->Add(m_pLista, 1, wxEXPAND | wxALL, 8);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto boton = [&](int id, const wxString& texto) {
    auto* b = new wxButton(this, id, texto);
    botones->Add(b, 0, wxRIGHT, 6);
    return b;
  };
  boton(IDC_COBROS_ANTERIOR, "<");
  boton(IDC_COBROS_SIGUIENTE, ">");
  botones->AddStretchSpacer();
  boton(IDC_COBROS_EDITAR, "Editar")->SetDefault();
  boton(IDC_COBROS_BUSCAR, "Buscar");
  boton(IDC_COBROS_TODOS, "Todos");
  boton(IDC_COBROS_IMPRIMIR, "Imprimir");
  boton(wxID_CANCEL, "Cancelar");
  raiz->Add(botones, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_INIT_DIALOG, &CCobrosDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedBuscar(); }, IDC_COBROS_BUSCAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedTodos(); }, IDC_COBROS_TODOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedEditar(); }, IDC_COBROS_EDITAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedAnterior(); }, IDC_COBROS_ANTERIOR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSiguiente(); }, IDC_COBROS_SIGUIENTE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ImprimirCobros(); }, IDC_COBROS_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
  m_pLista->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditarCobro(); });
}

// Members are freed before the wxWidgets base class deletes its child windows, so without this the
// control would outlive m_pCobros and keep a dangling reference.
CCobrosDlg::~CCobrosDlg() {
  // The list reads the model: it goes first.
  if (m_pLista) m_pLista->Destroy();
  m_pLista = nullptr;
}

void CCobrosDlg::OnInitDialog(wxInitDialogEvent&) {
  ListarCobros();
  m_pLista->SetFocus();
}

void CCobrosDlg::ListarCobros(const ConsultaCobros& consulta) {
  // The rows read before a database error stay on the list.
  EjecutarMostrandoError([&] { m_pCobros->Listar(consulta); });
  RellenarLista();
}

void CCobrosDlg::RellenarLista() {
  m_pLista->SetItemCount(static_cast<long>(m_pCobros->Filas().size()));
  // Two full pages have the same line count, so setting it need not redraw anything; the refresh
  // makes the list ask for the new texts.
  m_pLista->Refresh();
  FindWindow(IDC_COBROS_ANTERIOR)->Enable(m_pCobros->AnteriorActivo());
  FindWindow(IDC_COBROS_SIGUIENTE)->Enable(m_pCobros->SiguienteActivo());
  SeleccionarPrimera();
}

void CCobrosDlg::SeleccionarPrimera() {
  for (long i = m_pLista->GetFirstSelected(); i >= 0; i = m_pLista->GetNextSelected(i))
    m_pLista->SetItemState(i, 0, wxLIST_STATE_SELECTED);
  if (m_pLista->GetItemCount() > 0) {
    m_pLista->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_pLista->EnsureVisible(0);
  }
}

void CCobrosDlg::OnBnClickedTodos() { ListarCobros(m_pCobros->ConsultaTodos()); }

void CCobrosDlg::OnBnClickedBuscar() {
  CCobrosBuscaDlg dlg(nullptr, m_pBaseDatos);
  if (dlg.DoModal() == wxID_OK) ListarCobros(dlg.ObtenerSQL());
}

void CCobrosDlg::OnBnClickedEditar() { EditarCobro(); }

void CCobrosDlg::OnBnClickedAnterior() {
  EjecutarMostrandoError([&] { m_pCobros->PaginaAnterior(); });
  RellenarLista();
}

void CCobrosDlg::OnBnClickedSiguiente() {
  EjecutarMostrandoError([&] { m_pCobros->PaginaSiguiente(); });
  RellenarLista();
}

void CCobrosDlg::EditarCobro() {
  const long linea = m_pLista->GetFirstSelected();
  if (linea < 0) return;
  CReciboSet* pRecibo = nullptr;
  // pRecibo stays null if the call throws, which ends the edit below. The set belongs to the model
  // and is not freed here.
  EjecutarMostrandoError([&] { pRecibo = m_pCobros->IrACobro(static_cast<int>(linea)); });
  if (!pRecibo) return;

  CFichaCobroDlg ficha(nullptr);
  ficha.m_strRecibo = TextoReciboFichaCobro(*pRecibo);
  ficha.m_nEstado = static_cast<int>(pRecibo->m_estado);
  if (pRecibo->m_fecha_cobro.GetStatus() == COleDateTime::valid) {
    ficha.m_FechaCobro = pRecibo->m_fecha_cobro;
  } else {
    const COleDateTime hoy = COleDateTime::GetCurrentTime();
    // Only the date part is taken, so a card opened at 14:35 starts with 00:00 of that day.
    ficha.m_FechaCobro = COleDateTime(hoy.GetYear(), hoy.GetMonth(), hoy.GetDay(), 0, 0, 0);
  }
  if (ficha.DoModal() == wxID_OK) {
    // A card left with no state chosen (a stored state outside the six)
    // keeps the receipt's state.
    const int estado = ficha.m_nEstado >= 0 ? ficha.m_nEstado : static_cast<int>(pRecibo->m_estado);
    ErroresBase errores;
    // No receipt is passed: the change goes to the one IrACobro placed the model on, so nothing
    // may move the model while the card is open.
    m_pCobros->GuardarCobro(estado, ficha.m_FechaCobro, errores);
    MostrarErroresBase(errores);
    RellenarLista();
  }
  SeleccionarPrimera();
}

void CCobrosDlg::ImprimirCobros() {
  std::vector<wxString> lineas;
  if (!EjecutarMostrandoError([&] { lineas = m_pCobros->LineasImpresion(); })) return;
  if (lineas.empty()) return;
  // The report gets a pointer into lineas, which therefore has to stay alive and unchanged until
  // Imprimir returns.
  CInformeImp informe(lineas.data(), static_cast<int>(lineas.size()), TituloImpresionCobros());
  informe.Imprimir(1);
}
