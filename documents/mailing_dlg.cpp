/*
 * Shows the clients in a virtual list backed by a ModeloMailing and turns the marked ones into
 * merged letters or e-mail messages. The constructor opens the client set, builds the controls and
 * binds the events; the rows are loaded when the dialog is initialised. From then on the list asks
 * the model for a row whenever it needs a cell or an icon, and the buttons change the marks in the
 * model and then redraw the list. Errors met while rows are read gather in the model, and the
 * dialog takes them from there.
 */
#include "documents/mailing_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogos/imagenes_recursos.h"
#include "dialogos/solo_lectura.h"
#include "db/inmueble_set.h"
#include "db/recordset_tipado.h"
#include "documents/editar_mailing_dlg.h"
#include "documents/email_asunto_body_dlg.h"
#include "documents/formularios_editor.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"
#include "platform/shell.h"

namespace {

struct BotonMailing {
  int id;
  const char* texto;  // UTF-8
};

// The order here is the order of the buttons in the bar. An entry makes no more than the button:
// its command has to be bound in the constructor of CMailingDlg under the same id.
const BotonMailing kBotones[] = {
    {wxID_CANCEL, "Cancelar"},
    {IDC_MAILING_IMPRIMIR, "Imprimir"},
    {IDC_MAILING_VER, "Ver"},
    {IDC_MAILING_TODOS, "Todos"},
    {IDC_MAILING_NINGUNO, "Ninguno"},
    {IDC_MAILING_CON_EMAIL, "Seleccionar con email"},
    {IDC_MAILING_INVERTIR, "Invertir Selección"},
    {IDC_MAILING_ENVIAR_EMAIL, "Enviar Email"},
    {IDC_MAILING_DOCUMENTO, "Documento"},
};

}  // namespace

// wxLC_VIRTUAL means the control stores no rows and asks for text and icon through the OnGetItem
// overrides. The marks live in the model, apart from the control's own single selection.
CListaMailing::CListaMailing(wxWindow* padre, wxWindowID id, ModeloMailing& modelo, std::function<void()> alLeer)
    : wxListCtrl(padre, id, wxDefaultPosition, wxSize(900, 400),
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
      m_modelo(modelo),
      m_alLeer(std::move(alLeer)),
      m_iconos(16, 16, true, 2) {
  // The order matters: OnGetItemImage returns 0 for an unmarked row and 1 for a marked one.
  // SetImageList does not take ownership, which is why the image list is a member.
  m_iconos.Add(CargarBitmapRecurso("mailing_no"));
  m_iconos.Add(CargarBitmapRecurso("mailing_si"));
  SetImageList(&m_iconos, wxIMAGE_LIST_SMALL);
  AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 60);
  AppendColumn(L"Dirección", wxLIST_FORMAT_LEFT, 300);
  AppendColumn("Clientes", wxLIST_FORMAT_LEFT, 300);
  AppendColumn("Importe", wxLIST_FORMAT_RIGHT, 100);
  AppendColumn("Email", wxLIST_FORMAT_LEFT, 250);
}

void CListaMailing::Actualizar() {
  // Refresh is needed besides the count, because a change of marks leaves the count as it was and
  // still has to be painted.
  SetItemCount(static_cast<long>(m_modelo.Contar()));
  Refresh();
}

// A negative row is refused before the cast, which would turn -1 into a huge index. The callback
// runs whether or not the row was read, since it is the failed read that leaves an error to take
// up.
bool CListaMailing::Fila(long fila, FilaMailing& f) const {
  const bool leida = fila >= 0 && m_modelo.Fila(static_cast<std::size_t>(fila), f);
  if (m_alLeer) m_alLeer();
  return leida;
}

wxString CListaMailing::OnGetItemText(long fila, long columna) const {
  FilaMailing f;
  if (!Fila(fila, f)) return wxString();
  switch (columna) {
    case 0: return f.seleccionada ? L"Sí" : L"No";
    case 1: return f.direccion;
    case 2: return f.nombre;
    case 3: return f.importe;
    case 4: return f.email;
    default: return wxString();
  }
}

