#include "clients/propietario_dlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/avisos.h"
#include "app/config_moneda_dlg.h"
#include "app/iban_logica.h"
#include "app/impuestos_dlg.h"
#include "app/validacion_campos.h"
#include "clients/campos_formulario.h"
#include "common/textos.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

namespace {

constexpr int kAvisoCuentaEmisor = 3;

wxStaticText* Rotulo(wxWindow* padre, const char* texto) {
  return new wxStaticText(padre, wxID_ANY, wxString::FromUTF8(texto));
}

}  // namespace

CPropietarioDlg::CPropietarioDlg(wxWindow* pParent, CDaoDatabase* pDatabase)
    : CDialogoSimple(pParent, wxEmptyString, wxDEFAULT_DIALOG_STYLE, IDD_PROPIETARIO),
      m_pDatabase(pDatabase),
      m_pSet(std::make_unique<CPropietarioSet>(pDatabase)) {
  using L = LimitesPropietario;
  m_pNombre = CrearCampoTexto(this, IDC_PROP_NOMBRE, L::kNombre, 360);
  m_pDocumentoTipo = CrearComboEditable(this, IDC_PROP_DOCUMENTO_TIPO, ListaTiposDocumento(),
                                        L::kDocumentoTipo, 90, kCampoMayusculas);
  m_pDocumentoNumero =
      CrearCampoTexto(this, IDC_PROP_DOCUMENTO_NUMERO, L::kDocumentoNumero, 150, kCampoMayusculas);
  m_pNumeroRecibo = CrearCampoTexto(this, IDC_PROP_NUMERO_RECIBO, 0, 110, kCampoDigitos);
  m_pVia = CrearComboEditable(this, IDC_PROP_VIA, ListaVias(), L::kVia, 150, kCampoMayusculas);
  m_pDireccion = CrearCampoTexto(this, IDC_PROP_DIRECCION, L::kDireccion, 360);
  m_pPiso = CrearCampoTexto(this, IDC_PROP_PISO, L::kPiso, 150);
  m_pLocalidad = CrearCampoTexto(this, IDC_PROP_LOCALIDAD, L::kLocalidad, 220);
  m_pTelefonoCasa = CrearCampoTexto(this, IDC_PROP_TELEFONO_CASA, L::kTelefono, 150);
  m_pTelefonoMovil = CrearCampoTexto(this, IDC_PROP_TELEFONO_MOVIL, L::kTelefono, 150);
  m_pCp = CrearCampoTexto(this, IDC_PROP_CP, L::kCp, 70, kCampoDigitos);
  m_pIban = CrearCampoTexto(this, IDC_PROP_IBAN, L::kIban, 280, kCampoMayusculas);
  m_pBic = CrearCampoTexto(this, IDC_PROP_BIC, L::kBic, 130, kCampoMayusculas);
  m_pDatosBanco = CrearCampoTexto(this, IDC_PROP_DATOS_BANCO, L::kDatosBanco, 360);
  m_pNotas = CrearCampoNotas(this, IDC_PROP_NOTAS, wxSize(360, 60));
  m_pNotasRecibo = CrearCampoNotas(this, IDC_PROP_NOTAS_RECIBO, wxSize(360, 80));
  m_pEstadoCuenta = new wxTextCtrl(this, IDC_PROP_ESTADO_CUENTA, wxEmptyString,
                                   wxDefaultPosition, wxSize(130, -1), wxTE_READONLY);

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
  rotulo("Cuenta IBAN");
  campo(m_pIban, 1, 3);
  ++fila;
  rotulo("BIC");
  campo(m_pBic, 1);
  campo(m_pEstadoCuenta, 3);
  ++fila;
  rotulo("Datos banco");
  campo(m_pDatosBanco, 1, 3);
  ++fila;
  rotulo("Último nº de recibo");
  campo(m_pNumeroRecibo, 1);
  ++fila;
  rotulo("Notas");
  campo(m_pNotas, 1, 3);
  ++fila;
  rotulo("Notas en facturas");
  campo(m_pNotasRecibo, 1, 3);
  rejilla->AddGrowableCol(3);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  botones->Add(new wxButton(this, IDC_PROP_MONEDA, "Seleccionar Moneda"), 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, IDC_PROP_IMPUESTOS, "Seleccionar Impuestos"), 0, wxRIGHT, 6);
  botones->AddStretchSpacer();
  m_pModificar = new wxButton(this, IDC_PROP_MODIFICAR, "Modificar");
  m_pConfirmar = new wxButton(this, IDC_PROP_CONFIRMAR, "Confirmar");
  m_pSalir = new wxButton(this, wxID_CANCEL, "Salir");
  botones->Add(m_pModificar, 0, wxRIGHT, 6);
  botones->Add(m_pConfirmar, 0, wxRIGHT, 6);
  botones->Add(m_pSalir);

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  raiz->Add(rejilla, 1, wxEXPAND | wxALL, 10);
  raiz->Add(botones, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(raiz);
  Centre();

  // The form starts read-only: nothing is typed until "Modificar", or a new
  // issuer, opens it.
  ModoLectura(true);
  m_pConfirmar->Disable();

  Bind(wxEVT_INIT_DIALOG, &CPropietarioDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedModificar(); }, IDC_PROP_MODIFICAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedConfirmar(); }, IDC_PROP_CONFIRMAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSalir(); }, wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedMoneda(); }, IDC_PROP_MONEDA);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImpuestos(); }, IDC_PROP_IMPUESTOS);
  Bind(wxEVT_TEXT, &CPropietarioDlg::OnEnChangeIban, this, IDC_PROP_IBAN);
  // Escape and the close box leave the form, also while "Salir" is hidden.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& tecla) {
    if (tecla.GetKeyCode() == WXK_ESCAPE)
      OnCancel();
    else
      tecla.Skip();
  });
  // The form has no "Aceptar": Enter in a box must not end it unstored.
  AlPulsarIntro(this, nullptr);
}

