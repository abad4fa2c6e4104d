#include "app/carpetas_copias.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/ficheros.h"
#include "platform/fichero_atomico.h"

namespace {

constexpr const char* kLista = "carpetas_copias";
// Temporaries kept for a later start: enough for any number of removable
// disks a user has; the oldest go first.
constexpr size_t kMaxPendientes = 32;
// Only the end of the list is read (its latest lines): the list is emptied
// at every start, so a longer one is not the program's making.
constexpr off_t kMaxBytesLeidos = 256 * 1024;
constexpr size_t kMaxEntradas = 512;

// The engine's first bytes of a database file.
constexpr char kCabeceraBase[] = "SQLite format 3";

std::string RutaLista() { return ObtenerCarpetaDatos(kLista).utf8_string(); }

// One temporary of the list: its path and, once made, which file it is.
struct Entrada {
  std::string ruta;
  bool identidad = false;
  unsigned long long dispositivo = 0, nodo = 0;
};

// Lines "T <path>" (about to be made) and "I <device> <inode> <path>" (made);
// any other line is left out.
bool LeerLinea(const std::string& linea, Entrada& e) {
  e = Entrada();
  if (linea.size() > 2 && linea.compare(0, 2, "T ") == 0) {
    e.ruta = linea.substr(2);
  } else if (linea.size() > 2 && linea.compare(0, 2, "I ") == 0) {
    char* fin = nullptr;
    const char* p = linea.c_str() + 2;
    e.dispositivo = std::strtoull(p, &fin, 10);
    if (fin == p || *fin != ' ') return false;
    p = fin + 1;
    e.nodo = std::strtoull(p, &fin, 10);
    if (fin == p || *fin != ' ') return false;
    e.ruta = fin + 1;
    e.identidad = true;
  } else {
    return false;
  }
  return RutaAbsolutaNormal(e.ruta);
}

// The temporaries of the list, each once (with its identity when a line
// gives it), in the order they were first noted; at most the latest
// kMaxEntradas, read from at most the last kMaxBytesLeidos of the list.
std::vector<Entrada> Leer(const std::string& ruta, bool& hayLista) {
  std::vector<Entrada> entradas;
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  hayLista = fd >= 0;
  if (fd < 0) return entradas;
  struct stat st {};
  std::string texto;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const off_t desde = st.st_size > kMaxBytesLeidos ? st.st_size - kMaxBytesLeidos : 0;
    texto.resize(static_cast<size_t>(st.st_size - desde));
    const ssize_t n = ::pread(fd, texto.data(), texto.size(), desde);
    texto.resize(n > 0 ? static_cast<size_t>(n) : 0);
    // A line cut by where the reading began is not read.
    if (desde > 0) {
      const size_t salto = texto.find('\n');
      texto.erase(0, salto == std::string::npos ? texto.size() : salto + 1);
    }
  }
  ::close(fd);
  std::unordered_map<std::string, size_t> indice;
  for (size_t desde = 0; desde < texto.size();) {
    size_t hasta = texto.find('\n', desde);
    if (hasta == std::string::npos) hasta = texto.size();
    Entrada e;
    if (LeerLinea(texto.substr(desde, hasta - desde), e)) {
      const auto [pos, nueva] = indice.emplace(e.ruta, entradas.size());
      if (nueva)
        entradas.push_back(e);
      else if (e.identidad)
        entradas[pos->second] = e;
    }
    desde = hasta + 1;
  }
  if (entradas.size() > kMaxEntradas) entradas.erase(entradas.begin(), entradas.end() - kMaxEntradas);
  return entradas;
}

std::string Linea(const Entrada& e) {
  if (!e.identidad) return "T " + e.ruta + "\n";
  return "I " + std::to_string(e.dispositivo) + " " + std::to_string(e.nodo) + " " + e.ruta + "\n";
}

// One line appended and flushed: a crash leaves the list with or without it.
bool Anadir(const std::string& linea) {
  CrearCarpetaDatos();
  const int fd = ::open(RutaLista().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool bien = EscribirTodo(fd, linea.data(), linea.size()) && ::fsync(fd) == 0;
  ::close(fd);
  return bien;
}

// Whether the file open on `fd` is the temporary `e` noted: the very file
// (device and inode), holding a copy's start or nothing yet (the engine may
// not have written its first page). Without an identity nothing proves it.
bool EsLaCopia(const Entrada& e, int fd, const struct stat& st) {
  if (!e.identidad || st.st_dev != e.dispositivo || st.st_ino != e.nodo) return false;
  if (st.st_size == 0) return true;
  char inicio[100] = {};
  const ssize_t n = ::pread(fd, inicio, sizeof inicio, 0);
  if (n <= 0) return false;
  if (n >= static_cast<ssize_t>(sizeof kCabeceraBase) && std::memcmp(inicio, kCabeceraBase, sizeof kCabeceraBase) == 0)
    return true;
  return std::all_of(inicio, inicio + n, [](char c) { return c == 0; });
}

}  // namespace

bool RecordarTemporalCopia(const std::string& temporal) {
  if (!RutaAbsolutaNormal(temporal) || temporal.find('\n') != std::string::npos) return false;
  return Anadir("T " + temporal + "\n");
}

bool RecordarIdentidadTemporalCopia(const std::string& temporal, int fd) {
  struct stat st {};
  if (!RutaAbsolutaNormal(temporal) || temporal.find('\n') != std::string::npos || ::fstat(fd, &st) != 0)
    return false;
  Entrada e;
  e.ruta = temporal;
  e.identidad = true;
  e.dispositivo = st.st_dev;
  e.nodo = st.st_ino;
  return Anadir(Linea(e));
}

std::vector<std::string> LimpiarTemporalesCopiaRecordados() {
  const std::string ruta = RutaLista();
  // What an earlier rewrite of the list left when it was cut short.
  BorrarTemporalesAbandonados(ObtenerCarpetaDatos().utf8_string(),
                              [](const std::string& prefijo) { return prefijo == kLista; });
  bool hayLista = false;
  const std::vector<Entrada> entradas = Leer(ruta, hayLista);
  if (!hayLista) return {};
  std::vector<Entrada> pendientes;
  std::vector<std::string> vacios;
  for (const Entrada& e : entradas) {
    DIR* dir = ::opendir(CarpetaDeRuta(e.ruta).c_str());
    if (!dir) {
      pendientes.push_back(e);
      continue;
    }
    ::closedir(dir);
    bool vacio = false;
    const BorradoTemporal r = BorrarTemporalAnotado(e.ruta, [&e, &vacio](int fd, const struct stat& st) {
      vacio = st.st_size == 0;
      return EsLaCopia(e, fd, st);
    });
    if (r == BorradoTemporal::enUso)
      pendientes.push_back(e);
    else if (r == BorradoTemporal::ajeno && vacio && !e.identidad)
      vacios.push_back(e.ruta);
  }
  if (pendientes.size() > kMaxPendientes) pendientes.erase(pendientes.begin(), pendientes.end() - kMaxPendientes);
  std::string datos;
  for (const Entrada& p : pendientes) datos += Linea(p);
  OpcionesReemplazo opciones;
  opciones.prefijo = kLista;
  opciones.modo = 0600;
  if (pendientes.empty())
    ::unlink(ruta.c_str());
  else
    ReemplazarFicheroConDatos(ruta, opciones, datos);
  return vacios;
}
