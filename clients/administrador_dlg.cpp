/*
 * Edits the rows of the administrator table one at a time, keeping the controls, the working copy
 * m_datos and the model's current row in step. Moving, adding and accepting first go through
 * GuardarRegistro and stop if it fails. After a successful store the fields are locked, and
 * IniciarEdicion unlocks them on the row then current. Leaving and deleting skip the store. Each
 * way out ends in Terminar, which closes the model before the window.
 */
#include "clients/administrador_dlg.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "dialogos/solo_lectura.h"
#include "dialogos/campos_formulario.h"
#include "platform/mensajes.h"

namespace {

constexpr int kAvisoNombreAdministrador = 18;

}  // namespace

CAdministradorDlg::CAdministradorDlg(wxWindow* pParent, CDaoDatabase* pDatabase,
                                     const wxString& strAdministrador)
    : CDialogoSimple(pParent, "Datos Administrador", wxDEFAULT_DIALOG_STYLE, IDD_ADMINISTRADOR),
      m_strAdministrador(strAdministrador),
      m_pModelo(std::make_unique<ModeloAdministrador>(pDatabase)) {
  // An error here is shown and construction goes on. If the set never opened, Situar does nothing
  // and DoModal later returns without showing the form.
  EjecutarMostrandoError([&] { m_pModelo->Situar(strAdministrador); });
  auto* rejilla = new wxGridBagSizer(6, 8);
  int fila = 0;
  // Crear advances fila past the rows it fills, so the notes land on the first free one. It
  // creates the notes control but leaves placing it to this form.
  m_campos.Crear(this, rejilla, fila);
  AnadirRotulo(rejilla, this, "Notas", fila, 0);
  AnadirCampo(rejilla, m_campos.notas, fila, 1, 3);
  rejilla->AddGrowableCol(3);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  m_pAnterior = new wxButton(this, IDC_ADMIN_ANTERIOR, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  m_pSiguiente = new wxButton(this, IDC_ADMIN_SIGUIENTE, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  m_pNuevo = new wxButton(this, IDC_ADMIN_NUEVO, "Nuevo");
  m_pBorrar = new wxButton(this, IDC_ADMIN_BORRAR, "Borrar");
  botones->Add(m_pAnterior, 0, wxRIGHT, 4);
  botones->Add(m_pSiguiente, 0, wxRIGHT, 12);
  botones->Add(m_pNuevo, 0, wxRIGHT, 6);
  botones->Add(m_pBorrar, 0, wxRIGHT, 6);
  botones->AddStretchSpacer();
  botones->Add(new wxButton(this, IDC_ADMIN_ACEPTAR, "Aceptar"), 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_CANCEL, "Salir"));

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  raiz->Add(rejilla, 1, wxEXPAND | wxALL, 10);
  raiz->Add(botones, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_INIT_DIALOG, &CAdministradorDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedAnterior(); }, IDC_ADMIN_ANTERIOR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSiguiente(); }, IDC_ADMIN_SIGUIENTE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedNuevo(); }, IDC_ADMIN_NUEVO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedAceptar(); }, IDC_ADMIN_ACEPTAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedBorrar(); }, IDC_ADMIN_BORRAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSalir(); }, wxID_CANCEL);
  // The window's close box takes the same path as "Salir", so the model is closed there too.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  // Enter stores, as "Aceptar" does, rather than leaving without storing.
  AlPulsarIntro(this, [this] { OnBnClickedAceptar(); });
}

CAdministradorDlg::~CAdministradorDlg() = default;

int CAdministradorDlg::DoModal() {
  if (!m_pModelo->Abierto()) return wxID_ABORT;
  return ShowModal();
}

void CAdministradorDlg::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  IniciarEdicion();
}

bool CAdministradorDlg::TransferDataToWindow() {
  // With no open set the controls show whatever m_datos last held.
  if (m_pModelo->Abierto()) m_datos = LeerDatosAdministrador(m_pModelo->Registros());
  m_campos.Mostrar(m_datos);
  return true;
}

// Reads into a local, so m_datos changes only when every control was accepted. A row whose name is
// empty gets none of the fields, as EscribirDatosAdministrador skips it.
bool CAdministradorDlg::TransferDataFromWindow() {
  DatosAdministrador d;
  if (!m_campos.Leer(d)) return false;
  m_datos = d;
  if (m_pModelo->Abierto()) EscribirDatosAdministrador(m_datos, m_pModelo->Registros());
  return true;
}

