/*
 * Builds the receipt editor's window, fills it from the current row of a work-table set and writes
 * the checked values back to that row. The constructor puts the row in edit mode, and m_bEditando
 * remembers whether that worked until the edit is saved or dropped. Screen texts travel through
 * m_valores: CargarValoresEditor fills it from the row and AplicarValoresEditor takes it back.
 * Saving and both prints share one sequence, which must keep its order: ComprobarImportes,
 * CopiarAlRegistro, TomarValores. Saving then stores the row and closes, while a print looks up
 * the issuer and leaves the edit open.
 */
#include "billing/modificar_recibo_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "dialogos/solo_lectura.h"
#include "billing/facturaciones_comandos_externos.h"
#include "common/impuestos.h"
#include "dialogos/campos_formulario.h"
#include "db/emision_recibo_set.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

namespace {

// Amount and concept fields in the order of ImporteEditor / the concepts.
const int kIdsImportes[kNumImportesEditor] = {IDC_RECIBO_RENTA,          IDC_RECIBO_OTRO_IMPORTE1,
                                              IDC_RECIBO_OTRO_IMPORTE2,  IDC_RECIBO_OTRO_IMPORTE3,
                                              IDC_RECIBO_IVA,            IDC_RECIBO_IRPF};
const int kIdsConceptos[kNumConceptosEditor] = {IDC_RECIBO_CONCEPTO, IDC_RECIBO_OTRO_CONCEPTO1,
                                                IDC_RECIBO_OTRO_CONCEPTO2, IDC_RECIBO_OTRO_CONCEPTO3};
// The order in which the amounts are read and rewritten.
const int kOrdenImportes[kNumImportesEditor] = {ImpRenta, ImpOtro1, ImpOtro2, ImpOtro3, ImpIrpf, ImpIva};

// Applies to the two tax names as well as to the four concepts, since the same helper builds all
// of those rows.
constexpr int kLongitudConcepto = 50;

}  // namespace

// The controls are created before the edit starts, so the window is complete even when Edit fails.
// The flag is set after Edit returns: if Edit throws, it stays false and OnOK later refuses to
// save. A null set is accepted and gives an editor with no row behind it.
CModificarReciboDlg::CModificarReciboDlg(wxWindow* pParent, CEmisionReciboSet* pRecibos,
                                         CDaoDatabase* pBaseDatos)
    : CDialogoSimple(pParent, "Modificar Recibo", wxDEFAULT_DIALOG_STYLE, IDD_MODIFICAR_RECIBO),
      Recibos(pRecibos),
      BaseDatos(pBaseDatos) {
  CrearControles();
  EjecutarMostrandoError([&] {
    if (Recibos) {
      Recibos->Edit();
      m_bEditando = true;
    }
  });
}

CModificarReciboDlg::~CModificarReciboDlg() = default;

