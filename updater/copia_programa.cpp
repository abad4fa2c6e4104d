/*
 * Opens and checks the new version first, then hands ReemplazarFichero a callback that streams its
 * bytes into the temporary file. What comes back on failure is the step that failed, which is
 * turned here into a message for the user.
 */
#include "updater/copia_programa.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error_sistema.h"
#include "platform/fichero_atomico.h"

namespace {

namespace fs = std::filesystem;

// Owns the descriptor, so every early return closes it. Copying is disabled because two owners
// would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

wxString Texto(const char* utf8) { return wxString::FromUTF8(utf8); }

wxString Ruta(const fs::path& p) { return wxString::FromUTF8(p.string()); }

}  // namespace

bool InstalarProgramaNuevo(const fs::path& origen, const fs::path& destino, wxString& error) {
  error.clear();
  // A regular file only, opened without waiting (a pipe in its place would
  // hold the copy for ever).
  Descriptor entrada(::open(origen.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  // Saved at once, before later calls can overwrite errno.
  const int errorApertura = errno;
  struct stat info{};
  // fstat examines the open file, not the path, so the file that is checked is the one that is
  // read even if the path changes meanwhile.
  if (entrada.fd() < 0 || ::fstat(entrada.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = Texto("No se puede leer la nueva versión del programa \"") + Ruta(origen) + "\": " +
            (entrada.fd() < 0 ? DescribirErrorSistema(errorApertura) : Texto("no es un fichero"));
    return false;
  }

  // An empty file is no program: it would leave nothing that can start.
  if (info.st_size == 0) {
    error = Texto("La nueva versión del programa \"") + Ruta(origen) + Texto("\" está vacía.");
    return false;
  }

  struct stat actual{};
  // Device and inode together identify a file, so this also catches a hard or symbolic link to the
  // same one. A failed stat, as when there is no program yet, lets the copy go on.
  if (::stat(destino.c_str(), &actual) == 0 && actual.st_dev == info.st_dev && actual.st_ino == info.st_ino) {
    error = Texto("La nueva versión y el programa son el mismo fichero \"") + Ruta(destino) + "\".";
    return false;
  }

  OpcionesReemplazo opciones;
  opciones.prefijo = PrefijoProgramaNuevo(destino);
  opciones.modo = 0755;
  opciones.conservarModo = true;
  FalloReemplazo fallo;
  // The callback reads from the descriptor's current position, so it can fill one file only: a
  // second call would find nothing left. entrada has to stay open until the call returns.
  const bool instalado = ReemplazarFichero(
      destino.string(), opciones,
      [&](int salida, const std::string&, wxString& causa) {
        char bloque[65536];
        for (;;) {
          // A read may return less than the block. A file of 150000 bytes, for instance, can come
          // as 65536, 65536 and 18928, and only the 0 after them means the end.
          ssize_t n = ::read(entrada.fd(), bloque, sizeof bloque);
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) {
            causa = Texto("No se puede leer la nueva versión del programa \"") + Ruta(origen) + "\": " +
                    DescribirErrorSistema(errno);
            return false;
          }
          if (n == 0) return true;
          if (!EscribirTodo(salida, bloque, static_cast<std::size_t>(n))) return false;
        }
      },
      &fallo);
  if (instalado) return true;
  const wxString carpeta = wxString::FromUTF8(fallo.carpeta);
  switch (fallo.paso) {
    case FalloReemplazo::crear:
      error = Texto("No se puede escribir en la carpeta del programa \"") + carpeta + "\": " + fallo.causa;
      break;
    case FalloReemplazo::escribir:
      // With numero 0 the cause stands as the whole message, which suits the read error above,
      // already a full sentence; otherwise it follows the text that names the folder.
      error = fallo.numero == 0 ? fallo.causa
                                : Texto("No se puede escribir la nueva versión del programa en \"") +
                                      carpeta + "\": " + fallo.causa;
      break;
    default:
      error = Texto("No se pudo sustituir el programa \"") + Ruta(destino) + "\": " + fallo.causa;
  }
  return false;
}
