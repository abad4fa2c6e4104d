/*
 * Builds the window of a hand-typed receipt and moves its values between the text fields and
 * m_datos. Two tables pair each field's id with a member of ReciboManual, and the same rows drive
 * both directions; the date, which has its own conversion, is handled apart. Accepting and
 * printing both go through TransferDataFromWindow first, so neither goes on with a field that was
 * refused. The tables depend on the constructor: each id in them must belong to a text control
 * created there.
 */
#include "billing/recibo_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "dialogos/solo_lectura.h"
#include "common/validacion_campos.h"
#include "common/fechas.h"
#include "printing/recibo.h"

namespace {
// Notice that receipts print on blank paper.
constexpr int kAvisoRecibosPapel = 4;

struct CampoTexto {
  int id;
  // Pointer to member: one row serves both to show the value and to store it.
  wxString ReciboManual::*miembro;
};
const CampoTexto kTextos[] = {
    {IDC_RECIBO_NUMERO, &ReciboManual::numero},
    {IDC_RECIBO_LOCALIDAD, &ReciboManual::localidad},
    {IDC_RECIBO_DIRECCION, &ReciboManual::direccion},
    {IDC_RECIBO_PISO, &ReciboManual::piso},
    {IDC_RECIBO_CONCEPTO1, &ReciboManual::concepto1},
    {IDC_RECIBO_CONCEPTO2, &ReciboManual::concepto2},
    {IDC_RECIBO_CONCEPTO3, &ReciboManual::concepto3},
    {IDC_RECIBO_NOMBRE_CLIENTE, &ReciboManual::nombreCliente},
    {IDC_RECIBO_DOCUMENTO_CLIENTE, &ReciboManual::documentoCliente},
    {IDC_RECIBO_NOMBRE_EMISOR, &ReciboManual::nombreEmisor},
    {IDC_RECIBO_DOCUMENTO_EMISOR, &ReciboManual::documentoEmisor},
    {IDC_RECIBO_NOMBRE_IMPUESTO1, &ReciboManual::impuesto1},
    {IDC_RECIBO_NOMBRE_IMPUESTO2, &ReciboManual::impuesto2},
};

// The amount fields with their members and the name a refusal gives them:
// the label beside the field, the row's number, or (the taxes) the text of
// the field beside it (its id).
struct CampoImporte {
  int id;
  COleCurrency ReciboManual::*miembro;
  // Null when the name has to be read from another field; idNombre is then its id, and 0
  // otherwise.
  const char* nombre;
  int idNombre;
};
// The order is also the order of checking, so with two unreadable amounts the upper one is refused
// first. The rent takes the first row of amounts, which is why importe1 is called "Importe 2".
const CampoImporte kImportes[] = {
    {IDC_RECIBO_RENTA, &ReciboManual::renta, "Renta mes en curso", 0},
    {IDC_RECIBO_IMPORTE1, &ReciboManual::importe1, "Importe 2", 0},
    {IDC_RECIBO_IMPORTE2, &ReciboManual::importe2, "Importe 3", 0},
    {IDC_RECIBO_IMPORTE3, &ReciboManual::importe3, "Importe 4", 0},
    {IDC_RECIBO_IVA, &ReciboManual::iva, nullptr, IDC_RECIBO_NOMBRE_IMPUESTO1},
    {IDC_RECIBO_IRPF, &ReciboManual::irpf, nullptr, IDC_RECIBO_NOMBRE_IMPUESTO2},
    {IDC_RECIBO_IMPORTE, &ReciboManual::total, "Importe", 0},
};

// Looks the tax names up at the time of the call, since their fields are filled after the
// constructor has run.
wxString NombreImporte(const CDlgRecibo& dlg, const CampoImporte& c) {
  if (c.nombre) return c.nombre;
  return dlg.Campo(c.idNombre)->GetValue();
}

}  // namespace