// Null when no child has this id or when the child is not a wxTextCtrl. IDC_RECIBO_BANCO, a check
// box, and IDC_RECIBO_DOCUMENTO_TIPO, a combo box, both give null.
wxTextCtrl* CModificarReciboDlg::Campo(int id) const {
  return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

// Builds the controls from top to bottom, fits the window and binds the events last. The binding
// loops go through the whole of m_pImportes, so every amount field must have been created by then.
void CModificarReciboDlg::CrearControles() {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* columnas = new wxBoxSizer(wxHORIZONTAL);

  // Left: who, which receipt, when, notes.
  auto* izquierda = new wxFlexGridSizer(3, 6, 6);
  izquierda->AddGrowableCol(1);
  auto etiqueta = [this](const wxString& texto) {
    return new wxStaticText(this, wxID_ANY, texto);
  };
  auto texto = [this](int id, long estilo = 0, int ancho = 220) {
    return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1), estilo);
  };
  izquierda->Add(etiqueta("Cliente"), 0, wxALIGN_CENTER_VERTICAL);
  m_pCliente = texto(IDC_RECIBO_CLIENTE, wxTE_READONLY);
  m_pCliente->SetMaxLength(50);
  izquierda->Add(m_pCliente, 1, wxEXPAND);
  izquierda->AddSpacer(0);

  izquierda->Add(etiqueta("Documento"), 0, wxALIGN_CENTER_VERTICAL);
  auto* documento = new wxBoxSizer(wxHORIZONTAL);
  const wxString tipos[] = {"N.I.E.", "N.I.F.", "PASAPORTE", "C.I.F.", "D.N.I.", "OTRO"};
  // The 6 is the length of tipos and must change with it. Without wxCB_READONLY the user may also
  // type a type that is not in the list, up to 30 characters.
  m_pDocumentoTipo = new wxComboBox(this, IDC_RECIBO_DOCUMENTO_TIPO, wxEmptyString, wxDefaultPosition,
                                    wxSize(110, -1), 6, tipos, wxCB_DROPDOWN);
  m_pDocumentoTipo->SetMaxLength(30);
  ForzarMayusculas(m_pDocumentoTipo);
  documento->Add(m_pDocumentoTipo, 0, wxRIGHT, 4);
  m_pDocumentoNumero = texto(IDC_RECIBO_DOCUMENTO_NUMERO, 0, 110);
  m_pDocumentoNumero->SetMaxLength(35);
  documento->Add(m_pDocumentoNumero, 1);
  izquierda->Add(documento, 1, wxEXPAND);
  izquierda->AddSpacer(0);

  izquierda->Add(etiqueta(L"Número Recibo"), 0, wxALIGN_CENTER_VERTICAL);
  m_pNumero = texto(IDC_RECIBO_NUMERO, wxTE_RIGHT, 110);
  m_pNumero->SetMaxLength(10);
  // The validator filters what is typed and has no variable attached; the value itself travels
  // through TransferDataToWindow and TransferDataFromWindow.
  m_pNumero->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  izquierda->Add(m_pNumero);
  m_pReciboBanco = new wxCheckBox(this, IDC_RECIBO_BANCO, "Recibo Banco");
  izquierda->Add(m_pReciboBanco, 0, wxALIGN_CENTER_VERTICAL);

  izquierda->Add(etiqueta("Fecha cobro"), 0, wxALIGN_CENTER_VERTICAL);
  m_pFechaCobro = texto(IDC_RECIBO_FECHA_COBRO, wxTE_READONLY, 110);
  izquierda->Add(m_pFechaCobro);
  m_pReciboFisico = new wxCheckBox(this, IDC_RECIBO_FISICO, L"Recibo Físico");
  izquierda->Add(m_pReciboFisico, 0, wxALIGN_CENTER_VERTICAL);

  izquierda->Add(etiqueta(wxString::FromUTF8("Fecha Facturación")), 0, wxALIGN_CENTER_VERTICAL);
  m_pFechaFacturacion = texto(IDC_RECIBO_FECHA_FACTURACION, wxTE_READONLY, 110);
  izquierda->Add(m_pFechaFacturacion);
  izquierda->AddSpacer(0);

  izquierda->Add(etiqueta("Notas"), 0, wxALIGN_TOP);
  m_pNotas = new wxTextCtrl(this, IDC_RECIBO_NOTAS, wxEmptyString, wxDefaultPosition, wxSize(220, 90),
                            wxTE_MULTILINE);
  ForzarMayusculas(m_pNotas);
  izquierda->Add(m_pNotas, 1, wxEXPAND);
  izquierda->AddSpacer(0);
  columnas->Add(izquierda, 1, wxEXPAND | wxRIGHT, 12);

  // Right: the account, then the concepts and amounts with their total.
  auto* derecha = new wxBoxSizer(wxVERTICAL);
  auto* banco = new wxStaticBoxSizer(wxVERTICAL, this, "Datos Bancarios");
  wxWindow* caja = banco->GetStaticBox();
  auto* partes = new wxFlexGridSizer(4, 2, 4);
  // Each entry carries the address of the member that will hold its field, so the loop below can
  // create the field and store it in one go. The lengths 4, 4, 2 and 10 add up to a 20-digit
  // account.
  const struct {
    const char* etiqueta;
    int id, largo, ancho;
    wxTextCtrl** campo;
  } cuentas[] = {{"Banco", IDC_RECIBO_ENTIDAD, 4, 50, &m_pBanco},
                 {"Sucursal", IDC_RECIBO_SUCURSAL, 4, 50, &m_pSucursal},
                 {"DC", IDC_RECIBO_DC, 2, 44, &m_pDc},
                 {"Cuenta", IDC_RECIBO_CUENTA, 10, 110, &m_pCuenta}};
  // The grid has four columns and fills row by row, so all four labels must be added before the
  // first field. Adding label and field in pairs would mix them on both rows.
  for (const auto& c : cuentas) partes->Add(new wxStaticText(caja, wxID_ANY, c.etiqueta));
  for (const auto& c : cuentas) {
    *c.campo = new wxTextCtrl(caja, c.id, wxEmptyString, wxDefaultPosition, wxSize(c.ancho, -1));
    (*c.campo)->SetMaxLength(c.largo);
    (*c.campo)->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    (*c.campo)->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      e.Skip();
      ActualizarAvisoCuenta();
    });
    partes->Add(*c.campo);
  }
  banco->Add(partes, 0, wxALL, 4);
  // Created visible, so that SetSizerAndFit below reserves room for it. ActualizarAvisoCuenta can
  // then hide and show it without resizing the window.
  m_pAvisoCuenta = new wxStaticText(caja, IDC_RECIBO_AVISO_CUENTA, kAvisoCuentaNoVerifica);
  m_pAvisoCuenta->SetForegroundColour(wxColour(200, 0, 0));
  m_pAvisoCuenta->Wrap(330);
  banco->Add(m_pAvisoCuenta, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
  derecha->Add(banco, 0, wxEXPAND | wxBOTTOM, 8);

  auto* tabla = new wxFlexGridSizer(2, 4, 6);
  tabla->AddGrowableCol(0);
  tabla->Add(etiqueta("Concepto"));
  tabla->Add(etiqueta("Importe"));
  // Adds one row of the table, the text on the left and the amount on the right, and stores both
  // fields in the members whose addresses it receives.
  auto linea = [&](int idConcepto, wxTextCtrl** concepto, int idImporte, wxTextCtrl** importe) {
    *concepto = texto(idConcepto, 0, 230);
    (*concepto)->SetMaxLength(kLongitudConcepto);
    tabla->Add(*concepto, 1, wxEXPAND);
    *importe = texto(idImporte, wxTE_RIGHT, 100);
    tabla->Add(*importe);
  };
  // Row i joins concept i with amount i, which relies on the first four ImporteEditor values
  // following the order of the concepts. The two taxes have no concept index and are added by name
  // below.
  for (int i = 0; i < kNumConceptosEditor; ++i)
    linea(kIdsConceptos[i], &m_pConceptos[i], kIdsImportes[i], &m_pImportes[i]);
  linea(IDC_RECIBO_IMPUESTO1, &m_pImpuesto1, IDC_RECIBO_IVA, &m_pImportes[ImpIva]);
  linea(IDC_RECIBO_IMPUESTO2, &m_pImpuesto2, IDC_RECIBO_IRPF, &m_pImportes[ImpIrpf]);
  tabla->Add(etiqueta("TOTAL"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  m_pTotal = texto(IDC_RECIBO_TOTAL, wxTE_READONLY | wxTE_RIGHT, 100);
  tabla->Add(m_pTotal);
  derecha->Add(tabla, 0, wxEXPAND);
  columnas->Add(derecha, 0, wxEXPAND);
  raiz->Add(columnas, 1, wxEXPAND | wxALL, 10);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto* salir = new wxButton(this, wxID_CANCEL, "Salir");
  salir->Hide();  // Esc and the close box still cancel
  botones->Add(salir);
  botones->Add(new wxButton(this, IDC_RECIBO_IMPRIMIR_RECIBO, "Imprimir Recibo"), 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, IDC_RECIBO_IMPRIMIR_FACTURA,
                            wxString::FromUTF8("Imprimir Factura Tamaño A4")),
               0, wxRIGHT, 6);
  auto* aceptar = new wxButton(this, wxID_OK, "Aceptar");
  aceptar->SetDefault();
  botones->Add(aceptar);
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // Receives just the dialog, so it has to come after the last field has been created.
  MarcarCamposSoloLectura(this);
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  // With "Salir" hidden, Esc and the close box come here.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimirRecibo(); },
       IDC_RECIBO_IMPRIMIR_RECIBO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimirFactura(); },
       IDC_RECIBO_IMPRIMIR_FACTURA);
  // Every keystroke in an amount refreshes the total, while leaving a field rewrites the amounts
  // in their normal form. Skip lets the native control go on handling the event; without it a text
  // control can misbehave when it loses the focus.
  for (wxTextCtrl* importe : m_pImportes) {
    importe->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      e.Skip();
      OnEnChangeImporte();
    });
    importe->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      OnEnKillfocusImporte();
    });
  }
  // The name is passed as a function, not as a text, because the user can rename a tax while the
  // editor is open. i is captured by value, since the loop variable is gone when the function
  // runs.
  for (int i = 0; i < kNumImportesEditor; ++i)
    ComprobarImporteAlSalir(m_pImportes[i], [this, i] { return NombreImporte(i); });
}

