// Opening a set: what its source names (a table or a query), whether it can
// be updated, and the rows it holds.
#include "platform/dao/dao_recordset.h"

#include <sqlite3.h>

#include <wx/wxcrt.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/dao/dao_interno.h"

using namespace dao_interno;

namespace {

// A statement prepared for one open only, finalized on every way out.
struct SentenciaUnica {
  // Null until a prepare fills it, and sqlite3_finalize accepts null, so leaving before or during
  // the prepare needs no special case.
  sqlite3_stmt* st = nullptr;
  SentenciaUnica() = default;
  // A copy would finalize the same statement a second time.
  SentenciaUnica(const SentenciaUnica&) = delete;
  SentenciaUnica& operator=(const SentenciaUnica&) = delete;
  ~SentenciaUnica() { sqlite3_finalize(st); }
};

// The source text without blanks around it and without closing semicolons.
wxString SinPuntoYComa(const wxString& sql) {
  wxString s = sql;
  // One semicolon goes per pass, along with the blanks it uncovers: "T ; ;" becomes "T ;" and then
  // "T".
  s.Trim().Trim(false);
  while (s.EndsWith(";")) s = s.Left(s.length() - 1).Trim();
  return s;
}

// The seventh character must be a blank, so a table called SELECTOS is not taken for a query.
// Whatever fails this test is looked up by Open as a table name.
bool EsSelect(const wxString& s) {
  return s.Upper().StartsWith("SELECT") && s.length() > 6 && wxIsspace(s[6]);
}

// The table's name as stored and its CREATE statement; error 3078 when the
// file has no table of that name.
void BuscarTabla(CDaoDatabase* db, const wxString& nombre, wxString& real, wxString& ddl) {
  sqlite3_stmt* st =
      db->Preparar("SELECT name, sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE;");
  VincularParametro(st, 1, nombre);
  if (sqlite3_step(st) == SQLITE_ROW) {
    // Both texts are copied out before the reset, because SQLite's column pointers die with it.
    real = DesdeUtf8(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0));
    ddl = DesdeUtf8(sqlite3_column_text(st, 1), sqlite3_column_bytes(st, 1));
  }
  sqlite3_reset(st);
  // `real` doubles as the sign of success, so the caller must pass it in empty. The statement is
  // already reset here, so the throw does not leave it in the middle of a read.
  if (real.empty())
    throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                        wxString::Format("El motor de base de datos no encuentra la tabla o "
                                         L"consulta de entrada '%s'. Asegúrese de que existe y de "
                                         L"que su nombre está escrito correctamente.",
                                         nombre));
}

// SQLite numbers parameters from 1: parametros[0] goes to ?1.
void Vincular(sqlite3_stmt* st, const std::vector<COleVariant>& parametros) {
  for (size_t i = 0; i < parametros.size(); ++i) VincularParametro(st, static_cast<int>(i) + 1, parametros[i]);
}

}  // namespace

namespace dao_interno {

// Holds the page cache at about its present size while the object lives, so that a long pass over
// a table does not fill memory with pages; the destructor puts the former limit back.
PasadaSinCrecerCache::PasadaSinCrecerCache(sqlite3* con) : m_con(con) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(con, "PRAGMA main.cache_size;", -1, &st, nullptr) != SQLITE_OK) return;
  // A negative cache_size is a size in KiB, a positive one a number of pages. With no row read the
  // 0 leaves the setting alone.
  const long long antes = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
  sqlite3_finalize(st);
  int usado = 0, maximo = 0;
  sqlite3_db_status(con, SQLITE_DBSTATUS_CACHE_USED, &usado, &maximo, 0);
  // The status is in bytes and the setting in KiB. With 5242880 bytes in use the limit is 5120, if
  // kCacheMinimaKb is no larger: a setting of -20000 becomes -5120, while one of -4000 is left as
  // it is.
  const long long tope = std::max<long long>(usado / 1024, kCacheMinimaKb);
  // Only a setting in KiB (negative) larger than that is held back.
  if (antes >= 0 || -antes <= tope) return;
  // The former value is noted only once the new one is accepted, so the destructor does not
  // restore what was not changed.
  if (sqlite3_exec(con, ("PRAGMA main.cache_size=" + std::to_string(-tope) + ";").c_str(), nullptr, nullptr,
                   nullptr) == SQLITE_OK)
    m_antes = antes;
}

PasadaSinCrecerCache::~PasadaSinCrecerCache() {
  if (m_antes != 0)
    sqlite3_exec(m_con, ("PRAGMA main.cache_size=" + std::to_string(m_antes) + ";").c_str(), nullptr, nullptr,
                 nullptr);
}

}  // namespace dao_interno

void CDaoRecordset::Open(int nOpenType, const wxString& sql, int nOptions) {
  Open(nOpenType, sql, std::vector<COleVariant>{}, nOptions);
}

