#include "clients/administrador_logica.h"

#include "clients/campos_formulario.h"
#include "common/textos.h"

const wxString kMensajeAdministradorSinNombre = "El administrador debe tener un nombre";
const wxString kPreguntaBorrarAdministrador = L"Va a borrar este administrador, ¿Esta seguro?";

DatosAdministrador LeerDatosAdministrador(const CAdministradorSet& rs) {
  DatosAdministrador d;
  d.documento_tipo = rs.m_documento_tipo;
  d.via = rs.m_via;
  d.cp = rs.m_cp;
  d.direccion = rs.m_direccion;
  d.documento_numero = EliminarCaracteres(kSeparadoresDocumento, rs.m_documento_numero);
  d.localidad = rs.m_localidad;
  d.nombre = rs.m_nombre;
  d.notas = rs.m_notas;
  d.piso = rs.m_piso;
  d.telefono_casa = rs.m_telefono_casa;
  d.telefono_movil = rs.m_telefono_movil;
  return d;
}

void EscribirDatosAdministrador(const DatosAdministrador& d, CAdministradorSet& rs) {
  if (d.nombre.empty()) return;
  rs.m_documento_tipo = d.documento_tipo;
  rs.m_via = d.via;
  rs.m_cp = d.cp;
  rs.m_direccion = d.direccion;
  rs.m_documento_numero = EliminarCaracteres(kSeparadoresDocumento, d.documento_numero);
  rs.m_localidad = d.localidad;
  rs.m_nombre = d.nombre;
  rs.m_notas = d.notas;
  rs.m_piso = d.piso;
  rs.m_telefono_casa = d.telefono_casa;
  rs.m_telefono_movil = d.telefono_movil;
}

ModeloAdministrador::ModeloAdministrador(CDaoDatabase* pDatabase, const wxString& nombre)
    : ModeloRegistros(pDatabase) {
  if (!Abierto()) return;
  if (nombre.empty() || !m_pSet->BuscarPorNombre(nombre)) IrAlPrimero();
}

ModeloAdministrador::Guardado ModeloAdministrador::Guardar(const DatosAdministrador& datos) {
  if (!Abierto()) return Guardado::Rechazado;
  // An edit that could not be started before is tried again first.
  if (m_pSet->GetEditMode() == dbEditNone && !IniciarEdicion()) return Guardado::Rechazado;
  EscribirDatosAdministrador(datos, *m_pSet);
  if (datos.nombre.empty()) return Guardado::SinNombre;
  if (!m_pSet->GuardarNombreUnico()) return Guardado::Rechazado;
  m_bNuevo = false;
  return Guardado::Si;
}