// A tax name is stripped first, so one made of blanks counts as none. The other rows count from 1:
// index 0 gives "Importe 1" and index 3 gives "Importe 4".
wxString CModificarReciboDlg::NombreImporte(int i) const {
  // The taxes by the name beside them (today's when the receipt has none),
  // the other rows by their number.
  if (i == ImpIva || i == ImpIrpf) {
    wxString nombre = (i == ImpIva ? m_pImpuesto1 : m_pImpuesto2)->GetValue().Strip(wxString::both);
    if (nombre.empty()) nombre = i == ImpIva ? LeerNombreImpuesto1() : LeerNombreImpuesto2();
    return nombre;
  }
  return wxString::Format("Importe %d", i + 1);
}

// ChangeValue sends no wxEVT_TEXT, so loading does not set off the handlers. The total therefore
// appears as CargarValoresEditor gave it, not recalculated, until an amount changes. Without a set
// the fields stay blank.
bool CModificarReciboDlg::TransferDataToWindow() {
  if (!Recibos) return true;
  m_valores = CargarValoresEditor(*Recibos);
  const ValoresEditorRecibo& v = m_valores;
  m_pCliente->ChangeValue(v.cliente);
  m_pDocumentoTipo->ChangeValue(v.documentoTipo);
  m_pDocumentoNumero->ChangeValue(v.documentoNumero);
  m_pNumero->ChangeValue(v.numero);
  m_pFechaCobro->ChangeValue(v.fechaCobro);
  m_pFechaFacturacion->ChangeValue(v.fechaFacturacion);
  m_pNotas->ChangeValue(v.notas);
  m_pBanco->ChangeValue(v.banco);
  m_pSucursal->ChangeValue(v.sucursal);
  m_pDc->ChangeValue(v.dc);
  m_pCuenta->ChangeValue(v.cuenta);
  for (int i = 0; i < kNumConceptosEditor; ++i) m_pConceptos[i]->ChangeValue(v.conceptos[i]);
  m_pImpuesto1->ChangeValue(v.impuesto1);
  m_pImpuesto2->ChangeValue(v.impuesto2);
  for (int i = 0; i < kNumImportesEditor; ++i) m_pImportes[i]->ChangeValue(v.importes[i]);
  m_pTotal->ChangeValue(v.total);
  m_pReciboBanco->SetValue(v.reciboBanco);
  m_pReciboFisico->SetValue(v.reciboFisico);
  // Needed here because the silent loading above does not reach the handlers of the account
  // fields.
  ActualizarAvisoCuenta();
  return true;
}

