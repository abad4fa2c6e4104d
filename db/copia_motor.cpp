#include "db/copia_motor.h"

#include <sqlite3.h>

#include "platform/dao/texto_jet.h"

namespace {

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

}  // namespace

CCopiaMotor::~CCopiaMotor() { Cerrar(nullptr); }

bool CCopiaMotor::Cerrar(wxString* error) {
  if (m_copia == nullptr) return true;
  const int rc = sqlite3_close(m_copia);
  m_copia = nullptr;
  if (rc == SQLITE_OK) return true;
  if (error) *error = wxString::FromUTF8(sqlite3_errstr(rc));
  return false;
}

bool CCopiaMotor::Copiar(sqlite3* origen, wxString& error) {
  Cerrar(nullptr);
  int rc = sqlite3_open_v2(m_ruta.c_str(), &m_copia, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    error = TextoSqlite(m_copia, rc);
    Cerrar(nullptr);
    return false;
  }
  // The copy is thrown away whole when anything fails: it needs no journal
  // (none to leave behind), and its schema runs nothing.
  sqlite3_db_config(m_copia, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_exec(m_copia, "PRAGMA journal_mode=OFF;", nullptr, nullptr, nullptr);
  sqlite3_backup* copiado = sqlite3_backup_init(m_copia, "main", origen, "main");
  if (copiado == nullptr) {
    error = TextoSqlite(m_copia, rc);
    Cerrar(nullptr);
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
    Cerrar(nullptr);
    return false;
  }
  // The engine copies pages as they are, damaged ones too: a copy is looked
  // at in full before it is kept, so that a backup is never a damaged file
  // and a damaged file never replaces a good one.
  if (!CopiaIntacta(m_copia)) {
    error = wxString::FromUTF8("El archivo está dañado: la copia no se ha guardado.");
    Cerrar(nullptr);
    return false;
  }
  return Cerrar(&error);
}
