#pragma once
// What the issuer and administrator forms share: a person's or business's
// name, tax document, address, telephones and notes, as a working copy, as
// columns of its row (both tables name them alike) and as boxes on a form.
#include <cstddef>

#include <wx/string.h>

#include "dialogos/campos_formulario.h"
#include "common/textos.h"

class wxComboBox;
class wxGridBagSizer;
class wxTextCtrl;
class wxWindow;

struct DatosPersona {
  wxString nombre;
  wxString documento_tipo;
  wxString documento_numero;
  wxString via;
  wxString direccion;
  wxString piso;
  wxString localidad;
  wxString telefono_casa;
  wxString telefono_movil;
  wxString cp;
  wxString notas;
};

// Field limits, in characters.
struct LimitesPersona {
  static constexpr std::size_t kNombre = 50, kDocumentoTipo = 20, kDocumentoNumero = 20,
                               kVia = 20, kDireccion = 50, kPiso = 50, kLocalidad = 30,
                               kTelefono = 20, kCp = 5;
};

// Control ids, the same on both forms.
constexpr int IDC_PERSONA_NOMBRE = 1000;
constexpr int IDC_PERSONA_DIRECCION = 1002;
constexpr int IDC_PERSONA_PISO = 1003;
constexpr int IDC_PERSONA_LOCALIDAD = 1004;
constexpr int IDC_PERSONA_CP = 1005;
constexpr int IDC_PERSONA_DOCUMENTO_NUMERO = 1007;
constexpr int IDC_PERSONA_TELEFONO_CASA = 1009;
constexpr int IDC_PERSONA_TELEFONO_MOVIL = 1010;
constexpr int IDC_PERSONA_NOTAS = 1011;
constexpr int IDC_PERSONA_DOCUMENTO_TIPO = 1017;
constexpr int IDC_PERSONA_VIA = 1095;

// The row's columns into the working copy; the document number loses every
// character of "-/_,. ".
template <class Set>
void LeerDatosPersona(const Set& rs, DatosPersona& d) {
  d.nombre = rs.m_nombre;
  d.documento_tipo = rs.m_documento_tipo;
  d.documento_numero = EliminarCaracteres(kSeparadoresDocumento, rs.m_documento_numero);
  d.via = rs.m_via;
  d.direccion = rs.m_direccion;
  d.piso = rs.m_piso;
  d.localidad = rs.m_localidad;
  d.telefono_casa = rs.m_telefono_casa;
  d.telefono_movil = rs.m_telefono_movil;
  d.cp = rs.m_cp;
  d.notas = rs.m_notas;
}

// The working copy into the row's columns, the document number as above.
template <class Set>
void EscribirDatosPersona(const DatosPersona& d, Set& rs) {
  rs.m_nombre = d.nombre;
  rs.m_documento_tipo = d.documento_tipo;
  rs.m_documento_numero = EliminarCaracteres(kSeparadoresDocumento, d.documento_numero);
  rs.m_via = d.via;
  rs.m_direccion = d.direccion;
  rs.m_piso = d.piso;
  rs.m_localidad = d.localidad;
  rs.m_telefono_casa = d.telefono_casa;
  rs.m_telefono_movil = d.telefono_movil;
  rs.m_cp = d.cp;
  rs.m_notas = d.notas;
}

// The boxes on a form.
class CamposPersona {
 public:
  // Creates the boxes on `padre` and lays out all but the notes in the
  // four-column grid from row `fila` on (which it moves past them).
  void Crear(wxWindow* padre, wxGridBagSizer* rejilla, int& fila);

  void Mostrar(const DatosPersona& d);
  // False, with the refusal shown, when a box holds too long a text.
  bool Leer(DatosPersona& d) const;
  // Every box but the name's; the drop-down boxes are disabled.
  void SoloLectura(bool bSoloLectura);

  wxTextCtrl* nombre = nullptr;
  wxComboBox* documentoTipo = nullptr;
  wxTextCtrl* documentoNumero = nullptr;
  wxComboBox* via = nullptr;
  wxTextCtrl* direccion = nullptr;
  wxTextCtrl* piso = nullptr;
  wxTextCtrl* localidad = nullptr;
  wxTextCtrl* telefonoCasa = nullptr;
  wxTextCtrl* telefonoMovil = nullptr;
  wxTextCtrl* cp = nullptr;
  wxTextCtrl* notas = nullptr;
};

// Adds a label and a box to a four-column form grid.
void AnadirRotulo(wxGridBagSizer* rejilla, wxWindow* padre, const char* texto, int fila,
                  int columna);
void AnadirCampo(wxGridBagSizer* rejilla, wxWindow* control, int fila, int columna,
                 int columnas = 1);
