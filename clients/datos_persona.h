#pragma once
// A person's or business's name, tax document, address, telephones and
// notes, as the issuer and administrator forms share them: the working copy
// of a form and the columns of its row (both tables name them alike).
#include <cstddef>

#include <wx/string.h>

#include "common/identificadores.h"
#include "common/textos.h"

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
