// A new file that appears whole or not at all.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dao/dao_interno.h"

namespace {

int EscribirTodo(int fd, const void* datos, size_t n) {
  const char* p = static_cast<const char*>(datos);
  while (n > 0) {
    const ssize_t escritos = ::write(fd, p, n);
    if (escritos < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += escritos;
    n -= static_cast<size_t>(escritos);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

void SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The name taken, never replacing a file that has it.
int DarNombre(const std::string& origen, const std::string& ruta, int banderasLink) {
  if (::linkat(AT_FDCWD, origen.c_str(), AT_FDCWD, ruta.c_str(), banderasLink) == 0) return 0;
  const int error = errno;
  if (error == EEXIST || banderasLink != 0) return error;
  // A file system without hard links: a rename that refuses to replace.
  if (::renameat2(AT_FDCWD, origen.c_str(), AT_FDCWD, ruta.c_str(), RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

// The name of the temporary beside `ruta` while it is being written.
std::string PrefijoTemporal(const std::string& carpeta, const std::string& nombre) {
  return carpeta + "/." + nombre + ".nuevo-";
}

// Temporaries of earlier tries at the same name that nobody holds any more
// (the writer keeps its temporary locked until it has its name).
void QuitarTemporalesAbandonados(const std::string& carpeta, const std::string& nombre) {
  DIR* d = ::opendir(carpeta.c_str());
  if (!d) return;
  const std::string prefijo = "." + nombre + ".nuevo-";
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n.compare(0, prefijo.size(), prefijo) != 0) continue;
    const std::string ruta = carpeta + "/" + n;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(ruta.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

namespace dao_interno {

int PublicarFicheroNuevo(const std::string& ruta, const void* datos, size_t n, bool sinNombre) {
  const size_t barra = ruta.rfind('/');
  const std::string carpeta = barra == std::string::npos ? "." : barra == 0 ? "/" : ruta.substr(0, barra);
  const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
  // A file with no name at all until it is whole: a crash leaves nothing.
  int fd = sinNombre ? ::open(carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1;
  if (fd >= 0) {
    int error = EscribirTodo(fd, datos, n);
    if (error == 0)
      error = DarNombre("/proc/self/fd/" + std::to_string(fd), ruta, AT_SYMLINK_FOLLOW);
    ::close(fd);
    if (error == 0) SincronizarCarpeta(carpeta);
    // Without /proc the unnamed file cannot be given a name: a named one.
    if (error != ENOENT) return error;
  }
  // File systems that cannot hold an unnamed file: a hidden temporary,
  // locked while it is written, and removed by the next try if a crash
  // leaves it behind.
  QuitarTemporalesAbandonados(carpeta, nombre);
  std::string plantilla = PrefijoTemporal(carpeta, nombre) + "XXXXXX";
  fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  ::flock(fd, LOCK_EX);
  ::fchmod(fd, 0600);
  int error = EscribirTodo(fd, datos, n);
  if (error == 0) error = DarNombre(plantilla, ruta, 0);
  // After a hard link both names stand for the file; after a rename the
  // temporary's name is gone already.
  ::unlink(plantilla.c_str());
  ::close(fd);
  if (error == 0) SincronizarCarpeta(carpeta);
  return error;
}

}  // namespace dao_interno