int CListaMailing::OnGetItemImage(long fila) const {
  FilaMailing f;
  if (!Fila(fila, f)) return -1;
  return f.seleccionada ? 1 : 0;
}

CMailingDlg::CMailingDlg(wxWindow* pParent, CDaoDatabase* pDB)
    : CDialogoSimple(pParent, "Mailing", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX, IDD_MAILING),
      m_pDB(pDB) {
  m_pClientes = std::make_unique<CInmuebleSet>(m_pDB, wxString());
  // The dialog is still built without an open set; CrearFilas meets the same condition later and
  // leaves the list empty.
  if (!m_pClientes->IsOpen()) AfxMessageBox("No hay base abierta");

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* barra = new wxBoxSizer(wxHORIZONTAL);
  for (const BotonMailing& b : kBotones)
    barra->Add(new wxButton(this, b.id, wxString::FromUTF8(b.texto)), 0, wxRIGHT, 2);
  m_pPlantilla = new wxTextCtrl(this, IDC_MAILING_PLANTILLA, wxEmptyString, wxDefaultPosition, wxSize(260, -1),
                                wxTE_READONLY);
  barra->Add(m_pPlantilla, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  raiz->Add(barra, 0, wxEXPAND | wxALL, 6);
  m_pLista = new CListaMailing(this, IDC_MAILING_FILAS, m_modelo, [this] { AvisarErrorLectura(); });
  raiz->Add(m_pLista, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  MarcarCamposSoloLectura(this);
  SetSizerAndFit(raiz);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSalir(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnBnClickedSalir(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimir(); }, IDC_MAILING_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedVer(); }, IDC_MAILING_VER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedTodos(); }, IDC_MAILING_TODOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedNinguno(); }, IDC_MAILING_NINGUNO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedConEmail(); }, IDC_MAILING_CON_EMAIL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedInvertir(); }, IDC_MAILING_INVERTIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedEnviarEmail(); }, IDC_MAILING_ENVIAR_EMAIL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedDocumento(); }, IDC_MAILING_DOCUMENTO);
  // A row's mark flips when its mark is clicked, or with Enter, a double
  // click or the space bar on the row.
  m_pLista->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    int flags = 0;
    // HitTest gives a negative row for a click below the last one. The column width is asked for
    // at each click because the user can resize the column: at its initial 60, x = 45 flips the
    // mark and x = 200 does not.
    const long fila = m_pLista->HitTest(e.GetPosition(), flags);
    if (fila >= 0 && e.GetPosition().x < m_pLista->GetColumnWidth(0)) OnBnClickedFila(fila);
    // Skipping the event lets the control go on with its own handling of the click, such as moving
    // the focus and the selection.
    e.Skip();
  });
  m_pLista->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { OnBnClickedFila(e.GetIndex()); });
  m_pLista->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
    // With no focused row GetNextItem returns -1, which OnBnClickedFila ignores.
    if (e.GetKeyCode() == WXK_SPACE) OnBnClickedFila(m_pLista->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    e.Skip();
  });
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
    Maximize();
    CrearFilas();
  });
}

CMailingDlg::~CMailingDlg() = default;

void CMailingDlg::CrearFilas() {
  if (!m_pClientes || !m_pClientes->IsOpen()) {
    AfxMessageBox("E1");
    m_pLista->Actualizar();
    return;
  }
  wxString error;
  // After a failure the model holds no rows, so the update below sets the list's count to 0 and no
  // row of an earlier load stays on show.
  if (!m_modelo.Cargar(*m_pClientes, error)) AfxMessageBox(error);
  m_pLista->Actualizar();
}

