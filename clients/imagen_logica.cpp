#include "clients/imagen_logica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <wx/filefn.h>
#include <wx/log.h>

#include "common/fichero_temporal.h"
#include "common/ficheros.h"
#include "db/recordset_tipado.h"
#include "platform/error_sistema.h"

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

namespace {

// Opens `origen` for a copy: a regular file within the size limit, checked
// on the opened file itself so that nothing can stand in for it between
// the check and the copy. The descriptor, or -1 with the reason.
int AbrirFicheroImagen(const wxString& origen, wxString& error) {
  // Without blocking: opening a pipe would otherwise wait for a writer.
  const int fd = ::open(origen.utf8_string().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = wxString::Format(L"No se puede leer '%s': %s", origen, DescribirErrorSistema(errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = wxString::Format(L"'%s' no es un archivo de imagen: es un dispositivo, una tubería o una carpeta.",
                             origen);
    ::close(fd);
    return -1;
  }
  if (st.st_size > kTamanoMaximoImagen) {
    error = wxString::Format(L"La imagen '%s' ocupa %lld MB: una imagen puede ocupar como mucho %lld MB.", origen,
                             static_cast<long long>((st.st_size + 1024 * 1024 - 1) / (1024 * 1024)),
                             kTamanoMaximoImagen / (1024 * 1024));
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool ComprobarFicheroImagen(const wxString& origen, wxString& error) {
  const int fd = AbrirFicheroImagen(origen, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool ModeloImagen::CopiarImagen(const wxString& origen, wxString* error) {
  wxString propio;
  wxString& causa = error ? *error : propio;
  causa.clear();
  const wxString destino = FicheroActual();
  if (destino.empty() || !ExisteFichero(origen)) return false;
  CrearCarpetaDatos();
  const int fd = AbrirFicheroImagen(origen, causa);
  if (fd < 0) return false;
  // Copied whole before it takes the target's place: the row keeps its old
  // picture until the new one is there whole.
  FicheroTemporal fichero(destino);
  fichero.PonerModo(0600);
  const bool copiado =
      fichero.Abrir() && fichero.CopiarDe(fd, kTamanoMaximoImagen) && fichero.Cerrar() && fichero.PonerEnSuSitio();
  ::close(fd);
  if (!copiado)
    causa = fichero.NumeroError() == EFBIG
                ? wxString::Format(L"La imagen ocupa más de %lld MB.", kTamanoMaximoImagen / (1024 * 1024))
                : fichero.UltimoError();
  return copiado;
}

void ModeloImagen::GuardarAlCerrar() {
  if (!m_pSet) return;
  if (Abierto() && m_pSet->GetEditMode() != dbEditNone) m_pSet->GuardarRegistro();
  m_pSet.reset();
}
