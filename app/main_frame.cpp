/*
 * Builds the main window's menu bar, accelerators, status bar and launcher form, and routes menu
 * commands by identifier to handlers that mostly pass the work on to the document. Calls also come
 * back from the document: the frame registers itself as its observer in the constructor and
 * withdraws in the destructor, and through that interface the document changes the buttons and the
 * title or closes the window. Closing depends on one shared flag, which tells the close and show
 * handlers that the window is already going away. Commands on a database ask the document again
 * when they run, besides being greyed while none is open.
 */
#include "app/main_frame.h"

#include <wx/accel.h>
#include <wx/cmndata.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "app/about_dlg.h"
#include "app/ayuda.h"
#include "app/comandos.h"
#include "app/merovan_form.h"
#include "app/posicion_ventana.h"
#include "platform/registro.h"

#include <wx/icon.h>

namespace {

// The menu-bar commands: wxGTK puts only menus on the bar, so each such
// command gets a menu of its own, of the same caption, holding it.
wxMenu* MenuDeUnComando(int id, const wxString& caption, const wxString& ayuda) {
  // The menu is owned by nobody until the caller appends it to a bar, which then deletes it with
  // itself.
  auto* menu = new wxMenu;
  menu->Append(id, caption, ayuda);
  return menu;
}

// When the bitmap cannot be loaded the result is an empty icon, so a caller that needs a valid one
// has to check IsOk().
wxIcon IconoPrograma() {
  wxIcon icono;
  const wxBitmap bmp = CargarBitmapRecurso("boton_web");
  if (bmp.IsOk()) icono.CopyFromBitmap(bmp);
  return icono;
}

// One object for the whole run, made at the first call and so after the toolkit has started. It is
// returned by reference because OnFilePrintSetup both reads it and writes the accepted settings
// back into it.
wxPageSetupDialogData& DatosImpresora() {
  static wxPageSetupDialogData datos;
  return datos;
}

}  // namespace

// Uses no frame, so it can be called without a window. The caller owns the returned bar until it
// is given to a frame; the bar in turn owns the menus and submenus appended to it.
wxMenuBar* CMainFrame::CrearMenu() {
  auto* archivo = new wxMenu;
  archivo->Append(ID_ARCHIVO_NUEVO, "&Nuevo\tCtrl+N", "Crear un nuevo documento ");
  archivo->Append(ID_ARCHIVO_ABRIR, "&Abrir...\tCtrl+A", "Abrir un documento");
  archivo->Append(ID_ARCHIVO_GUARDAR_COMO, "Guardar como", "Guardar archivo como");
  archivo->AppendSeparator();
  archivo->Append(ID_FILE_PRINT_SETUP, "Con&figurar impresora...",
                  wxString::FromUTF8("Cambia las opciones de impresora y de impresión"));
  archivo->AppendSeparator();
  archivo->Append(ID_CREAR_COPIA_SEGURIDAD, "Crear Copia de Seguridad");
  archivo->Append(ID_RESTAURAR_COPIA_SEGURIDAD, "Restaurar Copia de Seguridad");
  archivo->Append(ID_APP_EXIT, "&Salir", wxString::FromUTF8("Sale de la aplicación; le pide que guarde los documentos"));

  auto* letra = new wxMenu;
  // These are independent check items, not a radio group: the toolkit does not clear one when
  // another is chosen. OnUpdateLetra sets each mark from the same stored height, so at most one is
  // on.
  letra->AppendCheckItem(ID_LETRA_GRANDE, "Grande");
  letra->AppendCheckItem(ID_LETRA_NORMAL, "Normal");
  letra->AppendCheckItem(ID_LETRA_PEQUENA, wxString::FromUTF8("Pequeña"));
  auto* herramientas = new wxMenu;
  herramientas->Append(ID_HERRAMIENTAS_NIF_CCC, "NIF/CCC", "Herramientas");
  herramientas->Append(ID_HERRAMIENTAS_RECIBO, "Recibo");
  auto* opciones = new wxMenu;
  opciones->AppendSubMenu(letra, wxString::FromUTF8("Tamaño Letra Documentos"));
  opciones->Append(ID_DISENO_RECIBO, wxString::FromUTF8("Diseño Recibo"));
  opciones->Append(ID_TIPO_RECIBO_FACTURA, "Tipo: Recibo o Factura");
  opciones->AppendSubMenu(herramientas, "Herramientas");
  opciones->Append(ID_MONEDA, "Moneda");
  opciones->Append(ID_IMPUESTOS, "Impuestos");
  opciones->Append(ID_VENCIMIENTO_RECIBOS, "Vencimiento Recibos");
  opciones->Append(ID_SUFIJO_RECIBO_BANCO, "Sufijo Recibo Banco");
  opciones->Append(ID_ACTUALIZACIONES, "Actualizaciones");

  auto* ayuda = new wxMenu;
  ayuda->Append(ID_AYUDA_MANUAL, "Manual");
  ayuda->Append(ID_AYUDA_VIDEO_TUTORIAL, L"Vídeo Tutorial", L"Vídeo Tutorial");
  ayuda->AppendSeparator();
  ayuda->Append(ID_SOPORTE_CORREO, wxString::FromUTF8("Soporte Técnico por Correo"),
                wxString::FromUTF8("Soporte Técnico"));
  ayuda->Append(ID_APP_ABOUT, "Acerca del Programa", "Ayuda");

  auto* barra = new wxMenuBar;
  barra->Append(archivo, "&Archivo");
  barra->Append(MenuDeUnComando(ID_CLIENTES, "&Clientes", "Ficha Inmueble"), "&Clientes");
  barra->Append(MenuDeUnComando(ID_DATOS, "&Datos", "Ficha Propietario"), "&Datos");
  barra->Append(MenuDeUnComando(ID_LISTADOS, "&Listados", "Listados"), "&Listados");
  // Billing holds its command and, under it, the export of receipts to a
  // spreadsheet file.
  wxMenu* facturacion = MenuDeUnComando(ID_FACTURACION, wxString::FromUTF8("&Facturación"), "Facturaciones");
  facturacion->Append(ID_EXPORTACION_FACTURACION, wxString::FromUTF8("Exportación Facturación"),
                      wxString::FromUTF8("Exportar recibos a una hoja de cálculo"));
  barra->Append(facturacion, wxString::FromUTF8("&Facturación"));
  barra->Append(opciones, "&Opciones");
  barra->Append(MenuDeUnComando(ID_MAILING, "&Mailing", wxString()), "&Mailing");
  barra->Append(ayuda, "Ay&uda");
  return barra;
}