CPropietarioDlg::~CPropietarioDlg() = default;

bool CPropietarioDlg::RecordsetAbierto() const { return m_pSet && m_pSet->IsOpen(); }

int CPropietarioDlg::DoModal() {
  if (!RecordsetAbierto()) return wxID_ABORT;
  return ShowModal();
}

bool CPropietarioDlg::TablaVacia() const {
  if (!RecordsetAbierto()) return true;
  try {
    return m_pSet->IsBOF() && m_pSet->IsEOF();
  } catch (const CDaoException&) {
    return true;
  }
}

void CPropietarioDlg::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  ActivarBotones(true);
  if (TablaVacia()) IniciarRegistroNuevo();
  SetTitle(ConcatenarTextos("Datos emisor ", "Recibos y Facturas", "", "", "", "", ""));
}

bool CPropietarioDlg::TransferDataToWindow() {
  if (RecordsetAbierto()) m_datos = LeerDatosPropietario(*m_pSet);
  PonerTextoCombo(m_pDocumentoTipo, m_datos.documento_tipo);
  PonerTextoCombo(m_pVia, m_datos.via);
  // The account goes in before the BIC: its check fills the BIC box, which
  // must end up showing the stored BIC.
  m_pIban->ChangeValue(m_datos.iban);
  wxCommandEvent cambio(wxEVT_TEXT, IDC_PROP_IBAN);
  OnEnChangeIban(cambio);
  m_pBic->ChangeValue(m_datos.bic);
  m_pCp->ChangeValue(m_datos.cp);
  m_pDireccion->ChangeValue(m_datos.direccion);
  m_pDocumentoNumero->ChangeValue(m_datos.documento_numero);
  m_pLocalidad->ChangeValue(m_datos.localidad);
  m_pNombre->ChangeValue(m_datos.nombre);
  m_pNotas->ChangeValue(m_datos.notas);
  m_pPiso->ChangeValue(m_datos.piso);
  m_pNumeroRecibo->ChangeValue(wxString::Format("%ld", m_datos.numero_recibo));
  m_pTelefonoCasa->ChangeValue(m_datos.telefono_casa);
  m_pTelefonoMovil->ChangeValue(m_datos.telefono_movil);
  m_pDatosBanco->ChangeValue(m_datos.datos_banco);
  m_pNotasRecibo->ChangeValue(m_datos.notas_recibo);
  return true;
}

