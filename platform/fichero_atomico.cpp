#include "platform/fichero_atomico.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string_view>
#include <vector>

#include "platform/error_sistema.h"

namespace {

constexpr int kMaxEnlaces = 40;
constexpr const char kSufijoDiario[] = "-journal";
constexpr size_t kLargoAleatorio = 6;  // the XXXXXX of mkostemp
// Longest link text read: far beyond any path the system accepts.
constexpr size_t kLargoMaximoEnlace = 1u << 16;
// Writes are gathered up to this size before they go to the disk.
constexpr size_t kBloque = 256 * 1024;
// Bytes written before they are handed to the disk without waiting.
constexpr size_t kAdelantoDisco = 8u << 20;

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

// Locks the file just made at `ruta` and checks that the name still stands
// for it: a cleaner may have removed it before the lock was taken.
bool RetenidoConSuNombre(int fd, const std::string& ruta) {
  struct stat propio {}, nombrado {};
  return ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &propio) == 0 && ::lstat(ruta.c_str(), &nombrado) == 0 &&
         MismoNodo(propio, nombrado);
}

// A new empty file "." + prefijo + "-XXXXXX" in `carpeta`, open for
// reading and writing with mode 0600 and held locked (see
// BorrarTemporalesAbandonados); its descriptor, and its path in `ruta`, or
// -1 with errno. The lock is taken on the name as it still stands: if a
// cleaner removed the file between its creation and the lock, another one
// is made.
int CrearTemporal(const std::string& carpeta, const std::string& prefijo, std::string& ruta) {
  for (int intento = 0; intento < 10; ++intento) {
    ruta = carpeta + "/." + prefijo + "-XXXXXX";
    const int fd = ::mkostemp(ruta.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    if (RetenidoConSuNombre(fd, ruta)) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// The same at the exact path `ruta`, chosen beforehand: made there, never
// over anything that has the name.
int CrearTemporalEn(const std::string& ruta) {
  for (int intento = 0; intento < 10; ++intento) {
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (RetenidoConSuNombre(fd, ruta)) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// The folder as the system names it, links resolved; empty when it is not there.
std::string CarpetaReal(const std::string& carpeta) {
  char* real = ::realpath(carpeta.c_str(), nullptr);
  if (!real) return std::string();
  std::string r(real);
  ::free(real);
  return r;
}

// Forces the folder's entries to disk: a file that was just given a name
// keeps it after a crash.
void SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Random bytes from the system, which keeps no state of ours: threads may
// ask at the same time.
void LlenarAlAzar(unsigned char* bytes, size_t largo) {
  const int error = errno;
  size_t hechos = 0;
  while (hechos < largo) {
    const ssize_t n = ::getrandom(bytes + hechos, largo - hechos, 0);
    if (n > 0) {
      hechos += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  // A system without the call: a generator made for this call alone.
  if (hechos < largo) {
    std::random_device dispositivo;
    for (; hechos < largo; ++hechos) bytes[hechos] = static_cast<unsigned char>(dispositivo());
  }
  errno = error;
}

// "." + name + "-" + six letters or digits, as the start-up cleaner knows
// them, for a name that only a link can take (mkostemp makes a file).
std::string NombreTemporal(const std::string& carpeta, const std::string& nombre) {
  static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char azar[kLargoAleatorio];
  LlenarAlAzar(azar, sizeof azar);
  std::string r = carpeta + "/." + nombre + "-";
  for (const unsigned char b : azar) r += letras[b % (sizeof letras - 1)];
  return r;
}

// The whole text of the link `ruta`, read with `leer`, however much longer
// it has become since it was looked at (`largoVisto` bytes then); false,
// with errno, when it can no longer be read: removed, or no longer a link.
bool LeerEnlace(const std::string& ruta, size_t largoVisto, LlamadaLeerEnlace leer, std::string& texto) {
  std::vector<char> destino(std::max<size_t>(largoVisto, 255) + 1);
  for (;;) {
    const ssize_t n = leer(ruta.c_str(), destino.data(), destino.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < destino.size()) {
      texto.assign(destino.data(), static_cast<size_t>(n));
      return true;
    }
    // It filled the room: it may go on; read it again with more.
    if (destino.size() > kLargoMaximoEnlace) {
      errno = ENAMETOOLONG;
      return false;
    }
    destino.resize(destino.size() * 2);
  }
}

}  // namespace

mode_t ModoFicheroUsuario() {
  // Read where the system shows it: setting the mask to learn it would
  // change it for every thread, and a file another one made meanwhile would
  // take the wrong permissions.
  std::ifstream estado("/proc/self/status");
  std::string linea;
  while (std::getline(estado, linea)) {
    if (linea.compare(0, 6, "Umask:") != 0) continue;
    char* fin = nullptr;
    const unsigned long mascara = std::strtoul(linea.c_str() + 6, &fin, 8);
    if (fin != linea.c_str() + 6 && mascara <= 0777) return 0666 & ~static_cast<mode_t>(mascara);
    break;
  }
  // Without it, the file stays the user's alone.
  return 0600;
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

bool ResolverEnlaces(const std::string& ruta, std::string& resuelta, LlamadaLeerEnlace leerEnlace) {
  if (!leerEnlace) leerEnlace = ::readlink;
  resuelta = ruta;
  for (int i = 0; i < kMaxEnlaces; ++i) {
    struct stat st {};
    if (::lstat(resuelta.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    // A link that changes meanwhile is read as it is now; one that is gone
    // stops it: its own name is never the answer, since a writer would put
    // a file in the link's place.
    std::string texto;
    if (!LeerEnlace(resuelta, st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0, leerEnlace, texto))
      return false;
    resuelta = !texto.empty() && texto[0] == '/' ? texto : CarpetaDeRuta(resuelta) + "/" + texto;
  }
  errno = ELOOP;
  return false;
}

FicheroTemporal::FicheroTemporal(std::string destino, OpcionesReemplazo opciones)
    : m_ruta(std::move(destino)), m_opciones(std::move(opciones)) {}

FicheroTemporal::FicheroTemporal(const wxString& rutaFinal) : m_ruta(rutaFinal.utf8_string()) {
  m_opciones.modo = ModoFicheroUsuario();
  m_opciones.sinNombre = true;
}

FicheroTemporal::~FicheroTemporal() { Descartar(); }

void FicheroTemporal::Fallar(FalloReemplazo::Paso paso, const wxString& texto, int numero) {
  if (HayError()) return;
  m_fallo.paso = paso;
  m_fallo.numero = numero;
  m_fallo.causa = texto;
}

void FicheroTemporal::FalloSistema(FalloReemplazo::Paso paso, int numero) {
  Fallar(paso, DescribirErrorSistema(numero), numero);
}

void FicheroTemporal::Fallo(const wxString& texto, int numero) {
  Fallar(FalloReemplazo::escribir, texto.empty() ? DescribirErrorSistema(numero) : texto, numero);
}

bool FicheroTemporal::Abrir() {
  if (m_ruta.empty()) {
    Fallar(FalloReemplazo::crear, "El fichero debe tener un nombre", 0);
    return false;
  }
  // A new file takes the name itself: a link there holds the name too.
  if (m_opciones.soloNuevo) {
    m_destino = m_ruta;
  } else if (!ResolverEnlaces(m_ruta, m_destino)) {
    m_fallo.carpeta = CarpetaDeRuta(m_ruta);
    FalloSistema(FalloReemplazo::crear, errno);
    return false;
  }
  m_fallo.carpeta = CarpetaDeRuta(m_destino);
  // A temporary noted beforehand must stand beside the file it replaces: a
  // link changed meanwhile would send it elsewhere.
  if (!m_opciones.temporal.empty() && (!RutaAbsolutaNormal(m_opciones.temporal) ||
                                       CarpetaDeRuta(m_opciones.temporal) != CarpetaReal(m_fallo.carpeta))) {
    Fallar(FalloReemplazo::crear, wxString::FromUTF8("la carpeta del fichero ha cambiado mientras se escribía"),
           EXDEV);
    return false;
  }
  struct stat actual {};
  if (m_opciones.conservarModo && ::stat(m_destino.c_str(), &actual) == 0) PonerModo(actual.st_mode & 07777);

  // Without a name a crash leaves nothing; /proc is needed to give it one.
  if (m_opciones.sinNombre) {
    const int fd = ::open(m_fallo.carpeta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const std::string enProc = "/proc/self/fd/" + std::to_string(fd);
      if (::access(enProc.c_str(), R_OK) == 0) {
        m_fd = fd;
        m_rutaTemporal = enProc;
      } else {
        ::close(fd);
      }
    }
  }
  if (m_fd < 0) {
    const std::string& prefijo = m_opciones.prefijo.empty() ? NombreDeRuta(m_destino) : m_opciones.prefijo;
    if (m_opciones.temporal.empty()) {
      m_fd = CrearTemporal(m_fallo.carpeta, prefijo, m_nombrada);
    } else {
      m_nombrada = m_opciones.temporal;
      m_fd = CrearTemporalEn(m_nombrada);
    }
    if (m_fd < 0) {
      m_nombrada.clear();
      FalloSistema(FalloReemplazo::crear, errno);
      return false;
    }
    m_rutaTemporal = m_nombrada;
  }
  m_pendiente.reserve(kBloque);
  return true;
}

bool FicheroTemporal::Escribir(const char* datos, size_t largo) {
  if (m_fd < 0 || m_cerrado) Fallar(FalloReemplazo::escribir, wxString::FromUTF8("El fichero no está abierto"), 0);
  if (HayError()) return false;
  m_pendiente.append(datos, largo);
  return m_pendiente.size() < kBloque || Vaciar();
}

bool FicheroTemporal::EscribirEnDisco(int fd, const char* datos, size_t largo) {
  return EscribirTodo(fd, datos, largo);
}

bool FicheroTemporal::Vaciar() {
  if (m_pendiente.empty()) return true;
  const bool bien = EscribirEnDisco(m_fd, m_pendiente.data(), m_pendiente.size());
  if (bien && m_copia) m_copia(m_pendiente.data(), m_pendiente.size());
  if (bien) {
    m_escritos += m_pendiente.size();
    // A large file goes to the disk while the rest is written, so that the
    // forcing to disk at the end waits for its tail only. The call only
    // starts the writing: its faults show in that final forcing.
    if (m_escritos - m_enviados >= kAdelantoDisco) {
      ::sync_file_range(m_fd, static_cast<off_t>(m_enviados), static_cast<off_t>(m_escritos - m_enviados),
                        SYNC_FILE_RANGE_WRITE);
      m_enviados = m_escritos;
    }
  }
  m_pendiente.clear();
  if (!bien) FalloSistema(FalloReemplazo::escribir, errno);
  return bien;
}

bool FicheroTemporal::Cerrar() {
  if (m_fd < 0 || m_cerrado) {
    Fallar(FalloReemplazo::escribir, wxString::FromUTF8("El fichero no está abierto"), 0);
    return false;
  }
  bool bien = !HayError() && Vaciar();
  if (bien && ::fsync(m_fd) != 0) {
    FalloSistema(FalloReemplazo::escribir, errno);
    bien = false;
  }
  m_cerrado = true;
  return bien;
}

bool FicheroTemporal::DarNombreFinal() {
  const std::string& final = m_destino;
  if (!m_nombrada.empty()) {
    if (!m_opciones.soloNuevo) return ::rename(m_nombrada.c_str(), final.c_str()) == 0;
    // A hard link never replaces a file that has the name; where the file
    // system has no hard links, a rename that refuses to.
    if (::linkat(AT_FDCWD, m_nombrada.c_str(), AT_FDCWD, final.c_str(), 0) == 0) {
      ::unlink(m_nombrada.c_str());
      return true;
    }
    if (errno == EEXIST) return false;
    return ::renameat2(AT_FDCWD, m_nombrada.c_str(), AT_FDCWD, final.c_str(), RENAME_NOREPLACE) == 0;
  }
  if (::linkat(AT_FDCWD, m_rutaTemporal.c_str(), AT_FDCWD, final.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != EEXIST || m_opciones.soloNuevo) return false;
  // A file has the name: the new one takes a temporary name beside it
  // (locked, for the cleaner) and is renamed over it.
  ::flock(m_fd, LOCK_EX);
  auto renombrar = [&](const std::string& nombre) {
    if (::rename(nombre.c_str(), final.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(nombre.c_str());
    errno = error;
    return false;
  };
  if (!m_opciones.temporal.empty())
    return ::linkat(AT_FDCWD, m_rutaTemporal.c_str(), AT_FDCWD, m_opciones.temporal.c_str(), AT_SYMLINK_FOLLOW) ==
               0 &&
           renombrar(m_opciones.temporal);
  for (int intento = 0; intento < 100; ++intento) {
    const std::string nombre = NombreTemporal(m_fallo.carpeta, NombreDeRuta(final));
    if (::linkat(AT_FDCWD, m_rutaTemporal.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    return renombrar(nombre);
  }
  errno = EEXIST;
  return false;
}

bool FicheroTemporal::PonerEnSuSitio() {
  if (HayError() || m_fd < 0 || !m_cerrado) {
    Fallar(FalloReemplazo::sustituir, "El fichero no se ha terminado de escribir.", 0);
    return false;
  }
  if (::fchmod(m_fd, m_opciones.modo) != 0) {
    FalloSistema(FalloReemplazo::escribir, errno);
    return false;
  }
  if (!DarNombreFinal()) {
    FalloSistema(FalloReemplazo::sustituir, errno);
    return false;
  }
  m_enSuSitio = true;
  m_nombrada.clear();
  // The folder's entry too must reach the disk before the file counts as there.
  SincronizarCarpeta(m_fallo.carpeta);
  // The lock goes with the descriptor, once the file has its final name.
  ::close(m_fd);
  m_fd = -1;
  m_rutaTemporal.clear();
  return true;
}

bool FicheroTemporal::CopiarDe(int origen, long long maximo) {
  std::string bloque(kBloque, '\0');
  long long total = 0;
  for (;;) {
    const ssize_t n = ::read(origen, bloque.data(), bloque.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FalloSistema(FalloReemplazo::escribir, errno);
      return false;
    }
    if (n == 0) return !HayError();
    // A file that grows while it is read is cut off at the limit.
    total += n;
    if (maximo >= 0 && total > maximo) {
      FalloSistema(FalloReemplazo::escribir, EFBIG);
      return false;
    }
    if (!Escribir(bloque.data(), static_cast<size_t>(n))) return false;
  }
}

void FicheroTemporal::Descartar() {
  if (!m_enSuSitio && !m_nombrada.empty()) {
    ::unlink(m_nombrada.c_str());
    // What the database engine kept beside a copy it was writing.
    ::unlink((m_nombrada + kSufijoDiario).c_str());
  }
  m_nombrada.clear();
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  m_rutaTemporal.clear();
}

bool ReemplazarFichero(const std::string& destino, const OpcionesReemplazo& opciones,
                       const EscritorTemporal& escribir, FalloReemplazo* fallo) {
  FicheroTemporal fichero(destino, opciones);
  bool bien = fichero.Abrir();
  if (bien) {
    errno = 0;
    wxString causa;
    if (!escribir(fichero.Descriptor(), fichero.RutaTemporal(), causa)) {
      const int numero = errno ? errno : EIO;
      fichero.Fallo(causa, causa.empty() ? numero : 0);
      bien = false;
    }
  }
  bien = bien && fichero.Cerrar() && fichero.PonerEnSuSitio();
  if (!bien) fichero.Descartar();
  if (fallo) *fallo = fichero.DatosFallo();
  return bien;
}

bool ReemplazarFicheroConDatos(const std::string& destino, const OpcionesReemplazo& opciones,
                               const std::string& datos, FalloReemplazo* fallo) {
  return ReemplazarFichero(
      destino, opciones,
      [&datos](int fd, const std::string&, wxString&) { return EscribirTodo(fd, datos.data(), datos.size()); },
      fallo);
}

int CrearFicheroNuevo(const std::string& destino, const std::string& prefijo, mode_t modo,
                      const std::string& datos, bool sinNombre) {
  OpcionesReemplazo opciones;
  opciones.prefijo = prefijo;
  opciones.modo = modo;
  opciones.sinNombre = sinNombre;
  opciones.soloNuevo = true;
  FicheroTemporal fichero(destino, opciones);
  if (fichero.Abrir() && fichero.Escribir(datos) && fichero.Cerrar() && fichero.PonerEnSuSitio()) return 0;
  return fichero.NumeroError() != 0 ? fichero.NumeroError() : EIO;
}

bool RutaAbsolutaNormal(const std::string& ruta) {
  if (ruta.size() < 2 || ruta[0] != '/' || ruta.back() == '/' || ruta.find('\0') != std::string::npos) return false;
  for (size_t desde = 1; desde <= ruta.size();) {
    size_t hasta = ruta.find('/', desde);
    if (hasta == std::string::npos) hasta = ruta.size();
    const std::string_view parte(ruta.data() + desde, hasta - desde);
    if (parte.empty() || parte == "." || parte == "..") return false;
    desde = hasta + 1;
  }
  return true;
}

std::string ElegirRutaTemporal(const std::string& destino, const std::string& prefijo) {
  std::string final;
  if (destino.empty() || !ResolverEnlaces(destino, final)) return std::string();
  const std::string carpeta = CarpetaReal(CarpetaDeRuta(final));
  if (carpeta.empty()) return std::string();
  return NombreTemporal(carpeta == "/" ? std::string() : carpeta, prefijo.empty() ? NombreDeRuta(final) : prefijo);
}

BorradoTemporal BorrarTemporalAnotado(const std::string& ruta,
                                      const std::function<bool(int fd, const struct stat& st)>& esSuyo) {
  const std::string nombre = NombreDeRuta(ruta);
  std::string prefijo;
  bool diario = false;
  if (!RutaAbsolutaNormal(ruta) || !LeerNombreTemporal(nombre, prefijo, diario) || diario)
    return BorradoTemporal::ajeno;
  const std::string carpeta = CarpetaDeRuta(ruta);
  const std::string real = CarpetaReal(carpeta);
  if (real.empty()) return BorradoTemporal::noEsta;
  // A link on the way would lead to a file of another folder.
  if (real != carpeta) return BorradoTemporal::ajeno;
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return BorradoTemporal::noEsta;
  BorradoTemporal resultado = BorradoTemporal::ajeno;
  struct stat nombrado {}, abierto {};
  if (::fstatat(dir, nombre.c_str(), &nombrado, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) resultado = BorradoTemporal::noEsta;
  } else if (S_ISREG(nombrado.st_mode)) {
    const int fd = ::openat(dir, nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      if (::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) && MismoNodo(abierto, nombrado)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
          resultado = BorradoTemporal::enUso;
        } else if (esSuyo(fd, abierto)) {
          // Removed only while the name still stands for the file looked at.
          struct stat ahora {};
          if (::fstatat(dir, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 && MismoNodo(ahora, abierto) &&
              ::unlinkat(dir, nombre.c_str(), 0) == 0)
            resultado = BorradoTemporal::borrado;
        }
      }
      ::close(fd);
    }
  }
  ::close(dir);
  return resultado;
}

int BorrarTemporalesDe(const wxString& rutaFinal) {
  std::string destino;
  if (rutaFinal.empty() || !ResolverEnlaces(rutaFinal.utf8_string(), destino)) return 0;
  const std::string nombre = NombreDeRuta(destino);
  return BorrarTemporalesAbandonados(CarpetaDeRuta(destino),
                                     [&nombre](const std::string& prefijo) { return prefijo == nombre; });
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
