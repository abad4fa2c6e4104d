/*
 * Runs the letter editor: a toolbar, a rich text control and a panel of buttons that write merge
 * tokens at the caret. Iniciar does the one-time start: it loads the file into the control, and
 * when a database and a client set were given it can merge the records, with the control's text as
 * template. DoModal either shows the window or, for direct printing, starts, prints and returns
 * unseen. The file name and the control's modified flag together decide what saving and leaving
 * ask. Toolbar lists take the focus from the text, so its selection is remembered on leaving and
 * restored before a format is applied.
 */
#include "documents/editar_mailing_dlg.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "dialogos/imagenes_recursos.h"
#include "dialogos/ruta_guardar.h"
#include "common/numeros.h"
#include "db/inmueble_set.h"
#include "documents/documento_ex.h"
#include "documents/fichero_rtf.h"
#include "documents/font_combo_box.h"
#include "documents/impresion_documento.h"
#include "documents/mi_rich_edit_ctrl.h"
#include "documents/modelo_mailing.h"
#include "documents/formularios_editor.h"
#include "platform/mensajes.h"

// Each row holds a button's id, its caption and the variable number passed to ObtenerVariable,
// which must lie within 1 to 45 or the button writes "_error_". Captions repeat, so the id is what
// tells buttons apart: "Importe 1" is variable 28 under "Letra" and 35 under "Número". The
// constructor takes both captions and handlers from this table.
const BotonVariable kBotonesVariables[31] = {
    {IDC_EDITOR_FECHA_ACTUAL, "Fecha Actual", 9},
    {1397, "Nombre", 18},
    {1404, "Documento", 24},
    {1383, "Dirección", 3},
    {1382, "Piso", 4},
    {1384, "Localidad", 5},
    {1385, "CP", 6},
    {1398, "Dirección servicios", 19},
    {1424, "Servicios", 26},
    {1399, "Email", 20},
    {1402, "Cuenta", 23},
    {1400, "Tlf Casa", 21},
    {1401, "Tlf Móvil", 22},
    {1405, "Concepto 1", 27},
    {1420, "Concepto 2", 43},
    {1421, "Concepto 3", 44},
    {1422, "Concepto 4", 45},
    {1406, "Importe 1", 28},
    {1409, "Importe 2", 31},
    {1410, "Importe 3", 32},
    {1411, "Importe 4", 33},
    {1407, "IVA", 29},
    {1408, "IRPF", 30},
    {1412, "Total", 34},
    {1413, "Importe 1", 35},
    {1416, "Importe 2", 38},
    {1417, "Importe 3", 39},
    {1418, "Importe 4", 40},
    {1414, "IVA", 36},
    {1415, "IRPF", 37},
    {1419, "Total", 41},
};

// Sizes in points, as texts, because OnTimer looks the current size up by its text and
// CambiarTamano turns the chosen one back into a number.
const char* const kTamanosLetra[27] = {"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16",
                                       "18", "20", "22", "24", "26", "28", "32", "36", "40",
                                       "44", "48", "54", "60", "66", "72", "80", "88", "96"};

namespace {

// The format typing starts with. Letters name this face in their files, so
// it must be one other programs know; where it is not installed the system
// stands a face of the same measures in for it (Liberation Sans).
const char* const kCaraInicial = "Arial";
constexpr int kPuntosIniciales = 12;

struct BotonBarra {
  int id;
  const char* texto;
  const char* imagen;
};

// The order here is the order on the toolbar. The text serves as both tooltip and window name, and
// the last row uses wxID_CANCEL, whose handler asks about unsaved changes.
const BotonBarra kBarra[14] = {
    {IDC_EDITOR_NUEVO, "Nuevo", "editor_nuevo"},
    {IDC_EDITOR_ABRIR, "Abrir", "editor_abrir"},
    {IDC_EDITOR_GUARDAR, "Guardar", "editor_guardar"},
    {IDC_EDITOR_GUARDAR_COMO, "Guardar Como", "editor_guardar_como"},
    {IDC_EDITOR_IMPRIMIR, "Imprimir", "editor_imprimir"},
    {IDC_EDITOR_CURSIVA, "Cursiva", "editor_cursiva"},
    {IDC_EDITOR_NEGRITA, "Negrita", "editor_negrita"},
    {IDC_EDITOR_SUBRAYADO, "Subrayado", "editor_subrayado"},
    {IDC_EDITOR_JUSTIFICADO, "Justificado", "editor_justificado"},
    {IDC_EDITOR_CENTRADO, "Centrado", "editor_centrado"},
    {IDC_EDITOR_IZQUIERDA, "izquierda", "editor_izquierda"},
    {IDC_EDITOR_DERECHA, "Derecha", "editor_derecha"},
    {IDC_EDITOR_COLOR, "Color", "editor_color"},
    {wxID_CANCEL, "Salir", "editor_salir"},
};

// The underscore counts as part of a word, so a whole token such as "_Fecha_Hoy_" is formatted as
// one word. An empty text is no word character, and neither is a paragraph end, so a word stops
// there.
bool EsDePalabra(const wxString& c) {
  return c.length() == 1 && (wxIsalnum(c[0]) || c[0] == '_');
}

}  // namespace