// The client and the two dates are not read back: their fields are read-only, and m_valores keeps
// what was loaded. Nothing is checked here; ComprobarImportes runs earlier and
// AplicarValoresEditor judges the result afterwards.
bool CModificarReciboDlg::TransferDataFromWindow() {
  ValoresEditorRecibo& v = m_valores;
  v.documentoTipo = m_pDocumentoTipo->GetValue();
  v.documentoNumero = m_pDocumentoNumero->GetValue();
  v.numero = m_pNumero->GetValue();
  v.notas = m_pNotas->GetValue();
  v.banco = m_pBanco->GetValue();
  v.sucursal = m_pSucursal->GetValue();
  v.dc = m_pDc->GetValue();
  v.cuenta = m_pCuenta->GetValue();
  for (int i = 0; i < kNumConceptosEditor; ++i) v.conceptos[i] = m_pConceptos[i]->GetValue();
  v.impuesto1 = m_pImpuesto1->GetValue();
  v.impuesto2 = m_pImpuesto2->GetValue();
  for (int i = 0; i < kNumImportesEditor; ++i) v.importes[i] = m_pImportes[i]->GetValue();
  v.total = m_pTotal->GetValue();
  v.reciboBanco = m_pReciboBanco->GetValue();
  v.reciboFisico = m_pReciboFisico->GetValue();
  return true;
}

