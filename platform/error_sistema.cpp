/*
 * Maps an errno value to a fixed Spanish phrase without reading errno itself, so callers pass the
 * number left by the failed call.
 */
#include "platform/error_sistema.h"

#include <cerrno>

wxString DescribirErrorSistema(int numero) {
  const char* texto = nullptr;
  switch (numero) {
    case EACCES:
    case EPERM: texto = "permiso denegado"; break;
    case ENOENT: texto = "no existe el fichero o la carpeta"; break;
    case ENOTDIR: texto = "una parte de la ruta no es una carpeta"; break;
    case EISDIR: texto = "es una carpeta"; break;
    case EEXIST: texto = "ya existe"; break;
    case EROFS: texto = "el sistema de ficheros es de solo lectura"; break;
    case ENOSPC: texto = "no queda espacio en el disco"; break;
    case EDQUOT: texto = "se ha superado la cuota de disco"; break;
    // Not only the system's limit: CopiarDe reports EFBIG when the source passes its maximum.
    case EFBIG: texto = "el fichero es demasiado grande"; break;
    // EscribirTodo also sets EIO when a write takes zero bytes without giving an error.
    case EIO: texto = "error de entrada o salida en el disco"; break;
    case ENAMETOOLONG: texto = "el nombre es demasiado largo"; break;
    case ELOOP: texto = "demasiados enlaces simbólicos seguidos"; break;
    case EBUSY: texto = "el fichero o la carpeta está en uso"; break;
    case ETXTBSY: texto = "el programa está en uso"; break;
    case EXDEV: texto = "el origen y el destino están en discos distintos"; break;
    case EMFILE:
    case ENFILE: texto = "hay demasiados ficheros abiertos"; break;
    case ENOMEM: texto = "no queda memoria"; break;
    case EINVAL: texto = "valor no válido"; break;
    case ENXIO:
    case ENODEV: texto = "no es un fichero corriente"; break;
    // EWOULDBLOCK is this same number on Linux, so adding a case for it would not compile.
    case EAGAIN: texto = "el recurso no está disponible por ahora"; break;
    case EINTR: texto = "la operación se interrumpió"; break;
    case ENOTEMPTY: texto = "la carpeta no está vacía"; break;
    case EBADF: texto = "descriptor de fichero no válido"; break;
    default: break;
  }
  // The accented literals are UTF-8 bytes; wxString's plain constructor would decode them by the
  // current locale and could garble or lose the text.
  if (texto) return wxString::FromUTF8(texto);
  return wxString::Format("error del sistema %d", numero);
}
