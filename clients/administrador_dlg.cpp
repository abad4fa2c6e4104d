#include "clients/administrador_dlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/avisos.h"
#include "app/validacion_campos.h"
#include "clients/campos_formulario.h"
#include "platform/mensajes.h"

namespace {

constexpr int kAvisoNombreAdministrador = 18;

wxStaticText* Rotulo(wxWindow* padre, const char* texto) {
  return new wxStaticText(padre, wxID_ANY, wxString::FromUTF8(texto));
}

}  // namespace

CAdministradorDlg::CAdministradorDlg(wxWindow* pParent, CDaoDatabase* pDatabase,
                                     const wxString& strAdministrador)
    : CDialogoSimple(pParent, "Datos Administrador", wxDEFAULT_DIALOG_STYLE, IDD_ADMINISTRADOR),
      m_strAdministrador(strAdministrador),
      m_pModelo(std::make_unique<ModeloAdministrador>(pDatabase, strAdministrador)) {
  SetFont(wxFontInfo(8).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
  using L = LimitesAdministrador;
  m_pNombre = CrearCampoTexto(this, IDC_ADMIN_NOMBRE, L::kNombre, 380);
  m_pDocumentoTipo = CrearComboEditable(this, IDC_ADMIN_DOCUMENTO_TIPO, ListaTiposDocumento(),
                                        L::kDocumentoTipo, 90, kCampoMayusculas);
  m_pDocumentoNumero = CrearCampoTexto(this, IDC_ADMIN_DOCUMENTO_NUMERO, L::kDocumentoNumero, 160,
                                       kCampoMayusculas);
  m_pVia = CrearComboEditable(this, IDC_ADMIN_VIA, ListaVias(), L::kVia, 150, kCampoMayusculas);
  m_pDireccion = CrearCampoTexto(this, IDC_ADMIN_DIRECCION, L::kDireccion, 380);
  m_pPiso = CrearCampoTexto(this, IDC_ADMIN_PISO, L::kPiso, 160);
  m_pLocalidad = CrearCampoTexto(this, IDC_ADMIN_LOCALIDAD, L::kLocalidad, 240);
  m_pTelefonoCasa = CrearCampoTexto(this, IDC_ADMIN_TELEFONO_CASA, L::kTelefono, 160);
  m_pTelefonoMovil = CrearCampoTexto(this, IDC_ADMIN_TELEFONO_MOVIL, L::kTelefono, 160);
  m_pCp = CrearCampoTexto(this, IDC_ADMIN_CP, L::kCp, 70, kCampoDigitos);
  m_pNotas = CrearCampoNotas(this, IDC_ADMIN_NOTAS, wxSize(380, 80));

  auto* rejilla = new wxGridBagSizer(6, 8);
  int fila = 0;
  auto rotulo = [&](const char* texto, int columna = 0) {
    rejilla->Add(Rotulo(this, texto), wxGBPosition(fila, columna), wxDefaultSpan,
                 wxALIGN_CENTER_VERTICAL);
  };
  auto campo = [&](wxWindow* control, int columna, int ancho = 1) {
    rejilla->Add(control, wxGBPosition(fila, columna), wxGBSpan(1, ancho), wxEXPAND);
  };
  rotulo("Nombre");
  campo(m_pNombre, 1, 3);
  ++fila;
  rotulo("Documento");
  campo(m_pDocumentoTipo, 1);
  rotulo("Número", 2);
  campo(m_pDocumentoNumero, 3);
  ++fila;
  rotulo("Vía");
  campo(m_pVia, 1);
  rotulo("Dirección", 2);
  campo(m_pDireccion, 3);
  ++fila;
  rotulo("Piso");
  campo(m_pPiso, 1);
  rotulo("C.P.", 2);
  campo(m_pCp, 3);
  ++fila;
  rotulo("Localidad");
  campo(m_pLocalidad, 1, 3);
  ++fila;
  rotulo("Teléfono");
  campo(m_pTelefonoCasa, 1);
  rotulo("Móvil", 2);
  campo(m_pTelefonoMovil, 3);
  ++fila;
  rotulo("Notas");
  campo(m_pNotas, 1, 3);
  rejilla->AddGrowableCol(3);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  m_pAnterior = new wxButton(this, IDC_ADMIN_ANTERIOR, "<", wxDefaultPosition, wxSize(40, -1));
  m_pSiguiente = new wxButton(this, IDC_ADMIN_SIGUIENTE, ">", wxDefaultPosition, wxSize(40, -1));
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
  if (m_pModelo->Abierto()) m_datos = LeerDatosAdministrador(m_pModelo->Registros());
  PonerTextoCombo(m_pDocumentoTipo, m_datos.documento_tipo);
  PonerTextoCombo(m_pVia, m_datos.via);
  m_pCp->ChangeValue(m_datos.cp);
  m_pDireccion->ChangeValue(m_datos.direccion);
  m_pDocumentoNumero->ChangeValue(m_datos.documento_numero);
  m_pLocalidad->ChangeValue(m_datos.localidad);
  m_pNombre->ChangeValue(m_datos.nombre);
  m_pNotas->ChangeValue(m_datos.notas);
  m_pPiso->ChangeValue(m_datos.piso);
  m_pTelefonoCasa->ChangeValue(m_datos.telefono_casa);
  m_pTelefonoMovil->ChangeValue(m_datos.telefono_movil);
  return true;
}

bool CAdministradorDlg::TransferDataFromWindow() {
  using L = LimitesAdministrador;
  DatosAdministrador d;
  auto texto = [this](auto* campo, std::size_t maximo, wxString& valor) {
    const wxString leido = campo->GetValue();
    const wxString mensaje = maximo ? validacion::ComprobarLongitud(leido, maximo) : wxString();
    if (!mensaje.empty()) {
      Rechazar(campo, mensaje);
      return false;
    }
    valor = leido;
    return true;
  };
  if (!texto(m_pDocumentoTipo, L::kDocumentoTipo, d.documento_tipo) ||
      !texto(m_pVia, L::kVia, d.via) || !texto(m_pCp, L::kCp, d.cp) ||
      !texto(m_pDireccion, L::kDireccion, d.direccion) ||
      !texto(m_pDocumentoNumero, L::kDocumentoNumero, d.documento_numero) ||
      !texto(m_pLocalidad, L::kLocalidad, d.localidad) ||
      !texto(m_pNombre, L::kNombre, d.nombre) || !texto(m_pNotas, 0, d.notas) ||
      !texto(m_pPiso, L::kPiso, d.piso) ||
      !texto(m_pTelefonoCasa, L::kTelefono, d.telefono_casa) ||
      !texto(m_pTelefonoMovil, L::kTelefono, d.telefono_movil))
    return false;
  m_datos = d;
  if (m_pModelo->Abierto()) EscribirDatosAdministrador(m_datos, m_pModelo->Registros());
  return true;
}

void CAdministradorDlg::IniciarEdicion() {
  if (!m_pModelo->IniciarEdicion()) return;
  if (m_pModelo->EsNuevo()) TransferDataToWindow();
  ModoLectura(false);
  ActivarBotones();
  m_pNombre->SetEditable(m_pModelo->EsNuevo());
}

void CAdministradorDlg::ModoLectura(bool bSoloLectura) {
  m_pNombre->SetEditable(false);
  for (wxTextCtrl* campo : {m_pDireccion, m_pPiso, m_pCp, m_pLocalidad, m_pDocumentoNumero,
                            m_pTelefonoCasa, m_pTelefonoMovil, m_pNotas})
    campo->SetEditable(!bSoloLectura);
  m_pDocumentoTipo->Enable(!bSoloLectura);
  m_pVia->Enable(!bSoloLectura);
}

void CAdministradorDlg::ActivarBotones() {
  const bool hayFilas = !m_pModelo->TablaVacia();
  m_pNuevo->Enable();
  m_pAnterior->Enable(hayFilas);
  m_pSiguiente->Enable(hayFilas);
  m_pBorrar->Enable(hayFilas);
}

bool CAdministradorDlg::GuardarRegistro() {
  if (!TransferDataFromWindow()) return false;
  switch (m_pModelo->Guardar(m_datos)) {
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
  m_pNombre->SetEditable(true);
  return false;
}

void CAdministradorDlg::OnBnClickedAnterior() {
  if (!GuardarRegistro()) return;
  m_pModelo->Anterior();
  TransferDataToWindow();
  IniciarEdicion();
}

void CAdministradorDlg::OnBnClickedSiguiente() {
  if (!GuardarRegistro()) return;
  m_pModelo->Siguiente();
  TransferDataToWindow();
  IniciarEdicion();
}

void CAdministradorDlg::OnBnClickedNuevo() {
  if (!GuardarRegistro()) return;
  CAvisos aviso(nullptr, kAvisoNombreAdministrador);
  aviso.DoModal();
  m_pModelo->Nuevo();
  TransferDataToWindow();
  ModoLectura(false);
  ActivarBotones();
  m_pNombre->SetEditable(true);
}

void CAdministradorDlg::OnBnClickedAceptar() {
  if (!GuardarRegistro()) return;
  Terminar();
}

void CAdministradorDlg::OnBnClickedBorrar() {
  if (!m_pModelo->EsNuevo() &&
      AfxMessageBox(kPreguntaBorrarAdministrador, wxOK | wxCANCEL | wxICON_EXCLAMATION) != wxOK)
    return;
  m_pModelo->Borrar();
  TransferDataToWindow();
  IniciarEdicion();
}

void CAdministradorDlg::OnBnClickedSalir() { OnCancel(); }

void CAdministradorDlg::OnCancel() { Terminar(); }

void CAdministradorDlg::Terminar() {
  if (m_bTerminado) return;
  m_bTerminado = true;
  // Closing the set drops an edit or a new row that was not stored.
  m_pModelo->Cerrar();
  Cerrar(wxID_CANCEL);
}