// The set is built after the table has been rebuilt, and the editor is not opened when rebuilding
// fails. `clientes` is declared before `editor` because the editor keeps its address and must be
// destroyed first.
void EditarCartasClientes(CDaoDatabase* pDB, const wxString& plantilla, const std::vector<long>& refs,
                          bool imprimirYCerrar) {
  wxString error;
  if (!ReconstruirInformeInmueble(pDB, refs, error)) {
    AfxMessageBox(error);
    return;
  }
  CInmuebleSet clientes(pDB, "[informe_inmueble]");
  CDialogEditarMailing editor(nullptr, OpcionesEditor{.fichero = plantilla,
                                                      .db = pDB,
                                                      .clientes = &clientes,
                                                      .combinar = true,
                                                      .imprimirYCerrar = imprimirYCerrar});
  editor.DoModal();
}

// Looks without regard to case for an item that begins with the text, trying index 0 last: with 3
// items the order is 1, 2, 0. Gives -1 when nothing matches or the list is empty. An empty text
// matches the first item tried.
int BuscarElementoQueEmpieza(const wxArrayString& elementos, const wxString& texto) {
  const size_t n = elementos.size();
  const wxString buscado = texto.Lower();
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = k % n;
    if (elementos[i].Lower().StartsWith(buscado)) return static_cast<int>(i);
  }
  return -1;
}