CMainFrame::CMainFrame(CMerovanDoc* doc)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(900, 640)), m_pDoc(doc) {
  SetIcon(IconoPrograma());
  SetMenuBar(CrearMenu());

  // Pane 0 carries messages; panes 1 to 3 belong to the lock-key indicators that OnIdle writes. A
  // width of -1 takes what the fixed panes leave: with 900 pixels to share, about 900 - 3 * 60 =
  // 720.
  wxStatusBar* barra = CreateStatusBar(4, wxSTB_DEFAULT_STYLE, ID_VIEW_STATUS_BAR);
  const int anchos[] = {-1, 60, 60, 60};
  barra->SetStatusWidths(4, anchos);
  // Menu help texts go to this pane, so browsing the menus does not overwrite the indicators.
  SetStatusBarPane(0);
  SetStatusText("Preparado", 0);

  // Ctrl+N is the framework's new-document step (it creates no file), not
  // the menu's "Nuevo"; Ctrl+G, the framework's save, does nothing here.
  wxAcceleratorEntry teclas[] = {
      wxAcceleratorEntry(wxACCEL_CTRL, 'N', ID_FILE_NEW),
      wxAcceleratorEntry(wxACCEL_CTRL, 'A', ID_FILE_OPEN),
      wxAcceleratorEntry(wxACCEL_CTRL, 'G', ID_FILE_SAVE),
  };
  SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(teclas), teclas));

  m_pForm = new CMerovanForm(this, m_pDoc);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pForm, 1, wxEXPAND);
  SetSizer(sizer);
  // From here on the document may call back into the frame, so the form and the status bar are
  // made first.
  m_pDoc->PonerObservador(this);
  ColocarVentana(this);

  // Each of these six commands is greyed by the update handler and also asks ComandoBaseHabilitado
  // in its own handler. A new command that needs a database must be added in both places, or it
  // could run on a stale enabled state.
  for (int id : {ID_CLIENTES, ID_DATOS, ID_LISTADOS, ID_FACTURACION, ID_EXPORTACION_FACTURACION,
                 ID_ARCHIVO_GUARDAR_COMO})
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateBaseAbierta, this, id);
  for (int id : {ID_LETRA_GRANDE, ID_LETRA_NORMAL, ID_LETRA_PEQUENA})
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateLetra, this, id);
  Bind(wxEVT_SHOW, &CMainFrame::OnShowWindow, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);

  struct Orden {
    int id;
    void (CMainFrame::*metodo)(wxCommandEvent&);
  };
  // A menu item or accelerator does nothing until its identifier has a row here. Opening has two
  // rows because the menu sends ID_ARCHIVO_ABRIR while Ctrl+A sends ID_FILE_OPEN.
  const Orden ordenes[] = {
      {ID_ARCHIVO_NUEVO, &CMainFrame::OnArchivoNuevo},
      {ID_ARCHIVO_ABRIR, &CMainFrame::OnArchivoAbrir},
      {ID_FILE_OPEN, &CMainFrame::OnArchivoAbrir},
      {ID_ARCHIVO_GUARDAR_COMO, &CMainFrame::OnArchivoGuardarComo},
      {ID_FILE_PRINT_SETUP, &CMainFrame::OnFilePrintSetup},
      {ID_CREAR_COPIA_SEGURIDAD, &CMainFrame::OnCrearCopiaSeguridad},
      {ID_RESTAURAR_COPIA_SEGURIDAD, &CMainFrame::OnRestaurarCopiaSeguridad},
      {ID_APP_EXIT, &CMainFrame::OnAppExit},
      {ID_CLIENTES, &CMainFrame::OnClientes},
      {ID_DATOS, &CMainFrame::OnDatos},
      {ID_LISTADOS, &CMainFrame::OnListados},
      {ID_FACTURACION, &CMainFrame::OnFacturacion},
      {ID_EXPORTACION_FACTURACION, &CMainFrame::OnExportacionFacturacion},
      {ID_LETRA_GRANDE, &CMainFrame::OnLetraGrande},
      {ID_LETRA_NORMAL, &CMainFrame::OnLetraNormal},
      {ID_LETRA_PEQUENA, &CMainFrame::OnLetraPequena},
      {ID_DISENO_RECIBO, &CMainFrame::OnDisenoRecibo},
      {ID_TIPO_RECIBO_FACTURA, &CMainFrame::OnTipoReciboFactura},
      {ID_HERRAMIENTAS_NIF_CCC, &CMainFrame::OnHerramientasNifCcc},
      {ID_HERRAMIENTAS_RECIBO, &CMainFrame::OnHerramientasRecibo},
      {ID_MONEDA, &CMainFrame::OnMoneda},
      {ID_IMPUESTOS, &CMainFrame::OnImpuestos},
      {ID_VENCIMIENTO_RECIBOS, &CMainFrame::OnVencimientoRecibos},
      {ID_SUFIJO_RECIBO_BANCO, &CMainFrame::OnSufijoReciboBanco},
      {ID_ACTUALIZACIONES, &CMainFrame::OnActualizaciones},
      {ID_MAILING, &CMainFrame::OnMailing},
      {ID_AYUDA_MANUAL, &CMainFrame::OnAyudaManual},
      {ID_AYUDA_VIDEO_TUTORIAL, &CMainFrame::OnAyudaVideoTutorial},
      {ID_SOPORTE_CORREO, &CMainFrame::OnSoporteCorreo},
      {ID_APP_ABOUT, &CMainFrame::OnAppAbout},
      {ID_FILE_NEW, &CMainFrame::OnFileNew},
      {ID_FILE_SAVE, &CMainFrame::OnFileSave},
  };
  for (const Orden& o : ordenes) Bind(wxEVT_MENU, o.metodo, this, o.id);
}

