#include "common/fichero_imagen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/ficheros.h"
#include "platform/error_sistema.h"
#include "platform/fichero_atomico.h"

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

bool CopiarFicheroImagen(const wxString& origen, const wxString& destino, wxString& error) {
  error.clear();
  const int fd = AbrirFicheroImagen(origen, error);
  if (fd < 0) return false;
  FicheroTemporal fichero(destino);
  // Private, as every picture of the data folder.
  fichero.PonerModo(0600);
  // The limit holds during the copy too: the file may grow after the check.
  const bool copiado =
      fichero.Abrir() && fichero.CopiarDe(fd, kTamanoMaximoImagen) && fichero.Cerrar() && fichero.PonerEnSuSitio();
  ::close(fd);
  if (!copiado)
    error = fichero.NumeroError() == EFBIG
                ? wxString::Format(L"La imagen ocupa más de %lld MB.", kTamanoMaximoImagen / (1024 * 1024))
                : TextoErrorFichero(fichero);
  return copiado;
}
