#include "clients/propietario_dlg.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "dialogos/config_moneda_dlg.h"
#include "common/iban.h"
#include "dialogos/impuestos_dlg.h"
#include "dialogos/solo_lectura.h"
#include "dialogos/campos_formulario.h"
#include "clients/modelo_registros.h"
#include "common/textos.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

namespace {

constexpr int kAvisoCuentaEmisor = 3;

}  // namespace

CPropietarioDlg::CPropietarioDlg(wxWindow* pParent, CDaoDatabase* pDatabase)
    : CDialogoSimple(pParent, wxEmptyString, wxDEFAULT_DIALOG_STYLE, IDD_PROPIETARIO),
      m_pDatabase(pDatabase),
      m_pSet(std::make_unique<CPropietarioSet>(pDatabase)) {
  using L = LimitesPropietario;
  auto* rejilla = new wxGridBagSizer(6, 8);
  int fila = 0;
  m_campos.Crear(this, rejilla, fila);
  m_pIban = CrearCampoTexto(this, IDC_PROP_IBAN, L::kIban, 280, kCampoMayusculas);
  m_pBic = CrearCampoTexto(this, IDC_PROP_BIC, L::kBic, 130, kCampoMayusculas);
  // The account's status: of a wrong one, which part is wrong and what a
  // right one looks like, on lines of their own.
  m_pEstadoCuenta = new wxTextCtrl(this, IDC_PROP_ESTADO_CUENTA, wxEmptyString, wxDefaultPosition,
                                   wxSize(130, 3 * GetCharHeight() + 12),
                                   wxTE_READONLY | wxTE_MULTILINE | wxTE_NO_VSCROLL);
  MarcarSoloLectura(m_pEstadoCuenta);  // it looks as fixed as it is
  m_pDatosBanco = CrearCampoTexto(this, IDC_PROP_DATOS_BANCO, L::kDatosBanco, 380);
  m_pNumeroRecibo = CrearCampoTexto(this, IDC_PROP_NUMERO_RECIBO, 0, 110, kCampoDigitos);
  m_pNotasRecibo = CrearCampoNotas(this, IDC_PROP_NOTAS_RECIBO, wxSize(380, 80));
  AnadirRotulo(rejilla, this, "Cuenta IBAN", fila, 0);
  AnadirCampo(rejilla, m_pIban, fila++, 1, 3);
  AnadirRotulo(rejilla, this, "BIC", fila, 0);
  AnadirCampo(rejilla, m_pBic, fila++, 1);
  AnadirCampo(rejilla, m_pEstadoCuenta, fila++, 1, 3);
  AnadirRotulo(rejilla, this, "Datos banco", fila, 0);
  AnadirCampo(rejilla, m_pDatosBanco, fila++, 1, 3);
  AnadirRotulo(rejilla, this, "Último nº de recibo", fila, 0);
  AnadirCampo(rejilla, m_pNumeroRecibo, fila++, 1);
  AnadirRotulo(rejilla, this, "Notas", fila, 0);
  AnadirCampo(rejilla, m_campos.notas, fila++, 1, 3);
  AnadirRotulo(rejilla, this, "Notas en facturas", fila, 0);
  AnadirCampo(rejilla, m_pNotasRecibo, fila++, 1, 3);
  // The Tab key follows the layout: the notes come after the bank rows.
  m_campos.notas->MoveAfterInTabOrder(m_pNumeroRecibo);
  m_pNotasRecibo->MoveAfterInTabOrder(m_campos.notas);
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
  MarcarCamposSoloLectura(this);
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

bool CPropietarioDlg::TablaVacia() const { return SinFilas(m_pSet.get()); }

void CPropietarioDlg::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  ActivarBotones(true);
  if (TablaVacia()) IniciarRegistroNuevo();
  SetTitle(ConcatenarTextos("Datos emisor ", "Recibos y Facturas", "", "", "", "", ""));
}

bool CPropietarioDlg::TransferDataToWindow() {
  if (RecordsetAbierto()) m_datos = LeerDatosPropietario(*m_pSet);
  m_campos.Mostrar(m_datos);
  // The account goes in before the BIC: its check fills the BIC box, which
  // must end up showing the stored BIC.
  m_pIban->ChangeValue(m_datos.iban);
  wxCommandEvent cambio(wxEVT_TEXT, IDC_PROP_IBAN);
  OnEnChangeIban(cambio);
  // The field shows a wrong stored account with its wrong parts hidden:
  // the status says which they are from the parts as stored.
  if (RecordsetAbierto() && !TablaVacia() && !m_datos.iban.empty())
    m_pEstadoCuenta->ChangeValue(iban::EstadoCuentaGuardada(CBanco(*m_pSet), iban::kErrorAlEscribir));
  m_pBic->ChangeValue(m_datos.bic);
  m_pNumeroRecibo->ChangeValue(wxString::Format("%ld", m_datos.numero_recibo));
  m_pDatosBanco->ChangeValue(m_datos.datos_banco);
  m_pNotasRecibo->ChangeValue(m_datos.notas_recibo);
  return true;
}

bool CPropietarioDlg::TransferDataFromWindow() {
  using L = LimitesPropietario;
  DatosPropietario d;
  // Each box in turn; the first refused value is reported and gets the focus.
  if (!m_campos.Leer(d) || !LeerCampo(m_pIban, L::kIban, d.iban) ||
      !LeerCampo(m_pBic, L::kBic, d.bic))
    return false;
  d.numero_recibo = m_datos.numero_recibo;
  const wxString mensaje = ComprobarNumeroRecibo(m_pNumeroRecibo->GetValue(), d.numero_recibo);
  if (!mensaje.empty()) {
    Rechazar(m_pNumeroRecibo, mensaje);
    return false;
  }
  if (!LeerCampo(m_pDatosBanco, L::kDatosBanco, d.datos_banco) ||
      !LeerCampo(m_pNotasRecibo, L::kNotasRecibo, d.notas_recibo))
    return false;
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
  m_campos.SoloLectura(bSoloLectura);
  for (wxTextCtrl* campo :
       {m_campos.nombre, m_pIban, m_pNumeroRecibo, m_pDatosBanco, m_pNotasRecibo, m_pBic})
    MarcarSoloLectura(campo, bSoloLectura);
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
  EjecutarMostrandoError([&] { m_pSet->NuevoRegistro(); });
  TransferDataToWindow();
  ModoLectura(false);
  ActivarBotones(false);
}

void CPropietarioDlg::OnBnClickedModificar() {
  if (!EjecutarMostrandoError([&] { m_pSet->Edit(); })) return;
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
  if (const wxString aviso = AvisoNifEmisor(*m_pSet); !aviso.empty()) AfxMessageBox(aviso, wxOK | wxICON_WARNING);
  ErroresBase errores;
  const bool confirmado = ConfirmarEmisor(m_pDatabase, *m_pSet, errores);
  MostrarErroresBase(errores);
  if (!confirmado) return;  // still editing, nothing stored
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