// Builds the window and binds its commands, but loads nothing: the file and the merge wait for
// Iniciar, which both ways of opening the dialog reach.
CDialogEditarMailing::CDialogEditarMailing(wxWindow* pParent, const OpcionesEditor& opciones)
    : CMiDialog(IDD_EDITAR_MAILING, pParent, "Editor de Texto",
                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_strFichero(opciones.fichero),
      m_bCombinar(opciones.combinar),
      m_bImprimirYCerrar(opciones.imprimirYCerrar),
      m_pDB(opciones.db),
      m_pSet(opciones.clientes),
      m_nPanelOculto(opciones.panelOculto ? 1 : 0),
      m_timer(this, 1) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);

  // The toolbar, the size and face lists and the panel button.
  auto* barra = new wxBoxSizer(wxHORIZONTAL);
  for (const BotonBarra& b : kBarra) {
    auto* boton = new wxBitmapButton(this, b.id, CargarBitmapRecurso(b.imagen));
    boton->SetToolTip(wxString::FromUTF8(b.texto));
    boton->SetName(wxString::FromUTF8(b.texto));
    barra->Add(boton, 0, wxRIGHT, 1);
  }
  wxArrayString tamanos;
  for (const char* t : kTamanosLetra) tamanos.Add(t);
  m_pTamanos = new wxComboBox(this, IDC_EDITOR_TAMANO, wxEmptyString, wxDefaultPosition, wxSize(70, -1),
                              tamanos, wxCB_DROPDOWN);
  barra->Add(m_pTamanos, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  m_pFuentes = new CFontComboBox(this, IDC_EDITOR_FUENTE, wxDefaultPosition, wxSize(200, -1));
  barra->Add(m_pFuentes, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  barra->Add(new wxButton(this, IDC_EDITOR_PANEL, "Mostrar / Ocultar"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  raiz->Add(barra, 0, wxALL, 5);

  auto* cuerpo = new wxBoxSizer(wxHORIZONTAL);
  m_pTexto = new CMiRichEditCtrl(this, IDC_EDITOR_TEXTO, wxDefaultPosition, wxSize(600, 560));
  cuerpo->Add(m_pTexto, 1, wxEXPAND | wxALL, 5);

  // The variable panel.
  auto* panel = new wxBoxSizer(wxVERTICAL);
  // OnBnClickedPanelCampos shows and hides what is listed in m_panel, so a control added to the
  // variable panel must pass through here.
  auto agregar = [this](wxWindow* w) {
    m_panel.push_back(w);
    return w;
  };
  // Creates the button for an id with the caption of its row in kBotonesVariables. An id without a
  // row gives null, so a new id in the lists below needs a row in the table first.
  auto boton = [&](wxWindow* padre, int id) {
    for (const BotonVariable& b : kBotonesVariables)
      if (b.id == id) return agregar(new wxButton(padre, id, wxString::FromUTF8(b.texto)));
    return static_cast<wxWindow*>(nullptr);
  };
  panel->Add(agregar(new wxStaticText(this, IDC_EDITOR_ROTULO_CAMPOS, "<< Campo / Variable")), 0, wxBOTTOM, 4);
  auto* formato = new wxStaticBoxSizer(new wxStaticBox(this, IDC_EDITOR_GRUPO_FORMATO, "Formato Variables"),
                                       wxHORIZONTAL);
  agregar(formato->GetStaticBox());
  m_pSubrayadoToken = new wxCheckBox(formato->GetStaticBox(), IDC_EDITOR_TOKEN_SUBRAYADO, "Subrayado");
  m_pNegritaToken = new wxCheckBox(formato->GetStaticBox(), IDC_EDITOR_TOKEN_NEGRITA, "Negrita");
  formato->Add(agregar(m_pSubrayadoToken), 0, wxALL, 3);
  formato->Add(agregar(m_pNegritaToken), 0, wxALL, 3);
  panel->Add(formato, 0, wxEXPAND);
  panel->Add(boton(this, IDC_EDITOR_FECHA_ACTUAL), 0, wxEXPAND | wxTOP | wxBOTTOM, 4);

  auto* cliente = new wxStaticBoxSizer(new wxStaticBox(this, IDC_EDITOR_GRUPO_CLIENTE, "Cliente"), wxVERTICAL);
  agregar(cliente->GetStaticBox());
  auto* rejilla = new wxGridSizer(2, 2, 2);
  // Filled row by row in two columns, so neighbours in this list stand side by side: 1397 and 1404
  // make the first row.
  for (int id : {1397, 1404, 1383, 1382, 1384, 1385, 1398, 1424, 1399, 1402, 1400, 1401})
    rejilla->Add(boton(cliente->GetStaticBox(), id), 0, wxEXPAND);
  cliente->Add(rejilla, 0, wxEXPAND | wxALL, 2);
  panel->Add(cliente, 0, wxEXPAND);

  auto* conceptos = new wxStaticBoxSizer(
      new wxStaticBox(this, IDC_EDITOR_GRUPO_CONCEPTOS, "Conceptos Recibo/Factura"), wxHORIZONTAL);
  wxWindow* caja = conceptos->GetStaticBox();
  agregar(caja);
  // One column of the box. A heading id of 0 means no heading, as for the concepts column, whose
  // buttons therefore start at the top.
  auto columna = [&](int idRotulo, const wchar_t* rotulo, std::initializer_list<int> ids) {
    auto* col = new wxBoxSizer(wxVERTICAL);
    if (idRotulo != 0) col->Add(agregar(new wxStaticText(caja, idRotulo, rotulo)), 0, wxALIGN_CENTER | wxBOTTOM, 2);
    for (int id : ids) col->Add(boton(caja, id), 0, wxEXPAND | wxBOTTOM, 2);
    conceptos->Add(col, 1, wxALL, 2);
  };
  columna(0, L"", {1405, 1420, 1421, 1422});
  columna(IDC_EDITOR_ROTULO_LETRA, L"Letra", {1406, 1409, 1410, 1411, 1407, 1408, 1412});
  columna(IDC_EDITOR_ROTULO_NUMERO, L"Número", {1413, 1416, 1417, 1418, 1414, 1415, 1419});
  panel->Add(conceptos, 0, wxEXPAND | wxTOP, 4);
  cuerpo->Add(panel, 0, wxALL, 5);
  raiz->Add(cuerpo, 1, wxEXPAND);
  SetSizerAndFit(raiz);

  // The boxes are set from the members here, and setting them by code sends no event, so the
  // toggles bound below do not run.
  m_pNegritaToken->SetValue(m_nNegritaToken != 0);
  m_pSubrayadoToken->SetValue(m_nSubrayadoToken != 0);

  // Commands.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedNuevo(); }, IDC_EDITOR_NUEVO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedAbrir(); }, IDC_EDITOR_ABRIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedGuardar(); }, IDC_EDITOR_GUARDAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedGuardarComo(); }, IDC_EDITOR_GUARDAR_COMO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimir(); }, IDC_EDITOR_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedColor(); }, IDC_EDITOR_COLOR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedPanelCampos(); }, IDC_EDITOR_PANEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSalir(); }, wxID_CANCEL);
  // The window's own close button takes the same path as "Salir". The event is not skipped, so a
  // refusal in the question keeps the dialog open.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnBnClickedSalir(); });
  for (int id : {IDC_EDITOR_NEGRITA, IDC_EDITOR_CURSIVA, IDC_EDITOR_SUBRAYADO})
    Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { CambiarEfecto(id); }, id);
  for (int id : {IDC_EDITOR_JUSTIFICADO, IDC_EDITOR_CENTRADO, IDC_EDITOR_IZQUIERDA, IDC_EDITOR_DERECHA})
    Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { CambiarAlineacion(id); }, id);
  for (const BotonVariable& b : kBotonesVariables) {
    // The number is captured by value, so each handler keeps its own variable after the loop ends.
    const int variable = b.variable;
    Bind(wxEVT_BUTTON, [this, variable](wxCommandEvent&) { InsertarVariable(CDocumentoEx::ObtenerVariable(variable)); },
         b.id);
  }
  // InsertarVariable reads the member and not the box, so the two must change together: both start
  // equal and each click flips both.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_nNegritaToken = m_nNegritaToken == 0 ? 1 : 0; },
       IDC_EDITOR_TOKEN_NEGRITA);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_nSubrayadoToken = m_nSubrayadoToken == 0 ? 1 : 0; },
       IDC_EDITOR_TOKEN_SUBRAYADO);
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { CambiarFuente(); }, IDC_EDITOR_FUENTE);
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { CambiarTamano(); }, IDC_EDITOR_TAMANO);
  // Clicking a list or a dialog button can move the focus away from the text. The selection is
  // stored at that moment, while the control still has it, for RestaurarSeleccion.
  m_pTexto->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    RecordarSeleccion();
    // Lets the control do its own work on losing the focus.
    e.Skip();
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
  // Comes with ShowModal. After a failed direct print Iniciar has already run, and this call just
  // returns its stored result. A failed load still opens the editor, without text.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
    Iniciar();
    m_pTexto->SetFocus();
  });
}