// Opens the current row for editing and unlocks the form. If the edit raises an error or is
// refused, it returns early and the fields stay as they were, which after a store means locked.
// GuardarRegistro then tries the edit again through the model.
void CAdministradorDlg::IniciarEdicion() {
  bool iniciada = false;
  if (!EjecutarMostrandoError([&] { iniciada = m_pModelo->IniciarEdicion(); }) || !iniciada) return;
  // The edit may have begun on a new row, and the controls must then show that row instead of the
  // previous one.
  if (m_pModelo->EsNuevo()) TransferDataToWindow();
  ModoLectura(false);
  ActivarBotones();
  // Has to follow ModoLectura, which marks the name whatever its argument. The name of a stored
  // row stays locked, and only a new row's can be typed.
  MarcarSoloLectura(m_campos.nombre, !m_pModelo->EsNuevo());
}

void CAdministradorDlg::ModoLectura(bool bSoloLectura) {
  MarcarSoloLectura(m_campos.nombre);
  m_campos.SoloLectura(bSoloLectura);
}

void CAdministradorDlg::ActivarBotones() {
  const bool hayFilas = !m_pModelo->TablaVacia();
  m_pNuevo->Enable();
  m_pAnterior->Enable(hayFilas);
  m_pSiguiente->Enable(hayFilas);
  m_pBorrar->Enable(hayFilas);
}

// Returns true only when the row was stored, and callers must not leave the row otherwise. On
// success the row is read back, so the form shows what the table holds, and is locked until the
// next edit begins.
bool CAdministradorDlg::GuardarRegistro() {
  if (!TransferDataFromWindow()) return false;
  // Starts as Rechazado so that an error raised inside Guardar, which leaves the variable unset,
  // counts as a refusal.
  auto guardado = ModeloAdministrador::Guardado::Rechazado;
  EjecutarMostrandoError([&] { guardado = m_pModelo->Guardar(m_datos); });
  switch (guardado) {
    case ModeloAdministrador::Guardado::Si:
      TransferDataToWindow();
      ModoLectura(true);
      ActivarBotones();
      return true;
    case ModeloAdministrador::Guardado::SinNombre:
      AfxMessageBox(kMensajeAdministradorSinNombre);
      break;
    case ModeloAdministrador::Guardado::Rechazado:
      break;
  }
  // The row stays as typed, and its name can be corrected.
  m_campos.nombre->SetEditable(true);
  return false;
}

void CAdministradorDlg::OnBnClickedAnterior() {
  if (!GuardarRegistro()) return;
  // A failed move is shown, and the form then goes on with whichever row is current.
  EjecutarMostrandoError([&] { m_pModelo->Anterior(); });
  TransferDataToWindow();
  IniciarEdicion();
}

void CAdministradorDlg::OnBnClickedSiguiente() {
  if (!GuardarRegistro()) return;
  EjecutarMostrandoError([&] { m_pModelo->Siguiente(); });
  TransferDataToWindow();
  IniciarEdicion();
}

void CAdministradorDlg::OnBnClickedNuevo() {
  if (!GuardarRegistro()) return;
  // The notice comes after the store and before the new row exists, so a refused store never
  // brings it up.
  CAvisos aviso(nullptr, kAvisoNombreAdministrador);
  aviso.DoModal();
  EjecutarMostrandoError([&] { m_pModelo->Nuevo(); });
  TransferDataToWindow();
  ModoLectura(false);
  ActivarBotones();
  // ModoLectura(false) opens the other fields but still locks the name, which a new row needs.
  m_campos.nombre->SetEditable(true);
}

void CAdministradorDlg::OnBnClickedAceptar() {
  if (!GuardarRegistro()) return;
  Terminar();
}

void CAdministradorDlg::OnBnClickedBorrar() {
  if (!ConfirmarBorrado(m_pModelo->EsNuevo(), kPreguntaBorrarAdministrador)) return;
  // Borrar gathers its errors instead of raising them, so they are shown together before the form
  // moves to the row the model now stands on.
  ErroresBase errores;
  m_pModelo->Borrar(errores);
  MostrarErroresBase(errores);
  TransferDataToWindow();
  IniciarEdicion();
}

void CAdministradorDlg::OnBnClickedSalir() { OnCancel(); }

void CAdministradorDlg::OnCancel() { Terminar(); }

void CAdministradorDlg::Terminar() {
  // Cerrar destroys the model's record set, so a second call must not get past this point.
  if (m_bTerminado) return;
  m_bTerminado = true;
  // Closing the set drops an edit or a new row that was not stored.
  m_pModelo->Cerrar();
  Cerrar(wxID_CANCEL);
}
