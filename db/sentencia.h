#pragma once
// A read of the file's own catalog (its tables, columns, indexes, counters
// and version) that the record sets do not cover: one statement of the
// connection's cache, its parameters bound, its rows read one by one. The
// statement is put back to its start when the object goes, so that the next
// user of the cached statement finds it ready.
#include <wx/string.h>

#include <cstdint>
#include <string>

class CDaoDatabase;
class COleVariant;
struct sqlite3_stmt;

class CSentencia {
 public:
  // Prepares `sqlUtf8` on the open database; CDaoException when it does not
  // prepare.
  CSentencia(CDaoDatabase* pDB, const std::string& sqlUtf8);
  ~CSentencia();
  CSentencia(const CSentencia&) = delete;
  CSentencia& operator=(const CSentencia&) = delete;

  // Binds parameter `indice` (1-based) as the record sets do.
  CSentencia& Vincular(int indice, const COleVariant& valor);
  // Moves to the next row: false at the end, and false too when the engine
  // stops with an error (a catalog read finds then no row).
  bool Fila();

  // Columns of the current row (0-based).
  bool EsNula(int columna) const;
  // The text of a column; empty when it is null.
  wxString Texto(int columna) const;
  // The text as the engine stores it (UTF-8), for comparing bytes.
  std::string TextoUtf8(int columna) const;
  std::int64_t Entero(int columna) const;

 private:
  sqlite3_stmt* m_st;
};

// Whether the engine has left the transaction the database object still
// counts as open (it undoes a whole transaction after some errors).
bool TransaccionDeshechaPorElMotor(CDaoDatabase* pDB);
