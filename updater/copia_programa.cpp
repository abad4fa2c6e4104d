#include "updater/copia_programa.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Cerrar(); }
  int fd() const { return fd_; }
  bool Cerrar() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

wxString Texto(const char* utf8) { return wxString::FromUTF8(utf8); }

wxString Ruta(const fs::path& p) { return wxString::FromUTF8(p.string()); }

wxString Causa() { return wxString::FromUTF8(std::strerror(errno)); }

bool EscribirTodo(int fd, const char* datos, std::size_t largo) {
  while (largo > 0) {
    ssize_t n = ::write(fd, datos, largo);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    datos += n;
    largo -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool InstalarProgramaNuevo(const fs::path& origen, const fs::path& destino, wxString& error) {
  error.clear();
  Descriptor entrada(::open(origen.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info{};
  if (entrada.fd() < 0 || ::fstat(entrada.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = Texto("No se puede leer la nueva versión del programa \"") + Ruta(origen) + "\": " +
            (entrada.fd() < 0 ? Causa() : Texto("no es un fichero"));
    return false;
  }

  mode_t modo = 0755;
  struct stat actual{};
  if (::stat(destino.c_str(), &actual) == 0) {
    if (actual.st_dev == info.st_dev && actual.st_ino == info.st_ino) {
      error = Texto("La nueva versión y el programa son el mismo fichero \"") + Ruta(destino) + "\".";
      return false;
    }
    modo = actual.st_mode & 0777;
  }

  fs::path carpeta = destino.parent_path();
  if (carpeta.empty()) carpeta = ".";
  std::string plantilla = (carpeta / ("." + destino.filename().string() + ".nuevo-XXXXXX")).string();
  Descriptor salida(::mkostemp(plantilla.data(), O_CLOEXEC));
  if (salida.fd() < 0) {
    error = Texto("No se puede escribir en la carpeta del programa \"") + Ruta(carpeta) + "\": " +
            Causa();
    return false;
  }
  auto abandonar = [&](const wxString& motivo) {
    salida.Cerrar();
    ::unlink(plantilla.c_str());
    error = motivo;
    return false;
  };

  char bloque[65536];
  for (;;) {
    ssize_t n = ::read(entrada.fd(), bloque, sizeof bloque);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return abandonar(Texto("No se puede leer la nueva versión del programa \"") + Ruta(origen) +
                       "\": " + Causa());
    if (n == 0) break;
    if (!EscribirTodo(salida.fd(), bloque, static_cast<std::size_t>(n)))
      return abandonar(Texto("No se puede escribir la nueva versión del programa en \"") +
                       Ruta(carpeta) + "\": " + Causa());
  }
  if (::fchmod(salida.fd(), modo) != 0 || ::fsync(salida.fd()) != 0 || !salida.Cerrar())
    return abandonar(Texto("No se puede escribir la nueva versión del programa en \"") +
                     Ruta(carpeta) + "\": " + Causa());
  if (::rename(plantilla.c_str(), destino.c_str()) != 0)
    return abandonar(Texto("No se pudo sustituir el programa \"") + Ruta(destino) + "\": " +
                     Causa());
  // The new name must reach the disk too.
  Descriptor dir(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd() >= 0) ::fsync(dir.fd());
  return true;
}
