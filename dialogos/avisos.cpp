/*
 * Shows a numbered notice in a small dialog and remembers, per notice, whether the user wants it
 * again. The number picks a row of kAvisos, which gives the settings name and the text, or sends
 * the text to TextoCompuesto. The constructor reads the stored flag, DoModal decides by it whether
 * to show anything, and OnOK alone writes it back.
 */
#include "dialogos/avisos.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/registro.h"

namespace {

const char* const kSeccionAvisos = "Avisos";
// Stands in for both name and text. Unknown numbers therefore share one stored flag, and switching
// one of them off switches off the rest.
const char* const kAvisoNoDefinido = "Aviso no definido";

// clave is the name the flag is stored under: changing it makes a notice that was switched off
// appear again. Every row needs one, as ObtenerClave returns it unchecked.
struct Aviso {
  const char* clave;
  const char* texto;  // nullptr: built from pieces below
};

// The position in the table is the notice number that callers pass. A row put in the middle shifts
// all later numbers, and with them the cases of TextoCompuesto, so new rows belong at the end,
// with kNumeroAvisos raised to match.
const Aviso kAvisos[CAvisos::kNumeroAvisos] = {
    {"MENSAJE_AVISO_INMUEBLE_PONER_DIRECCION", nullptr},
    {"MENSAJE_AVISO_INMUEBLE_PONER_PROPIETARIO", "Debe poner un nombre."},
    {"MENSAJE_AVISO_PROPIETARIO_PONER_NOMBRE", "Debe poner un nombre."},
    {"MENSAJE_AVISO_PROPIETARIO_PONER_CUENTA",
     "Para poder hacer domiciliaciones bancarias debe poner la cuenta bancaria."},
    {"MENSAJE_AVISO_RECIBOS_GENERAR", "Los recibos se imprimen en papel en blanco."},
    {"MENSAJE_AVISO_CONTRATO_PAPEL", "Los contratos se imprimen en hojas tamaño folio."},
    {"MENSAJE_AVISO_CARTA_REQUERIMIENTO",
     "Para formular la carta de requerimiento de renta seleccione los meses adeudados e "
     "introduzca los importes adicionales."},
    {"MENSAJE_AVISO_CARTA_RESCISION",
     "Carta de aviso de rescisión, puede modificar la carta antes de su impresión."},
    {"MENSAJE_AVISO_RESCISION", "Documento de rescisión de contrato."},
    {"MENSAJE_AVISO_IMPRESION_RECIBO_COLOR",
     "Está imprimiendo en blanco y negro; si selecciona color en las propiedades de la "
     "impresora, obtendrá mejores resultados."},
    {"MENSAJE_AVISO_ARCHIVO_LOGO_EDITAR",
     "El logotipo debe tener 300 píxeles de ancho por 750 de alto."},
    {"MENSAJE_AVISO_ARCHIVO_LOGO_SELECCIONAR",
     "El logotipo debe estar en un archivo *.bmp y debe tener 300 píxeles de ancho por 750 de "
     "alto; el archivo lo puede crear con el programa Paint, que se instala junto con Windows."},
    {"MENSAJE_AVISO_SELECT_PONER_LOGO",
     "Debe seleccionar un archivo *.bmp que contenga el logotipo."},
    {"MENSAJE_AVISO_EMPEZAR", nullptr},
    {"MENSAJE_AVISO_INMUEBLE_FACTURACION_ADICIONAL", nullptr},
    {"MENSAJE_AVISO_RECIBOS_FACTURACION_INDIVIDUAL", nullptr},
    {"MENSAJE_AVISO_IRPF_IVA_CAMBIO", nullptr},
    {"MENSAJE_AVISO_LONGITUD_CUENTA_CORRIENTE",
     "La cuenta bancaria no tiene la longitud correcta."},
    {"MENSAJE_AVISO_ADMINISTRADOR_PONER_NOMBRE", "Debe poner un nombre."},
    {"MENSAJE_AVISO_MAILING", "Para crear un Mailing, primero debe haber creado un documento."},
    {"MENSAJE_AVISO_DOCUMENTO_MAILING",
     "Con documentos, podemos crear documentos o cartas personalizadas para mailing."},
    {"MENSAJE_AVISO_DIALOGO_SALIDA_CANCELAR_DATOS",
     "Al salir sin pulsar Aceptar se perderán los cambios de esta ficha."},
};

// The words for clients are kept apart from the sentences around them.
const char* const kClientes = "Clientes";
const char* const kCliente = "Cliente";

// Its cases must be exactly the rows whose texto is nullptr: 0, 13, 14, 15 and 16. A row without
// text and without a case here would show "Aviso no definido". Pieces with accents go through
// FromUTF8, because a plain conversion from char may depend on the locale.
wxString TextoCompuesto(int nAviso) {
  const wxString clientes = wxString::FromUTF8(kClientes);
  const wxString cliente = wxString::FromUTF8(kCliente);
  switch (nAviso) {
    case 0:
      return wxString("Los ") + clientes + " deben tener obligatoriamente un nombre.";
    case 13:
      return wxString("Para comenzar:") + "\r\n1.- Introduzca sus datos." +
             "\r\n2.- Introduzca los datos de los " + clientes + ".";
    case 14:
      return wxString::FromUTF8(
                 "Las facturaciones es aconsejable hacerlas desde el menú principal, "
                 "Facturación nueva, facturándose así todos los ") +
             clientes + "; las facturaciones que se hacen desde la ficha " + cliente +
             " son para facturaciones adicionales.";
    case 15:
      return wxString("Va a crear una nueva factura o recibo para este ") + cliente +
             wxString::FromUTF8(
                 ". Las facturaciones se pueden hacer desde el menú principal, Facturación "
                 "nueva, facturándose así todos los ") +
             clientes + "; las facturaciones que se hacen desde la ficha " + cliente +
             " son para facturaciones adicionales.";
    case 16:
      return wxString::FromUTF8(
                 "Las modificaciones de impuestos como IVA y IRPF solo modifican el concepto "
                 "de la línea de los recibos; los importes debe modificarlos luego en cada "
                 "uno de los ") +
             clientes + ".";
  }
  return kAvisoNoDefinido;
}

// Must hold before kAvisos is indexed: with 22 notices, 0 to 21 pass, while -1 and 22 do not.
bool EsAviso(int nAviso) { return nAviso >= 0 && nAviso < CAvisos::kNumeroAvisos; }

}  // namespace

