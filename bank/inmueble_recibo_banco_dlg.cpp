/*
 * Shows one bank receipt in a form, then prints it or hands it back for the bank file. The
 * constructor spreads m_datos into m_valores, and TransferDataToWindow puts those values in the
 * fields. Generating and printing both start with TransferDataFromWindow, which replaces m_valores
 * only when the whole form reads. Generating then merges m_valores into m_datos and ends the
 * dialog with wxID_OK, while printing leaves m_datos alone. The tables kImportes and kTextos tie
 * control ids to value members, so each id in them needs a text control made in CrearControles.
 */
#include "bank/inmueble_recibo_banco_dlg.h"

#include <climits>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/solo_lectura.h"
#include "common/validacion_campos.h"
#include "common/fechas.h"
#include "common/impuestos.h"
#include "dialogos/campos_formulario.h"
#include "printing/recibo.h"

namespace {

// The amount fields and their values, in the order they are read, with the
// name a refusal gives them: the label beside the field, the row's number,
// or (the taxes) the text of the field beside it (its id).
struct CampoImporte {
  int id;
  // A pointer to member, so one table serves both directions and works on any copy of the values,
  // such as the working copy in TransferDataFromWindow.
  COleCurrency ValoresReciboBanco::*valor;
  const char* nombre;
  // Read only when nombre is null; the rows with a fixed name leave it at 0.
  int idNombre;
};
// The order decides which amount is refused first when several do not read.
const CampoImporte kImportes[] = {
    {IDC_RBANCO_RENTA, &ValoresReciboBanco::renta, "Renta mes en curso", 0},
    {IDC_RBANCO_OTRO_IMPORTE1, &ValoresReciboBanco::otroImporte1, "Importe 2", 0},
    {IDC_RBANCO_OTRO_IMPORTE2, &ValoresReciboBanco::otroImporte2, "Importe 3", 0},
    {IDC_RBANCO_OTRO_IMPORTE3, &ValoresReciboBanco::otroImporte3, "Importe 4", 0},
    {IDC_RBANCO_IVA, &ValoresReciboBanco::iva, nullptr, IDC_RBANCO_NOMBRE_IMPUESTO1},
    {IDC_RBANCO_IRPF, &ValoresReciboBanco::irpf, nullptr, IDC_RBANCO_NOMBRE_IMPUESTO2}};

// The tax name is taken from its field at the moment of the call, so it must not be asked for
// before the controls exist. If that field is blank or only spaces, the name comes from
// LeerNombreImpuesto1 or LeerNombreImpuesto2, so that a refusal can still say which amount it
// means.
wxString NombreImporte(const CInmuebleReciboBancoDlg_2& dlg, const CampoImporte& c) {
  if (c.nombre) return c.nombre;
  wxString nombre = dlg.Campo(c.idNombre)->GetValue().Strip(wxString::both);
  if (nombre.empty()) nombre = c.id == IDC_RBANCO_IVA ? LeerNombreImpuesto1() : LeerNombreImpuesto2();
  return nombre;
}

// The text fields and their values; the shown-only ones are written only.
struct CampoTexto {
  int id;
  wxString ValoresReciboBanco::*valor;
  // Whether TransferDataFromWindow reads the field back. It does not make the control read-only;
  // CrearControles does that separately.
  bool editable;
};
const CampoTexto kTextos[] = {
    {IDC_RBANCO_DIRECCION, &ValoresReciboBanco::direccion, false},
    {IDC_RBANCO_PISO, &ValoresReciboBanco::piso, false},
    {IDC_RBANCO_OTRO_CONCEPTO1, &ValoresReciboBanco::otroConcepto1, true},
    {IDC_RBANCO_OTRO_CONCEPTO2, &ValoresReciboBanco::otroConcepto2, true},
    {IDC_RBANCO_OTRO_CONCEPTO3, &ValoresReciboBanco::otroConcepto3, true},
    {IDC_RBANCO_NOMBRE_IMPUESTO1, &ValoresReciboBanco::impuesto1, false},
    {IDC_RBANCO_NOMBRE_IMPUESTO2, &ValoresReciboBanco::impuesto2, false},
    {IDC_RBANCO_NOMBRE, &ValoresReciboBanco::nombre, false},
    {IDC_RBANCO_DOCUMENTO, &ValoresReciboBanco::documento, false},
    {IDC_RBANCO_ARRENDADOR, &ValoresReciboBanco::arrendador, false},
    {IDC_RBANCO_BANCO, &ValoresReciboBanco::banco, true},
    {IDC_RBANCO_SUCURSAL, &ValoresReciboBanco::sucursal, true},
    {IDC_RBANCO_DC, &ValoresReciboBanco::dc, true},
    {IDC_RBANCO_CUENTA, &ValoresReciboBanco::cuenta, true}};

}  // namespace

