/*
 * Shows a virtual list of clients, filled either by a typed search or with all of them, and opens
 * the client form from it. ListarClientes is the single path for both: it remembers the condition,
 * empties the list, runs the query and then gives the list its new row count. Row texts are
 * fetched only as the list draws them, so a read error can surface during painting, and
 * TerminarSiErrorLectura puts off dealing with it until afterwards.
 */
#include "clients/buscar_inmueble_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogos/button_seleccionar.h"
#include "dialogos/imagenes_recursos.h"
#include "clients/cliente_dlg.h"
#include "platform/mensajes.h"

CListaClientes::CListaClientes(wxWindow* padre, wxWindowID id, ClientesEncontrados& clientes,
                               std::function<void()> alLeer)
    : wxListCtrl(padre, id, wxDefaultPosition, wxSize(440, 330),
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER),
      m_Clientes(clientes),
      m_alLeer(std::move(alLeer)) {
  AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 420);
}

void CListaClientes::Actualizar() {
  // The control receives only a count and asks OnGetItemText for each row it draws. The count must
  // therefore follow every change in m_Clientes.
  SetItemCount(m_Clientes.Cuenta());
  Refresh();
}

wxString CListaClientes::OnGetItemText(long fila, long) const {
  const ClienteEncontrado* cliente = m_Clientes.Cliente(fila);
  // Runs after the read, because that is when a new error would be waiting in m_Clientes. A row
  // that could not be read is drawn blank.
  if (m_alLeer) m_alLeer();
  return cliente ? TextoFilaCliente(*cliente) : wxString();
}

CBuscarInmuebleDlg::CBuscarInmuebleDlg(CDaoDatabase* pDB, wxWindow* pParent)
    : CDialogoSimple(pParent, "Buscador", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, 293),
      m_pBaseDatos(pDB),
      m_Filas(pDB) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);

  auto* busqueda = new wxBoxSizer(wxHORIZONTAL);
  m_pTexto = new wxTextCtrl(this, IDC_BUSCADOR_TEXTO, wxEmptyString, wxDefaultPosition,
                            wxSize(260, -1));
  m_pTexto->SetMaxLength(kLargoTexto);
  busqueda->Add(m_pTexto, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  auto* buscar = new wxButton(this, wxID_OK, "Buscar");
  buscar->SetDefault();
  busqueda->Add(buscar, 0, wxRIGHT, 4);
  busqueda->Add(new wxButton(this, IDC_BUSCADOR_AYUDA, "?", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                wxRIGHT, 4);
  busqueda->Add(new wxButton(this, IDC_BUSCADOR_TODOS, "Todos"));
  raiz->Add(busqueda, 0, wxEXPAND | wxALL, 8);

  auto* resultados = new wxBoxSizer(wxHORIZONTAL);
  m_pLista = new CListaClientes(this, IDC_BUSCADOR_LISTA, m_Filas, [this] { TerminarSiErrorLectura(); });
  resultados->Add(m_pLista, 1, wxEXPAND | wxRIGHT, 4);
  m_pSeleccionar = new CButtonSeleccionar(this, IDC_BUSCADOR_SELECCIONAR, wxString::FromUTF8("Sí"));
  const wxBitmap imagen = CargarBitmapRecurso("boton_clientes");
  if (imagen.IsOk()) m_pSeleccionar->SetBitmap(imagen);
  // Reference 0 stands for the whole list, which sends OnBnClickedSeleccionar down its second
  // branch.
  m_pSeleccionar->m_nReferencia = 0;
  resultados->Add(m_pSeleccionar, 0, wxALIGN_TOP);
  raiz->Add(resultados, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* pie = new wxBoxSizer(wxHORIZONTAL);
  pie->AddStretchSpacer();
  pie->Add(new wxButton(this, wxID_CANCEL, "Cancelar"));
  raiz->Add(pie, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(raiz);
  Centre();
  // Hidden only after the dialog was fitted, so its size already has room for the button when
  // results bring it back.
  m_pSeleccionar->Hide();

  // The search button carries wxID_OK so that Enter triggers it. This handler does not skip the
  // event, which keeps wxDialog from closing as it would for an OK button.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedBuscar(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedTodos(); }, IDC_BUSCADOR_TODOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedAyuda(); }, IDC_BUSCADOR_AYUDA);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { OnBnClickedSeleccionar(m_pSeleccionar->m_nReferencia); },
       IDC_BUSCADOR_SELECCIONAR);
  m_pLista->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    const ClienteEncontrado* cliente = m_Filas.Cliente(e.GetIndex());
    // Reading the activated row can fail just as drawing can, so errors are collected here before
    // the null check.
    TerminarSiErrorLectura();
    if (cliente) OnBnClickedSeleccionar(cliente->ref);
  });
}