void CModificarReciboDlg::ActualizarAvisoCuenta() {
  const bool verifica = CuentaEditorVerifica(m_pBanco->GetValue(), m_pSucursal->GetValue(),
                                             m_pDc->GetValue(), m_pCuenta->GetValue());
  // The warning must be visible exactly when the account does not verify. If it already is as it
  // should be, the method leaves, which avoids a new layout on every keystroke. For example, a
  // visible warning and an account that now verifies compares true with false, so it goes on and
  // hides the label.
  if (m_pAvisoCuenta->IsShown() == !verifica) return;
  m_pAvisoCuenta->Show(!verifica);
  Layout();
}

// Recalculates from all six texts on screen, not from m_valores, which may be older. The total is
// read-only and is set without raising an event.
void CModificarReciboDlg::OnEnChangeImporte() {
  wxString textos[kNumImportesEditor];
  for (int i = 0; i < kNumImportesEditor; ++i) textos[i] = m_pImportes[i]->GetValue();
  m_pTotal->ChangeValue(TotalImportesEditor(textos));
}

// Goes over all six amounts, not just the one being left. SetValue is used on purpose: it raises
// wxEVT_TEXT, so the total follows the rewritten amount. An amount already in normal form is left
// alone and raises nothing.
void CModificarReciboDlg::OnEnKillfocusImporte() {
  for (int i : kOrdenImportes) {
    const wxString normal = NormalizarImporteEditor(m_pImportes[i]->GetValue());
    if (normal != m_pImportes[i]->GetValue()) m_pImportes[i]->SetValue(normal);
  }
}

// The amount read is discarded; what matters is whether it can be read. Fields are tried in the
// order of kOrdenImportes, so when both taxes are wrong the IRPF field is refused before the IVA
// one.
bool CModificarReciboDlg::ComprobarImportes() {
  for (int i : kOrdenImportes) {
    COleCurrency importe;
    if (!LeerImporte(m_pImportes[i], importe, NombreImporte(i))) return false;
  }
  return true;
}

// Expects amounts that have passed ComprobarImportes, as both callers ensure. The texts are
// changed silently and the total is recalculated once at the end. The row then receives the
// amounts read from those normalized texts, so it matches what the screen shows.
void CModificarReciboDlg::CopiarAlRegistro() {
  for (int i : kOrdenImportes)
    m_pImportes[i]->ChangeValue(NormalizarImporteEditor(m_pImportes[i]->GetValue()));
  OnEnChangeImporte();
  if (!Recibos) return;
  Recibos->m_nom_arrendatario = m_pCliente->GetValue();
  // These two come from m_valores, which holds the document as last loaded or taken, not as now on
  // screen. Both callers run TomarValores next, which refreshes m_valores from the fields.
  Recibos->m_doc_arrendatario_num = m_valores.documentoNumero;
  Recibos->m_doc_arrendatario_tipo = m_valores.documentoTipo;
  Recibos->m_renta = LeerImporteEditor(m_pImportes[ImpRenta]->GetValue());
  Recibos->m_otro_importe1 = LeerImporteEditor(m_pImportes[ImpOtro1]->GetValue());
  Recibos->m_otro_importe2 = LeerImporteEditor(m_pImportes[ImpOtro2]->GetValue());
  Recibos->m_otro_importe3 = LeerImporteEditor(m_pImportes[ImpOtro3]->GetValue());
  Recibos->m_iva = LeerImporteEditor(m_pImportes[ImpIva]->GetValue());
  Recibos->m_irpf = LeerImporteEditor(m_pImportes[ImpIrpf]->GetValue());
}

