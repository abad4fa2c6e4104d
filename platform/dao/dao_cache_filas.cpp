// The row cache: rows of an updatable set read by row id, one at a time or
// in blocks ahead of a walk.
#include "platform/dao/dao_recordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/dao_interno.h"

using namespace dao_interno;

namespace dao_interno {

// The statements that read one row, and a block of rows, by row id.
void PrepararLectura(CDaoDatabase* db, Estado* e, const std::string& lista, const std::string& tabla) {
  sqlite3* con = db->Conexion();
  const std::string leer = "SELECT " + lista + " FROM " + tabla + " WHERE rowid=?1;";
  if (sqlite3_prepare_v3(con, leer.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &e->leerFila, nullptr) != SQLITE_OK)
    db->LanzarError(sqlite3_extended_errcode(con));
  std::string bloque = "SELECT rowid, " + lista + " FROM " + tabla + " WHERE rowid IN (?";
  for (int i = 1; i < FILAS_BLOQUE; ++i) bloque += ",?";
  bloque += ");";
  if (sqlite3_prepare_v3(con, bloque.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &e->leerBloque, nullptr) != SQLITE_OK)
    db->LanzarError(sqlite3_extended_errcode(con));
  const std::string rango = "SELECT rowid, " + lista + " FROM " + tabla + " WHERE rowid BETWEEN ?1 AND ?2;";
  if (sqlite3_prepare_v3(con, rango.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &e->leerRango, nullptr) != SQLITE_OK)
    db->LanzarError(sqlite3_extended_errcode(con));
}

}  // namespace dao_interno

// Reads the row at `pos` into the members (or the plain values); false when
// the row has gone from the table since the set took its row ids.
bool CDaoRecordset::LeerFila() {
  Estado* e = m_e.get();
  const std::vector<Celda>* celdas = nullptr;
  const std::vector<COleVariant>* fila = nullptr;
  if (e->actualizable) {
    sqlite3* con = m_pDatabase->Conexion();
    const std::int64_t clave = e->claves[e->pos];
    celdas = e->bloque.Buscar(clave);
    if (e->cambiosBloque != sqlite3_total_changes64(con)) {
      // Something was written since: read just this row, so that a walk
      // that changes row after row does not read whole blocks for nothing.
      LeerUna(clave);
      e->sueltasSinCambio = 0;
      celdas = e->bloque.Buscar(clave);
    } else if (!celdas) {
      // Just after a write the walk most likely writes the next row too:
      // a few more rows come one by one before reading ahead again.
      if (e->bloqueSuelto && e->sueltasSinCambio < SUELTAS_ANTES_DE_BLOQUE) {
        LeerUna(clave);
        ++e->sueltasSinCambio;
      } else {
        LeerBloque();
      }
      celdas = e->bloque.Buscar(clave);
    }
    if (!celdas) return false;  // gone from the table
  } else {
    fila = &e->filas[e->pos];
  }
  if (e->enlaces.empty()) {
    if (fila) {
      e->valores = *fila;
    } else {
      e->valores.clear();
      for (size_t i = 0; i < celdas->size(); ++i) e->valores.push_back(VarianteDeCelda((*celdas)[i], e->clases[i]));
    }
    return true;
  }
  // The members take the row found; the exchange's source never outlives it.
  struct Fuente {
    Estado* e;
    ~Fuente() {
      e->fuenteCeldas = nullptr;
      e->fuenteFila = nullptr;
    }
  } fuente{e};
  e->fuenteCeldas = celdas;
  e->fuenteFila = fila;
  Intercambiar(CDaoFieldExchange::Cargar);
  return true;
}

void CDaoRecordset::LeerUna(std::int64_t clave) {
  Estado* e = m_e.get();
  sqlite3* con = m_pDatabase->Conexion();
  e->bloque.Vaciar();
  sqlite3_stmt* st = e->leerFila;
  sqlite3_reset(st);
  sqlite3_bind_int64(st, 1, clave);
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const int nc = static_cast<int>(e->columnas.size());
    std::vector<Celda>& fila = e->bloque.Nueva(clave, nc);
    for (int i = 0; i < nc; ++i) LeerCelda(st, i, fila[i]);
  }
  const int ext = sqlite3_extended_errcode(con);
  sqlite3_reset(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_pDatabase->LanzarError(ext);
  e->cambiosBloque = sqlite3_total_changes64(con);
  e->bloqueSuelto = true;
}

// Reads the block of rows around the current position, ahead in the
// direction of the last move.
void CDaoRecordset::LeerBloque() {
  Estado* e = m_e.get();
  sqlite3* con = m_pDatabase->Conexion();
  const long n = static_cast<long>(e->claves.size());
  long ini = e->sentido >= 0 ? e->pos : std::max(0L, e->pos - FILAS_BLOQUE + 1);
  const long fin = std::min(n, ini + FILAS_BLOQUE);
  // Row ids that climb close together (a table in its stored order, most
  // queries without a sort) are read as one stretch of the table, which
  // costs one search instead of one per row.
  bool seguidas = fin > ini;
  for (long i = ini + 1; i < fin && seguidas; ++i) seguidas = e->claves[i] > e->claves[i - 1];
  seguidas = seguidas && e->claves[fin - 1] - e->claves[ini] < 2 * FILAS_BLOQUE;
  sqlite3_stmt* st = seguidas ? e->leerRango : e->leerBloque;
  sqlite3_reset(st);
  if (seguidas) {
    sqlite3_bind_int64(st, 1, e->claves[ini]);
    sqlite3_bind_int64(st, 2, e->claves[fin - 1]);
  } else {
    for (int i = 0; i < FILAS_BLOQUE; ++i) {
      if (ini + i < fin) sqlite3_bind_int64(st, i + 1, e->claves[ini + i]);
      else sqlite3_bind_null(st, i + 1);
    }
  }
  e->bloque.Vaciar();
  const int nc = static_cast<int>(e->columnas.size());
  long siguiente = ini;  // in a stretch, rows of the table the set does not hold are passed over
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const std::int64_t clave = sqlite3_column_int64(st, 0);
    if (seguidas) {
      while (siguiente < fin && e->claves[siguiente] < clave) ++siguiente;
      if (siguiente >= fin || e->claves[siguiente] != clave) continue;
    }
    std::vector<Celda>& fila = e->bloque.Nueva(clave, nc);
    for (int i = 0; i < nc; ++i) LeerCelda(st, i + 1, fila[i]);
  }
  const int ext = sqlite3_extended_errcode(con);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) {
    e->bloque.Vaciar();
    m_pDatabase->LanzarError(ext);
  }
  e->cambiosBloque = sqlite3_total_changes64(con);
  e->bloqueSuelto = false;
}
