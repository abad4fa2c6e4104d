#include "platform/dao/bloqueo_archivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/dao/dao_exception.h"
#include "platform/error_sistema.h"

namespace {

// The byte locked: past the engine's own locks (the pending byte at 1 GiB,
// the reserved byte after it and the 510 bytes of its shared range).
constexpr off_t kByteBloqueo = 0x40000000 + 0x400;

// How many times the name is looked at again when it went to another file
// between being opened and being held (a copy put in its place meanwhile).
constexpr int kIntentos = 8;

struct Entrada {
  int fd = -1;
  bool escribible = false;  // fd open for writing: the lock may be one for writing
  short tipo = F_RDLCK;     // the lock held now
  long usos = 0;
};

using Clave = std::pair<dev_t, ino_t>;

std::mutex& Cerrojo() {
  static std::mutex m;
  return m;
}

std::map<Clave, Entrada>& Tabla() {
  static std::map<Clave, Entrada> t;
  return t;
}

bool Bloquear(int fd, short tipo) {
  struct flock fl {};
  fl.l_type = tipo;
  fl.l_whence = SEEK_SET;
  fl.l_start = kByteBloqueo;
  fl.l_len = 1;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// Whether a lock of another open file description (of this process or of
// another) stands in the way of one for writing: the description's own
// lock never does.
bool OtroLoTiene(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kByteBloqueo;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

[[noreturn]] void LanzarEnUso(const wxString& ruta) {
  throw CDaoException(DAO_ERROR_ARCHIVO_EN_USO,
                      wxString::Format(L"El archivo '%s' está en uso: lo tiene abierto otro programa u otra "
                                       L"copia de este programa, quizá con otro usuario o en otro ordenador. "
                                       L"Ciérrelo allí y vuelva a intentarlo.",
                                       ruta));
}

// A lock that could not be taken for another reason than another's lock.
[[noreturn]] void LanzarSinBloqueo(const wxString& ruta, int numero) {
  throw CDaoException(DAO_ERROR_DISCO,
                      wxString::Format(L"No se puede reservar el archivo '%s' para este programa: %s",
                                       ruta, DescribirErrorSistema(numero)));
}

void LanzarFalloBloqueo(const wxString& ruta, int numero) {
  if (numero == EAGAIN || numero == EACCES) LanzarEnUso(ruta);
  LanzarSinBloqueo(ruta, numero);
}

// Makes the hold of an entry as strong as `uso` asks.
void Reforzar(Entrada& e, UsoArchivo uso, const wxString& ruta) {
  if (uso != UsoArchivo::lectura && e.tipo == F_RDLCK && e.escribible) {
    // On the same description the lock changes in one step, or not at all.
    if (!Bloquear(e.fd, F_WRLCK)) LanzarFalloBloqueo(ruta, errno);
    e.tipo = F_WRLCK;
  }
  if (uso == UsoArchivo::sustitucion && e.tipo == F_RDLCK && OtroLoTiene(e.fd)) LanzarEnUso(ruta);
}

bool MismoNodo(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void Cerrar(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace

void DescribirRutaNoAbrible(const wxString& ruta) {
  struct stat info {};
  if (::stat(ruta.utf8_string().c_str(), &info) != 0) {
    const int numero = errno;
    if (numero == ELOOP)
      throw CDaoException(DAO_ERROR_FICHERO_NO_ENCONTRADO,
                          wxString::Format(L"'%s' es un enlace simbólico que no lleva a ningún archivo: los "
                                           L"enlaces forman un bucle (uno acaba apuntando a otro anterior).",
                                           ruta));
    if (numero == EACCES)
      throw CDaoException(DAO_ERROR_SIN_PERMISO,
                          wxString::Format(L"No se puede leer el archivo '%s': no tiene permiso para entrar en "
                                           L"su carpeta.",
                                           ruta));
    throw CDaoException(DAO_ERROR_FICHERO_NO_ENCONTRADO,
                        wxString::Format("No se encuentra el archivo '%s'.", ruta));
  }
  if (S_ISREG(info.st_mode)) return;
  wxString que;
  if (S_ISDIR(info.st_mode))
    que = wxString::Format(L"'%s' es una carpeta, no un archivo: elija un archivo de datos (.lmb) de dentro "
                           L"de ella.",
                           ruta);
  else if (S_ISFIFO(info.st_mode))
    que = wxString::Format(L"'%s' es una tubería con nombre (FIFO), no un archivo de datos: no se puede abrir.",
                           ruta);
  else
    que = wxString::Format(L"'%s' es un dispositivo o un conector del sistema, no un archivo de datos: no se "
                           L"puede abrir.",
                           ruta);
  throw CDaoException(DAO_ERROR_FICHERO_NO_ENCONTRADO, que);
}

BloqueoArchivo BloquearArchivo(const wxString& ruta, UsoArchivo uso) {
  const std::string r = ruta.utf8_string();
  std::lock_guard<std::mutex> guarda(Cerrojo());
  for (int intento = 0; intento < kIntentos; ++intento) {
    struct stat nombrado {};
    if (::stat(r.c_str(), &nombrado) != 0 || !S_ISREG(nombrado.st_mode)) DescribirRutaNoAbrible(ruta);
    const Clave clave{nombrado.st_dev, nombrado.st_ino};
    // The share handed out, made only once it is taken (its end takes the
    // table's lock, held here).
    const auto parte = [&clave] {
      BloqueoArchivo bloqueo;
      bloqueo.m_dispositivo = clave.first;
      bloqueo.m_inodo = clave.second;
      bloqueo.m_tomado = true;
      return bloqueo;
    };
    auto it = Tabla().find(clave);
    if (it != Tabla().end()) {
      // Held by this process already: no descriptor is opened (closing it
      // would drop the engine's locks of the connections on the file).
      Reforzar(it->second, uso, ruta);
      ++it->second.usos;
      return parte();
    }
    // Non-blocking, in case the name turned into a pipe since it was looked at.
    const int banderas = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    bool escribible = true;
    int fd = ::open(r.c_str(), O_RDWR | banderas);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
      escribible = false;
      fd = ::open(r.c_str(), O_RDONLY | banderas);
    }
    if (fd < 0) {
      const int numero = errno;
      if (numero == ENOENT) continue;  // gone meanwhile: look again
      if (numero == EACCES || numero == EPERM)
        throw CDaoException(DAO_ERROR_SIN_PERMISO,
                            wxString::Format(L"No se puede leer el archivo '%s': no tiene permiso de lectura.",
                                             ruta));
      throw CDaoException(DAO_ERROR_DISCO, wxString::Format("No se puede leer el archivo '%s': %s", ruta,
                                                            DescribirErrorSistema(numero)));
    }
    struct stat abierto {};
    if (::fstat(fd, &abierto) != 0 || !MismoNodo(abierto, nombrado)) {
      Cerrar(fd);  // another file took the name meanwhile: look again
      continue;
    }
    const short tipo = uso == UsoArchivo::lectura || !escribible ? F_RDLCK : F_WRLCK;
    if (!Bloquear(fd, tipo)) {
      const int numero = errno;
      Cerrar(fd);
      LanzarFalloBloqueo(ruta, numero);
    }
    if (uso == UsoArchivo::sustitucion && tipo == F_RDLCK && OtroLoTiene(fd)) {
      Cerrar(fd);
      LanzarEnUso(ruta);
    }
    // A copy may have been put in the name's place between the open and the
    // lock (holding the old file while it did): the file held must be the
    // one the name leads to now.
    struct stat ahora {};
    if (::stat(r.c_str(), &ahora) != 0 || !MismoNodo(ahora, abierto)) {
      Cerrar(fd);
      continue;
    }
    Tabla()[clave] = Entrada{fd, escribible, tipo, 1};
    return parte();
  }
  LanzarArchivoSustituido(ruta);
}

void LanzarArchivoSustituido(const wxString& ruta) {
  throw CDaoException(DAO_ERROR_ARCHIVO_EN_USO,
                      wxString::Format(L"El archivo '%s' cambia mientras se abre: otro programa lo está "
                                       L"sustituyendo. Vuelva a intentarlo cuando termine.",
                                       ruta));
}

bool ArchivoEnUsoPorOtro(const wxString& ruta) {
  const std::string r = ruta.utf8_string();
  struct stat nombrado {};
  if (::stat(r.c_str(), &nombrado) != 0 || !S_ISREG(nombrado.st_mode)) return false;
  std::lock_guard<std::mutex> guarda(Cerrojo());
  const auto it = Tabla().find(Clave{nombrado.st_dev, nombrado.st_ino});
  if (it != Tabla().end()) return OtroLoTiene(it->second.fd);
  const int fd = ::open(r.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat abierto {};
  const bool enUso = ::fstat(fd, &abierto) == 0 && MismoNodo(abierto, nombrado) && OtroLoTiene(fd);
  Cerrar(fd);
  return enUso;
}

BloqueoArchivo::~BloqueoArchivo() { Soltar(); }

BloqueoArchivo::BloqueoArchivo(const BloqueoArchivo& otro) { *this = otro; }

BloqueoArchivo& BloqueoArchivo::operator=(const BloqueoArchivo& otro) {
  if (this == &otro) return *this;
  Soltar();
  if (!otro.Tomado()) return *this;
  std::lock_guard<std::mutex> guarda(Cerrojo());
  const auto it = Tabla().find(Clave{otro.m_dispositivo, otro.m_inodo});
  if (it != Tabla().end()) {
    ++it->second.usos;
    m_dispositivo = otro.m_dispositivo;
    m_inodo = otro.m_inodo;
    m_tomado = true;
  }
  return *this;
}

BloqueoArchivo::BloqueoArchivo(BloqueoArchivo&& otro) noexcept
    : m_dispositivo(otro.m_dispositivo), m_inodo(otro.m_inodo), m_tomado(otro.m_tomado) {
  otro.m_tomado = false;
}

BloqueoArchivo& BloqueoArchivo::operator=(BloqueoArchivo&& otro) noexcept {
  if (this == &otro) return *this;
  Soltar();
  m_dispositivo = otro.m_dispositivo;
  m_inodo = otro.m_inodo;
  m_tomado = otro.m_tomado;
  otro.m_tomado = false;
  return *this;
}

void BloqueoArchivo::Soltar() {
  if (!Tomado()) return;
  std::lock_guard<std::mutex> guarda(Cerrojo());
  const auto it = Tabla().find(Clave{m_dispositivo, m_inodo});
  m_tomado = false;
  if (it == Tabla().end() || --it->second.usos > 0) return;
  // The last share: the lock goes with the descriptor.
  Cerrar(it->second.fd);
  Tabla().erase(it);
}

int BloqueoArchivo::Descriptor() const {
  if (!Tomado()) return -1;
  std::lock_guard<std::mutex> guarda(Cerrojo());
  const auto it = Tabla().find(Clave{m_dispositivo, m_inodo});
  return it == Tabla().end() ? -1 : it->second.fd;
}