// The document outlives the frame, so its pointer to this observer is cleared; otherwise its next
// notice would reach a destroyed window.
CMainFrame::~CMainFrame() {
  if (m_pDoc) m_pDoc->PonerObservador(nullptr);
}

// Unlike ComandoBaseHabilitado, this only asks and leaves the title alone.
bool CMainFrame::HayBaseAbierta() const { return m_pDoc->HayBaseAbierta(); }

void CMainFrame::AbrirAlInicio() {
  m_pDoc->AbrirAlInicio();
  PonerTituloEstado();
}

void CMainFrame::PonerTituloEstado() { SetTitle(m_pDoc->m_strEstado); }

// --- what the document asks ----------------------------------------------------

void CMainFrame::MostrarBotones(int nComando) {
  // The pointer is still null while the form's own constructor runs, so a call arriving then is
  // ignored.
  if (m_pForm) m_pForm->MostrarBotones(nComando);
}

void CMainFrame::TituloCambiado(const wxString& titulo) { SetTitle(titulo); }

void CMainFrame::CerrarVentanas() {
  // The position is stored before the window is destroyed, and only on the first call: a repeated
  // call finds the flag set and does not store it again.
  if (!m_bCerrando && IsShown()) RecordarVentana(this);
  // Set before the steps that follow, so that a close event raised from now on passes through
  // OnClose without asking the document again, and OnShowWindow brings up no notice.
  m_bCerrando = true;
  // The manual's viewer goes with the program.
  CerrarAyuda();
  // For a top-level window the toolkit puts off the deletion until pending events are handled, so
  // this can be reached from inside one of the frame's own handlers.
  Destroy();
}

