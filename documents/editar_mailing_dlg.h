#pragma once
// The document editor "Editor de Texto": letters and letter templates with
// merge-variable tokens, opened from and saved to ".rtf" files, printed,
// and, when it is given a database and a set of clients, merged with them.
//
// Openers:
//   - plain editing (the launcher's "Documentos"):
//       CDialogEditarMailing dlg(nullptr, OpcionesEditor{});
//       dlg.DoModal();
//   - a template merged for clients (the client form's "Documento" with one
//     client, the mailing list's "Ver" and "Imprimir"): EditarCartasClientes
//     below, with a template the user chose (PedirFicheroRtf(true) of
//     documents/formularios_editor.h asks for one).
#include <wx/string.h>
#include <wx/timer.h>

#include <vector>

#include "dialogos/mi_dlg.h"

class CDaoDatabase;
class CInmuebleSet;
class CMiRichEditCtrl;
class CFontComboBox;
class wxCheckBox;
class wxComboBox;
class wxRichTextAttr;

constexpr int IDD_EDITAR_MAILING = 296;
constexpr int IDC_EDITOR_TEXTO = 1327;
constexpr int IDC_EDITOR_NUEVO = 1423;
constexpr int IDC_EDITOR_ABRIR = 1267;
constexpr int IDC_EDITOR_GUARDAR = 1268;
constexpr int IDC_EDITOR_GUARDAR_COMO = 1269;
constexpr int IDC_EDITOR_IMPRIMIR = 1166;
constexpr int IDC_EDITOR_CURSIVA = 1427;
constexpr int IDC_EDITOR_NEGRITA = 1428;
constexpr int IDC_EDITOR_SUBRAYADO = 1429;
constexpr int IDC_EDITOR_JUSTIFICADO = 1430;
constexpr int IDC_EDITOR_CENTRADO = 1431;
constexpr int IDC_EDITOR_IZQUIERDA = 1432;
constexpr int IDC_EDITOR_DERECHA = 1433;
constexpr int IDC_EDITOR_COLOR = 1437;
constexpr int IDC_EDITOR_TAMANO = 1434;
constexpr int IDC_EDITOR_FUENTE = 1436;
constexpr int IDC_EDITOR_PANEL = 1438;
constexpr int IDC_EDITOR_ROTULO_CAMPOS = 1439;
constexpr int IDC_EDITOR_GRUPO_FORMATO = 1440;
constexpr int IDC_EDITOR_TOKEN_SUBRAYADO = 1425;
constexpr int IDC_EDITOR_TOKEN_NEGRITA = 1426;
constexpr int IDC_EDITOR_FECHA_ACTUAL = 1388;
constexpr int IDC_EDITOR_GRUPO_CLIENTE = 1443;
constexpr int IDC_EDITOR_GRUPO_CONCEPTOS = 1444;
constexpr int IDC_EDITOR_ROTULO_NUMERO = 1445;
constexpr int IDC_EDITOR_ROTULO_LETRA = 1446;
// "Salir" is the dialog's cancel command, wxID_CANCEL.

// A variable button: its id, caption and merge variable.
struct BotonVariable {
  int id;
  const char* texto;  // UTF-8
  int variable;
};
extern const BotonVariable kBotonesVariables[31];

// The sizes the size list offers, in points.
extern const char* const kTamanosLetra[27];

// The first item that begins with `texto` (letter case aside), looking from
// the second item to the last and then at the first; -1 when none does.
int BuscarElementoQueEmpieza(const wxArrayString& elementos, const wxString& texto);

// The letters of a template for the clients of `refs`, in that order: the
// clients are copied into the work table `informe_inmueble` (a database
// error is shown and nothing opens), and the editor opens merging the
// template over them; with `imprimirYCerrar` it prints the letters and
// closes by itself.
void EditarCartasClientes(CDaoDatabase* pDB, const wxString& plantilla, const std::vector<long>& refs,
                          bool imprimirYCerrar);

// How the editor opens.
struct OpcionesEditor {
  // The document or template opened; empty: a new document.
  wxString fichero;
  // The panel of merge variables starts hidden.
  bool panelOculto = false;
  // The database and the clients a template is merged with.
  CDaoDatabase* db = nullptr;
  CInmuebleSet* clientes = nullptr;
  // The template is merged with the clients once it is read.
  bool combinar = false;
  // The merged letters are printed and the editor closes without showing
  // itself.
  bool imprimirYCerrar = false;
};

class CDialogEditarMailing : public CMiDialog {
 public:
  CDialogEditarMailing(wxWindow* pParent, const OpcionesEditor& opciones);
  ~CDialogEditarMailing() override;

  // Runs the editor. Asked to print and close, it prints the merged text
  // without showing itself; when the template cannot be read or the merge
  // stops half way it tells so and stays open instead.
  int DoModal() override;

  // Handlers. Those that may be refused say whether they went through.
  void OnBnClickedNuevo();
  bool OnBnClickedAbrir();
  bool OnBnClickedGuardar();
  bool OnBnClickedGuardarComo();
  void OnBnClickedImprimir();
  void OnBnClickedColor();
  void OnBnClickedPanelCampos();
  void InsertarVariable(const wxString& token);
  // Closes the editor, first asking about unsaved changes.
  void OnBnClickedSalir();
  // The timer's work: shows the selection's face and size in the lists.
  void OnTimer();

  CMiRichEditCtrl* Texto() const { return m_pTexto; }
  CFontComboBox* ListaFuentes() const { return m_pFuentes; }
  wxComboBox* ListaTamanos() const { return m_pTamanos; }
  const wxString& Fichero() const { return m_strFichero; }
  bool PanelOculto() const { return m_nPanelOculto != 0; }

 private:
  // The start-up steps after the controls exist; false when the template
  // could not be read or the merge stopped half way.
  bool Iniciar();
  bool CargarFichero();
  // Asks about unsaved changes; false when the user cancels (or the save
  // asked for fails).
  bool ConfirmarCambios();
  void CambiarEfecto(int id);
  void CambiarAlineacion(int id);
  void CambiarFuente();
  void CambiarTamano();
  void RecordarSeleccion();
  void RestaurarSeleccion();
  // Applies character attributes to the selection, or to the word at the
  // caret when nothing is selected (to what is typed next when there is no
  // word either).
  void AplicarAPalabra(const wxRichTextAttr& atributos);
  void AplicarASeleccion(const wxRichTextAttr& atributos);
  wxString PedirFichero(bool abrir);

  wxString m_strFichero;
  bool m_bCombinar;
  bool m_bImprimirYCerrar;
  CDaoDatabase* m_pDB;
  CInmuebleSet* m_pSet;
  long m_seleccionDesde = 0;
  long m_seleccionHasta = 0;
  int m_nNegritaToken = 1;
  int m_nSubrayadoToken = 1;
  int m_nPanelOculto;
  bool m_bIniciado = false;
  bool m_bIniciadoBien = false;

  CMiRichEditCtrl* m_pTexto = nullptr;
  CFontComboBox* m_pFuentes = nullptr;
  wxComboBox* m_pTamanos = nullptr;
  wxCheckBox* m_pNegritaToken = nullptr;
  wxCheckBox* m_pSubrayadoToken = nullptr;
  std::vector<wxWindow*> m_panel;  // the 39 controls of the variable panel
  wxTimer m_timer;
};