bool CPropietarioDlg::TransferDataFromWindow() {
  using L = LimitesPropietario;
  DatosPropietario d;
  // Each box in turn; the first refused value is reported and gets the focus.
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
      !texto(m_pVia, L::kVia, d.via) || !texto(m_pIban, L::kIban, d.iban) ||
      !texto(m_pBic, L::kBic, d.bic) || !texto(m_pCp, L::kCp, d.cp) ||
      !texto(m_pDireccion, L::kDireccion, d.direccion) ||
      !texto(m_pDocumentoNumero, L::kDocumentoNumero, d.documento_numero) ||
      !texto(m_pLocalidad, L::kLocalidad, d.localidad) ||
      !texto(m_pNombre, L::kNombre, d.nombre) || !texto(m_pNotas, 0, d.notas) ||
      !texto(m_pPiso, L::kPiso, d.piso))
    return false;
  d.numero_recibo = m_datos.numero_recibo;
  const wxString mensaje = ComprobarNumeroRecibo(m_pNumeroRecibo->GetValue(), d.numero_recibo);
  if (!mensaje.empty()) {
    Rechazar(m_pNumeroRecibo, mensaje);
    return false;
  }
  if (!texto(m_pTelefonoCasa, L::kTelefono, d.telefono_casa) ||
      !texto(m_pTelefonoMovil, L::kTelefono, d.telefono_movil) ||
      !texto(m_pDatosBanco, L::kDatosBanco, d.datos_banco) ||
      !texto(m_pNotasRecibo, L::kNotasRecibo, d.notas_recibo))
    return false;
  d.documento_numero = EliminarCaracteres(kSeparadoresDocumento, d.documento_numero);
  m_datos = d;
  if (RecordsetAbierto()) EscribirDatosPropietario(m_datos, *m_pSet);
  return true;
}

void CPropietarioDlg::OnEnChangeIban(wxCommandEvent&) {
  const iban::Cambio cambio = iban::AlCambiarIBAN(m_pIban->GetValue());
  if (cambio.ponerBIC) m_pBic->ChangeValue(cambio.bic);
  m_pEstadoCuenta->ChangeValue(cambio.estado);
}

void CPropietarioDlg::ModoLectura(bool bSoloLectura) {
  for (wxTextCtrl* campo : {m_pNombre, m_pDireccion, m_pPiso, m_pCp, m_pLocalidad,
                            m_pDocumentoNumero, m_pIban, m_pTelefonoCasa, m_pTelefonoMovil,
                            m_pNotas, m_pNumeroRecibo, m_pDatosBanco, m_pNotasRecibo, m_pBic})
    campo->SetEditable(!bSoloLectura);
  m_pDocumentoTipo->Enable(!bSoloLectura);
  m_pVia->Enable(!bSoloLectura);
}

void CPropietarioDlg::ActivarBotones(bool bVisualizando) {
  m_pConfirmar->Enable(!bVisualizando);
  m_pModificar->Enable(bVisualizando && !TablaVacia());
}

void CPropietarioDlg::IniciarRegistroNuevo() {
  if (TablaVacia()) {
    // A file must get its issuer: the form offers no way out but Escape.
    m_pSalir->Hide();
    Layout();
  }
  try {
    m_pSet->NuevoRegistro();
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
  }
  TransferDataToWindow();
  ModoLectura(false);
  ActivarBotones(false);
}

void CPropietarioDlg::OnBnClickedModificar() {
  try {
    m_pSet->Edit();
  } catch (const CDaoException& e) {
    MostrarErrorBase(e);
    return;
  }
  ModoLectura(false);
  ActivarBotones(false);
}

void CPropietarioDlg::OnBnClickedConfirmar() {
  if (!TransferDataFromWindow()) return;
  if (m_datos.nombre.empty()) {
    AfxMessageBox(kMensajeSinNombre);
    return;
  }
  if (m_datos.iban.empty()) {
    CAvisos aviso(nullptr, kAvisoCuentaEmisor);
    aviso.DoModal();
  }
  if (!ConfirmarEmisor(m_pDatabase, *m_pSet)) return;  // still editing, nothing stored
  TransferDataToWindow();
  ModoLectura(true);
  ActivarBotones(true);
  OnCancel();
}

void CPropietarioDlg::OnBnClickedSalir() { OnCancel(); }

void CPropietarioDlg::OnBnClickedMoneda() {
  CConfigMonedaDlg dlg(this);
  dlg.DoModal();
}

void CPropietarioDlg::OnBnClickedImpuestos() {
  CImpuestosDlg3 dlg(this);
  dlg.DoModal();
}

void CPropietarioDlg::OnCancel() { Terminar(wxID_CANCEL); }

void CPropietarioDlg::Terminar(int resultado) {
  if (m_bTerminado) return;
  m_bTerminado = true;
  // Closing the set drops an edit or a new row that was not confirmed.
  m_pSet.reset();
  Cerrar(resultado);
}
