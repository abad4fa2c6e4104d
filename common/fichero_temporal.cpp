/*
 * Gathers written bytes in memory, sends them in blocks to a temporary file in the destination's
 * folder, and finally gives that file the destination's name. The calls go Abrir, then Escribir or
 * CopiarDe, then Cerrar, then PonerEnSuSitio. They share m_error: once it is set, writing, closing
 * and placing all fail. An empty m_nombrada with an open m_fd means the file has no name yet,
 * which decides how it gets its final one and whether Descartar has something to unlink.
 */
#include "common/fichero_temporal.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/ficheros.h"
#include "platform/fichero_atomico.h"

namespace {

// Writes are gathered up to this size before they go to the disk.
constexpr size_t kBloque = 256 * 1024;

// "." + name + "-" + six letters or digits, as the start-up cleaner knows them.
std::string NombreTemporal(const std::string& carpeta, const std::string& nombre) {
  static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 azar{std::random_device{}()};
  std::string r = carpeta + "/." + nombre + "-";
  // sizeof counts the closing NUL, so 63 - 1 leaves the indexes 0 to 61.
  for (int i = 0; i < 6; ++i) r += letras[azar() % (sizeof letras - 1)];
  return r;
}

}  // namespace

FicheroTemporal::FicheroTemporal(const wxString& rutaFinal) : m_rutaFinal(rutaFinal) {}

FicheroTemporal::~FicheroTemporal() { Descartar(); }

void FicheroTemporal::Fallo(const wxString& texto, int numero) {
  // Later failures often follow from the first, so a full disk is not hidden by the "not finished"
  // text of PonerEnSuSitio.
  if (!m_error.empty()) return;
  m_error = texto;
  m_numero = numero;
}

void FicheroTemporal::FalloSistema(int numero) {
  Fallo(TextoCausaFichero(CausaErrorFichero(numero)), numero);
}

bool FicheroTemporal::Abrir() {
  if (m_rutaFinal.empty()) {
    Fallo("El fichero debe tener un nombre");
    return false;
  }
  if (!ResolverEnlaces(m_rutaFinal.utf8_string(), m_destino)) {
    FalloSistema(errno);
    return false;
  }
  // Taken after the links are resolved: rename and linkat cannot cross file systems, so the
  // temporary file must sit beside the real target.
  m_carpeta = CarpetaDeRuta(m_destino);
  // Without a name a crash leaves nothing; /proc is needed to give it one.
  int fd = ::open(m_carpeta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::string enProc = "/proc/self/fd/" + std::to_string(fd);
    // Without a usable /proc entry m_fd stays -1 and the named file below is used.
    if (::access(enProc.c_str(), R_OK) == 0) {
      m_fd = fd;
      m_rutaTemporal = wxString::FromUTF8(enProc);
    } else {
      ::close(fd);
    }
  }
  if (m_fd < 0) {
    // Held locked while it is ours, so that the cleaner leaves it alone.
    std::string nombre;
    m_fd = CrearTemporal(m_carpeta, NombreDeRuta(m_destino), nombre);
    if (m_fd < 0) {
      FalloSistema(errno);
      return false;
    }
    m_nombrada = nombre;
    m_rutaTemporal = wxString::FromUTF8(nombre);
  }
  m_pendiente.reserve(kBloque);
  return true;
}

bool FicheroTemporal::Escribir(const char* datos, size_t largo) {
  if (m_fd < 0 || m_cerrado) Fallo(wxString::FromUTF8("El fichero no está abierto"));
  if (HayError()) return false;
  m_pendiente.append(datos, largo);
  // True may only mean accepted: 262143 pending bytes stay in memory, one more sends all 262144 to
  // disk. A disk error can thus surface in a later call or in Cerrar.
  return m_pendiente.size() < kBloque || Vaciar();
}

bool FicheroTemporal::EscribirEnDisco(int fd, const char* datos, size_t largo) {
  return EscribirTodo(fd, datos, largo);
}