// Runs after CopiarAlRegistro so that it picks up the normalized amounts and their total. An empty
// result means acceptance, and it is also what comes back when there is no set.
wxString CModificarReciboDlg::TomarValores() {
  TransferDataFromWindow();
  if (!Recibos) return wxString();
  return AplicarValoresEditor(m_valores, *Recibos);
}

// A refused amount or number leaves the window open and the edit pending, so the user can correct
// it and press "Aceptar" again. Without a set there is nothing to save and the editor ends with
// wxID_OK.
void CModificarReciboDlg::OnOK() {
  if (!ComprobarImportes()) return;
  CopiarAlRegistro();
  const wxString error = TomarValores();
  if (!error.empty()) {
    Rechazar(m_pNumero, error);
    return;
  }
  // A row that could not be edited, or whose save the database refused
  // (its error shown), is not saved: the user is told so and the editor
  // ends as cancelled, so that no caller goes on as if it were.
  if (Recibos && (!m_bEditando || !GuardarMostrandoError(*Recibos))) {
    AbandonarEdicion();
    AfxMessageBox(kMensajeReciboNoGuardado);
    Cerrar(wxID_CANCEL);
    return;
  }
  // The edit ended with the save, so AbandonarEdicion must find nothing left to cancel.
  m_bEditando = false;
  Cerrar(wxID_OK);
}

// Does nothing when no edit is pending, so it can be called from any exit path. The flag is
// cleared even if CancelUpdate fails, because the error is shown and does not leave the helper.
void CModificarReciboDlg::AbandonarEdicion() {
  if (!Recibos || !m_bEditando) return;
  EjecutarMostrandoError([&] { Recibos->CancelUpdate(); });
  m_bEditando = false;
}

void CModificarReciboDlg::OnCancel() {
  AbandonarEdicion();
  Cerrar(wxID_CANCEL);
}

// Takes the same steps as OnOK up to the save, so the print reads the screen's values from the
// edit buffer while the edit stays pending. The issuer is looked up by the row's m_arrendador, and
// that name is appended to the message when it is not found. True guarantees that Recibos is not
// null, which both print handlers rely on when they dereference it.
bool CModificarReciboDlg::PrepararImpresion(const wxString& mensajeNoEncontrado, CPropietarioSet& emisor) {
  if (!ComprobarImportes()) return false;
  CopiarAlRegistro();
  const wxString error = TomarValores();
  if (!error.empty()) {
    Rechazar(m_pNumero, error);
    return false;
  }
  if (!Recibos) return false;
  if (!emisor.IsOpen() || !emisor.BuscarPorNombre(Recibos->m_arrendador)) {
    AfxMessageBox(mensajeNoEncontrado + Recibos->m_arrendador);
    return false;
  }
  return true;
}

void CModificarReciboDlg::OnBnClickedImprimirRecibo() {
  // The issuer set is local to the handler, so it lives until the print call returns.
  // PrepararImpresion leaves it on the issuer it found.
  CPropietarioSet emisor(BaseDatos);
  if (!PrepararImpresion("Error no encontrado ", emisor)) return;
  ImprimirReciboEditado(this, BaseDatos, *Recibos, emisor);
}

void CModificarReciboDlg::OnBnClickedImprimirFactura() {
  CPropietarioSet emisor(BaseDatos);
  // Differs from the receipt print in the message and in the final call; cancelling afterwards
  // still discards the edited values.
  if (!PrepararImpresion(L"propietario erróneo no encontrado = ", emisor)) return;
  ImprimirFacturaEditada(this, BaseDatos, *Recibos, emisor);
}
