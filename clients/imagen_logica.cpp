#include "clients/imagen_logica.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include "common/fichero_imagen.h"
#include "common/ficheros.h"
#include "db/recordset_tipado.h"

const wxString kPreguntaBorrarImagen = L"Borrar Imagen. ¿Está seguro?";
const wxString kMensajeErrorImagen = L"¡Error al cargar la imagen!";

wxString ObtenerFicheroImagen(long ref) {
  if (ref < 1) return wxString();
  return ObtenerCarpetaDatos(wxString::Format("imagenes/I_%ld.jpg", ref));
}

DatosImagen ModeloImagen::Datos() const {
  DatosImagen d;
  if (!Abierto()) return d;
  d.codref = m_pSet->m_codref;
  d.titulo = m_pSet->m_titulo;
  d.descripcion = m_pSet->m_descripcion;
  d.notas = m_pSet->m_notas;
  d.fecha = m_pSet->m_fecha;
  return d;
}

void ModeloImagen::Tomar(const DatosImagen& d) {
  if (!Abierto()) return;
  m_pSet->m_codref = d.codref;
  m_pSet->m_titulo = d.titulo;
  m_pSet->m_descripcion = d.descripcion;
  m_pSet->m_notas = d.notas;
  m_pSet->m_fecha = d.fecha;
}

long ModeloImagen::RefActual() const {
  if (!Abierto()) return 0;
  try {
    return m_pSet->GetFieldValue(L"ref").ComoLong();
  } catch (const CDaoException&) {
    return 0;  // no current row
  }
}

wxString ModeloImagen::FicheroActual() const { return ObtenerFicheroImagen(RefActual()); }

bool ModeloImagen::Guardar() {
  if (!Abierto()) return false;
  if (m_pSet->GetEditMode() == dbEditNone) {
    // The edit could not be started before: try again, keeping what was taken.
    const DatosImagen tomados = Datos();
    if (!IniciarEdicion()) return false;
    Tomar(tomados);
  }
  const long ref = RefActual();
  const bool bNuevo = m_pSet->GetEditMode() == dbEditAdd;
  if (!m_pSet->GuardarRegistro()) return false;
  m_bNuevo = false;
  // A new row is stored at the end; the set stays where it was before it.
  if (bNuevo) VolverAFilaGuardada(*m_pSet, [&] { return m_pSet->m_ref == ref; });
  return true;
}

void ModeloImagen::Borrar(ErroresBase& errores) {
  // A new row's number is its own for good, so a picture chosen for it
  // belongs to no other row.
  const wxString fichero = FicheroActual();
  const bool bNuevo = m_bNuevo;
  if ((QuitarFila(errores) || bNuevo) && !fichero.empty()) BorrarFichero(fichero);
}

bool ModeloImagen::CopiarImagen(const wxString& origen, wxString* error) {
  wxString propio;
  wxString& causa = error ? *error : propio;
  causa.clear();
  const wxString destino = FicheroActual();
  if (destino.empty() || !ExisteFichero(origen)) return false;
  CrearCarpetaDatos();
  // The row keeps its old picture until the new one is there whole.
  return CopiarFicheroImagen(origen, destino, causa);
}

void ModeloImagen::GuardarAlCerrar() {
  if (!m_pSet) return;
  if (Abierto() && m_pSet->GetEditMode() != dbEditNone) m_pSet->GuardarRegistro();
  m_pSet.reset();
}
