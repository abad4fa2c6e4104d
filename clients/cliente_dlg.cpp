/*
 * Runs the client form, which browses an open set of client rows and changes, adds, deletes or
 * prints one. Values go from the row (m_pSet) to a working copy (m_Copia) and on to the boxes, and
 * return the same way; DoDataExchange does both directions. The amounts take their own road:
 * LeerImportes reads them and GuardarCliente puts them in the row before the exchange. The
 * browsing and accepting commands check amounts and name, store through GuardarCliente, and reopen
 * the row with EditarRegistro if the form stays. After Abandonar or OnCancel the set is closed, so
 * late events must test m_pSet.
 */
#include "clients/cliente_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/palette.h>

#include "dialogos/avisos.h"
#include "dialogos/solo_lectura.h"
#include "common/validacion_campos.h"
#include "dialogos/campos_formulario.h"
#include "clients/cliente_operaciones.h"
#include "clients/ficha_cliente.h"
#include "dialogos/imagen_fichero.h"
#include "common/banco.h"
#include "common/fechas.h"
#include "common/iban.h"
#include "common/impuestos.h"
#include "common/moneda.h"
#include "common/textos.h"
#include "db/cerrar_recordset.h"
#include "db/inmueble_set.h"
#include "db/recordset_tipado.h"
#include "db/tipos_inmueble.h"
#include "platform/mensajes.h"

