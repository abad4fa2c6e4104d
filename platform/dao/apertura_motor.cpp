#include "platform/dao/apertura_motor.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The open of this thread that is being watched: the engine's open of
// `ruta` must reach the file held.
struct Vigilancia {
  const std::string* ruta = nullptr;
  dev_t dispositivo = 0;
  ino_t inodo = 0;
  bool vista = false;  // the engine opened the path itself
  bool otro = false;   // and reached another file
};

thread_local Vigilancia* t_vigilancia = nullptr;

using LlamadaAbrir = int (*)(const char*, int, int);
LlamadaAbrir g_abrirMotor = nullptr;

// Stands in for the engine's open(2): an open of the watched path is kept
// only when it reached the file held.
int AbrirVigilado(const char* ruta, int banderas, int modo) {
  Vigilancia* v = t_vigilancia;
  if (v == nullptr || *v->ruta != ruta) return g_abrirMotor(ruta, banderas, modo);
  v->vista = true;
  // A pipe put in the name's place must not make the open wait for a writer.
  const int fd = g_abrirMotor(ruta, banderas | O_NONBLOCK, modo);
  if (fd < 0) return fd;
  struct stat abierto {};
  if (::fstat(fd, &abierto) != 0 || !S_ISREG(abierto.st_mode) || abierto.st_dev != v->dispositivo ||
      abierto.st_ino != v->inodo) {
    ::close(fd);
    v->otro = true;
    errno = ENOENT;
    return -1;
  }
  if ((banderas & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Puts AbrirVigilado in the place of the engine's open, once; false where
// the engine lets no call of the system be replaced.
bool VigilanciaPuesta() {
  static const bool puesta = [] {
    if (sqlite3_initialize() != SQLITE_OK) return false;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs == nullptr || vfs->iVersion < 3 || vfs->xGetSystemCall == nullptr || vfs->xSetSystemCall == nullptr)
      return false;
    g_abrirMotor = reinterpret_cast<LlamadaAbrir>(vfs->xGetSystemCall(vfs, "open"));
    return g_abrirMotor != nullptr &&
           vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&AbrirVigilado)) == SQLITE_OK;
  }();
  return puesta;
}

}  // namespace

int AbrirConexionRetenida(const std::string& ruta, const std::string& resuelta, int banderas,
                          const struct stat& retenido, sqlite3** db, bool& otro) {
  Vigilancia v;
  v.ruta = &resuelta;
  v.dispositivo = retenido.st_dev;
  v.inodo = retenido.st_ino;
  const bool vigilada = VigilanciaPuesta();
  if (vigilada) t_vigilancia = &v;
  int rc = sqlite3_open_v2(ruta.c_str(), db, banderas, nullptr);
  t_vigilancia = nullptr;
  otro = v.otro;
  if (rc == SQLITE_OK && !v.vista) {
    struct stat ahora {};
    otro = ::stat(ruta.c_str(), &ahora) != 0 || ahora.st_dev != retenido.st_dev || ahora.st_ino != retenido.st_ino;
  }
  if (rc == SQLITE_OK && otro) rc = SQLITE_CANTOPEN;
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(*db);
    *db = nullptr;
  }
  return rc;
}