CDialogEditarMailing::~CDialogEditarMailing() { m_timer.Stop(); }

// Printing happens without showing the window when the start went well. If the file could not be
// loaded or the merge broke off, the editor is shown instead, so an incomplete set of letters is
// not printed unasked.
int CDialogEditarMailing::DoModal() {
  if (m_bImprimirYCerrar && Iniciar()) {
    OnBnClickedImprimir();
    return wxID_CANCEL;
  }
  return ShowModal();
}

bool CDialogEditarMailing::Iniciar() {
  // A second run would merge again over text that is already merged, so later calls return the
  // first result.
  if (m_bIniciado) return m_bIniciadoBien;
  m_bIniciado = true;

  // The panel as the opener asked (shown with 0).
  m_nPanelOculto = m_nPanelOculto == 0 ? 1 : 0;
  OnBnClickedPanelCampos();

  wxRichTextAttr inicial;
  inicial.SetFontFaceName(kCaraInicial);
  inicial.SetFontPointSize(kPuntosIniciales);
  m_pTexto->SetBasicStyle(inicial);
  m_pTexto->SetDefaultStyle(inicial);

  // Must come before the merge, which takes its template from the control.
  bool bien = CargarFichero();
  m_timer.Start(1000);

  if (bien && m_pDB && m_pSet) {
    CDocumentoEx motor(m_pDB, m_pSet);
    // Set before merging, since without it the messages about issuers not found would go nowhere.
    motor.m_fnAviso = AvisarConCaja;
    if (m_bCombinar) {
      const ResultadoCombinacion r = motor.CombinarTodos(m_pTexto);
      if (r == ResultadoCombinacion::Interrumpida) {
        AfxMessageBox(wxString::FromUTF8("La combinación se ha interrumpido y solo contiene las cartas "
                                         "combinadas hasta el error:\n") +
                      motor.m_strErrorCombinacion);
        // Makes DoModal show the partial result rather than print it.
        bien = false;
      }
    }
    // The merged letters are never saved over their template.
    m_strFichero.clear();
    // The merge has changed the control's text. Clearing the flag lets the user leave without a
    // question about saving letters that were not edited by hand.
    m_pTexto->DiscardEdits();
  }
  m_pTexto->SetInsertionPoint(0);
  // Typing starts in the initial format, whatever style the load or the merge left in force.
  m_pTexto->SetDefaultStyle(inicial);
  m_bIniciadoBien = bien;
  return bien;
}