void CMailingDlg::AvisarErrorLectura() {
  // The errors are taken before the flag is looked at, so that later ones are drained from the
  // model and do not pile up there.
  const ErroresBase errores = m_modelo.TomarErrores();
  if (errores.empty() || m_errorLecturaAvisado) return;
  // Once: the rows that could not be read stay empty, and every repaint
  // would read them again.
  m_errorLecturaAvisado = true;
  // This can run in the middle of a paint, where a message box would start its own event loop;
  // CallAfter puts it off until the current event is over. The lambda holds its own copy of the
  // first error, as the list is gone by then.
  CallAfter([error = errores.front()] { AfxMessageBox(error.GetDescription()); });
}

void CMailingDlg::OnBnClickedFila(long fila) {
  if (fila < 0) return;
  m_modelo.Alternar(static_cast<std::size_t>(fila));
  // Alternar reads the row straight from the model and not through the list, so the list's
  // callback does not run and the error has to be collected here.
  AvisarErrorLectura();
  m_pLista->RefreshItem(fila);
}

void CMailingDlg::OnBnClickedTodos() {
  m_modelo.Todos();
  m_pLista->Actualizar();
}

void CMailingDlg::OnBnClickedNinguno() {
  m_modelo.Ninguno();
  m_pLista->Actualizar();
}

void CMailingDlg::OnBnClickedConEmail() {
  // The model replaces its marks only after the whole read succeeds, so after an error the redraw
  // shows the marks as they were.
  EjecutarMostrandoError([&] { m_modelo.ConEmail(); });
  m_pLista->Actualizar();
}

void CMailingDlg::OnBnClickedInvertir() {
  m_modelo.Invertir();
  m_pLista->Actualizar();
}

void CMailingDlg::OnBnClickedDocumento() {
  // An empty path means no file was obtained, and the template chosen before is kept.
  const wxString ruta = PedirFicheroRtf(true);
  if (!ruta.empty()) m_strPlantilla = ruta;
  m_pPlantilla->ChangeValue(m_strPlantilla);
}

void CMailingDlg::OnBnClickedVer() { AbrirCartas(false); }

void CMailingDlg::OnBnClickedImprimir() { AbrirCartas(true); }

// Without a template the user is asked for one, and if there is still none nothing is opened. The
// refs are read in full before the editor is called, so a database error stops the command with no
// letters made from a partial selection.
void CMailingDlg::AbrirCartas(bool imprimirYCerrar) {
  if (m_strPlantilla.empty()) OnBnClickedDocumento();
  if (m_strPlantilla.empty()) return;
  std::vector<long> refs;
  if (!EjecutarMostrandoError([&] { refs = m_modelo.RefsSeleccionadas(); })) return;
  EditarCartasClientes(m_pDB, m_strPlantilla, refs, imprimirYCerrar);
}

void CMailingDlg::OnBnClickedEnviarEmail() {
  CDlgEmailAsuntoBody dlg(nullptr);
  if (dlg.DoModal() != wxID_OK) return;
  std::vector<FilaMailing> filas;
  if (!EjecutarMostrandoError([&] { filas = m_modelo.MarcadasConCorreo(); })) return;
  // The rows come with seleccionada at its default of true, which CrearEnlacesMailing requires.
  // Each link is opened by itself, so 30 valid clients give 30 calls to the shell; the rejected
  // ones are told together afterwards.
  const EnlacesMailing e = CrearEnlacesMailing(filas, dlg.m_strAsunto, dlg.m_strCuerpo);
  for (const wxString& enlace : e.enlaces) AbrirConShell(enlace);
  if (!e.rechazados.empty()) {
    wxString texto = wxString::FromUTF8(
        "No se ha preparado el correo de estos clientes porque su dirección de correo no es válida:");
    for (const wxString& r : e.rechazados) texto << "\n" << r;
    AfxMessageBox(texto);
  }
}

// Both the cancel button and the closing of the window come here, so the dialog ends with
// wxID_CANCEL either way.
void CMailingDlg::OnBnClickedSalir() {
  m_pClientes.reset();
  Cerrar(wxID_CANCEL);
}