// --- update handlers -----------------------------------------------------------

// The five database commands may run only while a database is open; asking
// also refreshes the title, as the menu opens and before each of them runs.
bool CMainFrame::ComandoBaseHabilitado() {
  // The document is asked first and the title set afterwards, so the title shows the status text
  // as it stands after the question.
  const bool abierta = m_pDoc->HayBaseAbiertaMenu();
  PonerTituloEstado();
  return abierta;
}

bool CMainFrame::LetraMarcada(int idComando) {
  // Read afresh at each update, with 10 when nothing is stored, so Normal is marked by default. A
  // stored 12 marks Grande and 7 marks Pequeña; another value, say 9, marks none.
  const int alto = LeerRegistroEntero("Contrato", "AltoLetra", 10);
  switch (idComando) {
    case ID_LETRA_GRANDE: return alto == 12;
    case ID_LETRA_NORMAL: return alto == 10;
    case ID_LETRA_PEQUENA: return alto == 7;
    default: return false;
  }
}

void CMainFrame::OnUpdateBaseAbierta(wxUpdateUIEvent& event) { event.Enable(ComandoBaseHabilitado()); }

void CMainFrame::OnUpdateLetra(wxUpdateUIEvent& event) {
  event.Enable(true);
  event.Check(LetraMarcada(event.GetId()));
}

// The getting-started notice comes up whenever the frame is shown without a
// file (at start-up, before the last file is opened).
void CMainFrame::OnShowWindow(wxShowEvent& event) {
  // Lets the toolkit's own handling of the show event go on.
  event.Skip();
  if (event.IsShown() && !m_bCerrando && m_pDoc->m_strFichero.empty()) m_pDoc->MostrarAvisoEmpezar();
}

// Asks the document whether the window may close. If it agrees, the event is neither skipped nor
// vetoed, so the toolkit's default handler does not destroy the frame; that is left to
// CerrarVentanas, which the document can call as its observer.
void CMainFrame::OnClose(wxCloseEvent& event) {
  if (m_bCerrando) {
    event.Skip();
    return;
  }
  if (!m_pDoc->OnCloseDocument()) {
    if (event.CanVeto()) {
      event.Veto();
      return;
    }
    // Reached when the document refuses but the close cannot be vetoed, as with a forced close:
    // the window goes all the same.
    CerrarVentanas();
  }
}

// The lock-key indicators of the status bar.
void CMainFrame::OnIdle(wxIdleEvent& event) {
  event.Skip();
  const bool may = wxGetKeyState(WXK_CAPITAL), num = wxGetKeyState(WXK_NUMLOCK),
             desp = wxGetKeyState(WXK_SCROLL);
  // One bit per key: capitals and number lock on, scroll lock off, gives 1 + 2 = 3. The remembered
  // value starts with all bits set, which no combination from 0 to 7 equals, so the first pass
  // fills the panes.
  const unsigned estado = (may ? 1u : 0u) | (num ? 2u : 0u) | (desp ? 4u : 0u);
  // Idle events come often, so the panes are written only on a change. Without a status bar the
  // state is not remembered either, and is written once there is one.
  if (estado == m_nIndicadores || GetStatusBar() == nullptr) return;
  m_nIndicadores = estado;
  SetStatusText(may ? "MAY" : "", 1);
  SetStatusText(num ? "NUM" : "", 2);
  SetStatusText(desp ? "DESP" : "", 3);
}

// --- commands ------------------------------------------------------------------

void CMainFrame::OnArchivoNuevo(wxCommandEvent&) {
  m_pDoc->NuevoArchivo();
  PonerTituloEstado();
}

void CMainFrame::OnArchivoAbrir(wxCommandEvent&) {
  m_pDoc->AbrirArchivo();
  PonerTituloEstado();
}

void CMainFrame::OnArchivoGuardarComo(wxCommandEvent&) {
  if (!ComandoBaseHabilitado()) return;
  m_pDoc->GuardarComo();
  PonerTituloEstado();
}

