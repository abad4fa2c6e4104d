#pragma once
// Database files for the shell's tests, made through the program's own
// database layer and schema code.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "db/esquema.h"
#include "platform/dao/dao.h"
#include "tablas_prueba.h"

namespace base_prueba {

struct Contenido {
  int emisores = 0;
  int clientes = 0;
  int recibos = 0;
  int emisiones = 0;
};

inline void Rellenar(CDaoDatabase& db, const Contenido& c) {
  for (int i = 0; i < c.emisores; ++i)
    db.Execute("INSERT INTO propietario (nombre) VALUES (?)",
               {COleVariant(wxString::Format("EMISOR %d", i))});
  for (int i = 0; i < c.clientes; ++i)
    db.Execute("INSERT INTO inmueble (nom_arrendatario, nom_cliente) VALUES (?, ?)",
               {COleVariant(wxString::Format("CLIENTE %d", i)),
                COleVariant(wxString::Format("CLIENTE %d", i))});
  for (int i = 0; i < c.recibos; ++i) db.Execute("INSERT INTO recibo (ref_inmueble) VALUES (1)");
  for (int i = 0; i < c.emisiones; ++i)
    db.Execute("INSERT INTO emision_recibo (ref) VALUES (?)", {COleVariant(long(i + 1))});
}

// A new file of this program with its tables and the rows asked for. The
// tables are made once per test process and copied from there.
inline void Crear(const std::filesystem::path& ruta, const Contenido& c = {}) {
  static std::filesystem::path plantilla;
  if (plantilla.empty() || !std::filesystem::exists(plantilla)) {
    plantilla = std::filesystem::temp_directory_path() /
                ("brindel-plantilla-" + std::to_string(::getpid()) + ".lmb");
    std::filesystem::remove(plantilla);
    CDaoDatabase db;
    db.Create(wxString::FromUTF8(plantilla.string()));
    if (!db.IsOpen()) db.Open(wxString::FromUTF8(plantilla.string()));
    prueba::CrearTablasSinErrores(&db);
    db.Close();
    static const struct Borrar {
      ~Borrar() { std::filesystem::remove(plantilla); }
    } borrar;
  }
  std::filesystem::copy_file(plantilla, ruta, std::filesystem::copy_options::overwrite_existing);
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(ruta.string()));
  Rellenar(db, c);
  db.Close();
}

// The program's text collation, stood in for by a plain byte order: enough
// for counting rows on a connection of the tests' own.
inline int CompararBytes(void*, int na, const void* a, int nb, const void* b) {
  const int c = std::memcmp(a, b, static_cast<size_t>(na < nb ? na : nb));
  return c != 0 ? c : na - nb;
}

// Number of rows of a table, read with SQLite directly (-1 on any error).
inline long Filas(const std::filesystem::path& ruta, const std::string& tabla) {
  sqlite3* db = nullptr;
  long n = -1;
  if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_create_collation(db, "TEXTO", SQLITE_UTF8, nullptr, CompararBytes);
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT COUNT(*) FROM \"" + tabla + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return n;
}

// Whether the table has that column (SQLite directly).
inline bool TieneColumna(const std::filesystem::path& ruta, const std::string& tabla,
                         const std::string& columna) {
  sqlite3* db = nullptr;
  bool hay = false;
  if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT 1 FROM pragma_table_info('" + tabla + "') WHERE name=?";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, columna.c_str(), -1, SQLITE_TRANSIENT);
      hay = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return hay;
}

// Runs a statement on the file with SQLite directly (to shape test files).
inline bool Sql(const std::filesystem::path& ruta, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_create_collation(db, "TEXTO", SQLITE_UTF8, nullptr, CompararBytes) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

inline void EscribirBytes(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f << bytes;
}

// A file that takes many pages of clients, so that damage can strike one
// of them while the header and the length stay right.
inline void CrearGrande(const std::filesystem::path& ruta, int clientes = 3000) {
  Crear(ruta, Contenido{1, 0, 0, 0});
  Sql(ruta,
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
          std::to_string(clientes) +
          ") INSERT INTO inmueble (nom_arrendatario, nom_cliente, direccion) "
          "SELECT 'CLIENTE ' || i, 'CLIENTE ' || i, 'CALLE MAYOR ' || i FROM n;");
}

// One page in the middle of the file turns to rubbish, as a failing disk or
// a copy of a file in the middle of a write may leave it.
inline void Danar(const std::filesystem::path& ruta) {
  std::string bytes;
  {
    std::ifstream f(ruta, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  const size_t pagina = (bytes.size() / 4096 / 2) * 4096;
  for (size_t i = pagina; i < pagina + 4096 && i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(0x5A ^ (i & 0xFF));
  EscribirBytes(ruta, bytes);
}

// The program stopped in the middle of a write: a process starts a change
// and dies before it ends, leaving the journal beside the file.
inline bool CortarUnaEscritura(const std::filesystem::path& ruta) {
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN; UPDATE propietario SET notas='a medias';", nullptr, nullptr, nullptr);
    ::_exit(0);
  }
  int estado = 0;
  if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo) return false;
  std::error_code ec;
  return std::filesystem::file_size(ruta.string() + "-journal", ec) > 0;
}

// The stamp of the file's layout (SQLite directly); -1 on any error.
inline int Version(const std::filesystem::path& ruta) {
  sqlite3* db = nullptr;
  int v = -1;
  if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return v;
}

// The first bytes of a file of the old database engine.
inline std::string CabeceraJet() {
  std::string s("\x00\x01\x00\x00Standard Jet DB\x00", 20);
  s.resize(4096, '\0');
  return s;
}

}  // namespace base_prueba
