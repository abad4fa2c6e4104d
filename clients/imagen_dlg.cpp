/*
 * Lets the user browse and edit picture records in one window. TransferDataFromWindow carries the
 * controls into m_datos and on into the model's row fields, and TransferDataToWindow goes the
 * other way; neither writes to the table. GuardarRegistro stores the row, and the destructor
 * stores what was last taken. The handlers that change row keep to one order: store or delete,
 * move, show the row reached, then open it for editing.
 */
#include "clients/imagen_dlg.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/boton_grafico.h"
#include "dialogos/campo_fecha.h"
#include "dialogos/campos_formulario.h"
#include "dialogos/imagen_fichero.h"
#include "common/ficheros.h"
#include "platform/mensajes.h"

namespace {

// The labels, written when the dialog starts.
wxStaticText* Rotulo(wxWindow* padre, int id) {
  // The width is set here because the dialog is fitted while the labels are still empty.
  return new wxStaticText(padre, id, wxEmptyString, wxDefaultPosition, wxSize(110, -1));
}

}  // namespace

CDlgImagen::CDlgImagen(wxWindow* pParent, CDaoDatabase* pDatabase)
    : CDialogoSimple(pParent, wxString::FromUTF8("Imágenes"), wxDEFAULT_DIALOG_STYLE, IDD_DLG_IMAGEN),
      m_pModelo(std::make_unique<ModeloImagen>(pDatabase)) {
  m_datos.fecha = COleDateTime::GetCurrentTime();
  using L = LimitesImagen;
  m_pReferencia = CrearCampoTexto(this, IDC_IMAGEN_REFERENCIA, L::kCodref, 200);
  m_pTitulo = CrearCampoTexto(this, IDC_IMAGEN_TITULO, L::kTitulo, 400);
  m_pDescripcion = CrearCampoTexto(this, IDC_IMAGEN_DESCRIPCION, L::kDescripcion, 540);
  m_pNotas = CrearCampoTexto(this, IDC_IMAGEN_NOTAS, L::kNotas, 540);
  m_pFecha = new CCampoFecha(this, IDC_IMAGEN_FECHA, false);

  auto* datos = new wxFlexGridSizer(2, 6, 8);
  datos->AddGrowableCol(1);
  const struct {
    int rotulo;
    wxWindow* campo;
  } filas[] = {{IDC_IMAGEN_ROTULO_REFERENCIA, m_pReferencia},
               {IDC_IMAGEN_ROTULO_TITULO, m_pTitulo},
               {IDC_IMAGEN_ROTULO_DESCRIPCION, m_pDescripcion},
               {IDC_IMAGEN_ROTULO_NOTAS, m_pNotas}};
  for (const auto& f : filas) {
    datos->Add(Rotulo(this, f.rotulo), 0, wxALIGN_CENTER_VERTICAL);
    // Reference and title keep the width they were created with; the other two stretch with the
    // column.
    datos->Add(f.campo, 0, f.campo == m_pReferencia || f.campo == m_pTitulo ? 0 : wxEXPAND);
  }
  auto* cabecera = new wxBoxSizer(wxHORIZONTAL);
  cabecera->Add(datos, 1, wxEXPAND | wxRIGHT, 12);
  cabecera->Add(m_pFecha, 0, wxALIGN_TOP);

  // The picture box is 670 by 435 pixels; a click on it chooses the picture.
  m_pCuadro = new CBotonGrafico(this, IDC_IMAGEN_CUADRO, wxDefaultPosition, wxSize(670, 435));
  m_pCuadro->SetMinSize(wxSize(670, 435));

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  botones->Add(new wxButton(this, IDC_IMAGEN_ANTERIOR, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
               wxRIGHT, 4);
  botones->Add(new wxButton(this, IDC_IMAGEN_SIGUIENTE, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
               0, wxRIGHT, 12);
  botones->Add(new wxButton(this, IDC_IMAGEN_NUEVO, "Nuevo"), 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, IDC_IMAGEN_BORRAR, "Borrar"), 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, IDC_IMAGEN_SELECCIONAR, "Seleccionar Imagen"), 0, wxRIGHT, 6);
  botones->AddStretchSpacer();
  auto* aceptar = new wxButton(this, wxID_OK, "Aceptar");
  aceptar->SetDefault();
  botones->Add(aceptar, 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_CANCEL, "Cancelar"));

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  raiz->Add(cabecera, 0, wxEXPAND | wxALL, 10);
  raiz->Add(m_pCuadro, 1, wxEXPAND | wxLEFT | wxRIGHT, 30);
  raiz->Add(botones, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(raiz);
  Centre();

  // This handler does not skip the event, so wxWidgets' own transfer at start does not run as
  // well; OnInitDialog calls TransferDataToWindow itself.
  Bind(wxEVT_INIT_DIALOG, &CDlgImagen::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedAnterior(); }, IDC_IMAGEN_ANTERIOR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSiguiente(); }, IDC_IMAGEN_SIGUIENTE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedNuevo(); }, IDC_IMAGEN_NUEVO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedBorrar(); }, IDC_IMAGEN_BORRAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSeleccionarImagen(); },
       IDC_IMAGEN_SELECCIONAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSeleccionarImagen(); },
       IDC_IMAGEN_CUADRO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  AlPulsarIntro(this, [this] { OnOK(); });
}