bool CDialogEditarMailing::CargarFichero() {
  // No name means a new, empty text, which counts as a good start.
  if (m_strFichero.empty()) return true;
  DocumentoTexto documento;
  wxString error;
  if (!CargarFicheroRtf(m_strFichero, documento, error)) {
    // Without its text the name would let "Guardar" empty the file.
    m_strFichero.clear();
    AfxMessageBox(error);
    return false;
  }
  m_pTexto->PonerDocumento(documento);
  m_pTexto->DiscardEdits();
  return true;
}

// True means the caller may go on and replace or leave the text. Closing the question or choosing
// to cancel gives false.
bool CDialogEditarMailing::ConfirmarCambios() {
  if (!m_pTexto->IsModified()) return true;
  // "Sí" writes over the file and "No" drops the changes: Return keeps both.
  switch (AfxMessageBox(wxString::FromUTF8("¿Desea guardar los cambios del documento actual?"),
                        EstiloRespuestaSegura(wxYES_NO | wxCANCEL))) {
    // A save that fails, or whose file dialog is cancelled, also gives false, so the text is not
    // lost.
    case wxYES: return OnBnClickedGuardar();
    case wxNO: return true;
    default: return false;
  }
}

void CDialogEditarMailing::OnBnClickedNuevo() {
  if (!ConfirmarCambios()) return;
  // The text stays as it is; the next save asks for a name.
  m_strFichero.clear();
  // With the flag cleared, leaving right away asks nothing. The question returns after the next
  // edit.
  m_pTexto->DiscardEdits();
}

wxString CDialogEditarMailing::PedirFichero(bool abrir) {
  const wxString ruta = PedirFicheroRtf(abrir);
  // An empty path means the user cancelled, and a path to open is used as it was given.
  if (abrir || ruta.empty()) return ruta;
  // ".rtf" goes on a name typed without extension; an existing file is
  // replaced only when the user says so (the form itself asks nothing).
  return CompletarRutaGuardar(ruta, "rtf", ConfirmarReemplazo);
}

bool CDialogEditarMailing::OnBnClickedAbrir() {
  if (!ConfirmarCambios()) return false;
  const wxString ruta = PedirFichero(true);
  if (ruta.empty()) return false;
  // The file is read into a local document first, so a failed read leaves the current text and its
  // name untouched.
  DocumentoTexto documento;
  wxString error;
  if (!CargarFicheroRtf(ruta, documento, error)) {
    AfxMessageBox(error);
    return false;
  }
  m_pTexto->PonerDocumento(documento);
  m_pTexto->SetDefaultStyle(m_pTexto->GetBasicStyle());
  m_pTexto->DiscardEdits();
  // Taken after the load succeeded, so "Guardar" cannot write the old text under the new name.
  m_strFichero = ruta;
  return true;
}