namespace {

// A field of the form and the member of the working copy it shows.
struct CampoTexto {
  // A control with this id has to exist on the form: IntercambiarCampos uses what FindWindow gives
  // it without testing for null, which is why even the hidden fields get real controls.
  int id;
  wxString CopiaCliente::*miembro;
  // Applied twice: CrearControles sets it on the box, and IntercambiarCampos hands it to LeerCampo
  // when the form is read.
  size_t limite;  // characters; 0 without limit
};

// The exchange order of the one-line and multi-line fields, the free-text
// boxes and the lists, as the rows of the form run.
const CampoTexto kCampos[] = {
    {IDC_CLI_DIRECCION_SERVICIOS, &CopiaCliente::direccioninquilino, 50},
    {IDC_CLI_NOMBRE, &CopiaCliente::nom_arrendatario, 50},
    {IDC_CLI_VIA, &CopiaCliente::via, 20},
    {IDC_CLI_DIRECCION, &CopiaCliente::direccion, 50},
    {IDC_CLI_PISO, &CopiaCliente::piso, 50},
    {IDC_CLI_LOCALIDAD, &CopiaCliente::localidad, 30},
    {IDC_CLI_CP, &CopiaCliente::cp, 5},
    {IDC_CLI_ADMINISTRADOR, &CopiaCliente::administrador, 50},
    {IDC_CLI_DOCUMENTO, &CopiaCliente::doc_arrendatario_num, 35},
    {IDC_CLI_FECHA, &CopiaCliente::fecha, 0},
    {IDC_CLI_EMAIL, &CopiaCliente::email, 40},
    {IDC_CLI_TELEFONO, &CopiaCliente::telefono_casa, 20},
    {IDC_CLI_FAX, &CopiaCliente::telefono_fax, 20},
    {IDC_CLI_MOVIL, &CopiaCliente::telefono_movil, 20},
    {IDC_CLI_NOTA_RECIBO, &CopiaCliente::nota_recibo, 0},
    {IDC_CLI_SERVICIOS, &CopiaCliente::equipamiento, 0},
    {IDC_CLI_NOTAS, &CopiaCliente::notas, 0},
    {IDC_CLI_NUMERO, &CopiaCliente::numeroCliente, 35},
    {IDC_CLI_CONCEPTO, &CopiaCliente::concepto, 50},
    {IDC_CLI_CONCEPTO1, &CopiaCliente::otro_concepto1, 50},
    {IDC_CLI_CONCEPTO2, &CopiaCliente::otro_concepto2, 50},
    {IDC_CLI_CONCEPTO3, &CopiaCliente::otro_concepto3, 50},
    {IDC_CLI_NOMBRE_CLIENTE, &CopiaCliente::nom_cliente, 50},
    {IDC_CLI_REFCATASTRAL, &CopiaCliente::refcatastral, 23},
    {IDC_CLI_NACIONALIDAD, &CopiaCliente::nacionalidad_arrendatario, 35},
    {IDC_CLI_CUOTA, &CopiaCliente::cuota, 0},
    {IDC_CLI_EMISOR, &CopiaCliente::arrendador, 50},
    {IDC_CLI_TIPO_INMUEBLE, &CopiaCliente::tipoInmueble, 0},
};

// The amount fields in the order the save reads them, with their members
// and the name a refusal gives them: the rows of the "Importe" column by
// number, the taxes by the caption of their button (id of the button).
struct CampoImporte {
  // Also the id the change and focus handlers of the amounts are bound to in EnlazarEventos.
  int id;
  COleCurrency CopiaCliente::*miembro;
  // Null for the two taxes, whose caption the user's settings supply; NombreImporte then reads it
  // from the button `idEtiqueta`.
  const char* nombre;
  // 0 in the rows that have a fixed name, where it is not looked at.
  int idEtiqueta;
};
// OnEnChangeImporte addresses this table by position, 0 to 5, so a new or moved row has to be
// matched there. The names count the rows on screen, not the ids: IDC_CLI_RENTA is "Importe 1",
// and IDC_CLI_IMPORTE1 is therefore "Importe 2".
const CampoImporte kImportes[] = {
    {IDC_CLI_RENTA, &CopiaCliente::renta, "Importe 1", 0},
    {IDC_CLI_IMPORTE1, &CopiaCliente::otro_importe1, "Importe 2", 0},
    {IDC_CLI_IMPORTE2, &CopiaCliente::otro_importe2, "Importe 3", 0},
    {IDC_CLI_IMPORTE3, &CopiaCliente::otro_importe3, "Importe 4", 0},
    {IDC_CLI_IRPF, &CopiaCliente::irpf, nullptr, IDC_CLI_IMPUESTO2},
    {IDC_CLI_IVA, &CopiaCliente::iva, nullptr, IDC_CLI_IMPUESTO1},
};

// The caption is read at the moment of the refusal, so it is the one on the button then.
// RemoveMnemonics takes out the "&" that marks the shortcut letter.
wxString NombreImporte(const wxWindow* formulario, const CampoImporte& c) {
  if (c.nombre) return c.nombre;
  return wxControl::RemoveMnemonics(formulario->FindWindow(c.idEtiqueta)->GetLabel());
}

// Position 0 is January. The same 0 to 11 index is added to IDC_CLI_ENERO for the check box and
// passed to MarcaMes for the row's flag, so the three must stay in step.
const char* const kMeses[12] = {"Enero", "Febrero",    "Marzo",   "Abril",     "Mayo",      "Junio",
                                "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Selects in a list the entry equal to the text, else the first that begins
// with it (letter case ignored), else none.
void SeleccionarEntrada(wxChoice* lista, const wxString& texto) {
  // The exact search respects letter case. An empty text finds a blank entry if the list has one,
  // as the administrators' list does.
  int elegida = lista->FindString(texto, true);
  if (elegida == wxNOT_FOUND) {
    // With "ana" and the entries "Ana López" and "Anabel", the first in list order wins. An empty
    // text begins any entry, so in a list without a blank one it selects the first.
    const wxString buscado = texto.Lower();
    for (unsigned i = 0; i < lista->GetCount(); ++i)
      if (lista->GetString(i).Lower().StartsWith(buscado)) {
        elegida = static_cast<int>(i);
        break;
      }
  }
  // wxNOT_FOUND as the selection clears the list. SetSelection sends no event, so the handlers
  // bound to the lists do not take this for a choice of the user.
  lista->SetSelection(elegida);
}

// `mes` runs from 0 (m_is_fac_1) to 11 (m_is_fac_12) and is not checked. The array is local, but
// the pointer returned leads into the set itself and is good for as long as the set lives.
bool* MarcaMes(CInmuebleSet& s, int mes) {
  bool* marcas[12] = {&s.m_is_fac_1, &s.m_is_fac_2, &s.m_is_fac_3,  &s.m_is_fac_4,
                      &s.m_is_fac_5, &s.m_is_fac_6, &s.m_is_fac_7,  &s.m_is_fac_8,
                      &s.m_is_fac_9, &s.m_is_fac_10, &s.m_is_fac_11, &s.m_is_fac_12};
  return marcas[mes];
}

}  // namespace

// Any failure here goes through Abandonar, which leaves the form closed and without controls;
// DoModal then returns at once. The controls are made only once the set is open and on its row,
// and the events are bound last because some are bound to the controls themselves.
CClienteDlg::CClienteDlg(wxWindow* pParent, CDaoDatabase* pDB, long ref, const wxString& consulta,
                         const std::vector<COleVariant>& parametros)
    : CMiDialog(336, pParent, "Cliente", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pBaseDatos(pDB),
      m_pBanco(new CBanco),
      m_strConsulta(consulta) {
  m_Copia.fecha = "01/01/01";
  if (pDB == nullptr || !pDB->IsOpen()) {
    AfxMessageBox("No hay Base");
    Abandonar(true);
    return;
  }
  m_pSet = new CInmuebleSet(pDB, consulta, parametros);
  if (!m_pSet->IsOpen()) {
    // The set has shown the engine's description.
    Abandonar(false);
    return;
  }
  // A `ref` of 0 or less asks for no particular client, and the form starts on the row where the
  // set opened.
  if (ref > 0 && !m_pSet->MoverARef(ref)) {
    Abandonar(true);
    return;
  }
  m_Total = TotalFila(*m_pSet);
  CrearControles();
  EnlazarEventos();
}

// The set may have been closed earlier by Abandonar or OnCancel; both store the result of the
// closing in m_pSet, so the same set is not closed twice.
CClienteDlg::~CClienteDlg() {
  m_pSet = CerrarYBorrarRecordset(m_pSet);
  delete m_pBanco;
}

// Ends the form before it is shown. `conAviso` is false when the user has already been told the
// cause, so that a single message appears.
void CClienteDlg::Abandonar(bool conAviso) {
  m_pSet = CerrarYBorrarRecordset(m_pSet);
  if (conAviso) CAvisos(nullptr, 21).DoModal();
  Cerrar(wxID_CANCEL);
}

// The form is filled here, before ShowModal. Cerrado is asked a second time because the filling
// can itself close the form, as when rebuilding the towns fails; showing it then would leave it
// without a set.
int CClienteDlg::DoModal() {
  if (!Cerrado()) OnInitDialog();
  if (Cerrado()) return GetReturnCode();
  return ShowModal();
}

DestinoImpresion CClienteDlg::DestinoImpresionCliente() { return DestinoImpresion::Impresora(this); }

// Builds the window in code: two columns, the hidden fields and two rows of buttons. Texts that
// OnInitDialog sets later are created empty here, so the final size is worked out again there.
void CClienteDlg::CrearControles() {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* cuerpo = new wxBoxSizer(wxHORIZONTAL);
  raiz->Add(cuerpo, 1, wxEXPAND | wxALL, 8);

  auto etiqueta = [this](const wxString& texto, int id = wxID_ANY) {
    return new wxStaticText(this, id, texto);
  };
  // One-line fields report Enter (which the form then ignores); the limits
  // come from the exchange table below.
  auto campo = [this](int id, long estilo = 0, int ancho = -1, unsigned caso = kCampoNormal) -> wxTextCtrl* {
    // Multi-line and read-only boxes do not ask for wxTE_PROCESS_ENTER, so Enter still breaks the
    // line in the former. `caso` counts only for boxes made without a style, which CrearCampoTexto
    // creates.
    if (estilo & (wxTE_MULTILINE | wxTE_READONLY))
      return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1), estilo);
    if (estilo == 0) return CrearCampoTexto(this, id, 0, ancho, caso);
    return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1),
                          estilo | wxTE_PROCESS_ENTER);
  };
  auto boton = [this](int id, const wxString& texto) { return new wxButton(this, id, texto); };

  // Left column: who the client is and how to reach it.
  auto* izquierda = new wxFlexGridSizer(2, 4, 6);
  // Only the second column, the one with the boxes, takes the extra width when the form is
  // widened.
  izquierda->AddGrowableCol(1);
  cuerpo->Add(izquierda, 1, wxEXPAND | wxRIGHT, 10);

  // Controls are made in the order of the layout, which the Tab key follows.
  izquierda->Add(boton(IDC_CLI_BOTON_NUMERO, wxString::FromUTF8("Nº Cliente")), 0, wxEXPAND);
  auto* numero = new wxBoxSizer(wxHORIZONTAL);
  numero->Add(campo(IDC_CLI_NUMERO, 0, 140, kCampoMayusculas), 0, wxRIGHT, 8);
  numero->Add(boton(IDC_CLI_FECHA_ALTA, "Fecha Alta"), 0, wxRIGHT, 4);
  numero->Add(campo(IDC_CLI_FECHA, 0, 110, kCampoMayusculas));
  izquierda->Add(numero);

  izquierda->Add(etiqueta("Nombre", IDC_CLI_ETIQUETA_NOMBRE), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(campo(IDC_CLI_NOMBRE), 1, wxEXPAND);
  izquierda->Add(etiqueta(wxEmptyString, IDC_CLI_ETIQUETA_NOMBRE_CLIENTE), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(campo(IDC_CLI_NOMBRE_CLIENTE), 1, wxEXPAND);

  auto* calle = new wxBoxSizer(wxHORIZONTAL);
  // Street kinds are typed here; the box shows the longest the program knows.
  wxComboBox* via = CrearComboEditable(this, IDC_CLI_VIA, wxArrayString(), 0, 110);
  // The list of street kinds is used for the width alone; the box itself starts with no entries.
  AjustarAnchoA(via, ListaVias());
  calle->Add(via, 0, wxRIGHT, 4);
  calle->Add(campo(IDC_CLI_DIRECCION), 1);
  izquierda->Add(etiqueta(wxString::FromUTF8("Dirección")), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(calle, 1, wxEXPAND);
  izquierda->AddSpacer(0);
  izquierda->Add(campo(IDC_CLI_PISO), 1, wxEXPAND);

  auto* pueblo = new wxBoxSizer(wxHORIZONTAL);
  pueblo->Add(CrearComboEditable(this, IDC_CLI_LOCALIDAD, wxArrayString(), 0, 200), 1, wxRIGHT, 8);
  pueblo->Add(etiqueta("C.P."), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  pueblo->Add(campo(IDC_CLI_CP, 0, 70, kCampoDigitos));
  izquierda->Add(etiqueta("Localidad"), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(pueblo, 1, wxEXPAND);

  // Beside the document, the kind of person it names, which the bank is told.
  auto* documento = new wxBoxSizer(wxHORIZONTAL);
  documento->Add(campo(IDC_CLI_DOCUMENTO, 0, 200, kCampoMayusculas), 0, wxRIGHT, 8);
  // The order has to match kEntradaFisica (0) and kEntradaJuridica (1), by which the selection is
  // read and set.
  const wxString tipos[] = {wxString::FromUTF8("Persona física"), wxString::FromUTF8("Persona jurídica")};
  documento->Add(new wxChoice(this, IDC_CLI_TIPO_PERSONA, wxDefaultPosition, wxDefaultSize, 2, tipos), 0,
                 wxALIGN_CENTER_VERTICAL);
  izquierda->Add(etiqueta("NIF/CIF"), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(documento);

  izquierda->Add(boton(IDC_CLI_BOTON_ADMINISTRADOR, "Administrador"), 0, wxEXPAND);
  izquierda->Add(new wxChoice(this, IDC_CLI_ADMINISTRADOR, wxDefaultPosition, wxDefaultSize, 0,
                              nullptr, wxCB_SORT),
                 1, wxEXPAND);

  izquierda->Add(boton(IDC_CLI_IBAN, "Cuenta IBAN"), 0, wxEXPAND);
  izquierda->Add(campo(IDC_CLI_CUENTA, wxTE_READONLY), 1, wxEXPAND);

  auto* correo = new wxBoxSizer(wxHORIZONTAL);
  correo->Add(campo(IDC_CLI_EMAIL, 0, -1, kCampoMinusculas), 1, wxRIGHT, 4);
  correo->Add(boton(IDC_CLI_ENVIAR_EMAIL, "Enviar Email"));
  izquierda->Add(etiqueta("email"), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(correo, 1, wxEXPAND);

  auto* telefonos = new wxBoxSizer(wxHORIZONTAL);
  telefonos->Add(campo(IDC_CLI_TELEFONO, 0, 120), 0, wxRIGHT, 6);
  telefonos->Add(etiqueta(wxEmptyString, IDC_CLI_ETIQUETA_FAX), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  telefonos->Add(campo(IDC_CLI_FAX, 0, 120), 0, wxRIGHT, 6);
  telefonos->Add(etiqueta(L"Móvil"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  telefonos->Add(campo(IDC_CLI_MOVIL, 0, 120));
  izquierda->Add(etiqueta(wxString::FromUTF8("Teléfono")), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(telefonos);

  izquierda->Add(etiqueta(wxEmptyString, IDC_CLI_ETIQUETA_DIRECCION_SERVICIOS), 0,
                 wxALIGN_CENTER_VERTICAL);
  izquierda->Add(campo(IDC_CLI_DIRECCION_SERVICIOS), 1, wxEXPAND);
  izquierda->Add(etiqueta(L"Nota recibo físico/factura"), 0, wxALIGN_CENTER_VERTICAL);
  izquierda->Add(campo(IDC_CLI_NOTA_RECIBO), 1, wxEXPAND);
  izquierda->Add(etiqueta(wxEmptyString, IDC_CLI_ETIQUETA_SERVICIOS), 0, wxALIGN_TOP);
  izquierda->Add(campo(IDC_CLI_SERVICIOS, wxTE_MULTILINE), 1, wxEXPAND);
  izquierda->Add(etiqueta(wxEmptyString, IDC_CLI_ETIQUETA_NOTAS), 0, wxALIGN_TOP);
  izquierda->Add(campo(IDC_CLI_NOTAS, wxTE_MULTILINE), 1, wxEXPAND);
  // The last two rows, services and notes, share the extra height. The row count comes from the
  // children added so far, so these calls must follow the last Add to this grid; a row added after
  // them would shift which ones grow.
  izquierda->AddGrowableRow(izquierda->GetEffectiveRowsCount() - 1);
  izquierda->AddGrowableRow(izquierda->GetEffectiveRowsCount() - 2);

  // Right column: the picture, the amounts, the receipt marks and the months.
  auto* derecha = new wxBoxSizer(wxVERTICAL);
  cuerpo->Add(derecha, 0, wxEXPAND);
  wxBitmap logotipo;
  wxPalette paleta;
  // Without a picture the column simply begins with the amounts.
  if (CargarBitmapConPaleta(IDB_LOGOTIPO, logotipo, paleta))
    derecha->Add(new wxStaticBitmap(this, wxID_ANY, logotipo), 0, wxALIGN_RIGHT | wxBOTTOM, 6);

  auto* grupoImportes = new wxStaticBoxSizer(wxVERTICAL, this, "Servicios/Conceptos");
  auto* importes = new wxFlexGridSizer(2, 4, 6);
  importes->AddGrowableCol(0);
  importes->AddSpacer(0);
  importes->Add(etiqueta("Importe"), 0, wxALIGN_CENTER_HORIZONTAL);
  // Each pair is a concept and its amount on the same line; the fifth and sixth amounts are the
  // taxes, which have a button in place of a concept.
  const int filas[4][2] = {{IDC_CLI_CONCEPTO, IDC_CLI_RENTA},
                           {IDC_CLI_CONCEPTO1, IDC_CLI_IMPORTE1},
                           {IDC_CLI_CONCEPTO2, IDC_CLI_IMPORTE2},
                           {IDC_CLI_CONCEPTO3, IDC_CLI_IMPORTE3}};
  for (const auto& f : filas) {
    importes->Add(campo(f[0], 0, 220), 1, wxEXPAND);
    importes->Add(campo(f[1], wxTE_RIGHT, 110));
  }
  importes->Add(boton(IDC_CLI_IMPUESTO1, LeerNombreImpuesto1()), 0, wxEXPAND);
  importes->Add(campo(IDC_CLI_IVA, wxTE_RIGHT, 110));
  importes->Add(boton(IDC_CLI_IMPUESTO2, LeerNombreImpuesto2()), 0, wxEXPAND);
  importes->Add(campo(IDC_CLI_IRPF, wxTE_RIGHT, 110));
  importes->Add(etiqueta("TOTAL"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  importes->Add(campo(IDC_CLI_TOTAL, wxTE_RIGHT | wxTE_READONLY, 110));
  grupoImportes->Add(importes, 0, wxEXPAND | wxALL, 4);
  derecha->Add(grupoImportes, 0, wxEXPAND | wxBOTTOM, 6);

  auto* marcas = new wxBoxSizer(wxHORIZONTAL);
  marcas->Add(new wxCheckBox(this, IDC_CLI_NUMERAR, wxEmptyString), 0, wxRIGHT, 10);
  marcas->Add(new wxCheckBox(this, IDC_CLI_RECIBO_FISICO_MARCA, L"Recibo Físico"), 0, wxRIGHT, 10);
  marcas->Add(new wxCheckBox(this, IDC_CLI_RECIBO_BANCO_MARCA, "Recibo Banco"));
  derecha->Add(marcas, 0, wxBOTTOM, 6);

  auto* grupoMeses = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Meses Facturación"));
  auto* meses = new wxGridSizer(4, 3, 2, 8);
  // The ids of the twelve boxes must be consecutive from IDC_CLI_ENERO: March, with m = 2, is
  // IDC_CLI_ENERO + 2.
  for (int m = 0; m < 12; ++m) meses->Add(new wxCheckBox(this, IDC_CLI_ENERO + m, kMeses[m]));
  grupoMeses->Add(meses, 0, wxALL, 4);
  derecha->Add(grupoMeses, 0, wxEXPAND);

  // Fields carried without being shown.
  auto* ocultos = new wxBoxSizer(wxHORIZONTAL);
  // They are in kCampos, so the exchange fills and reads them like the others; leaving one out
  // would make IntercambiarCampos use a null pointer.
  for (int id : {IDC_CLI_REFCATASTRAL, IDC_CLI_NACIONALIDAD, IDC_CLI_CUOTA}) ocultos->Add(campo(id));
  ocultos->Add(new wxChoice(this, IDC_CLI_EMISOR, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxCB_SORT));
  ocultos->Add(CrearComboEditable(this, IDC_CLI_TIPO_INMUEBLE, wxArrayString(), 0, -1));
  raiz->Add(ocultos);
  // Must come after the last Add, since it hides only the items the sizer holds at this point.
  ocultos->ShowItems(false);
  FindWindow(IDC_CLI_EMISOR)->Disable();

  // Buttons: browsing and the record, then the commands.
  auto* registro = new wxBoxSizer(wxHORIZONTAL);
  for (auto [id, texto] : {std::pair{IDC_CLI_PRIMERO, "<<"}, {IDC_CLI_ANTERIOR, "<"},
                           {IDC_CLI_SIGUIENTE, ">"}, {IDC_CLI_ULTIMO, ">>"}}) {
    auto* b = boton(id, texto);
    b->SetMinSize(wxSize(44, -1));
    registro->Add(b, 0, wxRIGHT, 2);
  }
  registro->AddSpacer(16);
  registro->Add(boton(IDC_CLI_NUEVO, "Nuevo"), 0, wxRIGHT, 4);
  registro->Add(boton(IDC_CLI_BORRAR, "Borrar"), 0, wxRIGHT, 4);
  registro->AddStretchSpacer();
  registro->Add(boton(IDC_CLI_ACEPTAR, "Aceptar"), 0, wxRIGHT, 4);
  registro->Add(boton(wxID_CANCEL, "Cancelar"));
  raiz->Add(registro, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

  auto* comandos = new wxBoxSizer(wxHORIZONTAL);
  for (auto [id, texto] :
       {std::pair{IDC_CLI_IMPRIMIR, L"Imprimir"}, {IDC_CLI_BUSCAR, L"Buscar"},
        {IDC_CLI_RECIBO_BANCO, L"Recibo Banco"}, {IDC_CLI_FACTURAR, L"Facturar"},
        {IDC_CLI_FACTURADO, L"Facturado"}, {IDC_CLI_RECIBO_FISICO, L"Recibo Físico"},
        {IDC_CLI_CALCULADORA, L"Calculadora"}, {IDC_CLI_DOCUMENTO_TEXTO, L"Documento"},
        {IDC_CLI_COBROS, L"Cobros"}, {IDC_CLI_CARNET, L"Carnet Socio"}})
    comandos->Add(boton(id, texto), 0, wxRIGHT, 4);
  raiz->Add(comandos, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

  // Limits of the one-line fields; the multi-line ones take any length.
  for (const CampoTexto& c : kCampos) {
    // The two choice lists with a limit in the table, administrator and issuer, match neither cast
    // below and get none: their text cannot be typed.
    if (c.limite == 0) continue;
    if (auto* texto = dynamic_cast<wxTextCtrl*>(FindWindow(c.id)))
      texto->SetMaxLength(c.limite);
    else if (auto* combo = dynamic_cast<wxComboBox*>(FindWindow(c.id)))
      combo->SetMaxLength(c.limite);
  }
  // Enter in a one-line field neither stores nor ends the form.
  AlPulsarIntro(this, nullptr);

  // Goes over the controls of the form, so it has to run when they have been created.
  MarcarCamposSoloLectura(this);
  SetSizerAndFit(raiz);
  Centre();
}

// Called once, after CrearControles: the handlers of the two name boxes and of the amounts are
// attached to the controls found by id. The button handlers are bound on the form, where command
// events arrive from their buttons.
void CClienteDlg::EnlazarEventos() {
  auto enlazar = [this](int id, void (CClienteDlg::*manejador)()) {
    Bind(wxEVT_BUTTON, [this, manejador](wxCommandEvent&) { (this->*manejador)(); }, id);
  };
  enlazar(IDC_CLI_ANTERIOR, &CClienteDlg::OnBnClickedAnterior);
  enlazar(IDC_CLI_SIGUIENTE, &CClienteDlg::OnBnClickedSiguiente);
  enlazar(IDC_CLI_PRIMERO, &CClienteDlg::OnBnClickedRetroceder);
  // The ">>" and "<<" buttons go through AvanzarDiez and RetrocederDiez, whatever their ids
  // suggest about the first and last row.
  enlazar(IDC_CLI_ULTIMO, &CClienteDlg::OnBnClickedAvanzar);
  enlazar(IDC_CLI_NUEVO, &CClienteDlg::OnBnClickedNuevo);
  enlazar(IDC_CLI_ACEPTAR, &CClienteDlg::OnBnClickedAceptar);
  enlazar(wxID_CANCEL, &CClienteDlg::OnBnClickedCancelar);
  enlazar(IDC_CLI_BORRAR, &CClienteDlg::OnBnClickedBorrar);
  enlazar(IDC_CLI_IMPUESTO1, &CClienteDlg::OnBnClickedIva);
  enlazar(IDC_CLI_IMPUESTO2, &CClienteDlg::OnBnClickedIrpf);
  enlazar(IDC_CLI_FACTURAR, &CClienteDlg::OnBnClickedFacturar);
  enlazar(IDC_CLI_RECIBO_FISICO, &CClienteDlg::OnBnClickedReciboFisico);
  enlazar(IDC_CLI_FACTURADO, &CClienteDlg::OnBnClickedFacturado);
  enlazar(IDC_CLI_COBROS, &CClienteDlg::OnBnClickedCobros);
  enlazar(IDC_CLI_ENVIAR_EMAIL, &CClienteDlg::OnBnClickedEnviarEmail);
  enlazar(IDC_CLI_DOCUMENTO_TEXTO, &CClienteDlg::OnBnClickedDocumento);
  enlazar(IDC_CLI_IBAN, &CClienteDlg::OnBnClickedIban);
  enlazar(IDC_CLI_BOTON_NUMERO, &CClienteDlg::OnBnClickedReferenciaCliente);
  enlazar(IDC_CLI_CALCULADORA, &CClienteDlg::OnBnClickedCalculadora);
  enlazar(IDC_CLI_FECHA_ALTA, &CClienteDlg::OnBnClickedFechaAlta);
  enlazar(IDC_CLI_BUSCAR, &CClienteDlg::OnBnClickedBuscar);
  enlazar(IDC_CLI_BOTON_ADMINISTRADOR, &CClienteDlg::OnBnClickedAdministrador);
  enlazar(IDC_CLI_IMPRIMIR, &CClienteDlg::OnBnClickedImprimir);
  enlazar(IDC_CLI_RECIBO_BANCO, &CClienteDlg::OnBnClickedReciboBanco);
  enlazar(IDC_CLI_CARNET, &CClienteDlg::OnBnClickedCarnet);

  // The lambda keeps a reference to the table row, which is sound because kImportes lasts as long
  // as the program. PonerTextoCampo writes with ChangeValue, which sends no wxEVT_TEXT, so the
  // total is worked out again for what is typed and not for what the form writes.
  for (const CampoImporte& c : kImportes) {
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { OnEnChangeImporte(); e.Skip(); }, c.id);
    ComprobarImporteAlSalir(static_cast<wxTextCtrl*>(FindWindow(c.id)),
                            [this, &c] { return NombreImporte(this, c); });
  }
  Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { OnEnChangeEmail(); e.Skip(); }, IDC_CLI_EMAIL);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCbnSelchangeAdministrador(); }, IDC_CLI_ADMINISTRADOR);
  // From here on the document no longer decides the type of a new client; EmpezarClienteNuevo
  // clears the mark for the next one.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_bTipoPersonaElegido = true; }, IDC_CLI_TIPO_PERSONA);
  // A new client's type follows its document until the user chooses one.
  Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    // m_pSet is tested because a text event can arrive when the set has been closed. A stored
    // client keeps its type however its document is changed.
    if (m_pSet && m_pSet->GetEditMode() == dbEditAdd && !m_bTipoPersonaElegido) MostrarTipoPersona();
    e.Skip();
  }, IDC_CLI_DOCUMENTO);
  FindWindow(IDC_CLI_NOMBRE)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    OnEnKillfocusNombre();
    e.Skip();
  });
  FindWindow(IDC_CLI_NOMBRE_CLIENTE)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    OnEnKillfocusCliente();
    e.Skip();
  });
  // The close box acts as "Cancelar".
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnBnClickedCancelar(); });
}

// Serves text boxes and combo boxes alike, as both are a wxTextEntry. A choice list, or an id with
// no control, gives an empty text instead of failing.
wxString CClienteDlg::TextoCampo(int id) const {
  wxWindow* w = FindWindow(id);
  if (auto* texto = dynamic_cast<wxTextEntry*>(w)) return texto->GetValue();
  return wxString();
}

// ChangeValue, unlike SetValue, sends no text event, so filling the form does not set off the
// handlers meant for typing. Ids without a text box are passed over.
void CClienteDlg::PonerTextoCampo(int id, const wxString& texto) {
  if (auto* campo = dynamic_cast<wxTextEntry*>(FindWindow(id))) campo->ChangeValue(texto);
}

// Fills the lists first and shows the row afterwards, because DoDataExchange can only select
// entries that are already there. Returns false when the form was closed or no new client could be
// started.
bool CClienteDlg::OnInitDialog() {
  FindWindow(IDC_CLI_IMPUESTO1)->SetLabel(LeerNombreImpuesto1());
  FindWindow(IDC_CLI_IMPUESTO2)->SetLabel(LeerNombreImpuesto2());

  auto* tipos = static_cast<wxComboBox*>(FindWindow(IDC_CLI_TIPO_INMUEBLE));
  // The list of types ends at the first empty name or at NumeroTiposInmueble, whichever comes
  // first.
  for (int i = 0; i < NumeroTiposInmueble && !NombresTipoInmueble[i].empty(); ++i)
    tipos->Append(NombresTipoInmueble[i]);

  // Has to come before LeerLocalidades below, which reads the towns for the list.
  if (!EjecutarMostrandoError([&] { ReconstruirLocalidades(m_pBaseDatos); })) {
    OnCancel();
    return false;
  }

  std::vector<wxString> emisores;
  // With no issuers the user is told but the form goes on; GuardarCliente refuses later, when the
  // client's issuer is empty.
  const bool hayEmisores = LeerEmisores(m_pBaseDatos, emisores);
  auto* listaEmisores = static_cast<wxChoice*>(FindWindow(IDC_CLI_EMISOR));
  for (const wxString& nombre : emisores) listaEmisores->Append(nombre);
  if (!hayEmisores || emisores.empty())
    AfxMessageBox("Antes de introducir un inmueble debe dar de alta al menos un propietario.",
                  wxOK | wxICON_INFORMATION);
  if (emisores.size() == 1) listaEmisores->SetSelection(0);

  auto* administradores = static_cast<wxChoice*>(FindWindow(IDC_CLI_ADMINISTRADOR));
  // The blank entry stands for a client with no administrator: SeleccionarEntrada finds it as an
  // exact match for an empty name, and it lets the user take an administrator away.
  administradores->Append(wxString());
  for (const wxString& nombre : LeerAdministradores(m_pBaseDatos)) administradores->Append(nombre);

  auto* localidades = static_cast<wxComboBox*>(FindWindow(IDC_CLI_LOCALIDAD));
  for (const wxString& nombre : LeerLocalidades(m_pBaseDatos)) localidades->Append(nombre);

  DoDataExchange(false);
  ActivarBotones();

  // A set without rows has nothing to edit, so the form begins directly on a new client.
  if (SinFilas(*m_pSet)) {
    if (!EmpezarClienteNuevo()) return false;
  } else {
    EditarRegistro();
  }

  // The captions set from here on may be longer than the empty ones the form was first fitted to,
  // hence the new layout and size limits at the end.
  FindWindow(IDC_CLI_ETIQUETA_DIRECCION_SERVICIOS)
      ->SetLabel(wxString::FromUTF8("Dirección servicios, si es distinta de la del cliente"));
  FindWindow(IDC_CLI_ETIQUETA_SERVICIOS)->SetLabel("Servicios");
  FindWindow(IDC_CLI_ETIQUETA_NOTAS)->SetLabel("Notas");
  FindWindow(IDC_CLI_NUMERAR)->SetLabel("Numerar Recibo o Factura");
  FindWindow(IDC_CLI_ETIQUETA_FAX)->SetLabel("FAX");
  FindWindow(IDC_CLI_ETIQUETA_NOMBRE)->SetLabel("Nombre");
  FindWindow(IDC_CLI_BOTON_NUMERO)->SetLabel(wxString::FromUTF8("Nº Cliente"));
  SetTitle("Cliente");
  FindWindow(IDC_CLI_ETIQUETA_NOMBRE_CLIENTE)->SetLabel(wxString());
  FindWindow(IDC_CLI_ETIQUETA_NOMBRE_CLIENTE)->Hide();
  // Hidden but still exchanged: OnEnKillfocusNombre keeps it filled from the name box, and it
  // reaches the row like any other text.
  FindWindow(IDC_CLI_NOMBRE_CLIENTE)->Hide();
  Layout();
  GetSizer()->SetSizeHints(this);
  return true;
}

// Moves the texts of kCampos between boxes and m_Copia; the row is not touched. Reading stops at
// the first text LeerCampo refuses, so the members before it are already changed and the later
// ones are not.
bool CClienteDlg::IntercambiarCampos(bool guardar) {
  for (const CampoTexto& c : kCampos) {
    wxString& valor = m_Copia.*c.miembro;
    wxWindow* ventana = FindWindow(c.id);
    // A combo box is a kind of list here too, but its text is free.
    auto* lista = dynamic_cast<wxComboBox*>(ventana) ? nullptr : dynamic_cast<wxChoice*>(ventana);
    if (lista) {
      if (guardar) {
        const int i = lista->GetSelection();
        // A list with nothing selected is read as an empty text. For the issuer this is what makes
        // GuardarCliente refuse.
        valor = i == wxNOT_FOUND ? wxString() : lista->GetString(static_cast<unsigned>(i));
      } else {
        SeleccionarEntrada(lista, valor);
      }
      continue;
    }
    auto* texto = dynamic_cast<wxTextEntry*>(ventana);
    if (!guardar) {
      texto->ChangeValue(valor);
      continue;
    }
    if (!LeerCampo(ventana, c.limite, valor)) return false;
  }
  return true;
}

// Goes row, copy, boxes, copy, row in both directions; `guardar` only decides whether the boxes
// are read or written in the middle. It works on the set's members and stores nothing by itself:
// that is left to GuardarRegistro.
bool CClienteDlg::DoDataExchange(bool guardar) {
  auto marca = [this](int id) { return static_cast<wxCheckBox*>(FindWindow(id)); };
  // These marks and the months have no entry in kCampos; they pass straight between the check box
  // and the row.
  const std::pair<int, bool*> marcas[] = {{IDC_CLI_RECIBO_BANCO_MARCA, &m_pSet->m_is_recibo_banco},
                                          {IDC_CLI_RECIBO_FISICO_MARCA, &m_pSet->m_is_recibo_fisico},
                                          {IDC_CLI_NUMERAR, &m_pSet->m_is_recibo_numerar}};
  for (auto [id, valor] : marcas) {
    if (guardar)
      *valor = marca(id)->GetValue();
    else
      marca(id)->SetValue(*valor);
  }
  for (int m = 0; m < 12; ++m) {
    if (guardar)
      *MarcaMes(*m_pSet, m) = marca(IDC_CLI_ENERO + m)->GetValue();
    else
      marca(IDC_CLI_ENERO + m)->SetValue(*MarcaMes(*m_pSet, m));
  }

  // The copy is reloaded from the row even when saving, so what was only in the copy is lost. The
  // amounts are not in kCampos, and so a caller that saves must have put them in the row before
  // this.
  FilaACopia(*m_pSet, m_Copia, *m_pBanco);
  PonerTextoCampo(IDC_CLI_CUENTA, m_pBanco->ObtenerIBANFormateado(wxString()));
  // Leaves before CopiaAFila, so the row keeps its former texts when one is refused.
  if (!IntercambiarCampos(guardar)) return false;
  // After the texts on purpose: MostrarTipoPersona reads the document box, which the exchange has
  // just filled.
  if (guardar)
    LeerTipoPersona();
  else
    MostrarTipoPersona();
  PonerTextoCampo(IDC_CLI_NOTA_RECIBO, m_Copia.nota_recibo);

  // Also run when only showing, since it gives the total that the form displays and the printed
  // sheet uses.
  m_Total = CopiaAFila(m_Copia, *m_pSet);
  PonerTextoCampo(IDC_CLI_RENTA, FormatearImporte(m_Copia.renta));
  PonerTextoCampo(IDC_CLI_IMPORTE1, FormatearImporte(m_Copia.otro_importe1));
  PonerTextoCampo(IDC_CLI_IMPORTE2, FormatearImporte(m_Copia.otro_importe2));
  PonerTextoCampo(IDC_CLI_IMPORTE3, FormatearImporte(m_Copia.otro_importe3));
  PonerTextoCampo(IDC_CLI_IRPF, FormatearImporte(m_Copia.irpf));
  PonerTextoCampo(IDC_CLI_IVA, FormatearImporte(m_Copia.iva));
  MostrarTotal(m_Total);

  auto* localidades = static_cast<wxComboBox*>(FindWindow(IDC_CLI_LOCALIDAD));
  // The search respects letter case, so a stored "MADRID" is added beside a listed "Madrid" and
  // the client's text is shown as it was stored.
  if (localidades->FindString(m_Copia.localidad, true) == wxNOT_FOUND) {
    localidades->Append(m_Copia.localidad);
    localidades->ChangeValue(m_Copia.localidad);
  }
  SeleccionarEntrada(static_cast<wxChoice*>(FindWindow(IDC_CLI_ADMINISTRADOR)), m_Copia.administrador);
  return true;
}

namespace {

// The entries of the person-type list, in the order of its texts.
constexpr int kEntradaFisica = 0, kEntradaJuridica = 1;

}  // namespace

// For a new client whose type nobody has chosen, works it out from the document in the box;
// otherwise shows the row's. Type 0 selects the second entry (legal person), and 1, 2 or any other
// the first. Only the list changes, not the row.
void CClienteDlg::MostrarTipoPersona() {
  auto* lista = dynamic_cast<wxChoice*>(FindWindow(IDC_CLI_TIPO_PERSONA));
  if (!lista || !m_pSet) return;
  long tipo = m_pSet->m_tipoPersona;
  if (m_pSet->GetEditMode() == dbEditAdd && !m_bTipoPersonaElegido)
    tipo = CalcularTipoPersona(m_Copia.doc_arrendatario_tipo, TextoCampo(IDC_CLI_DOCUMENTO));
  lista->SetSelection(tipo == 0 ? kEntradaJuridica : kEntradaFisica);
}

// Writes the type only when the list contradicts the row. With 2 stored and "Persona física"
// shown, both sides of the comparison are false, so the 2 stays; changing the list to "Persona
// jurídica" stores 0, and changing it back stores 1.
void CClienteDlg::LeerTipoPersona() {
  // GuardarCliente sets the type in this case, once the document has been read into the copy.
  if (m_pSet->GetEditMode() == dbEditAdd && !m_bTipoPersonaElegido) return;
  const bool juridica =
      static_cast<wxChoice*>(FindWindow(IDC_CLI_TIPO_PERSONA))->GetSelection() == kEntradaJuridica;
  // Any type other than 0 is a person: a stored one that says so stays.
  if (juridica != (m_pSet->m_tipoPersona == 0)) m_pSet->m_tipoPersona = juridica ? 0 : 1;
}

void CClienteDlg::MostrarTotal(const COleCurrency& total) {
  PonerTextoCampo(IDC_CLI_TOTAL, FormatearImporte(total));
}

// A row must be in edit mode before its changes can be stored, so the paths that save or move and
// stay on the form end here. If Edit fails the error is shown and the buttons stay as they were.
void CClienteDlg::EditarRegistro() {
  // A new row not yet stored stays a new row: editing would turn the pending
  // values into changes of the row that was current before it.
  if (m_pSet->GetEditMode() != dbEditAdd && !EjecutarMostrandoError([&] { m_pSet->Edit(); }))
    return;
  ActivarBotones();
}

// The e-mail button goes by the address in m_Copia and not by the box, so this belongs after
// DoDataExchange.
void CClienteDlg::ActivarBotones() {
  const bool hayFilas = !SinFilas(*m_pSet);
  for (int id : {IDC_CLI_ANTERIOR, IDC_CLI_SIGUIENTE, IDC_CLI_PRIMERO, IDC_CLI_ULTIMO})
    FindWindow(id)->Enable(hayFilas);
  FindWindow(IDC_CLI_ENVIAR_EMAIL)->Enable(PuedeEnviarEmail(m_Copia.email));
}

// Gives the client a number when the box is empty or repeats another client's; only the second
// case is announced. The new number is written to the box alone, so this must run before
// DoDataExchange(true), which carries it to the row.
void CClienteDlg::ComprobarNumeroCliente() {
  const wxString numero = TextoCampo(IDC_CLI_NUMERO);
  const NumerosCliente numeros = ExaminarNumerosCliente(m_pBaseDatos, m_pSet->m_ref, numero);
  if (!numero.empty() && !numeros.duplicado) return;
  if (numeros.duplicado)
    AfxMessageBox(wxString::FromUTF8("Duplicidad en \"Nº Cliente\", se asignará automáticamente."));
  PonerTextoCampo(IDC_CLI_NUMERO, SiguienteNumeroCliente(numeros));
}

// Brings the six amounts from the boxes to m_Copia and rewrites them in the usual format. A text
// that cannot be read leaves the copy's former amount; callers run ComprobarImportes first so that
// this does not arise.
void CClienteDlg::LeerImportes() {
  for (const CampoImporte& c : kImportes) {
    COleCurrency importe;
    if (!LeerImporteCampo(TextoCampo(c.id), importe)) continue;  // refused before this
    m_Copia.*c.miembro = importe;
    PonerTextoCampo(c.id, FormatearImporte(importe));
  }
}

// Stops at the first wrong amount, shows the reason and puts the focus on its box. Changes neither
// copy nor row, so commands call it before they do anything else.
bool CClienteDlg::ComprobarImportes() {
  for (const CampoImporte& c : kImportes) {
    COleCurrency importe;
    const wxString mensaje = validacion::ComprobarImporte(TextoCampo(c.id), importe, NombreImporte(this, c));
    if (!mensaje.empty()) {
      AfxMessageBox(mensaje, wxOK);
      FindWindow(c.id)->SetFocus();
      return false;
    }
  }
  const wxString fecha = TextoCampo(IDC_CLI_FECHA);
  COleDateTime leida;
  // A blank date is accepted; only a text that is no date is refused.
  if (!fecha.Strip(wxString::both).empty() && !LeerFechaCampo(fecha, leida)) {
    AfxMessageBox(validacion::MensajeFecha(), wxOK);
    FindWindow(IDC_CLI_FECHA)->SetFocus();
    return false;
  }
  return true;
}

// Checks, gathers and stores the client, and returns whether it was stored. The order matters:
// number and amounts first, then the exchange that reads the remaining boxes, then the checks that
// need the gathered values. With `comprobarCuenta` false the bank account is not examined, as when
// deleting.
bool CClienteDlg::GuardarCliente(bool comprobarCuenta) {
  if (!ComprobarImportes()) return false;
  ComprobarNumeroCliente();
  LeerImportes();
  MostrarTotal(TotalCopia(m_Copia));
  // DoDataExchange starts by reloading the copy from the row, so amounts left only in m_Copia
  // would be replaced there by the old ones.
  m_pSet->m_renta = m_Copia.renta;
  m_pSet->m_iva = m_Copia.iva;
  m_pSet->m_irpf = m_Copia.irpf;
  m_pSet->m_otro_importe1 = m_Copia.otro_importe1;
  m_pSet->m_otro_importe2 = m_Copia.otro_importe2;
  m_pSet->m_otro_importe3 = m_Copia.otro_importe3;

  if (TextoCampo(IDC_CLI_NOMBRE).empty()) {
    AfxMessageBox("El cliente debe tener un nombre.");
    return false;
  }
  DoDataExchange(true);
  // The issuer comes from a list and is known only after the exchange has read it into the copy.
  if (m_Copia.arrendador.empty()) {
    AfxMessageBox("Faltan sus datos");
    return false;
  }
  if (m_Copia.nom_arrendatario.empty()) {
    AfxMessageBox("El cliente debe tener un nombre.");
    return false;
  }
  // A new client is a person or a company by the document typed for it, so
  // that its direct debits name it as the bank expects, unless the user
  // chose; a stored client keeps the kind shown.
  if (m_pSet->GetEditMode() == dbEditAdd && !m_bTipoPersonaElegido)
    m_pSet->m_tipoPersona = CalcularTipoPersona(m_Copia.doc_arrendatario_tipo, m_Copia.doc_arrendatario_num);
  // The account is loaded from the row, which the exchange has just brought up to date. A client
  // without the "Recibo Banco" mark may have any account or none.
  if (comprobarCuenta && m_pSet->m_is_recibo_banco) {
    CBanco cuenta;
    cuenta.CargarDeInmueble(*m_pSet);
    const wxString motivo = iban::MotivoCuentaSinAdeudos(cuenta, COleDateTime::GetCurrentTime());
    if (!motivo.empty()) {
      AfxMessageBox(motivo + wxString::FromUTF8("\n\nCambie la cuenta con «Cuenta IBAN» o quite la marca "
                                                "«Recibo Banco»."));
      return false;
    }
  }
  const bool guardado = m_pSet->GuardarRegistro();
  // Shows the row as the set now holds it, including anything the storing has changed in it.
  DoDataExchange(false);
  if (!guardado) DoDataExchange(false);
  ActivarBotones();
  return guardado;
}

// Runs the focus handler itself first, because a command can start before the name box has lost
// the focus; only then is the copy's name tested.
bool CClienteDlg::ComprobarNombre() {
  OnEnKillfocusNombre();
  if (m_Copia.nom_arrendatario.empty()) {
    FindWindow(IDC_CLI_NOMBRE)->SetFocus();
    AfxMessageBox(wxString::Format("El %s debe tener un nombre.", "cliente"));
    return false;
  }
  return true;
}

// Keeps the name and the client name filled from each other. With "Ana" in one and nothing in the
// other, both become "Ana"; with two different names nothing changes. As the client name is
// hidden, emptying the name box of a client that has one brings that name back.
void CClienteDlg::OnEnKillfocusNombre() {
  // The focus also moves while the form closes, after its set is gone.
  if (!m_pSet) return;
  const wxString a = TextoCampo(IDC_CLI_NOMBRE);
  const wxString c = TextoCampo(IDC_CLI_NOMBRE_CLIENTE);
  if (a.empty() && c.empty()) return;
  // Written to the row as well as to the copy, because the next DoDataExchange reloads the copy
  // from the row.
  auto poner = [this](const wxString& nombre) {
    m_Copia.nom_arrendatario = m_Copia.nom_cliente = nombre;
    m_pSet->m_nom_arrendatario = m_pSet->m_nom_cliente = nombre;
  };
  if (c.empty()) {
    PonerTextoCampo(IDC_CLI_NOMBRE_CLIENTE, a);
    poner(a);
  }
  if (a.empty()) {
    PonerTextoCampo(IDC_CLI_NOMBRE, c);
    poner(c);
  }
}

void CClienteDlg::OnEnKillfocusCliente() { OnEnKillfocusNombre(); }

// The save that comes before a command needing the client stored. Whether or not it succeeds, the
// form is refreshed and the row is open for editing again; the result tells the caller whether to
// go on.
bool CClienteDlg::PasoGuardar(bool comprobarNombre, bool comprobarCuenta) {
  if (!ComprobarImportes()) return false;
  if (comprobarNombre && !ComprobarNombre()) return false;
  const bool guardado = GuardarCliente(comprobarCuenta);
  DoDataExchange(false);
  EditarRegistro();
  return guardado;
}

// Stores the current client and then applies `mover` to the set. If the client is refused the set
// does not move, and the form shows the same row again. If the move itself fails, the error is
// shown and the refresh is left out.
template <class Movimiento>
void CClienteDlg::Mover(Movimiento mover) {
  if (!ComprobarImportes() || !ComprobarNombre()) return;
  if (GuardarCliente()) {
    if (!EjecutarMostrandoError([&] { mover(*m_pSet); })) return;
  }
  DoDataExchange(false);
  EditarRegistro();
}

void CClienteDlg::OnBnClickedAnterior() { Mover(IrAnterior); }
void CClienteDlg::OnBnClickedSiguiente() { Mover(IrSiguiente); }
void CClienteDlg::OnBnClickedRetroceder() { Mover(RetrocederDiez); }
void CClienteDlg::OnBnClickedAvanzar() { Mover(AvanzarDiez); }

// Nothing new is begun until the client on screen has been stored; a refusal leaves the user on
// it.
void CClienteDlg::OnBnClickedNuevo() {
  if (!PasoGuardar()) return;
  CAvisos(nullptr, 0).DoModal();
  EmpezarClienteNuevo();
}

bool CClienteDlg::EmpezarClienteNuevo() {
  m_pSet->NuevoRegistro();  // tells the user when it fails
  // NuevoRegistro gives no result that is used here, so success is recognised by the set having
  // entered add mode.
  if (m_pSet->GetEditMode() != dbEditAdd) return false;
  // Before the exchange, because MostrarTipoPersona looks at this mark to decide whether the
  // document sets the type.
  m_bTipoPersonaElegido = false;
  m_Total = TotalFila(*m_pSet);
  DoDataExchange(false);
  ActivarBotones();
  return true;
}

// Closes with wxID_OK only when the client was stored; after a refusal the form stays open with
// the row in edit mode again.
void CClienteDlg::OnBnClickedAceptar() {
  if (!ComprobarImportes() || !ComprobarNombre()) return;
  if (GuardarCliente()) {
    DoDataExchange(true);
    Cerrar(wxID_OK);
    return;
  }
  DoDataExchange(false);
  EditarRegistro();
}

// Leaves without saving: the set is closed before the notice and before the form, and no store is
// called. It also serves as the way out when the form cannot go on, in OnInitDialog and
// OnBnClickedBorrar.
void CClienteDlg::OnCancel() {
  if (m_pSet)
    m_pSet = CerrarYBorrarRecordset(m_pSet);
  else
    AfxMessageBox("error");
  CAvisos(nullptr, 21).DoModal();
  Cerrar(wxID_CANCEL);
}

void CClienteDlg::OnBnClickedCancelar() { OnCancel(); }

// Stores the client first and deletes it afterwards, so the checks of GuardarCliente apply here
// too. Once it is gone the form passes to the next row, or to a new client if none is left.
void CClienteDlg::OnBnClickedBorrar() {
  if (!ComprobarImportes()) return;
  if (!ConfirmarPerdida(wxString::FromUTF8("Va a borrar este cliente y sus recibos. ¿Está seguro?"),
                        wxOK | wxCANCEL | wxICON_EXCLAMATION))
    return;
  // GuardarCliente refuses a client with no name, which would stop an unnamed one from being
  // deleted.
  if (TextoCampo(IDC_CLI_NOMBRE).empty()) PonerTextoCampo(IDC_CLI_NOMBRE, "Borrar Cliente");
  // A client about to go needs no account a bank would take.
  if (!GuardarCliente(false)) {
    // If the client could not be stored, nothing is deleted and the whole form closes.
    OnCancel();
    return;
  }
  PonerTextoCampo(IDC_CLI_NOMBRE, wxString());
  wxString error;
  // An error is shown but does not end the command: the set is still moved and the form refreshed
  // from the row it stands on.
  if (!BorrarClienteYRecibos(m_pBaseDatos, *m_pSet, error)) AfxMessageBox(error);
  EjecutarMostrandoError([&] { IrSiguienteTrasBorrar(*m_pSet); });
  DoDataExchange(false);
  // Checked after the move, when the set shows whether any client remains to be edited.
  if (SinFilas(*m_pSet)) {
    if (!EmpezarClienteNuevo()) OnCancel();
  } else {
    EditarRegistro();
  }
}

// Works out the total while the user types. It uses only local amounts: m_Copia, the row and
// m_Total stay as they were until the form is saved.
void CClienteDlg::OnEnChangeImporte() {
  COleCurrency importes[6];
  // A text that is no amount yet (the user is still typing) adds nothing.
  for (int i = 0; i < 6; ++i)
    if (!LeerImporteCampo(TextoCampo(kImportes[i].id), importes[i])) importes[i] = COleCurrency();
  MostrarTotal(SumarImportes(importes[0], importes[1], importes[2], importes[3], importes[4],
                             importes[5]));
}

// Replaces one tax with its percentage of the base, over whatever was typed in its box. The
// amounts are read first so that the base follows the boxes and not the last exchange.
void CClienteDlg::AplicarImpuesto(bool primero) {
  if (!ComprobarImportes()) return;
  LeerImportes();
  const COleCurrency base = BaseImpuestos(m_Copia);
  if (primero) {
    m_Copia.iva = CalcularLineaImpuesto(base, LeerPorcentajeImpuesto1());
    // The box has to receive the result: saving reads the amounts from the boxes again, and a tax
    // kept only in the copy would be lost.
    PonerTextoCampo(IDC_CLI_IVA, FormatearImporte(m_Copia.iva));
  } else {
    m_Copia.irpf = CalcularLineaImpuesto(base, LeerPorcentajeImpuesto2());
    PonerTextoCampo(IDC_CLI_IRPF, FormatearImporte(m_Copia.irpf));
  }
  MostrarTotal(TotalCopia(m_Copia));
}

void CClienteDlg::OnBnClickedIva() { AplicarImpuesto(true); }
void CClienteDlg::OnBnClickedIrpf() { AplicarImpuesto(false); }

// Draws from the row, the loaded account and m_Total, not from the boxes, so something just typed
// appears only after an exchange has taken it to the row.
void CClienteDlg::ImprimirFicha(Lienzo& lienzo) {
  DibujarFicha(lienzo, DatosFichaDeCliente(*m_pSet, *m_pBanco, m_Total));
}