// A table name goes to AbrirTabla, except for a snapshot; a SELECT goes to AbrirConsulta. Then the
// members are bound and the set stands on its first row. The last parameter is ignored.
void CDaoRecordset::Open(int nOpenType, const wxString& sqlDado, const std::vector<COleVariant>& parametros,
                         int) {
  if (!m_pDatabase || !m_pDatabase->IsOpen())
    throw CDaoException(DAO_ERROR_OBJETO_CERRADO, L"La base de datos no está abierta.");
  // Reopening starts from an emptied Estado: the steps below append to its vectors and test its
  // flags.
  if (m_e->abierto) Close();
  Estado* e = m_e.get();
  CDaoDatabase* db = m_pDatabase;
  const wxString sqlOriginal = sqlDado.empty() ? GetDefaultSQL() : sqlDado;
  if (nOpenType == AFX_DAO_USE_DEFAULT_TYPE) nOpenType = dbOpenDynaset;
  try {
    // The text is kept as given, before trimming, together with type and parameters: Requery opens
    // again from these three.
    e->sql = sqlOriginal;
    e->tipo = nOpenType;
    e->parametros = parametros;
    wxString s = SinPuntoYComa(sqlOriginal);
    const bool esSelect = EsSelect(s);
    if (nOpenType == dbOpenTable && esSelect)
      throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                          "Un conjunto de tipo tabla se abre sobre el nombre de una tabla.");
    if (!esSelect) {
      wxString real, ddl;
      BuscarTabla(db, SinCorchetes(s), real, ddl);
      // A snapshot of a table is turned into a query so that its rows are copied; the other types
      // keep row ids and read the rows on demand.
      if (nOpenType == dbOpenSnapshot) s = "SELECT * FROM " + wxString(Entrecomillado(real));
      else AbrirTabla(real, ddl);
    }
    // AbrirTabla has set `actualizable` if it ran, so the flag also tells whether the source is
    // already open. This relies on Liberar having cleared it after an earlier open.
    if (!e->actualizable) AbrirConsulta(s, nOpenType, parametros);
    e->enlaces.clear();
    // The binding must precede the first move: LeerFila loads the members when `enlaces` has
    // entries and fills `valores` when it has none.
    Intercambiar(CDaoFieldExchange::Enlazar);
    e->abierto = true;
    db->RegistrarRecordset(this);
    if (e->Tamano() > 0) {
      IrA(0, 1);
    } else {
      PonerFuera(true);
    }
  } catch (...) {
    // One way out for a failure before or after the registration: statements are finalized,
    // partial rows dropped, and the set is left closed.
    e->Liberar();
    db->QuitarRecordset(this);
    throw;
  }
}

// Every column of the table, and every row id in stored order.
void CDaoRecordset::AbrirTabla(const wxString& real, const wxString& ddl) {
  Estado* e = m_e.get();
  CDaoDatabase* db = m_pDatabase;
  e->tabla = real;
  e->actualizable = true;
  const bool autoinc = ddl.Upper().Contains("AUTOINCREMENT");
  sqlite3_stmt* st = db->Preparar("SELECT name, type, pk FROM pragma_table_info(?1);");
  VincularParametro(st, 1, real);
  std::string lista;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const wxString nom = DesdeUtf8(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0));
    const char* tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // The size before the push is this column's own index: for a counter in first place, 0.
    if (autoinc && sqlite3_column_int(st, 2) == 1 && tipo && wxString(tipo).Upper() == "INTEGER")
      e->columnaContador = static_cast<int>(e->columnas.size());
    // `columnas`, `origen` and `clases` grow together, so one index serves all three, and `lista`
    // follows the same order for the reading statements.
    e->columnas.push_back(nom);
    e->origen.push_back(Entrecomillado(nom));
    e->clases.push_back(ClaseDeTipoDeclarado(tipo));
    if (!lista.empty()) lista += ", ";
    lista += e->origen.back();
  }
  sqlite3_reset(st);
  PrepararLectura(db, e, lista, Entrecomillado(real));
  LeerClavesTabla();
}