// Gives true once the text is on disk. Without a name it goes to OnBnClickedGuardarComo, as
// happens after "Nuevo", after a merge or after a failed load.
bool CDialogEditarMailing::OnBnClickedGuardar() {
  if (m_strFichero.empty()) return OnBnClickedGuardarComo();
  wxString error;
  if (!GuardarFicheroRtf(m_strFichero, m_pTexto->LeerDocumento(), error)) {
    AfxMessageBox(error);
    return false;
  }
  m_pTexto->DiscardEdits();
  return true;
}

bool CDialogEditarMailing::OnBnClickedGuardarComo() {
  const wxString ruta = PedirFichero(false);
  if (ruta.empty()) return false;
  wxString error;
  if (!GuardarFicheroRtf(ruta, m_pTexto->LeerDocumento(), error)) {
    AfxMessageBox(error);
    return false;
  }
  // The name changes after the write succeeded. A failed attempt leaves the earlier file as the
  // target of "Guardar".
  m_strFichero = ruta;
  m_pTexto->DiscardEdits();
  return true;
}

void CDialogEditarMailing::OnBnClickedImprimir() {
  TrabajoDocumento trabajo(m_pTexto->LeerDocumento());
  // In direct printing the window is not on screen, so it is not offered as parent for the
  // printing windows.
  InformarResultadoImpresion(trabajo, trabajo.Imprimir(DestinoImpresion::Impresora(IsShown() ? this : nullptr)));
}

void CDialogEditarMailing::OnBnClickedSalir() {
  // Asked before the timer stops: when the user stays, the lists must go on following the caret.
  if (!ConfirmarCambios()) return;
  m_timer.Stop();
  Cerrar(wxID_CANCEL);
}

void CDialogEditarMailing::OnBnClickedColor() {
  wxColour color;
  if (!PedirColor(color)) return;
  // The colour dialog may have taken the focus, so the remembered selection is put back before the
  // colour is applied.
  RestaurarSeleccion();
  wxRichTextAttr atributos;
  atributos.SetTextColour(color);
  AplicarASeleccion(atributos);
}

void CDialogEditarMailing::OnBnClickedPanelCampos() {
  m_nPanelOculto = m_nPanelOculto == 0 ? 1 : 0;
  const bool mostrar = m_nPanelOculto == 0;
  for (wxWindow* w : m_panel) w->Show(mostrar);
  // Shares the space out again, so the text widens when the panel goes and narrows when it
  // returns.
  Layout();
  m_pTexto->Refresh();
}