wxString CAvisos::ObtenerClave(int nAviso) {
  if (!EsAviso(nAviso)) return kAvisoNoDefinido;
  return kAvisos[nAviso].clave;
}

wxString CAvisos::ObtenerTexto(int nAviso) {
  if (!EsAviso(nAviso)) return kAvisoNoDefinido;
  if (!kAvisos[nAviso].texto) return TextoCompuesto(nAviso);
  return wxString::FromUTF8(kAvisos[nAviso].texto);
}

// A notice with no stored flag reads as 0 and is shown.
CAvisos::CAvisos(wxWindow* pParent, int nAviso)
    : CDialogoSimple(pParent, "Aviso"),
      m_nAviso(nAviso),
      m_strTexto(ObtenerTexto(nAviso)),
      m_bNoMostrar(LeerRegistroEntero(kSeccionAvisos, ObtenerClave(nAviso), 0)) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  // Only the copy for the text control gets plain line feeds; m_strTexto keeps the \r\n of notice
  // 13.
  wxString visible = m_strTexto;
  visible.Replace("\r\n", "\n");
  m_pTexto = new wxTextCtrl(this, IDC_AVISO_TEXTO, visible, wxDefaultPosition, wxSize(380, 110),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  raiz->Add(m_pTexto, 1, wxEXPAND | wxALL, 10);
  m_pNoMostrar = new wxCheckBox(this, IDC_AVISO_NO_MOSTRAR, "No volver a mostrar este mensaje");
  m_pNoMostrar->SetValue(m_bNoMostrar != 0);
  raiz->Add(m_pNoMostrar, 0, wxLEFT | wxRIGHT, 10);
  auto* ok = new wxButton(this, wxID_OK, "Aceptar");
  ok->SetDefault();
  raiz->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(raiz);
  Centre();

  // OK is the one way out that reaches OnOK and so the settings.
  Bind(wxEVT_BUTTON, &CAvisos::OnBnClickedOk, this, wxID_OK);
  // Escape and the close box end the dialog without storing anything.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
  // The event is not skipped, so the default close handling of wxDialog does not run as well.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cerrar(wxID_CANCEL); });
  // Left to itself, a dialog whose only button is OK answers Escape by
  // pressing that button, which would store the box.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& tecla) {
    // Other keys must be skipped onwards, or the controls would never receive Tab, Space or Enter.
    if (tecla.GetKeyCode() == WXK_ESCAPE)
      Cerrar(wxID_CANCEL);
    else
      tecla.Skip();
  });
}

int CAvisos::DoModal() {
  // Goes by the flag read at construction, so a later change in the settings is not noticed. Only
  // 1 silences the notice; another non-zero value shows it with the box already ticked. The result
  // is the same code Escape passes to Cerrar, so callers cannot take it as a refusal by the user.
  if (m_bNoMostrar == 1) return wxID_CANCEL;
  return ShowModal();
}

// Goes through the virtual OnOK, so a derived class can change what accepting does.
void CAvisos::OnBnClickedOk(wxCommandEvent&) { OnOK(); }

void CAvisos::OnOK() {
  m_bNoMostrar = m_pNoMostrar->GetValue() ? 1 : 0;
  // Written when the box is clear too: the 0 replaces an earlier value, and the notice goes on
  // appearing. It happens before Cerrar, so the choice is stored by the time the dialog ends.
  EscribirRegistroEntero(kSeccionAvisos, ObtenerClave(m_nAviso), m_bNoMostrar);
  m_pNoMostrar->SetValue(m_bNoMostrar != 0);
  Cerrar(wxID_OK);
}
