/*
 * Builds, fills and reads the block of personal data fields that a form embeds. Crear must run
 * first, since the other methods use the control pointers it sets. Mostrar copies a record into
 * the controls, and Leer checks them and copies them back. The same limits are given to the
 * controls at creation and again when they are read.
 */
#include "clients/campos_persona.h"

#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/solo_lectura.h"

void AnadirRotulo(wxGridBagSizer* rejilla, wxWindow* padre, const char* texto, int fila,
                  int columna) {
  rejilla->Add(new wxStaticText(padre, wxID_ANY, wxString::FromUTF8(texto)),
               wxGBPosition(fila, columna), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
}

// The control takes one row and the given number of columns, and wxEXPAND makes it fill them.
void AnadirCampo(wxGridBagSizer* rejilla, wxWindow* control, int fila, int columna,
                 int columnas) {
  rejilla->Add(control, wxGBPosition(fila, columna), wxGBSpan(1, columnas), wxEXPAND);
}

// Starts at row `fila` and leaves it on the first row after the block, where the caller can go on
// adding its own.
void CamposPersona::Crear(wxWindow* padre, wxGridBagSizer* rejilla, int& fila) {
  using L = LimitesPersona;
  nombre = CrearCampoTexto(padre, IDC_PERSONA_NOMBRE, L::kNombre, 380);
  documentoTipo = CrearComboEditable(padre, IDC_PERSONA_DOCUMENTO_TIPO, ListaTiposDocumento(),
                                     L::kDocumentoTipo, 90, kCampoMayusculas);
  documentoNumero = CrearCampoTexto(padre, IDC_PERSONA_DOCUMENTO_NUMERO, L::kDocumentoNumero, 160,
                                    kCampoMayusculas);
  via = CrearComboEditable(padre, IDC_PERSONA_VIA, ListaVias(), L::kVia, 150, kCampoMayusculas);
  AjustarAnchoA(via, ListaVias());
  direccion = CrearCampoTexto(padre, IDC_PERSONA_DIRECCION, L::kDireccion, 380);
  // Made in the order of the layout, which the Tab key follows.
  piso = CrearCampoTexto(padre, IDC_PERSONA_PISO, L::kPiso, 160);
  cp = CrearCampoTexto(padre, IDC_PERSONA_CP, L::kCp, 70, kCampoDigitos);
  localidad = CrearCampoTexto(padre, IDC_PERSONA_LOCALIDAD, L::kLocalidad, 240);
  telefonoCasa = CrearCampoTexto(padre, IDC_PERSONA_TELEFONO_CASA, L::kTelefono, 160);
  telefonoMovil = CrearCampoTexto(padre, IDC_PERSONA_TELEFONO_MOVIL, L::kTelefono, 160);
  // Created last but absent from the table below, so the caller must place it in the grid.
  notas = CrearCampoNotas(padre, IDC_PERSONA_NOTAS, wxSize(380, 70));

  const struct {
    const char* rotulo1;
    wxWindow* campo1;
    const char* rotulo2;
    wxWindow* campo2;
  } filas[] = {
      {"Nombre", nombre, nullptr, nullptr},
      {"Documento", documentoTipo, "Número", documentoNumero},
      {"Vía", via, "Dirección", direccion},
      {"Piso", piso, "C.P.", cp},
      {"Localidad", localidad, nullptr, nullptr},
      {"Teléfono", telefonoCasa, "Móvil", telefonoMovil},
  };
  // A row with one field stretches it over columns 1 to 3, as "Nombre" does. A row with two uses
  // columns 0 to 3 for label, field, label, field, as "Piso" and "C.P." do. Starting from row 0,
  // the six entries leave fila at 6.
  for (const auto& f : filas) {
    AnadirRotulo(rejilla, padre, f.rotulo1, fila, 0);
    if (f.campo2 == nullptr) {
      AnadirCampo(rejilla, f.campo1, fila, 1, 3);
    } else {
      AnadirCampo(rejilla, f.campo1, fila, 1);
      AnadirRotulo(rejilla, padre, f.rotulo2, fila, 2);
      AnadirCampo(rejilla, f.campo2, fila, 3);
    }
    ++fila;
  }
}

void CamposPersona::Mostrar(const DatosPersona& d) {
  PonerTextoCombo(documentoTipo, d.documento_tipo);
  PonerTextoCombo(via, d.via);
  // ChangeValue sends no text event, unlike SetValue, so filling the form does not look like
  // typing.
  cp->ChangeValue(d.cp);
  direccion->ChangeValue(d.direccion);
  documentoNumero->ChangeValue(d.documento_numero);
  localidad->ChangeValue(d.localidad);
  nombre->ChangeValue(d.nombre);
  notas->ChangeValue(d.notas);
  piso->ChangeValue(d.piso);
  telefonoCasa->ChangeValue(d.telefono_casa);
  telefonoMovil->ChangeValue(d.telefono_movil);
}

bool CamposPersona::Leer(DatosPersona& d) const {
  using L = LimitesPersona;
  // Everything is read into a local and copied out at the end, so d is untouched when any field is
  // refused. The || chain stops at the first refusal, and later fields are not checked.
  DatosPersona leidos;
  if (!LeerCampo(documentoTipo, L::kDocumentoTipo, leidos.documento_tipo) ||
      !LeerCampo(via, L::kVia, leidos.via) || !LeerCampo(cp, L::kCp, leidos.cp) ||
      !LeerCampo(direccion, L::kDireccion, leidos.direccion) ||
      !LeerCampo(documentoNumero, L::kDocumentoNumero, leidos.documento_numero) ||
      !LeerCampo(localidad, L::kLocalidad, leidos.localidad) ||
      !LeerCampo(nombre, L::kNombre, leidos.nombre) || !LeerCampo(notas, 0, leidos.notas) ||
      !LeerCampo(piso, L::kPiso, leidos.piso) ||
      !LeerCampo(telefonoCasa, L::kTelefono, leidos.telefono_casa) ||
      !LeerCampo(telefonoMovil, L::kTelefono, leidos.telefono_movil))
    return false;
  // Separators are removed after the length check, so they count towards the limit. A number typed
  // as 12.345-Z is handed over as 12345Z.
  leidos.documento_numero = EliminarCaracteres(kSeparadoresDocumento, leidos.documento_numero);
  d = leidos;
  return true;
}

// The name is left out on purpose of this list and keeps its own state, which the form sets
// separately. The two combos are disabled outright, while the text fields are marked read-only.
void CamposPersona::SoloLectura(bool bSoloLectura) {
  for (wxTextCtrl* campo : {direccion, piso, cp, localidad, documentoNumero, telefonoCasa,
                            telefonoMovil, notas})
    MarcarSoloLectura(campo, bSoloLectura);
  documentoTipo->Enable(!bSoloLectura);
  via->Enable(!bSoloLectura);
}