// Writes a blank, the token and a blank at the caret, replacing the selection if there is one. The
// token's look matters beyond the template: the merge gives each value the format of the token's
// first character, so a bold token yields a bold value.
void CDialogEditarMailing::InsertarVariable(const wxString& token) {
  const wxRichTextAttr base = m_pTexto->GetBasicStyle();
  if (m_pTexto->HasSelection()) m_pTexto->DeleteSelectedContent();
  // The blank before the token in the format at the caret.
  const wxRichTextAttr alCursor = m_pTexto->GetDefaultStyleEx();
  m_pTexto->SetDefaultStyle(alCursor);
  m_pTexto->WriteText(" ");
  // The token never struck out, bold and underlined as the boxes say,
  // otherwise as the text at the caret.
  wxRichTextAttr token_ = alCursor;
  // Flag and value go together: the flag says that strikeout is specified, the cleared bit says
  // that it is off. Without the flag the attribute would say nothing about strikeout.
  token_.SetTextEffectFlags(token_.GetTextEffectFlags() | wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  token_.SetTextEffects(token_.GetTextEffects() & ~wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  if (m_nNegritaToken == 1) token_.SetFontWeight(wxFONTWEIGHT_BOLD);
  if (m_nSubrayadoToken == 1) token_.SetFontUnderlined(true);
  m_pTexto->SetDefaultStyle(token_);
  m_pTexto->WriteText(token);
  // Then a blank, and typing goes on, in the control's own format.
  m_pTexto->SetDefaultStyle(base);
  m_pTexto->WriteText(" ");
  m_pTexto->SetFocus();
  m_pTexto->SetDefaultStyle(base);
}

// Switches one effect according to the state of the selection, or of the typing style when nothing
// is selected. GetStyleForRange reports an attribute when the whole range shares it, so a
// selection that is partly bold counts as not bold and the first click makes all of it bold.
void CDialogEditarMailing::CambiarEfecto(int id) {
  wxRichTextAttr actual;
  if (m_pTexto->HasSelection())
    m_pTexto->GetStyleForRange(m_pTexto->GetSelectionRange(), actual);
  else
    actual = m_pTexto->GetDefaultStyleEx();
  const bool negrita = actual.HasFontWeight() && actual.GetFontWeight() >= wxFONTWEIGHT_BOLD;
  const bool cursiva = actual.HasFontItalic() && actual.GetFontStyle() != wxFONTSTYLE_NORMAL;
  const bool subrayado = actual.HasFontUnderlined() && actual.GetFontUnderlined();
  const bool tiene = id == IDC_EDITOR_NEGRITA ? negrita : id == IDC_EDITOR_CURSIVA ? cursiva : subrayado;
  wxRichTextAttr nuevo;
  if (tiene) {
    // Off, and with it every effect but the other two of these three.
    if (id == IDC_EDITOR_NEGRITA) nuevo.SetFontWeight(wxFONTWEIGHT_NORMAL);
    if (id == IDC_EDITOR_CURSIVA) nuevo.SetFontStyle(wxFONTSTYLE_NORMAL);
    if (id == IDC_EDITOR_SUBRAYADO) nuevo.SetFontUnderlined(false);
    // Names strikeout as specified and off, so switching bold off in text that is bold and struck
    // out removes both. The branch that switches an effect on leaves strikeout alone.
    nuevo.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    nuevo.SetTextEffects(0);
  } else {
    if (id == IDC_EDITOR_NEGRITA) nuevo.SetFontWeight(wxFONTWEIGHT_BOLD);
    if (id == IDC_EDITOR_CURSIVA) nuevo.SetFontStyle(wxFONTSTYLE_ITALIC);
    if (id == IDC_EDITOR_SUBRAYADO) nuevo.SetFontUnderlined(true);
  }
  AplicarAPalabra(nuevo);
  m_pTexto->SetFocus();
}

void CDialogEditarMailing::CambiarAlineacion(int id) {
  // Left is the starting value, so the left button needs no test of its own.
  wxTextAttrAlignment alineacion = wxTEXT_ALIGNMENT_LEFT;
  if (id == IDC_EDITOR_JUSTIFICADO) alineacion = wxTEXT_ALIGNMENT_JUSTIFIED;
  if (id == IDC_EDITOR_CENTRADO) alineacion = wxTEXT_ALIGNMENT_CENTRE;
  if (id == IDC_EDITOR_DERECHA) alineacion = wxTEXT_ALIGNMENT_RIGHT;
  m_pTexto->ApplyAlignmentToSelection(alineacion);
  m_pTexto->SetFocus();
}

// Formats the word at the caret as it stands now, then goes back to the remembered place and
// formats the selection there, or the typing style if there was none.
void CDialogEditarMailing::CambiarFuente() {
  const wxString cara = m_pFuentes->GetStringSelection();
  if (cara.empty()) return;
  wxRichTextAttr atributos;
  atributos.SetFontFaceName(cara);
  AplicarAPalabra(atributos);
  RestaurarSeleccion();
  AplicarASeleccion(atributos);
}

void CDialogEditarMailing::CambiarTamano() {
  const int puntos = TextoAEntero(m_pTamanos->GetStringSelection());
  // Drops an empty choice or a text that gives no positive number, before the selection is
  // touched.
  if (puntos <= 0) return;
  RestaurarSeleccion();
  wxRichTextAttr atributos;
  atributos.SetFontPointSize(puntos);
  AplicarASeleccion(atributos);
}

// Without a selection both ends hold the caret, which RestaurarSeleccion recognises as an empty
// range.
void CDialogEditarMailing::RecordarSeleccion() {
  if (m_pTexto->HasSelection()) {
    const wxRichTextRange r = m_pTexto->GetSelectionRange();
    m_seleccionDesde = r.GetStart();
    m_seleccionHasta = r.GetEnd();
  } else {
    m_seleccionDesde = m_seleccionHasta = m_pTexto->GetInsertionPoint();
  }
}

void CDialogEditarMailing::RestaurarSeleccion() {
  // The text may have become shorter since. A remembered range of 40 to 60 comes back as 40 to 50
  // when the text ends at 50, and as a caret at 30 when it ends at 30.
  const long ultimo = m_pTexto->GetLastPosition();
  const long desde = std::min(m_seleccionDesde, ultimo), hasta = std::min(m_seleccionHasta, ultimo);
  if (desde < hasta)
    m_pTexto->SetSelection(desde, hasta);
  else
    m_pTexto->SetInsertionPoint(desde);
}

// Formats the selection as a step that can be undone, leaving paragraph attributes alone. Without
// a selection the attributes are added to the typing style, so they show in what is typed next.
void CDialogEditarMailing::AplicarASeleccion(const wxRichTextAttr& atributos) {
  if (m_pTexto->HasSelection()) {
    m_pTexto->SetStyleEx(m_pTexto->GetSelectionRange(), atributos,
                         wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    return;
  }
  wxRichTextAttr tecleo = m_pTexto->GetDefaultStyleEx();
  tecleo.Apply(atributos);
  m_pTexto->SetDefaultStyle(tecleo);
}

// Like AplicarASeleccion, but with no selection it also formats the word around the caret. In a
// text that is just "Hola _Fecha_Hoy_", a caret at 8 widens to 5 and 16, the whole token. The
// search stops after 200 characters on each side, which bounds the reads of the control.
void CDialogEditarMailing::AplicarAPalabra(const wxRichTextAttr& atributos) {
  if (m_pTexto->HasSelection()) {
    AplicarASeleccion(atributos);
    return;
  }
  const long cursor = m_pTexto->GetInsertionPoint();
  const long ultimo = m_pTexto->GetLastPosition();
  long inicio = cursor, fin = cursor;
  while (inicio > 0 && cursor - inicio < 200 && EsDePalabra(m_pTexto->GetRange(inicio - 1, inicio))) --inicio;
  while (fin < ultimo && fin - cursor < 200 && EsDePalabra(m_pTexto->GetRange(fin, fin + 1))) ++fin;
  // Skipped when the caret touches no word, for instance between two blanks. The typing style
  // still changes.
  if (inicio < fin)
    m_pTexto->SetStyleEx(wxRichTextRange(inicio, fin), atributos,
                         wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
  // What is typed next takes it too.
  wxRichTextAttr tecleo = m_pTexto->GetDefaultStyleEx();
  tecleo.Apply(atributos);
  m_pTexto->SetDefaultStyle(tecleo);
}

// Runs once a second and makes the face and size lists follow the caret or selection. Selecting an
// item by code sends no wxEVT_COMBOBOX, so this does not format the text.
void CDialogEditarMailing::OnTimer() {
  wxRichTextAttr actual;
  if (m_pTexto->HasSelection())
    m_pTexto->GetStyleForRange(m_pTexto->GetSelectionRange(), actual);
  else
    actual = m_pTexto->GetDefaultStyleEx();
  // A selection with mixed faces has no common one, and the list then keeps what it showed.
  if (actual.HasFontFaceName() && !actual.GetFontFaceName().empty()) {
    const int i = BuscarElementoQueEmpieza(m_pFuentes->GetStrings(), actual.GetFontFaceName());
    if (i >= 0) m_pFuentes->SetSelection(i);
  }
  if (actual.HasFontPointSize()) {
    const int i = BuscarElementoQueEmpieza(m_pTamanos->GetStrings(), EnteroATextoMiles(actual.GetFontSize(), 1, 10));
    // A size that begins no item in the list leaves the last choice in place.
    if (i >= 0) m_pTamanos->SetSelection(i);
  }
}