// GuardarAlCerrar releases the set, so the second call, from the model's own destructor, finds
// nothing to do.
CDlgImagen::~CDlgImagen() {
  // However the dialog ended, the row being edited is stored as last taken.
  if (m_pModelo) m_pModelo->GuardarAlCerrar();
}

int CDlgImagen::DoModal() {
  if (!m_pModelo->Abierto()) return wxID_ABORT;
  return ShowModal();
}

// The row is shown before editing starts. On an empty table IniciarEdicion then creates a new row
// and fills the controls again.
void CDlgImagen::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  IniciarEdicion();
  FindWindow(IDC_IMAGEN_ROTULO_REFERENCIA)->SetLabel("Referencia");
  FindWindow(IDC_IMAGEN_ROTULO_TITULO)->SetLabel(L"Título");
  FindWindow(IDC_IMAGEN_ROTULO_DESCRIPCION)->SetLabel(wxString::FromUTF8("Descripción"));
  FindWindow(IDC_IMAGEN_ROTULO_NOTAS)->SetLabel("Notas");
  m_bCuadroCreado = true;
  MostrarImagen();
}

void CDlgImagen::MostrarImagen() {
  // The transfers made while the dialog starts stop here; OnInitDialog sets the flag last and
  // loads the picture once.
  if (!m_bCuadroCreado) return;
  // Row 7 gives "imagenes/I_7.jpg" in the data folder; with no current row the path is empty.
  m_pCuadro->CargarImagen(m_pModelo->FicheroActual());
  m_pCuadro->Refresh();
}

bool CDlgImagen::TransferDataToWindow() {
  if (m_pModelo->Abierto()) m_datos = m_pModelo->Datos();
  MostrarImagen();
  m_pReferencia->ChangeValue(m_datos.codref);
  m_pTitulo->ChangeValue(m_datos.titulo);
  m_pDescripcion->ChangeValue(m_datos.descripcion);
  m_pNotas->ChangeValue(m_datos.notas);
  // A row without a valid date shows the current one, which the next TransferDataFromWindow takes
  // as the row's date.
  m_pFecha->PonerFecha(m_datos.fecha.GetStatus() == COleDateTime::valid ? m_datos.fecha
                                                                        : COleDateTime::GetCurrentTime());
  return true;
}

// Everything is read into a local copy, so a refused value leaves both m_datos and the model's row
// as they were.
bool CDlgImagen::TransferDataFromWindow() {
  using L = LimitesImagen;
  DatosImagen d;
  if (m_pModelo->Abierto()) d = m_pModelo->Datos();
  if (!LeerTexto(m_pReferencia, L::kCodref, d.codref) ||
      !LeerTexto(m_pTitulo, L::kTitulo, d.titulo) ||
      !LeerTexto(m_pDescripcion, L::kDescripcion, d.descripcion) ||
      !LeerTexto(m_pNotas, L::kNotas, d.notas))
    return false;
  // The field holds a day; the time of day the row had stays.
  COleDateTime dia;
  const wxString mensaje = m_pFecha->LeerFecha(dia);
  if (!mensaje.empty()) {
    Rechazar(m_pFecha->Texto(), mensaje);
    return false;
  }
  if (dia.GetStatus() == COleDateTime::valid) {
    const bool conHora = d.fecha.GetStatus() == COleDateTime::valid;
    // A row dated 3 May 17:20:05 with 9 May in the field becomes 9 May 17:20:05; a row with no
    // valid date gets 00:00:00.
    d.fecha.SetDateTime(dia.GetYear(), dia.GetMonth(), dia.GetDay(), conHora ? d.fecha.GetHour() : 0,
                        conHora ? d.fecha.GetMinute() : 0, conHora ? d.fecha.GetSecond() : 0);
  }
  m_datos = d;
  m_pModelo->Tomar(m_datos);
  return true;
}