void CMainFrame::OnFilePrintSetup(wxCommandEvent&) {
  wxPageSetupDialog dlg(this, &DatosImpresora());
  // Cancelling leaves the earlier settings untouched; accepted ones are the starting point the
  // next time the dialog opens.
  if (dlg.ShowModal() == wxID_OK) DatosImpresora() = dlg.GetPageSetupDialogData();
}

void CMainFrame::OnCrearCopiaSeguridad(wxCommandEvent&) { m_pDoc->CrearCopiaSeguridad(); }
void CMainFrame::OnRestaurarCopiaSeguridad(wxCommandEvent&) { m_pDoc->RestaurarCopiaSeguridad(); }
// Close() without force sends a close event that can be vetoed, so leaving by the menu goes
// through OnClose and the document can still refuse.
void CMainFrame::OnAppExit(wxCommandEvent&) { Close(); }

void CMainFrame::OnClientes(wxCommandEvent&) {
  if (ComandoBaseHabilitado()) m_pDoc->MostrarClientes();
}
void CMainFrame::OnDatos(wxCommandEvent&) {
  if (ComandoBaseHabilitado()) m_pDoc->MostrarDatosEmisor();
}
void CMainFrame::OnListados(wxCommandEvent&) {
  if (ComandoBaseHabilitado()) m_pDoc->MostrarListados();
}
void CMainFrame::OnFacturacion(wxCommandEvent&) {
  if (ComandoBaseHabilitado()) m_pDoc->MostrarFacturaciones();
}
void CMainFrame::OnExportacionFacturacion(wxCommandEvent&) {
  if (ComandoBaseHabilitado()) m_pDoc->MostrarExportacionFacturacion();
}

// The letter-size handlers set no check mark themselves: the next update event reads the stored
// height again through LetraMarcada.
void CMainFrame::OnLetraGrande(wxCommandEvent&) { m_pDoc->PonerLetraGrande(); }
void CMainFrame::OnLetraNormal(wxCommandEvent&) { m_pDoc->PonerLetraNormal(); }
void CMainFrame::OnLetraPequena(wxCommandEvent&) { m_pDoc->PonerLetraPequena(); }
// From here to the support mail, the commands go to the document without asking
// ComandoBaseHabilitado, so the frame lets them through with no database open.
void CMainFrame::OnDisenoRecibo(wxCommandEvent&) { m_pDoc->MostrarDisenoRecibo(); }
void CMainFrame::OnTipoReciboFactura(wxCommandEvent&) { m_pDoc->MostrarTextoCuadroRecibo(); }
void CMainFrame::OnHerramientasNifCcc(wxCommandEvent&) { m_pDoc->MostrarHerramientasNifCcc(); }
void CMainFrame::OnHerramientasRecibo(wxCommandEvent&) { m_pDoc->MostrarReciboManual(); }
void CMainFrame::OnMoneda(wxCommandEvent&) { m_pDoc->MostrarMoneda(); }
void CMainFrame::OnImpuestos(wxCommandEvent&) { m_pDoc->MostrarImpuestos(); }
void CMainFrame::OnVencimientoRecibos(wxCommandEvent&) { m_pDoc->MostrarVencimientoRecibos(); }
void CMainFrame::OnSufijoReciboBanco(wxCommandEvent&) { m_pDoc->MostrarSufijoRecibo(); }
void CMainFrame::OnActualizaciones(wxCommandEvent&) { m_pDoc->MostrarActualizaciones(); }
void CMainFrame::OnMailing(wxCommandEvent&) { m_pDoc->MostrarMailing(); }
void CMainFrame::OnAyudaManual(wxCommandEvent&) { m_pDoc->AbrirManual(); }
void CMainFrame::OnAyudaVideoTutorial(wxCommandEvent&) { m_pDoc->AbrirVideoTutorial(); }
void CMainFrame::OnSoporteCorreo(wxCommandEvent&) { m_pDoc->EnviarCorreoSoporte(); }
void CMainFrame::OnAppAbout(wxCommandEvent&) {
  // The file's name is passed only while a database is open; otherwise the dialog gets an empty
  // string.
  MostrarAcercaDe(m_pDoc->HayBaseAbierta() ? m_pDoc->m_strFichero : wxString());
}

// The framework's new-document step: no database is created, opened or
// closed; the launcher runs its initial update again.
void CMainFrame::OnFileNew(wxCommandEvent&) {
  m_pDoc->OnNewDocument();
  if (m_pForm) m_pForm->OnInitialUpdate();
}

// The framework's save of a document that stores nothing: no file is touched.
void CMainFrame::OnFileSave(wxCommandEvent&) {}
