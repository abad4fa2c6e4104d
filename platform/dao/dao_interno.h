#pragma once
// Inside of the record sets, shared by the database and record-set code.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/dao/dao_recordset.h"

// How a column's values read.
enum class ClaseValor { Texto, Long, Bool, Moneda, Fecha, Doble, Libre };

ClaseValor ClaseDeTipoDeclarado(const char* tipo);
// A column value of a stepped statement as a value of its kind.
COleVariant LeerColumna(sqlite3_stmt* st, int i, ClaseValor clase);

// A column value as the engine gave it, kept until a member takes it.
struct Celda {
  int tipo = SQLITE_NULL;
  std::int64_t entero = 0;
  double real = 0;
  std::string texto;  // UTF-8
};
void LeerCelda(sqlite3_stmt* st, int i, Celda& c);
COleVariant VarianteDeCelda(const Celda& c, ClaseValor clase);

struct CDaoRecordset::Estado {
  bool abierto = false;
  int tipo = dbOpenDynaset;
  wxString sql;                        // as given to Open
  std::vector<COleVariant> parametros;
  wxString tabla;                      // base table of an updatable set
  bool actualizable = false;
  std::vector<wxString> columnas;      // names of the set's columns
  std::vector<std::string> origen;     // their names in the base table (quoted)
  std::vector<ClaseValor> clases;
  int columnaContador = -1;            // set column holding the table's counter
  sqlite3_stmt* leerFila = nullptr;    // SELECT cols FROM t WHERE rowid=?
  // Rows read ahead in one go while walking: each read outside a
  // transaction costs a file lock, so rows come in blocks, and a block is
  // dropped as soon as anything is written through this connection.
  sqlite3_stmt* leerBloque = nullptr;  // SELECT rowid, cols FROM t WHERE rowid IN (?, ...)
  std::unordered_map<std::int64_t, std::vector<Celda>> bloque;
  std::int64_t cambiosBloque = -1;     // sqlite3_total_changes when it was read
  bool bloqueSuelto = false;           // the block is one row read on its own
  int sueltasSinCambio = 0;            // rows read on their own since the last write seen
  int sentido = 1;                     // of the last move
  std::map<std::string, sqlite3_stmt*> inserciones;  // by written-column mask
  std::vector<std::int64_t> claves;    // row ids (updatable sets)
  std::int64_t cambiosClaves = -1;     // sqlite3_total_changes when a table set took them
  std::vector<std::vector<COleVariant>> filas;  // rows (read-only sets)
  long pos = -1;
  bool bof = true, eof = true;
  bool borrado = false;
  long maxVisto = -1;
  int modo = dbEditNone;
  std::int64_t contadorNuevo = 0;
  long posAntes = -1;
  bool bofAntes = true, eofAntes = true;
  std::vector<COleVariant> valores;    // current row (sets without bound members)

  struct Enlace {
    int columna;
    void* miembro;
    ClaseValor clase;
    bool nulo = false;  // SetFieldNull
  };
  std::vector<Enlace> enlaces;
  std::vector<COleVariant> capturados;  // member values read by an exchange
  std::vector<COleVariant> originales;  // member values at Edit
  // Source of the current exchange when loading a row.
  const std::vector<Celda>* fuenteCeldas = nullptr;
  const std::vector<COleVariant>* fuenteFila = nullptr;

  void Liberar();
  long Tamano() const { return actualizable ? static_cast<long>(claves.size()) : static_cast<long>(filas.size()); }
};
