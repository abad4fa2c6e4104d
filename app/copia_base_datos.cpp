#include "app/copia_base_datos.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/dao/texto_jet.h"
#include "platform/fichero_atomico.h"

namespace {

namespace fs = std::filesystem;

// How long a locked source is waited for: 40 waits of 50 ms.
constexpr int kEsperasBloqueo = 40;
constexpr int kEsperaBloqueoMs = 50;

wxString TextoSqlite(sqlite3* db, int codigo) {
  const char* t = db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo);
  return wxString::FromUTF8(t ? t : "");
}

// Whether the engine's look at every page of the copy finds it whole.
bool CopiaIntacta(sqlite3* copia) {
  sqlite3_stmt* st = nullptr;
  bool bien = false;
  // A file from before its texts compared without the program still names
  // the program's collation in its tables.
  if (RegistrarFuncionesTexto(copia) == SQLITE_OK &&
      sqlite3_prepare_v2(copia, "PRAGMA quick_check(1);", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* r = sqlite3_column_text(st, 0);
    bien = r && std::string(reinterpret_cast<const char*>(r)) == "ok";
  }
  sqlite3_finalize(st);
  return bien;
}

// The engine's online backup of `origen` into the empty file at `ruta`.
bool CopiarConElMotor(sqlite3* origen, const std::string& ruta, wxString& error) {
  sqlite3* copia = nullptr;
  int rc = sqlite3_open_v2(ruta.c_str(), &copia, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    error = TextoSqlite(copia, rc);
    sqlite3_close(copia);
    return false;
  }
  sqlite3_backup* copiado = sqlite3_backup_init(copia, "main", origen, "main");
  if (copiado == nullptr) {
    error = TextoSqlite(copia, rc);
    sqlite3_close(copia);
    return false;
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
    error = wxString::FromUTF8(sqlite3_errstr(rc));
    sqlite3_close(copia);
    return false;
  }
  // The engine copies pages as they are, damaged ones too: a copy is looked
  // at in full before it is kept, so that a backup is never a damaged file
  // and a damaged file never replaces a good one.
  if (!CopiaIntacta(copia)) {
    error = wxString::FromUTF8("El archivo está dañado: la copia no se ha guardado.");
    sqlite3_close(copia);
    return false;
  }
  rc = sqlite3_close(copia);
  if (rc != SQLITE_OK) {
    error = wxString::FromUTF8(sqlite3_errstr(rc));
    return false;
  }
  return true;
}

}  // namespace

bool MismoFichero(const wxString& a, const wxString& b) {
  std::error_code ec;
  const fs::path pa(a.utf8_string()), pb(b.utf8_string());
  if (!fs::exists(pa, ec) || !fs::exists(pb, ec)) return false;
  return fs::equivalent(pa, pb, ec);
}

std::string PrefijoCopiaBaseDatos(const wxString& destino) { return PrefijoTemporalBaseDatos(destino); }

int BorrarCopiasBaseDatosAbandonadas(const wxString& carpeta) {
  const std::string sufijo = std::string(".lmb") + kSufijoCopiaBaseDatos;
  return BorrarTemporalesAbandonados(carpeta.utf8_string(), [&sufijo](const std::string& prefijo) {
    if (prefijo.size() <= sufijo.size()) return false;
    return wxString::FromUTF8(prefijo.substr(prefijo.size() - sufijo.size())).Lower() == sufijo;
  });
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
  OpcionesReemplazo opciones;
  opciones.prefijo = PrefijoCopiaBaseDatos(destino);
  opciones.modo = 0600;
  FalloReemplazo fallo;
  const bool copiado = ReemplazarFichero(
      destino.utf8_string(), opciones,
      [origen](int, const std::string& temporal, wxString& texto) {
        return CopiarConElMotor(origen, temporal, texto);
      },
      &fallo);
  if (copiado) return true;
  switch (fallo.paso) {
    case FalloReemplazo::crear:
      error = wxString::Format("No se puede escribir en %s: %s", wxString::FromUTF8(fallo.carpeta), fallo.causa);
      break;
    case FalloReemplazo::escribir:
      error = fallo.numero == 0 ? fallo.causa : wxString::Format("No se puede guardar la copia: %s", fallo.causa);
      break;
    default:
      error = wxString::Format("No se puede guardar %s: %s", destino, fallo.causa);
  }
  return false;
}