// A query: when it reads plain columns of one table, the set keeps the row
// ids of its rows and can be updated; otherwise it keeps the rows themselves.
void CDaoRecordset::AbrirConsulta(const wxString& s, int nOpenType, const std::vector<COleVariant>& parametros) {
  Estado* e = m_e.get();
  CDaoDatabase* db = m_pDatabase;
  sqlite3* con = db->Conexion();
  const std::string consulta = s.utf8_string();
  SentenciaUnica st;
  if (sqlite3_prepare_v2(con, consulta.c_str(), -1, &st.st, nullptr) != SQLITE_OK)
    db->LanzarError(sqlite3_extended_errcode(con));
  const int n = sqlite3_column_count(st.st);
  // SQLite answers with the highest parameter number, so ?1 used twice counts once. A missing
  // value would otherwise be read as NULL without any error.
  if (sqlite3_bind_parameter_count(st.st) != static_cast<int>(parametros.size()))
    throw CDaoException(DAO_ERROR_SINTAXIS, L"El número de parámetros de la consulta no coincide.");
  wxString tablaUnica;
  bool unaTabla = nOpenType != dbOpenSnapshot && n > 0;
  // Only the outer statement decides: a condition that looks into a
  // grouped or joined subquery still selects rows of the one table.
  for (const char* palabra : {"DISTINCT", "GROUP", "UNION", "JOIN", "INTERSECT", "EXCEPT", "HAVING"})
    if (PalabraFuera(consulta, palabra)) unaTabla = false;
  // An expression has no table name, so "SELECT a, b+1" gives up row ids, as does a column from a
  // temporary or attached database.
  for (int i = 0; i < n && unaTabla; ++i) {
    const char* t = sqlite3_column_table_name(st.st, i);
    const char* base = sqlite3_column_database_name(st.st, i);
    if (!t || !base || std::string(base) != "main") {
      unaTabla = false;
      break;
    }
    if (i == 0) tablaUnica = wxString::FromUTF8(t);
    else if (tablaUnica != wxString::FromUTF8(t)) unaTabla = false;
  }
  // `columnas` takes the name the query shows and `origen` the stored column behind it: for
  // "SELECT a AS x" they come from x and a. An expression leaves `origen` empty.
  for (int i = 0; i < n; ++i) {
    e->columnas.push_back(wxString::FromUTF8(sqlite3_column_name(st.st, i)));
    e->clases.push_back(ClaseDeTipoDeclarado(sqlite3_column_decltype(st.st, i)));
    const char* o = sqlite3_column_origin_name(st.st, i);
    e->origen.push_back(o ? Entrecomillado(wxString::FromUTF8(o)) : std::string());
  }
  SentenciaUnica conClave;
  // The query for row ids is an extra: if it cannot be built or prepared, or its parameters
  // differ, the set falls back to keeping its rows and is not updatable.
  const std::string sc = unaTabla ? ConsultaDeClaves(consulta) : std::string();
  if (!sc.empty() && (sqlite3_prepare_v2(con, sc.c_str(), -1, &conClave.st, nullptr) != SQLITE_OK ||
                      sqlite3_bind_parameter_count(conClave.st) != static_cast<int>(parametros.size()))) {
    sqlite3_finalize(conClave.st);
    // Null sends control to the branch below and keeps the destructor from finalizing twice.
    conClave.st = nullptr;
  }
  if (!conClave.st) {
    Vincular(st.st, parametros);
    int rc;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
      std::vector<COleVariant> fila;
      fila.reserve(n);
      for (int i = 0; i < n; ++i) fila.push_back(LeerColumna(st.st, i, e->clases[i]));
      e->filas.push_back(std::move(fila));
    }
    // The loop also ends on an error; a set cut short must not pass for a complete one.
    if (rc != SQLITE_DONE) db->LanzarError(sqlite3_extended_errcode(con));
    return;
  }
  e->actualizable = true;
  e->tabla = tablaUnica;
  // The table's counter, when the query reads it.
  sqlite3_stmt* info = db->Preparar(
      "SELECT m.sql, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
      "WHERE m.type='table' AND m.name=?1 AND p.pk=1 AND upper(p.type)='INTEGER';");
  VincularParametro(info, 1, tablaUnica);
  if (sqlite3_step(info) == SQLITE_ROW) {
    const wxString ddl = DesdeUtf8(sqlite3_column_text(info, 0), sqlite3_column_bytes(info, 0));
    const std::string pk = Entrecomillado(DesdeUtf8(sqlite3_column_text(info, 1), sqlite3_column_bytes(info, 1)));
    // The comparison is by stored name, so a counter read under an alias is still found.
    if (ddl.Upper().Contains("AUTOINCREMENT"))
      for (int i = 0; i < n; ++i)
        if (e->origen[i] == pk) e->columnaContador = i;
  }
  sqlite3_reset(info);
  std::string lista;
  // Built from stored names, not aliases, because the reading statements select straight from the
  // table. No entry is empty here: each column was found to belong to it.
  for (const auto& o : e->origen) lista += (lista.empty() ? "" : ", ") + o;
  PrepararLectura(db, e, lista, Entrecomillado(tablaUnica));
  Vincular(conClave.st, parametros);
  // Rows in the table's order come in one pass over its pages; a query
  // that sorts keeps its cache, which is also its sort's room.
  std::optional<PasadaSinCrecerCache> pasada;
  // The limit lasts until the function returns or throws.
  if (!TieneOrdenPropio(consulta)) pasada.emplace(con);
  int rc;
  while ((rc = sqlite3_step(conClave.st)) == SQLITE_ROW) e->claves.push_back(sqlite3_column_int64(conClave.st, 0));
  if (rc != SQLITE_DONE) db->LanzarError(sqlite3_extended_errcode(con));
}

void CDaoRecordset::Close() {
  if (!m_e->abierto) return;
  if (m_pDatabase) m_pDatabase->QuitarRecordset(this);
  m_e->Liberar();
}

// The three values are copied because Open writes those same fields while using its arguments. The
// set ends on its first row, or closed if Open fails.
void CDaoRecordset::Requery() {
  ComprobarAbierto(this, m_e.get());
  const int tipo = m_e->tipo;
  const wxString sql = m_e->sql;
  const std::vector<COleVariant> parametros = m_e->parametros;
  Open(tipo, sql, parametros);
}