// The controls are made here but get their values later, in TransferDataToWindow. Both members are
// copies or derived values, so editing never reaches the caller's receipt; the caller takes the
// result from m_datos.
CInmuebleReciboBancoDlg_2::CInmuebleReciboBancoDlg_2(wxWindow* pParent, const DatosReciboBanco& datos)
    : CDialogoSimple(pParent, "Recibo", wxDEFAULT_DIALOG_STYLE, IDD_INMUEBLE_RECIBO_BANCO),
      m_datos(datos),
      m_valores(ValoresDeReciboBanco(datos)) {
  CrearControles();
}

// The search goes down through nested windows, so it also finds the fields whose parent is a
// static box. The result is null for an id that is missing or is not a text control, and the
// callers here use it unchecked.
wxTextCtrl* CInmuebleReciboBancoDlg_2::Campo(int id) const {
  return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

void CInmuebleReciboBancoDlg_2::CrearControles() {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  // The parent is a parameter because the labels inside a static box take the box, not the dialog,
  // as their parent.
  auto etiqueta = [](wxWindow* padre, const wxString& texto) {
    return new wxStaticText(padre, wxID_ANY, texto);
  };
  // Returns the field so that the call can stand inside Add. A field that is not editable, unlike
  // a disabled one, still lets its text be selected and copied.
  auto soloLectura = [](wxTextCtrl* campo) {
    campo->SetEditable(false);
    return campo;
  };

  // The receipt: number and dates, the property.
  auto* cabecera = new wxFlexGridSizer(6, 6, 6);
  cabecera->Add(etiqueta(this, L"Número"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(CrearCampoTexto(this, IDC_RBANCO_NUMERO, 10, 90, kCampoDigitos));
  cabecera->Add(etiqueta(this, wxString::FromUTF8("Fecha Emisión")), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(CrearCampoTexto(this, IDC_RBANCO_FECHA_EMISION, 0, 100));
  cabecera->Add(etiqueta(this, "Fecha Cobro"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(CrearCampoTexto(this, IDC_RBANCO_FECHA_COBRO, 0, 100));
  raiz->Add(cabecera, 0, wxALL, 10);

  auto* lugar = new wxBoxSizer(wxHORIZONTAL);
  lugar->Add(etiqueta(this, wxString::FromUTF8("Dirección")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  lugar->Add(soloLectura(CrearCampoTexto(this, IDC_RBANCO_DIRECCION, 0, 300)), 1, wxRIGHT, 10);
  lugar->Add(etiqueta(this, "Piso"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  lugar->Add(soloLectura(CrearCampoTexto(this, IDC_RBANCO_PISO, 0, 90)));
  raiz->Add(lugar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  // The concepts and amounts.
  auto* importes = new wxFlexGridSizer(2, 4, 6);
  importes->AddGrowableCol(0);
  importes->Add(etiqueta(this, "Renta mes en curso"), 0, wxALIGN_CENTER_VERTICAL);
  importes->Add(CrearCampoTexto(this, IDC_RBANCO_RENTA, 0, 110));
  // Each row pairs a concept with its amount. Creation order is also the tab order, so the
  // keyboard goes from a concept to its own amount and then to the next row.
  const int otros[3][2] = {{IDC_RBANCO_OTRO_CONCEPTO1, IDC_RBANCO_OTRO_IMPORTE1},
                           {IDC_RBANCO_OTRO_CONCEPTO2, IDC_RBANCO_OTRO_IMPORTE2},
                           {IDC_RBANCO_OTRO_CONCEPTO3, IDC_RBANCO_OTRO_IMPORTE3}};
  for (const auto& otro : otros) {
    importes->Add(CrearCampoTexto(this, otro[0], 0, 260, kCampoMayusculas), 1, wxEXPAND);
    importes->Add(CrearCampoTexto(this, otro[1], 0, 110));
  }
  importes->Add(soloLectura(CrearCampoTexto(this, IDC_RBANCO_NOMBRE_IMPUESTO1, 0, 260)), 1, wxEXPAND);
  importes->Add(CrearCampoTexto(this, IDC_RBANCO_IVA, 0, 110));
  importes->Add(soloLectura(CrearCampoTexto(this, IDC_RBANCO_NOMBRE_IMPUESTO2, 0, 260)), 1, wxEXPAND);
  importes->Add(CrearCampoTexto(this, IDC_RBANCO_IRPF, 0, 110));
  importes->Add(etiqueta(this, "Total"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  importes->Add(soloLectura(CrearCampoTexto(this, IDC_RBANCO_TOTAL, 0, 110)));
  raiz->Add(importes, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  // Who pays, who charges, and the account.
  auto* arrendatario = new wxStaticBoxSizer(wxHORIZONTAL, this, "Arrendatario");
  wxWindow* caja = arrendatario->GetStaticBox();
  arrendatario->Add(etiqueta(caja, "Nombre"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  arrendatario->Add(soloLectura(CrearCampoTexto(caja, IDC_RBANCO_NOMBRE, 0, 260)), 1, wxRIGHT, 10);
  arrendatario->Add(etiqueta(caja, "Documento"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  arrendatario->Add(soloLectura(CrearCampoTexto(caja, IDC_RBANCO_DOCUMENTO, 0, 160)));
  raiz->Add(arrendatario, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* emisor = new wxBoxSizer(wxHORIZONTAL);
  emisor->Add(etiqueta(this, "Arrendador"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  emisor->Add(soloLectura(CrearCampoTexto(this, IDC_RBANCO_ARRENDADOR, 0, 300)), 1);
  raiz->Add(emisor, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* banco = new wxStaticBoxSizer(wxHORIZONTAL, this, "Datos Bancarios");
  caja = banco->GetStaticBox();
  const struct {
    const char* etiqueta;
    int id, largo, ancho;
  } partes[] = {{"Banco", IDC_RBANCO_BANCO, 4, 60},
                {"Suc", IDC_RBANCO_SUCURSAL, 4, 60},
                {"DC", IDC_RBANCO_DC, 2, 40},
                {"Cuenta", IDC_RBANCO_CUENTA, 10, 120}};
  for (const auto& p : partes) {
    banco->Add(etiqueta(caja, p.etiqueta), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    banco->Add(soloLectura(CrearCampoTexto(caja, p.id, p.largo, p.ancho, kCampoDigitos)), 0, wxRIGHT, 10);
  }
  raiz->Add(banco, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  botones->Add(new wxButton(this, wxID_CANCEL, "Salir"), 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, IDC_RBANCO_GENERAR_FICHERO, "&Generar Fichero"), 0, wxRIGHT, 6);
  auto* imprimir = new wxButton(this, IDC_RBANCO_IMPRIMIR, "&Imprimir");
  // Makes Enter print, which leaves the dialog open, rather than generate the file and end it.
  imprimir->SetDefault();
  botones->Add(imprimir);
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  MarcarCamposSoloLectura(this);
  // The sizer must be complete by now, as this fixes the dialog's size from its contents; centring
  // needs that final size.
  SetSizerAndFit(raiz);
  Centre();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedGenerarFichero(); }, IDC_RBANCO_GENERAR_FICHERO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedImprimir(); }, IDC_RBANCO_IMPRIMIR);
  // Leaves without reading the fields, so m_datos stays as it was received.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
  // The name is passed as a function, so a tax is named by what its field holds when the name is
  // needed, not by the still unfilled field of this moment. Capturing c by reference works because
  // it refers to an element of kImportes, which lives as long as the program.
  for (const CampoImporte& c : kImportes)
    ComprobarImporteAlSalir(Campo(c.id), [this, &c] { return NombreImporte(*this, c); });
}

// ChangeValue, unlike SetValue, sends no text event, so filling the form does not look like
// typing. The total is written here and never read back.
bool CInmuebleReciboBancoDlg_2::TransferDataToWindow() {
  const ValoresReciboBanco& v = m_valores;
  Campo(IDC_RBANCO_NUMERO)->ChangeValue(wxString::Format("%d", v.numero));
  Campo(IDC_RBANCO_FECHA_EMISION)->ChangeValue(FechaATexto(v.fechaEmision));
  Campo(IDC_RBANCO_FECHA_COBRO)->ChangeValue(FechaATexto(v.fechaCobro));
  for (const CampoTexto& c : kTextos) Campo(c.id)->ChangeValue(v.*c.valor);
  for (const CampoImporte& c : kImportes) Campo(c.id)->ChangeValue((v.*c.valor).Format());
  Campo(IDC_RBANCO_TOTAL)->ChangeValue(v.total.Format());
  return true;
}

bool CInmuebleReciboBancoDlg_2::TransferDataFromWindow() {
  // Works on a copy, so a refusal halfway leaves m_valores whole. Starting from m_valores also
  // keeps what the form does not give back, such as the total and the address.
  ValoresReciboBanco v = m_valores;
  // The bounds reject a number like 3000000000, which has ten digits but is above INT_MAX.
  if (!LeerEntero(Campo(IDC_RBANCO_NUMERO), 0, INT_MAX, v.numero)) return false;
  const struct {
    int id;
    COleDateTime* fecha;
  } fechas[] = {{IDC_RBANCO_FECHA_EMISION, &v.fechaEmision}, {IDC_RBANCO_FECHA_COBRO, &v.fechaCobro}};
  // Each date is read into a local first and goes into the copy through its pointer only once it
  // is valid.
  for (const auto& f : fechas) {
    COleDateTime leida;
    if (!LeerFechaCampo(Campo(f.id)->GetValue(), leida)) {
      Rechazar(Campo(f.id), validacion::MensajeFecha());
      return false;
    }
    *f.fecha = leida;
  }
  for (const CampoImporte& c : kImportes) {
    COleCurrency importe;
    if (!LeerImporte(Campo(c.id), importe, NombreImporte(*this, c))) return false;
    v.*c.valor = importe;
  }
  for (const CampoTexto& c : kTextos)
    if (c.editable) v.*c.valor = Campo(c.id)->GetValue();
  // The only place where edits reach m_valores, after every field has been read.
  m_valores = v;
  return true;
}

void CInmuebleReciboBancoDlg_2::OnBnClickedGenerarFichero() {
  if (!TransferDataFromWindow()) return;
  // The values are applied to a copy and checked there, so a refused receipt leaves m_datos
  // unchanged while m_valores keeps the user's edits for another try.
  DatosReciboBanco datos = m_datos;
  AplicarValoresReciboBanco(m_valores, datos);
  const wxString motivo = ComprobarReciboBanco(datos);
  if (!motivo.empty()) {
    // The reason concerns the receipt as a whole, not one field, so the refusal is placed on the
    // rent, the first of the amounts.
    Rechazar(Campo(IDC_RBANCO_RENTA), motivo);
    return;
  }
  m_datos = datos;
  Cerrar(wxID_OK);
}

// Prints without calling ComprobarReciboBanco, so a receipt refused for the bank file can still be
// put on paper.
void CInmuebleReciboBancoDlg_2::OnBnClickedImprimir() {
  if (!TransferDataFromWindow()) return;
  CRecibo recibo(nullptr);
  // The edits reach the paper through m_valores; m_datos does not have them until the file is
  // generated.
  LlenarReciboImpreso(recibo, m_valores, m_datos);
  recibo.Imprimir();
}