void CDlgImagen::IniciarEdicion() {
  EjecutarMostrandoError([&] { m_pModelo->IniciarEdicion(); });
  if (m_pModelo->EsNuevo()) TransferDataToWindow();
}

// False means a control was refused, the database raised or the model did not store; callers must
// then stay on the row. After a success no edit is open, so the caller has to start one.
bool CDlgImagen::GuardarRegistro() {
  if (!TransferDataFromWindow()) return false;
  bool guardado = false;
  if (!EjecutarMostrandoError([&] { guardado = m_pModelo->Guardar(); }) || !guardado) return false;
  TransferDataToWindow();
  return true;
}

void CDlgImagen::OnBnClickedAnterior() {
  // While the table has no stored row this returns before storing, and the new row stays in edit.
  if (m_pModelo->TablaVacia() || !GuardarRegistro()) return;
  EjecutarMostrandoError([&] { m_pModelo->Anterior(); });
  TransferDataToWindow();
  IniciarEdicion();
}

void CDlgImagen::OnBnClickedSiguiente() {
  if (m_pModelo->TablaVacia() || !GuardarRegistro()) return;
  // On the last row the model steps back from the end, so that same row is stored, shown and
  // edited again.
  EjecutarMostrandoError([&] { m_pModelo->Siguiente(); });
  TransferDataToWindow();
  IniciarEdicion();
}

void CDlgImagen::OnBnClickedNuevo() {
  if (!GuardarRegistro()) return;
  EjecutarMostrandoError([&] { m_pModelo->Nuevo(); });
  // IniciarEdicion must not follow: the table now has a row, so it would clear the new-row mark
  // and call Edit in place of the pending addition.
  TransferDataToWindow();
}

void CDlgImagen::OnBnClickedBorrar() {
  if (!ConfirmarBorrado(m_pModelo->EsNuevo(), kPreguntaBorrarImagen)) return;
  // Borrar goes on to the first row even after a database error, so errors are collected and shown
  // afterwards.
  ErroresBase errores;
  m_pModelo->Borrar(errores);
  MostrarErroresBase(errores);
  TransferDataToWindow();
  // If the last row was deleted, this starts a new one and refreshes the controls.
  IniciarEdicion();
}

void CDlgImagen::OnBnClickedSeleccionarImagen() {
  // What was typed so far goes into the row first, so that choosing a
  // picture loses none of it; the edit goes on.
  if (!TransferDataFromWindow()) return;
  const wxString ruta = SeleccionarFicheroJpg(wxString(), this);
  if (ruta.empty() || !ExisteFichero(ruta)) return;
  // A device, a pipe or a file too large for a picture is never read; a
  // file that is no picture is reported here, once, and the row keeps the
  // picture it had.
  wxString error;
  if (!ComprobarFicheroImagen(ruta, error)) {
    AfxMessageBox(kMensajeErrorImagen + "\n" + error);
    return;
  }
  // Loaded only to prove that the file can be read as a picture; the copy below works from the
  // path.
  wxImage imagen;
  if (!CargarImagenFichero(ruta, imagen)) return;
  if (!m_pModelo->CopiarImagen(ruta, &error)) {
    // The reason is empty when the row has no number or the chosen file has gone, and then only
    // the general message appears.
    AfxMessageBox(error.empty() ? kMensajeErrorImagen : kMensajeErrorImagen + "\n" + error);
    return;
  }
  // The picture file has already been replaced, so "Cancelar" does not bring the old one back.
  MostrarImagen();
}

void CDlgImagen::OnOK() {
  // A refused value keeps the dialog open. The row is only taken here; the destructor stores it.
  if (!TransferDataFromWindow()) return;
  Cerrar(wxID_OK);
}

// Text typed since the last transfer is dropped, but whatever the row had already taken is still
// stored on destruction.
void CDlgImagen::OnCancel() { Cerrar(wxID_CANCEL); }