CBuscarInmuebleDlg::~CBuscarInmuebleDlg() = default;

int CBuscarInmuebleDlg::DoModal() {
  // The first listing runs before the window appears. If reading fails there, the dialog is
  // already closed and is never shown.
  OnBnClickedTodos();
  if (!Cerrado()) ShowModal();
  return wxID_CANCEL;
}

void CBuscarInmuebleDlg::BorrarFilas() {
  m_Filas.Vaciar();
  m_pLista->Actualizar();
  m_pSeleccionar->Hide();
}

void CBuscarInmuebleDlg::ListarClientes(const CondicionSQL& condicion) {
  // Kept so the select button can later open the client form over the same clients that are
  // listed.
  m_Consulta = condicion;
  // The list drops to zero rows before the query and before any message box, so a repaint
  // meanwhile asks for no row that is gone.
  BorrarFilas();
  wxString error;
  switch (m_Filas.Listar(condicion, error)) {
    case ResultadoListado::NingunoEncontrado:
      AfxMessageBox(wxString::FromUTF8("No se ha encontrado ningún cliente que coincida."));
      break;
    case ResultadoListado::ErrorLectura:
      AfxMessageBox(error);
      Cerrar(wxID_CANCEL);
      break;
    case ResultadoListado::Encontrados:
      m_pSeleccionar->Show();
      break;
  }
  m_pLista->Actualizar();
  // Row 0 exists only when something was found.
  if (m_Filas.Cuenta() > 0) m_pLista->EnsureVisible(0);
  Layout();
}

void CBuscarInmuebleDlg::TerminarSiErrorLectura() {
  // Errors are taken even after the first one was noted, so they do not pile up while the dialog
  // waits to close.
  const ErroresBase errores = m_Filas.TomarErrores();
  if (errores.empty() || m_errorLectura) return;
  m_errorLectura = true;
  // The call may come from inside a paint, where a message box would start a nested event loop.
  // CallAfter runs it later, and the lambda holds its own copy of the error because errores is
  // gone by then.
  CallAfter([this, error = errores.front()] {
    AfxMessageBox(error.GetDescription());
    Cerrar(wxID_CANCEL);
  });
}

void CBuscarInmuebleDlg::OnBnClickedBuscar() {
  m_strTexto = m_pTexto->GetValue().Left(kLargoTexto);
  ListarClientes(CondicionBusqueda(m_strTexto));
}

void CBuscarInmuebleDlg::OnBnClickedTodos() { ListarClientes(CondicionSQL()); }

void CBuscarInmuebleDlg::OnBnClickedSeleccionar(long ref) {
  if (ref > 0) {
    CClienteDlg dlg(nullptr, m_pBaseDatos, ref, wxString());
    dlg.DoModal();
  } else {
    // The query text contains one ? per searched column, so the parameters have to travel with it
    // in the same order. For an unfiltered list both the condition and the parameters are empty.
    CClienteDlg dlg(nullptr, m_pBaseDatos, 0, ConsultaListaClientes(m_Consulta), m_Consulta.parametros);
    dlg.DoModal();
  }
}

void CBuscarInmuebleDlg::OnBnClickedAyuda() {
  AfxMessageBox(L"Busca por el nombre del inquilino, DNI, dirección, piso, código postal, localidad, "
                L"email, notas, teléfono, referencia catastral o nombre del arrendador.",
                wxOK | wxICON_QUESTION);
}
