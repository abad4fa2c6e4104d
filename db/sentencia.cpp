/*
 * Reads rows through one prepared SQLite statement: Vincular returns the object so that bindings
 * can be chained, then Fila steps to a row and the column getters read it.
 */
#include "db/sentencia.h"

#include <sqlite3.h>

#include "platform/dao/dao.h"

CSentencia::CSentencia(CDaoDatabase* pDB, const std::string& sqlUtf8) : m_st(pDB->Preparar(sqlUtf8)) {}

// Reset, not finalized, because the statement belongs to the connection's cache.
CSentencia::~CSentencia() { sqlite3_reset(m_st); }

CSentencia& CSentencia::Vincular(int indice, const COleVariant& valor) {
  VincularParametro(m_st, indice, valor);
  return *this;
}

bool CSentencia::Fila() { return sqlite3_step(m_st) == SQLITE_ROW; }

bool CSentencia::EsNula(int columna) const { return sqlite3_column_type(m_st, columna) == SQLITE_NULL; }

std::string CSentencia::TextoUtf8(int columna) const {
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, columna));
  // SQLite returns a null pointer for a NULL column, which std::string cannot be built from.
  return t ? t : "";
}

wxString CSentencia::Texto(int columna) const { return wxString::FromUTF8(TextoUtf8(columna)); }

std::int64_t CSentencia::Entero(int columna) const { return sqlite3_column_int64(m_st, columna); }

bool TransaccionDeshechaPorElMotor(CDaoDatabase* pDB) {
  // Autocommit is on in SQLite only outside a transaction, so together with a level above 0 it
  // shows that the engine rolled back by itself.
  return pDB && pDB->IsOpen() && pDB->NivelTransaccion() > 0 && sqlite3_get_autocommit(pDB->Conexion());
}