bool FicheroTemporal::Vaciar() {
  if (m_pendiente.empty()) return true;
  const bool bien = EscribirEnDisco(m_fd, m_pendiente.data(), m_pendiente.size());
  if (bien && m_copia) m_copia(m_pendiente.data(), m_pendiente.size());
  // Dropped after a failure too; the noted error stops further writes.
  m_pendiente.clear();
  if (!bien) FalloSistema(errno);
  return bien;
}

bool FicheroTemporal::Cerrar() {
  if (m_fd < 0 || m_cerrado) {
    Fallo(wxString::FromUTF8("El fichero no está abierto"));
    return false;
  }
  bool bien = !HayError() && Vaciar();
  if (bien && ::fsync(m_fd) != 0) {
    FalloSistema(errno);
    bien = false;
  }
  // The descriptor stays open, since PonerEnSuSitio still links and sets permissions through it.
  m_cerrado = true;
  return bien;
}

bool FicheroTemporal::DarNombreFinal(const std::string& final) {
  if (!m_nombrada.empty()) return ::rename(m_nombrada.c_str(), final.c_str()) == 0;
  const std::string enProc = "/proc/self/fd/" + std::to_string(m_fd);
  // The /proc entry is itself a link, hence the follow flag. linkat never replaces an existing
  // name, so EEXIST leads to the rename below.
  if (::linkat(AT_FDCWD, enProc.c_str(), AT_FDCWD, final.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != EEXIST) return false;
  // A file has the name: the new one takes a temporary name beside it
  // (locked, for the cleaner) and is renamed over it.
  ::flock(m_fd, LOCK_EX);
  for (int intento = 0; intento < 100; ++intento) {
    const std::string nombre = NombreTemporal(m_carpeta, NombreDeRuta(final));
    if (::linkat(AT_FDCWD, enProc.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (::rename(nombre.c_str(), final.c_str()) == 0) return true;
    // unlink may change errno, which the caller reports.
    const int error = errno;
    ::unlink(nombre.c_str());
    errno = error;
    return false;
  }
  errno = EEXIST;
  return false;
}

bool FicheroTemporal::PonerEnSuSitio() {
  if (HayError() || m_fd < 0 || !m_cerrado) {
    Fallo("El fichero no se ha terminado de escribir.");
    return false;
  }
  ::fchmod(m_fd, m_modoPuesto ? m_modo : ModoFicheroUsuario());
  if (!DarNombreFinal(m_destino)) {
    FalloSistema(errno);
    return false;
  }
  m_enSuSitio = true;
  // That name is gone after the rename, so Descartar must not unlink it.
  m_nombrada.clear();
  // The folder's entry too must reach the disk before the file counts as there.
  SincronizarCarpeta(m_carpeta);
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
      FalloSistema(errno);
      return false;
    }
    if (n == 0) return !HayError();
    // A file that grows while it is read is cut off at the limit.
    total += n;
    // Checked before writing: with a limit of 300000 and full reads, the first 262144 bytes pass
    // and the second block is refused whole.
    if (maximo >= 0 && total > maximo) {
      FalloSistema(EFBIG);
      return false;
    }
    if (!Escribir(bloque.data(), static_cast<size_t>(n))) return false;
  }
}

void FicheroTemporal::Descartar() {
  // Unlinked before the close, which would release the lock while the name still exists.
  if (!m_enSuSitio && !m_nombrada.empty()) ::unlink(m_nombrada.c_str());
  m_nombrada.clear();
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  m_rutaTemporal.clear();
}

int BorrarTemporalesDe(const wxString& rutaFinal) {
  std::string destino;
  if (rutaFinal.empty() || !ResolverEnlaces(rutaFinal.utf8_string(), destino)) return 0;
  const std::string nombre = NombreDeRuta(destino);
  return BorrarTemporalesAbandonados(CarpetaDeRuta(destino),
                                     [&nombre](const std::string& prefijo) { return prefijo == nombre; });
}
