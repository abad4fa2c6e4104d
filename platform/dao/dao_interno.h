#pragma once
// Inside of the record sets, shared by the database and record-set code.
#include <sqlite3.h>

#include <algorithm>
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

// Rows read ahead, by row id. Storage is kept from block to block, so that
// a long walk does not allocate for every row it reads.
class BloqueFilas {
 public:
  void Vaciar() {
    m_claves.clear();
    m_ordenadas = true;
  }
  // Room for the row `clave` of `columnas` cells, to be filled by the caller.
  std::vector<Celda>& Nueva(std::int64_t clave, size_t columnas) {
    if (!m_claves.empty() && clave <= m_claves.back()) m_ordenadas = false;
    const size_t i = m_claves.size();
    m_claves.push_back(clave);
    if (m_filas.size() <= i) m_filas.emplace_back();
    m_filas[i].resize(columnas);
    return m_filas[i];
  }
  // The cells of a row read, or null.
  const std::vector<Celda>* Buscar(std::int64_t clave) const {
    if (m_ordenadas) {
      const auto it = std::lower_bound(m_claves.begin(), m_claves.end(), clave);
      return it != m_claves.end() && *it == clave ? &m_filas[static_cast<size_t>(it - m_claves.begin())] : nullptr;
    }
    for (size_t i = 0; i < m_claves.size(); ++i)
      if (m_claves[i] == clave) return &m_filas[i];
    return nullptr;
  }

 private:
  std::vector<std::int64_t> m_claves;       // row id of each row read, in the order read
  std::vector<std::vector<Celda>> m_filas;  // their cells (more kept than used)
  bool m_ordenadas = true;                  // row ids read in climbing order
};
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
  sqlite3_stmt* leerRango = nullptr;   // SELECT rowid, cols FROM t WHERE rowid BETWEEN ? AND ?
  BloqueFilas bloque;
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
  size_t nCapturados = 0;               // of them, noted by the exchange under way
  std::vector<COleVariant> originales;  // member values at Edit
  // Kept from one write to the next, so that adding many rows does not
  // allocate them anew for each row.
  std::vector<const COleVariant*> porColumna;
  std::string mascara;
  // Source of the current exchange when loading a row.
  const std::vector<Celda>* fuenteCeldas = nullptr;
  const std::vector<COleVariant>* fuenteFila = nullptr;

  void Liberar();
  long Tamano() const { return actualizable ? static_cast<long>(claves.size()) : static_cast<long>(filas.size()); }
};

// Small helpers the record-set files share.
namespace dao_interno {

using Estado = CDaoRecordset::Estado;

// Rows read in one go while walking a set.
constexpr int FILAS_BLOQUE = 128;
// Rows read one by one after a write before reading ahead in blocks again.
constexpr int SUELTAS_ANTES_DE_BLOQUE = 8;

wxString DesdeUtf8(const unsigned char* s, int n);
// A name without the square brackets around it.
wxString SinCorchetes(wxString s);
// A name in double quotes, as the engine's SQL takes it (UTF-8).
std::string Entrecomillado(const wxString& nombre);
// A 64-bit value kept within the 32-bit range.
std::int32_t A32(std::int64_t v);
CDaoException SinRegistro();
CDaoException SoloLectura();
// Raises error 3420 unless the set and its database are open.
void ComprobarAbierto(const CDaoRecordset* rs, const Estado* e);
// Whether the outer statement (outside quotes, names in brackets and
// parentheses) holds the word as a whole word, in any letter case.
bool PalabraFuera(const std::string& consulta, const char* palabra);
// Where the FROM of the outer SELECT starts, or npos.
size_t PosicionFrom(const std::string& consulta);
// Whether the outer SELECT has an ORDER BY of its own.
bool TieneOrdenPropio(const std::string& consulta);
// The statement that gives the row ids of a query on one table in the
// query's own order (the stored order when it asks for none), one column;
// empty when the query has no FROM to go by.
std::string ConsultaDeClaves(const std::string& consulta);
// Prepares the statements that read one row, and a block of rows, by row id.
void PrepararLectura(CDaoDatabase* db, Estado* e, const std::string& lista, const std::string& tabla);

// While it lives, the connection's page cache takes no more memory than it
// holds already (at least kCacheMinimaKb): for a pass that reads each page
// of a table once, such as the one that takes a set's row ids. A cache that
// grew page by page during such a pass would gain nothing from it, and in a
// new process each page of fresh memory costs the system a fault: the first
// search of a session took two and a half times the reading itself. What
// the cache holds is never dropped, and the setting comes back as it was.
class PasadaSinCrecerCache {
 public:
  static constexpr long long kCacheMinimaKb = 2000;
  explicit PasadaSinCrecerCache(sqlite3* con);
  ~PasadaSinCrecerCache();
  PasadaSinCrecerCache(const PasadaSinCrecerCache&) = delete;
  PasadaSinCrecerCache& operator=(const PasadaSinCrecerCache&) = delete;

 private:
  sqlite3* m_con;
  long long m_antes = 0;  // the setting to put back; 0 when left alone
};

}  // namespace dao_interno