CDlgRecibo::CDlgRecibo(wxWindow* pParent) : CDialogoSimple(pParent, "Recibo") {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  // Each field is a child of the dialog, which is what lets Campo find it by its id.
  auto campo = [this](int id, int ancho, long estilo = 0) {
    return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1), estilo);
  };
  auto etiqueta = [this](const wxString& texto) { return new wxStaticText(this, wxID_ANY, texto); };

  auto* cabecera = new wxFlexGridSizer(4, 6, 8);
  cabecera->Add(etiqueta(L"Número"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(campo(IDC_RECIBO_NUMERO, 120));
  cabecera->Add(etiqueta("Localidad"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(campo(IDC_RECIBO_LOCALIDAD, 220));
  cabecera->Add(etiqueta("Importe"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(campo(IDC_RECIBO_IMPORTE, 120, wxTE_READONLY | wxTE_RIGHT));
  cabecera->Add(etiqueta("Fecha"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(campo(IDC_RECIBO_FECHA, 220));
  // The grid fills four cells per row: these two blanks and the one after the label keep
  // "Vencimiento" in the third column and start "Dirección" on a new row.
  cabecera->AddSpacer(0);
  cabecera->AddSpacer(0);
  cabecera->Add(etiqueta("Vencimiento: A LA VISTA"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->AddSpacer(0);
  cabecera->Add(etiqueta(wxString::FromUTF8("Dirección")), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(campo(IDC_RECIBO_DIRECCION, 220));
  cabecera->Add(etiqueta("Piso"), 0, wxALIGN_CENTER_VERTICAL);
  cabecera->Add(campo(IDC_RECIBO_PISO, 120));
  raiz->Add(cabecera, 0, wxALL, 10);

  auto* importes = new wxFlexGridSizer(2, 6, 8);
  importes->Add(etiqueta("Renta mes en curso"), 0, wxALIGN_CENTER_VERTICAL);
  importes->Add(campo(IDC_RECIBO_RENTA, 120, wxTE_RIGHT));
  // Relies on the three ids of each group being consecutive: i = 2 gives 1072 + 2 = 1074
  // (IDC_RECIBO_CONCEPTO3) and 1076 + 2 = 1078 (IDC_RECIBO_IMPORTE3).
  for (int i = 0; i < 3; ++i) {
    importes->Add(campo(IDC_RECIBO_CONCEPTO1 + i, 300));
    importes->Add(campo(IDC_RECIBO_IMPORTE1 + i, 120, wxTE_RIGHT));
  }
  // The taxes cannot be typed here: they print as zero.
  importes->Add(campo(IDC_RECIBO_NOMBRE_IMPUESTO1, 300, wxTE_READONLY));
  importes->Add(campo(IDC_RECIBO_IVA, 120, wxTE_RIGHT));
  importes->Add(campo(IDC_RECIBO_NOMBRE_IMPUESTO2, 300, wxTE_READONLY));
  importes->Add(campo(IDC_RECIBO_IRPF, 120, wxTE_RIGHT));
  raiz->Add(importes, 0, wxLEFT | wxRIGHT, 10);

  auto* personas = new wxFlexGridSizer(3, 6, 8);
  personas->AddSpacer(0);
  personas->Add(etiqueta("Nombre"));
  personas->Add(etiqueta("Documento"));
  personas->Add(etiqueta("Cliente"), 0, wxALIGN_CENTER_VERTICAL);
  personas->Add(campo(IDC_RECIBO_NOMBRE_CLIENTE, 300));
  personas->Add(campo(IDC_RECIBO_DOCUMENTO_CLIENTE, 150));
  personas->Add(etiqueta("Emisor"), 0, wxALIGN_CENTER_VERTICAL);
  personas->Add(campo(IDC_RECIBO_NOMBRE_EMISOR, 300));
  personas->Add(campo(IDC_RECIBO_DOCUMENTO_EMISOR, 150));
  raiz->Add(personas, 0, wxALL, 10);

  // Disabled fields still take and return text, so both transfers treat them like the rest.
  for (int id : {IDC_RECIBO_NOMBRE_IMPUESTO1, IDC_RECIBO_IVA, IDC_RECIBO_NOMBRE_IMPUESTO2, IDC_RECIBO_IRPF})
    Campo(id)->Disable();

  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto* imprimir = new wxButton(this, IDC_RECIBO_IMPRIMIR, "&Imprimir");
  // Enter prints rather than accepts.
  imprimir->SetDefault();
  botones->Add(imprimir, 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_OK, "Aceptar"), 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_CANCEL, "Salir"));
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxALL, 10);
  MarcarCamposSoloLectura(this);
  SetSizerAndFit(raiz);
  // Centred only after fitting, because the position depends on the final size.
  Centre();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImprimir(); }, IDC_RECIBO_IMPRIMIR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  // Closes without reading the fields: edits since the last successful read are dropped, but
  // values stored by an earlier print stay in m_datos.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
  // Capturing the row by reference is sound because kImportes has static storage; a row of a local
  // table would be gone by the time the field is left.
  for (const CampoImporte& c : kImportes)
    ComprobarImporteAlSalir(Campo(c.id), [this, &c] { return NombreImporte(*this, c); });
}

// The cast is unchecked and callers use the result without a null test, so the id must be that of
// an existing text control.
wxTextCtrl* CDlgRecibo::Campo(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }

// ChangeValue sets the text without sending a text-changed event, unlike SetValue.
bool CDlgRecibo::TransferDataToWindow() {
  for (const CampoTexto& c : kTextos) Campo(c.id)->ChangeValue(m_datos.*c.miembro);
  for (const CampoImporte& c : kImportes) Campo(c.id)->ChangeValue((m_datos.*c.miembro).Format());
  Campo(IDC_RECIBO_FECHA)->ChangeValue(FechaATexto(m_datos.fecha));
  return true;
}

bool CDlgRecibo::TransferDataFromWindow() {
  // Everything is read into a copy, so a refusal halfway leaves m_datos as it was.
  ReciboManual leido = m_datos;
  for (const CampoTexto& c : kTextos) leido.*c.miembro = Campo(c.id)->GetValue();
  for (const CampoImporte& c : kImportes) {
    COleCurrency importe;
    // The first refusal ends the reading: with a bad amount and a bad date, only the amount is
    // reported.
    if (!LeerImporte(Campo(c.id), importe, NombreImporte(*this, c))) return false;
    leido.*c.miembro = importe;
  }
  COleDateTime fecha;
  if (!LeerFechaCampo(Campo(IDC_RECIBO_FECHA)->GetValue(), fecha)) {
    Rechazar(Campo(IDC_RECIBO_FECHA), validacion::MensajeFecha());
    return false;
  }
  leido.fecha = fecha;
  m_datos = leido;
  return true;
}

void CDlgRecibo::OnOK() {
  if (TransferDataFromWindow()) Cerrar(wxID_OK);
}

// Prints what the fields hold now, not what was last accepted. Each print fills a new CRecibo, so
// nothing carries over from the one before.
void CDlgRecibo::OnImprimir() {
  if (!TransferDataFromWindow()) return;
  CRecibo recibo(nullptr);
  m_datos.LlenarRecibo(recibo);
  recibo.Imprimir();
  CAvisos aviso(nullptr, kAvisoRecibosPapel);
  aviso.DoModal();
}
