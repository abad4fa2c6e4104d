#include "platform/fichero_atomico.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/error_sistema.h"

namespace {

constexpr int kMaxEnlaces = 40;
constexpr const char kSufijoDiario[] = "-journal";
constexpr size_t kLargoAleatorio = 6;  // the XXXXXX of mkostemp


bool MismoNodo(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "." + prefijo + "-" + six letters or digits, optionally + "-journal": the
// prefijo and whether it is the journal; false for any other name.
bool LeerNombreTemporal(const std::string& nombre, std::string& prefijo, bool& diario) {
  std::string base = nombre;
  const size_t largoSufijo = sizeof kSufijoDiario - 1;
  diario = base.size() > largoSufijo && base.compare(base.size() - largoSufijo, largoSufijo, kSufijoDiario) == 0;
  if (diario) base.resize(base.size() - largoSufijo);
  if (base.size() < 3 + kLargoAleatorio || base[0] != '.' || base[base.size() - kLargoAleatorio - 1] != '-')
    return false;
  for (size_t i = base.size() - kLargoAleatorio; i < base.size(); ++i) {
    const char c = base[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  prefijo = base.substr(1, base.size() - kLargoAleatorio - 2);
  return !prefijo.empty();
}

// Removes a regular file nobody holds locked.
bool BorrarSiNadieLoTiene(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool borrado = false;
  struct stat abierto {}, nombrado {};
  if (::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(ruta.c_str(), &nombrado) == 0 && MismoNodo(abierto, nombrado))
    borrado = ::unlink(ruta.c_str()) == 0;
  ::close(fd);
  return borrado;
}

}  // namespace

// The lock is taken on the name as it
// still stands: if a cleaner removed the file between its creation and the
// lock, another one is made.
int CrearTemporal(const std::string& carpeta, const std::string& prefijo, std::string& ruta) {
  for (int intento = 0; intento < 10; ++intento) {
    ruta = carpeta + "/." + prefijo + "-XXXXXX";
    const int fd = ::mkostemp(ruta.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat propio {}, nombrado {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &propio) == 0 && ::lstat(ruta.c_str(), &nombrado) == 0 &&
        MismoNodo(propio, nombrado))
      return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

void SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

mode_t ModoFicheroUsuario() {
  // The mask can only be read by setting it; it is put back at once.
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  return 0666 & ~mascara;
}

bool EscribirTodo(int fd, const char* datos, size_t largo, LlamadaEscribir escribir) {
  if (!escribir) escribir = ::write;
  while (largo > 0) {
    const ssize_t n = escribir(fd, datos, largo);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      // Nothing taken and no error given: the device can take no more.
      errno = EIO;
      return false;
    }
    datos += n;
    largo -= static_cast<size_t>(n);
  }
  return true;
}

bool ResolverEnlaces(const std::string& ruta, std::string& resuelta) {
  resuelta = ruta;
  for (int i = 0; i < kMaxEnlaces; ++i) {
    struct stat st {};
    if (::lstat(resuelta.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> destino(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(resuelta.c_str(), destino.data(), destino.size());
    if (n < 0 || static_cast<size_t>(n) >= destino.size()) return true;  // changed meanwhile: use it as it is
    const std::string texto(destino.data(), static_cast<size_t>(n));
    resuelta = !texto.empty() && texto[0] == '/' ? texto : CarpetaDeRuta(resuelta) + "/" + texto;
  }
  errno = ELOOP;
  return false;
}

bool ReemplazarFichero(const std::string& destino, const OpcionesReemplazo& opciones,
                       const EscritorTemporal& escribir, FalloReemplazo* fallo) {
  FalloReemplazo propio;
  FalloReemplazo& f = fallo ? *fallo : propio;
  f = FalloReemplazo();
  auto fallar = [&f](FalloReemplazo::Paso paso, int numero) {
    f.paso = paso;
    f.numero = numero;
    if (f.causa.empty()) f.causa = DescribirErrorSistema(numero);
    return false;
  };

  std::string final;
  if (!ResolverEnlaces(destino, final)) {
    f.carpeta = CarpetaDeRuta(destino);
    return fallar(FalloReemplazo::crear, errno);
  }
  f.carpeta = CarpetaDeRuta(final);

  mode_t modo = opciones.modo;
  struct stat actual {};
  if (opciones.conservarModo && ::stat(final.c_str(), &actual) == 0) modo = actual.st_mode & 07777;

  std::string temporal;
  const int fd = CrearTemporal(f.carpeta, opciones.prefijo, temporal);
  if (fd < 0) return fallar(FalloReemplazo::crear, errno);
  auto abandonar = [&](FalloReemplazo::Paso paso, int numero) {
    ::close(fd);
    ::unlink(temporal.c_str());
    ::unlink((temporal + kSufijoDiario).c_str());
    return fallar(paso, numero);
  };

  if (::fchmod(fd, modo) != 0) return abandonar(FalloReemplazo::escribir, errno);
  errno = 0;
  wxString causa;
  if (!escribir(fd, temporal, causa)) {
    const int numero = errno ? errno : EIO;
    f.causa = causa;
    return abandonar(FalloReemplazo::escribir, causa.empty() ? numero : 0);
  }
  if (::fsync(fd) != 0) return abandonar(FalloReemplazo::escribir, errno);
  if (::rename(temporal.c_str(), final.c_str()) != 0) return abandonar(FalloReemplazo::sustituir, errno);
  // The lock goes with the descriptor, once the file has its final name.
  ::close(fd);
  SincronizarCarpeta(f.carpeta);
  return true;
}

namespace {

// The name taken by a hard link, which never replaces a file that has it;
// where the file system has no hard links, a rename that refuses to.
int DarNombre(const std::string& origen, const std::string& destino, int banderasLink) {
  if (::linkat(AT_FDCWD, origen.c_str(), AT_FDCWD, destino.c_str(), banderasLink) == 0) return 0;
  const int error = errno;
  if (error == EEXIST || banderasLink != 0) return error;
  if (::renameat2(AT_FDCWD, origen.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

}  // namespace

int CrearFicheroNuevo(const std::string& destino, const std::string& prefijo, mode_t modo,
                      const std::string& datos, bool sinNombre) {
  const std::string carpeta = CarpetaDeRuta(destino);
  // A file with no name at all until it is whole: a crash leaves nothing.
  int fd = sinNombre ? ::open(carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modo) : -1;
  if (fd >= 0) {
    int error = ::fchmod(fd, modo) == 0 && EscribirTodo(fd, datos.data(), datos.size()) && ::fsync(fd) == 0
                    ? DarNombre("/proc/self/fd/" + std::to_string(fd), destino, AT_SYMLINK_FOLLOW)
                    : errno;
    ::close(fd);
    if (error == 0) SincronizarCarpeta(carpeta);
    // Without /proc the file cannot be given a name: a named temporary then.
    if (error != ENOENT) return error;
  }
  std::string temporal;
  fd = CrearTemporal(carpeta, prefijo, temporal);
  if (fd < 0) return errno;
  int error = ::fchmod(fd, modo) == 0 && EscribirTodo(fd, datos.data(), datos.size()) && ::fsync(fd) == 0
                  ? DarNombre(temporal, destino, 0)
                  : errno;
  // After a hard link both names stand for the file; after a rename the
  // temporary's name is gone already.
  ::unlink(temporal.c_str());
  ::close(fd);
  if (error == 0) SincronizarCarpeta(carpeta);
  return error;
}

bool ReemplazarFicheroConDatos(const std::string& destino, const OpcionesReemplazo& opciones,
                               const std::string& datos, FalloReemplazo* fallo) {
  return ReemplazarFichero(
      destino, opciones,
      [&datos](int fd, const std::string&, wxString&) { return EscribirTodo(fd, datos.data(), datos.size()); },
      fallo);
}

int BorrarTemporalesAbandonados(const std::string& carpeta,
                                const std::function<bool(const std::string& prefijo)>& esNuestro) {
  DIR* dir = ::opendir(carpeta.c_str());
  if (!dir) return 0;
  std::vector<std::string> temporales, diarios;
  while (const dirent* e = ::readdir(dir)) {
    const std::string nombre = e->d_name;
    std::string prefijo;
    bool diario = false;
    if (!LeerNombreTemporal(nombre, prefijo, diario) || !esNuestro(prefijo)) continue;
    (diario ? diarios : temporales).push_back(nombre);
  }
  ::closedir(dir);
  int borrados = 0;
  for (const std::string& nombre : temporales)
    if (BorrarSiNadieLoTiene(carpeta + "/" + nombre)) ++borrados;
  // A journal goes once the file it belongs to is gone: while that file is
  // being written, the journal is its writer's.
  for (const std::string& nombre : diarios) {
    const std::string ruta = carpeta + "/" + nombre;
    struct stat st {};
    if (::lstat(ruta.substr(0, ruta.size() - (sizeof kSufijoDiario - 1)).c_str(), &st) == 0) continue;
    if (BorrarSiNadieLoTiene(ruta)) ++borrados;
  }
  return borrados;
}

std::string CarpetaDeRuta(const std::string& ruta) {
  const size_t barra = ruta.find_last_of('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

std::string NombreDeRuta(const std::string& ruta) {
  const size_t barra = ruta.find_last_of('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}
