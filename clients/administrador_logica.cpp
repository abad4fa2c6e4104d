/*
 * Moves an administrator between its row and the working copy, and decides whether an edited row
 * may be stored.
 */
#include "clients/administrador_logica.h"

const wxString kMensajeAdministradorSinNombre = "El administrador debe tener un nombre.";
const wxString kPreguntaBorrarAdministrador = L"Va a borrar este administrador. ¿Está seguro?";

DatosAdministrador LeerDatosAdministrador(const CAdministradorSet& rs) {
  DatosAdministrador d;
  LeerDatosPersona(rs, d);
  return d;
}

void EscribirDatosAdministrador(const DatosAdministrador& d, CAdministradorSet& rs) {
  if (!d.nombre.empty()) EscribirDatosPersona(d, rs);
}

void ModeloAdministrador::Situar(const wxString& nombre) {
  if (!Abierto()) return;
  // An empty name skips the search, and a failed search falls back to the first row as well.
  if (nombre.empty() || !m_pSet->BuscarPorNombre(nombre)) IrAlPrimero();
}

ModeloAdministrador::Guardado ModeloAdministrador::Guardar(const DatosAdministrador& datos) {
  if (!Abierto()) return Guardado::Rechazado;
  // An edit that could not be started before is tried again first.
  if (m_pSet->GetEditMode() == dbEditNone && !IniciarEdicion()) return Guardado::Rechazado;
  EscribirDatosAdministrador(datos, *m_pSet);
  if (datos.nombre.empty()) return Guardado::SinNombre;
  if (!m_pSet->GuardarNombreUnico()) return Guardado::Rechazado;
  // Cleared only after a successful store, so a refused new row is still new and its name stays
  // open to correction.
  m_bNuevo = false;
  return Guardado::Si;
}
