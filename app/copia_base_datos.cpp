#include "app/copia_base_datos.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// How long a locked source is waited for: 40 waits of 50 ms.
constexpr int kEsperasBloqueo = 40;
constexpr int kEsperaBloqueoMs = 50;

wxString TextoSqlite(sqlite3* db, int codigo) {
  const char* t = db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo);
  return wxString::FromUTF8(t ? t : "");
}

bool SincronizarFichero(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool MismoFichero(const wxString& a, const wxString& b) {
  std::error_code ec;
  const fs::path pa(a.utf8_string()), pb(b.utf8_string());
  if (!fs::exists(pa, ec) || !fs::exists(pb, ec)) return false;
  return fs::equivalent(pa, pb, ec);
}

bool CopiarBaseDatos(sqlite3* origen, const wxString& destino, wxString& error) {
  if (origen == nullptr) {
    error = "No hay base abierta";
    return false;
  }
  if (destino.empty()) {
    error = "No se ha indicado el archivo de destino";
    return false;
  }
  const fs::path final(destino.utf8_string());
  fs::path carpeta = final.parent_path();
  if (carpeta.empty()) carpeta = ".";

  // A fresh, private temporary file in the target's folder, so that the
  // final rename stays on one file system.
  std::string plantilla = (carpeta / ("." + final.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(plantilla.data());
  if (fd < 0) {
    error = wxString::Format("No se puede escribir en %s: %s", wxString::FromUTF8(carpeta.string()),
                             wxString::FromUTF8(std::strerror(errno)));
    return false;
  }
  ::close(fd);
  const std::string temporal = plantilla;
  auto abandonar = [&](const wxString& texto) {
    error = texto;
    ::unlink(temporal.c_str());
    std::string diario = temporal + "-journal";
    ::unlink(diario.c_str());
    return false;
  };

  sqlite3* copia = nullptr;
  int rc = sqlite3_open_v2(temporal.c_str(), &copia, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    const wxString t = TextoSqlite(copia, rc);
    sqlite3_close(copia);
    return abandonar(t);
  }
  sqlite3_backup* copiado = sqlite3_backup_init(copia, "main", origen, "main");
  if (copiado == nullptr) {
    const wxString t = TextoSqlite(copia, rc);
    sqlite3_close(copia);
    return abandonar(t);
  }
  // A source held locked by another connection is waited for a short while
  // only: the user gets an error rather than a program that hangs.
  int esperas = 0;
  do {
    rc = sqlite3_backup_step(copiado, -1);
    if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++esperas <= kEsperasBloqueo)
      sqlite3_sleep(kEsperaBloqueoMs);
    else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
      break;
  } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  sqlite3_backup_finish(copiado);
  if (rc != SQLITE_DONE) {
    const wxString t = wxString::FromUTF8(sqlite3_errstr(rc));
    sqlite3_close(copia);
    return abandonar(t);
  }
  rc = sqlite3_close(copia);
  if (rc != SQLITE_OK) return abandonar(wxString::FromUTF8(sqlite3_errstr(rc)));
  if (!SincronizarFichero(temporal))
    return abandonar(wxString::Format("No se puede guardar la copia: %s",
                                      wxString::FromUTF8(std::strerror(errno))));
  if (::rename(temporal.c_str(), final.c_str()) != 0)
    return abandonar(wxString::Format("No se puede guardar %s: %s", destino,
                                      wxString::FromUTF8(std::strerror(errno))));
  SincronizarCarpeta(carpeta.string());
  return true;
}
