/*
 * Serves record sets over SQLite: a table, or a query on plain columns of one table, is held as a
 * list of row ids and can be updated, while other queries and snapshots are copied whole into
 * memory. Open decides between the two, binds the members through DoFieldExchange and goes to the
 * first row. Moves end in IrA, which has LeerFila fetch the row and pass it to the DFX_ calls, or
 * to plain values when no member is bound. AddNew or Edit must come before Update, which compares
 * or collects the members and writes them. All of this shares one Estado, and members are matched
 * to columns by the order of their DFX_ calls, so that order must be the same in every pass.
 */
#include "platform/dao/dao_recordset.h"

#include <sqlite3.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <wx/wxcrt.h>

#include "platform/dao/dao_interno.h"

namespace {

using Estado = CDaoRecordset::Estado;

// `n` counts bytes, not characters. A null pointer gives an empty string, so a caller that must
// tell NULL from empty text has to look at the column type first.
wxString DesdeUtf8(const unsigned char* s, int n) {
  return s ? wxString::FromUTF8(reinterpret_cast<const char*>(s), n) : wxString();
}

// Takes off one pair of brackets, and only when both are there: "[Fecha Alta]" becomes "Fecha
// Alta", while "[Fecha" stays as it is. Blanks are trimmed outside the brackets, not inside them.
wxString SinCorchetes(wxString s) {
  s.Trim().Trim(false);
  if (s.StartsWith("[") && s.EndsWith("]")) s = s.Mid(1, s.length() - 2);
  return s;
}

// A quote inside the name is doubled, so a"b comes out as "a""b" and cannot end the identifier
// early. Table and column names pass through here before they are joined into SQL text, since
// names cannot be bound as parameters.
std::string Entrecomillado(const wxString& nombre) {
  wxString n = nombre;
  n.Replace("\"", "\"\"");
  return ("\"" + n + "\"").utf8_string();
}

// Only builds the exception; the caller has to throw it.
CDaoException SinRegistro() {
  return CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro activo.");
}

CDaoException SoloLectura() {
  return CDaoException(DAO_ERROR_SOLO_LECTURA,
                       L"No se puede actualizar. La base de datos o el objeto es de sólo lectura.");
}

// Clamps instead of cutting bits off: 3000000000 becomes 2147483647, where a plain cast would turn
// it into a negative number.
std::int32_t A32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Expects text already in capitals. An underscore counts as part of a word, so GROUP is not found
// in GROUP_ID. Words inside literals or bracketed names do count, which for Open can only mean
// that a query is treated as read-only.
bool ContienePalabra(const wxString& mayus, const char* palabra) {
  const wxString p(palabra);
  size_t desde = 0;
  while (true) {
    const size_t i = mayus.find(p, desde);
    if (i == wxString::npos) return false;
    const bool antes = i == 0 || !(wxIsalnum(mayus[i - 1]) || mayus[i - 1] == '_');
    const size_t f = i + p.length();
    const bool despues = f >= mayus.length() || !(wxIsalnum(mayus[f]) || mayus[f] == '_');
    if (antes && despues) return true;
    // Goes on one character further, since a rejected hit may be followed by a real one: in "JOINS
    // JOIN" the first fails on its right edge and the second matches.
    desde = i + 1;
  }
}

// Where the FROM of the outer SELECT starts, or npos.
size_t PosicionFrom(const std::string& q) {
  // Depth of parentheses. A FROM counts only at depth 0, so in "SELECT (SELECT 1 FROM u) FROM t"
  // the one at 17 is passed over and 25 is returned.
  int nivel = 0;
  for (size_t i = 0; i < q.size(); ++i) {
    const char c = q[i];
    // Jumps over quoted text and names, so that a FROM or a parenthesis inside them is not seen. A
    // doubled quote, as in 'it''s', reads as two literals side by side, which skips the same text.
    // Without a closing mark the search gives up.
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char cierre = c == '[' ? ']' : c;
      const size_t f = q.find(cierre, i + 1);
      if (f == std::string::npos) return std::string::npos;
      i = f;
    } else if (c == '(') {
      ++nivel;
    } else if (c == ')') {
      --nivel;
    } else if (nivel == 0 && i > 0 && (c == 'F' || c == 'f') && i + 4 <= q.size() &&
               strncasecmp(q.c_str() + i, "FROM", 4) == 0 && std::isspace(static_cast<unsigned char>(q[i - 1])) &&
               (i + 4 == q.size() || std::isspace(static_cast<unsigned char>(q[i + 4])))) {
      return i;
    }
  }
  // Not an error for Open, which then tries only the form that keeps the column list.
  return std::string::npos;
}

// Also the number of markers in the block statement: PrepararLectura writes that many and
// LeerBloque binds every one of them, so both must use this constant.
constexpr int FILAS_BLOQUE = 128;
// Rows read one by one after a write before reading ahead in blocks again.
constexpr int SUELTAS_ANTES_DE_BLOQUE = 8;

// The statements that read one row, and a block of rows, by row id.
void PrepararLectura(CDaoDatabase* db, Estado* e, const std::string& lista, const std::string& tabla) {
  // Both statements are stored in the Estado and freed by Liberar, also when the second one fails
  // to prepare. Their columns are not in the same places: leerFila has the set's columns from 0,
  // leerBloque has the row id at 0 and the columns from 1.
  sqlite3* con = db->Conexion();
  const std::string leer = "SELECT " + lista + " FROM " + tabla + " WHERE rowid=?1;";
  if (sqlite3_prepare_v3(con, leer.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &e->leerFila, nullptr) != SQLITE_OK)
    db->LanzarError(sqlite3_extended_errcode(con));
  std::string bloque = "SELECT rowid, " + lista + " FROM " + tabla + " WHERE rowid IN (?";
  // Starts at 1 because the first marker is already in the text.
  for (int i = 1; i < FILAS_BLOQUE; ++i) bloque += ",?";
  bloque += ");";
  if (sqlite3_prepare_v3(con, bloque.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &e->leerBloque, nullptr) != SQLITE_OK)
    db->LanzarError(sqlite3_extended_errcode(con));
}

}  // namespace

// Goes by the start of the declared type, so VARCHAR(50) is text and INTEGER is Long. LONGTEXT has
// to be tested before LONG, or it would read as a number. A null type, which SQLite gives for an
// expression, leaves the value in the engine's own type.
ClaseValor ClaseDeTipoDeclarado(const char* tipo) {
  if (!tipo) return ClaseValor::Libre;
  const wxString t = wxString::FromUTF8(tipo).Upper();
  if (t.StartsWith("TEXT") || t.StartsWith("LONGTEXT") || t.StartsWith("VARCHAR") || t.StartsWith("CHAR"))
    return ClaseValor::Texto;
  if (t.StartsWith("INT") || t.StartsWith("LONG") || t.StartsWith("COUNTER")) return ClaseValor::Long;
  if (t.StartsWith("BIT")) return ClaseValor::Bool;
  if (t.StartsWith("CURRENCY")) return ClaseValor::Moneda;
  if (t.StartsWith("DATETIME")) return ClaseValor::Fecha;
  if (t.StartsWith("DOUBLE") || t.StartsWith("REAL") || t.StartsWith("FLOAT")) return ClaseValor::Doble;
  return ClaseValor::Libre;
}

COleVariant LeerColumna(sqlite3_stmt* st, int i, ClaseValor clase) {
  // The type is asked for before any value is read, because SQLite leaves it undefined once a read
  // has converted the column.
  const int t = sqlite3_column_type(st, i);
  if (t == SQLITE_NULL) return COleVariant();
  switch (clase) {
    case ClaseValor::Texto:
      return COleVariant(DesdeUtf8(sqlite3_column_text(st, i), sqlite3_column_bytes(st, i)));
    case ClaseValor::Long: return COleVariant(A32(sqlite3_column_int64(st, i)));
    case ClaseValor::Bool: return COleVariant(sqlite3_column_int64(st, i) != 0);
    case ClaseValor::Moneda:
      // Amounts are stored as whole ten-thousandths: 125000 is 12.5. A value that is not an
      // integer is on the same scale and is divided by 10000 below.
      if (t == SQLITE_INTEGER) return COleVariant(COleCurrency::DesdeDiezmilesimas(sqlite3_column_int64(st, i)));
      return COleVariant(COleVariant(sqlite3_column_double(st, i) / 10000.0).ComoMoneda());
    case ClaseValor::Fecha: {
      COleDateTime f;
      // Text that is not a readable date comes back as NULL here, whereas DFX_DateTime marks its
      // member as invalid.
      if (!f.LeerIso(DesdeUtf8(sqlite3_column_text(st, i), sqlite3_column_bytes(st, i)))) return COleVariant();
      return COleVariant(f);
    }
    case ClaseValor::Doble: return COleVariant(sqlite3_column_double(st, i));
    // With no known kind the stored type decides; a blob is read as text.
    default:
      switch (t) {
        case SQLITE_INTEGER: return COleVariant(static_cast<long long>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT: return COleVariant(sqlite3_column_double(st, i));
        default: return COleVariant(DesdeUtf8(sqlite3_column_text(st, i), sqlite3_column_bytes(st, i)));
      }
  }
}

// Fills only the field that goes with the type found. The other fields may hold values of an
// earlier row when the cell is used again, so readers must check `tipo` first.
void LeerCelda(sqlite3_stmt* st, int i, Celda& c) {
  c.tipo = sqlite3_column_type(st, i);
  switch (c.tipo) {
    case SQLITE_INTEGER: c.entero = sqlite3_column_int64(st, i); break;
    case SQLITE_FLOAT: c.real = sqlite3_column_double(st, i); break;
    case SQLITE_NULL: break;
    default: {
      // The text is fetched before its length, since SQLite reports the bytes of the form last
      // produced. An empty blob gives a null pointer, which is replaced by "".
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      c.texto.assign(t ? t : "", sqlite3_column_bytes(st, i));
      // Blobs are labelled as text, so the rest of the code has four cell types to deal with and
      // not five.
      c.tipo = SQLITE_TEXT;
    }
  }
}

// Does for a kept cell what LeerColumna does for a live statement. The value first becomes a
// variant of its stored type and is then converted to the kind of the column.
COleVariant VarianteDeCelda(const Celda& c, ClaseValor clase) {
  if (c.tipo == SQLITE_NULL) return COleVariant();
  const COleVariant bruto = c.tipo == SQLITE_INTEGER ? COleVariant(static_cast<long long>(c.entero))
                            : c.tipo == SQLITE_FLOAT ? COleVariant(c.real)
                                                     : COleVariant(wxString::FromUTF8(c.texto.data(), c.texto.size()));
  switch (clase) {
    case ClaseValor::Texto: return COleVariant(bruto.ComoTexto());
    case ClaseValor::Long: return COleVariant(bruto.ComoLong());
    case ClaseValor::Bool: return COleVariant(bruto.ComoBool());
    case ClaseValor::Moneda:
      // Takes the integer straight from the cell; going through a double would lose digits in
      // amounts past 2^53 ten-thousandths.
      if (c.tipo == SQLITE_INTEGER) return COleVariant(COleCurrency::DesdeDiezmilesimas(c.entero));
      return COleVariant(COleVariant(bruto.ComoDouble() / 10000.0).ComoMoneda());
    case ClaseValor::Fecha: {
      COleDateTime f;
      if (c.tipo != SQLITE_TEXT || !f.LeerIso(bruto.ComoTexto())) return COleVariant();
      return COleVariant(f);
    }
    case ClaseValor::Doble: return COleVariant(bruto.ComoDouble());
    default: return bruto;
  }
}

// Puts the set back to closed, after Close or after an Open that failed half way. The query text,
// type and parameters are left alone, so GetSQL and GetType still answer on a closed set.
void Estado::Liberar() {
  if (leerFila) sqlite3_finalize(leerFila);
  leerFila = nullptr;
  if (leerBloque) sqlite3_finalize(leerBloque);
  leerBloque = nullptr;
  bloque.clear();
  cambiosBloque = -1;
  // An unfinalized statement would keep the connection from closing. Entries are owned by this map
  // alone.
  for (auto& [m, st] : inserciones) sqlite3_finalize(st);
  inserciones.clear();
  abierto = false;
  tabla.clear();
  actualizable = false;
  columnas.clear();
  origen.clear();
  clases.clear();
  columnaContador = -1;
  claves.clear();
  filas.clear();
  valores.clear();
  enlaces.clear();
  capturados.clear();
  originales.clear();
  pos = -1;
  bof = eof = true;
  borrado = false;
  maxVisto = -1;
  modo = dbEditNone;
}

// ---------------------------------------------------------------------------
// Field exchange

wxString DaoNombreColumna::Texto() const {
  // The name comes from the first pointer that is set: wx string, wide text, then UTF-8; with none
  // it is empty. Brackets are removed because the set's columns are listed without them.
  wxString s = m_wx ? *m_wx : m_ancho ? wxString(m_ancho) : wxString::FromUTF8(m_utf8 ? m_utf8 : "");
  return SinCorchetes(s);
}

namespace {

// The pointer is the Estado that Intercambiar hands over when it builds the exchange.
Estado* E(CDaoFieldExchange* pFX) { return static_cast<Estado*>(pFX->m_pInterno); }

// Common part of every DFX_ call: binds in the binding pass, and otherwise
// gives the set column of this member; false when there is nothing to do.
bool Paso(CDaoFieldExchange* pFX, const DaoNombreColumna& col, void* miembro, ClaseValor clase,
          int& columna) {
  Estado* e = E(pFX);
  // The position of this call within DoFieldExchange is the identity of the member: the third call
  // is number 2 and uses enlaces[2]. A DoFieldExchange that skips or reorders calls between passes
  // would load values into the wrong members.
  const int campo = pFX->m_nCampo++;
  if (pFX->m_nOperacion == CDaoFieldExchange::Enlazar) {
    const wxString nombre = col.Texto();
    // Names match in any letter case. If the query gives two columns the same name, the first one
    // is bound.
    for (size_t i = 0; i < e->columnas.size(); ++i)
      if (e->columnas[i].CmpNoCase(nombre) == 0) {
        e->enlaces.push_back({static_cast<int>(i), miembro, clase});
        return false;
      }
    // Reaches the catch in Open, so a member without a column makes the whole Open fail.
    throw CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                        wxString::Format(L"No se encontró el elemento '%s' en esta colección.", nombre));
  }
  // Calls beyond those seen while binding are ignored.
  if (campo >= static_cast<int>(e->enlaces.size())) return false;
  columna = e->enlaces[campo].columna;
  return true;
}

// LeerFila sets one of two sources for the length of a load: cells of a table row, or a row of
// ready variants. Null here means that the second one is in use.
const Celda* CeldaDe(Estado* e, int c) { return e->fuenteCeldas ? &(*e->fuenteCeldas)[c] : nullptr; }

bool Nulo(Estado* e, int c) {
  const Celda* k = CeldaDe(e, c);
  return k ? k->tipo == SQLITE_NULL : (*e->fuenteFila)[c].EsNulo();
}

// A cell still has to be converted to the wanted kind. A value from `fuenteFila` was already
// converted by LeerColumna when the set was opened, so `clase` plays no part there.
COleVariant Valor(Estado* e, int c, ClaseValor clase) {
  const Celda* k = CeldaDe(e, c);
  return k ? VarianteDeCelda(*k, clase) : (*e->fuenteFila)[c];
}

// An integer cell is returned directly, with its full 64 bits and without building a variant for
// it.
std::int64_t Entero(Estado* e, int c) {
  const Celda* k = CeldaDe(e, c);
  if (k && k->tipo == SQLITE_INTEGER) return k->entero;
  return Valor(e, c, ClaseValor::Libre).ComoEntero64();
}

// The steps every DFX_ call shares once its member is bound: `cargar(e, c)`
// fills the member from column c of the row being read, `vaciar()` gives it
// the value of a fresh row, and `captura()` is the member as noted for the
// check of which fields an edit changed.
template <class Cargar, class Vaciar, class Captura>
void Intercambio(CDaoFieldExchange* pFX, const DaoNombreColumna& col, void* miembro, ClaseValor clase,
                 Cargar cargar, Vaciar vaciar, Captura captura) {
  // Given a value by Paso only when that returns true.
  int c;
  if (!Paso(pFX, col, miembro, clase, c)) return;
  Estado* e = E(pFX);
  switch (pFX->m_nOperacion) {
    case CDaoFieldExchange::Cargar: cargar(e, c); break;
    case CDaoFieldExchange::Nulos: vaciar(); break;
    // One value is added per bound member, in binding order, so capturados[i] belongs to
    // enlaces[i]. Update and GetFieldValue depend on that.
    case CDaoFieldExchange::Leer: e->capturados.emplace_back(captura()); break;
    default: break;
  }
}

}  // namespace

void DFX_Text(CDaoFieldExchange* pFX, DaoNombreColumna col, wxString& v, int, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Texto,
      [&](Estado* e, int c) {
        // Text, the common case, is decoded straight into the member. NULL becomes empty text, so
        // the member alone cannot tell the two apart; numbers go through a variant to become text.
        if (const Celda* k = CeldaDe(e, c); k && k->tipo == SQLITE_TEXT) v = wxString::FromUTF8(k->texto.data(), k->texto.size());
        else if (k && k->tipo == SQLITE_NULL) v.clear();
        else v = Valor(e, c, ClaseValor::Texto).ComoTexto();
      },
      [&] { v.clear(); }, [&] { return v; });
}

void DFX_Long(CDaoFieldExchange* pFX, DaoNombreColumna col, std::int32_t& v, unsigned) {
  // NULL loads as 0; IsFieldNull is the way to tell it from a stored 0. Values outside 32 bits
  // stop at the nearest limit.
  Intercambio(
      pFX, col, &v, ClaseValor::Long, [&](Estado* e, int c) { v = Nulo(e, c) ? 0 : A32(Entero(e, c)); },
      [&] { v = 0; }, [&] { return v; });
}

void DFX_Long(CDaoFieldExchange* pFX, DaoNombreColumna col, long& v, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Long, [&](Estado* e, int c) { v = Nulo(e, c) ? 0 : A32(Entero(e, c)); },
      [&] { v = 0; }, [&] { return A32(v); });
}

void DFX_Bool(CDaoFieldExchange* pFX, DaoNombreColumna col, bool& v, unsigned) {
  // Any number other than 0 is true, so both 1 and -1 are accepted as stored forms.
  Intercambio(
      pFX, col, &v, ClaseValor::Bool, [&](Estado* e, int c) { v = !Nulo(e, c) && Entero(e, c) != 0; },
      [&] { v = false; }, [&] { return v; });
}

void DFX_Bool(CDaoFieldExchange* pFX, DaoNombreColumna col, int& v, unsigned) {
  // Noted as a bool and not as the number: changing the member from 1 to 5 is no change for
  // Update, while 1 to 0 is.
  Intercambio(
      pFX, col, &v, ClaseValor::Bool,
      [&](Estado* e, int c) { v = (!Nulo(e, c) && Entero(e, c) != 0) ? 1 : 0; }, [&] { v = 0; },
      [&] { return v != 0; });
}

void DFX_Currency(CDaoFieldExchange* pFX, DaoNombreColumna col, COleCurrency& v, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Moneda,
      [&](Estado* e, int c) {
        // Whole ten-thousandths are taken exactly; other cell types and ready variants go through
        // Valor.
        if (const Celda* k = CeldaDe(e, c); k && k->tipo == SQLITE_INTEGER) {
          v = COleCurrency::DesdeDiezmilesimas(k->entero);
        } else {
          v = Valor(e, c, ClaseValor::Moneda).ComoMoneda();
        }
      },
      [&] {
        // An empty amount carries the null status, which sets it apart from a real zero.
        v = COleCurrency();
        v.SetStatus(COleCurrency::null);
      },
      [&] { return v; });
}

void DFX_DateTime(CDaoFieldExchange* pFX, DaoNombreColumna col, COleDateTime& v, unsigned) {
  // Used both for a NULL cell and for a fresh row, so the two leave the member in the same state.
  const auto vaciar = [&] {
    v = COleDateTime();
    v.SetStatus(COleDateTime::null);
  };
  Intercambio(
      pFX, col, &v, ClaseValor::Fecha,
      [&](Estado* e, int c) {
        if (Nulo(e, c)) {
          vaciar();
        } else if (const Celda* k = CeldaDe(e, c)) {
          // Starts from a new date so that nothing of the previous row remains. A value that is
          // not text, or does not parse, is marked invalid rather than null, so it can be told
          // from an empty date.
          v = COleDateTime();
          if (k->tipo != SQLITE_TEXT || !v.LeerIso(wxString::FromUTF8(k->texto.data(), k->texto.size())))
            v.SetStatus(COleDateTime::invalid);
        } else {
          v = (*e->fuenteFila)[c].ComoFecha();
        }
      },
      vaciar, [&] { return v; });
}

void DFX_Double(CDaoFieldExchange* pFX, DaoNombreColumna col, double& v, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Doble,
      [&](Estado* e, int c) {
        // NULL has to be handled first, because it loads as 0.0 and not through a conversion.
        if (Nulo(e, c)) v = 0.0;
        else if (const Celda* k = CeldaDe(e, c); k && k->tipo == SQLITE_FLOAT) v = k->real;
        else v = Valor(e, c, ClaseValor::Doble).ComoDouble();
      },
      [&] { v = 0.0; }, [&] { return v; });
}

// ---------------------------------------------------------------------------
// Record set

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase), m_e(std::make_unique<Estado>()) {}

CDaoRecordset::~CDaoRecordset() {
  // An exception leaving a destructor would end the program, so a failure while closing is
  // dropped. The call names its class because the derived part of the object is already gone by
  // now.
  try {
    CDaoRecordset::Close();
  } catch (...) {
  }
}

wxString CDaoRecordset::GetDefaultDBName() { return wxString(); }
wxString CDaoRecordset::GetDefaultSQL() { return wxString(); }
// A set that does not override this binds no members; its current row is then kept in `valores`
// and read with GetFieldValue.
void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*) {}

// Each pass gets a new exchange object, so the count of DFX_ calls starts again and lines up with
// the bindings.
void CDaoRecordset::Intercambiar(int operacion) {
  // The DFX_ calls append; without this the values of the last pass would stay in front and shift
  // every index.
  if (operacion == CDaoFieldExchange::Leer) m_e->capturados.clear();
  CDaoFieldExchange fx(static_cast<CDaoFieldExchange::Operacion>(operacion), m_e.get());
  DoFieldExchange(&fx);
}

bool CDaoRecordset::IsOpen() const { return m_e->abierto; }

namespace {

// Runs a prepared insert, update or delete once and leaves it ready for the
// next time; an engine error is raised.
void EjecutarEscritura(CDaoDatabase* db, sqlite3_stmt* st) {
  // The error code is taken before the reset, while it is still that of the step. The reset is
  // done on failure as well, so that the statement does not stay active and can be bound again.
  const int rc = sqlite3_step(st);
  const int ext = sqlite3_extended_errcode(db->Conexion());
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) db->LanzarError(ext);
}

void ComprobarAbierto(const CDaoRecordset* rs, const Estado* e) {
  if (!e->abierto || !rs->m_pDatabase || !rs->m_pDatabase->IsOpen())
    throw CDaoException(DAO_ERROR_OBJETO_CERRADO, L"El conjunto de registros no está abierto.");
}

}  // namespace

void CDaoRecordset::Open(int nOpenType, const wxString& sql, int nOptions) {
  Open(nOpenType, sql, std::vector<COleVariant>{}, nOptions);
}

void CDaoRecordset::Open(int nOpenType, const wxString& sqlDado, const std::vector<COleVariant>& parametros,
                         int) {
  if (!m_pDatabase || !m_pDatabase->IsOpen())
    throw CDaoException(DAO_ERROR_OBJETO_CERRADO, L"La base de datos no está abierta.");
  // Opening an open set closes it first, which frees its statements and leaves the database's list
  // of sets.
  if (m_e->abierto) Close();
  Estado* e = m_e.get();
  CDaoDatabase* db = m_pDatabase;
  sqlite3* con = db->Conexion();
  // An empty query means the one the derived class supplies.
  const wxString sqlOriginal = sqlDado.empty() ? GetDefaultSQL() : sqlDado;
  if (nOpenType == AFX_DAO_USE_DEFAULT_TYPE) nOpenType = dbOpenDynaset;
  // From here the Estado is filled piece by piece; any exception reaches the catch below, which
  // empties it again.
  try {
    e->sql = sqlOriginal;
    e->tipo = nOpenType;
    e->parametros = parametros;
    wxString s = sqlOriginal;
    // Blanks and closing semicolons are cut off, so "Clientes ; " is looked up as "Clientes".
    s.Trim().Trim(false);
    while (s.EndsWith(";")) s = s.Left(s.length() - 1).Trim();
    const wxString mayus = s.Upper();
    // The blank after the word matters: a table called SELECTOS is a name and not a query.
    // Whatever is not a SELECT is looked up as a table name.
    const bool esSelect = mayus.StartsWith("SELECT") && s.length() > 6 && wxIsspace(s[6]);
    if (nOpenType == dbOpenTable && esSelect)
      throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                          "Un conjunto de tipo tabla se abre sobre el nombre de una tabla.");
    if (!esSelect) {
      const wxString nombre = SinCorchetes(s);
      sqlite3_stmt* st = db->Preparar(
          "SELECT name, sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE;");
      VincularParametro(st, 1, nombre);
      wxString real, ddl;
      if (sqlite3_step(st) == SQLITE_ROW) {
        // The name as the table was created with; the lookup ignores letter case, and from here on
        // the stored form is used.
        real = DesdeUtf8(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0));
        ddl = DesdeUtf8(sqlite3_column_text(st, 1), sqlite3_column_bytes(st, 1));
      }
      sqlite3_reset(st);
      if (real.empty())
        throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                            wxString::Format("El motor de base de datos no encuentra la tabla o "
                                             L"consulta de entrada '%s'. Asegúrese de que existe y de "
                                             L"que su nombre está escrito correctamente.",
                                             nombre));
      // A snapshot of a table is turned into a query and so takes the read-only path further down.
      if (nOpenType == dbOpenSnapshot) {
        s = "SELECT * FROM " + wxString(Entrecomillado(real));
      } else {
        e->tabla = real;
        e->actualizable = true;
        // Only a table declared with AUTOINCREMENT has a counter here; its column is the INTEGER
        // one that is first in the primary key. AddNew reserves a number for it.
        const bool autoinc = ddl.Upper().Contains("AUTOINCREMENT");
        st = db->Preparar("SELECT name, type, pk FROM pragma_table_info(?1);");
        VincularParametro(st, 1, real);
        std::string lista;
        while (sqlite3_step(st) == SQLITE_ROW) {
          const wxString nom = DesdeUtf8(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0));
          const char* tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
          if (autoinc && sqlite3_column_int(st, 2) == 1 && tipo && wxString(tipo).Upper() == "INTEGER")
            e->columnaContador = static_cast<int>(e->columnas.size());
          e->columnas.push_back(nom);
          e->origen.push_back(Entrecomillado(nom));
          e->clases.push_back(ClaseDeTipoDeclarado(tipo));
          if (!lista.empty()) lista += ", ";
          lista += e->origen.back();
        }
        sqlite3_reset(st);
        const std::string t = Entrecomillado(real);
        PrepararLectura(db, e, lista, t);
        // Needs e->tabla, set above. The rows themselves are read later, as the set moves over
        // them.
        LeerClavesTabla();
      }
    }
    if (!e->actualizable) {
      // A query: find out whether it reads plain columns of one table.
      const std::string consulta = s.utf8_string();
      // Prepared as given, to learn its columns. This pointer is local and unknown to Liberar, so
      // it must be finalized by hand on the way out.
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(con, consulta.c_str(), -1, &st, nullptr) != SQLITE_OK)
        db->LanzarError(sqlite3_extended_errcode(con));
      const int n = sqlite3_column_count(st);
      // SQLite treats an unbound parameter as NULL, so a missing value would not fail but quietly
      // match nothing. The mismatch is raised here instead.
      if (sqlite3_bind_parameter_count(st) != static_cast<int>(parametros.size())) {
        sqlite3_finalize(st);
        throw CDaoException(DAO_ERROR_SINTAXIS, L"El número de parámetros de la consulta no coincide.");
      }
      wxString tablaUnica;
      // For updates each row of the result must stand for one row of one table. Snapshots are
      // ruled out by type, and the words below by their joining or merging of rows.
      bool unaTabla = nOpenType != dbOpenSnapshot && n > 0;
      for (const char* palabra : {"DISTINCT", "GROUP", "UNION", "JOIN", "INTERSECT", "EXCEPT", "HAVING"})
        if (ContienePalabra(mayus, palabra)) unaTabla = false;
      for (int i = 0; i < n && unaTabla; ++i) {
        // SQLite gives no table name for an expression, so one computed column such as COUNT(*)
        // makes the whole set read-only.
        const char* t = sqlite3_column_table_name(st, i);
        const char* base = sqlite3_column_database_name(st, i);
        if (!t || !base || std::string(base) != "main") { unaTabla = false; break; }
        if (i == 0) tablaUnica = wxString::FromUTF8(t);
        else if (tablaUnica != wxString::FromUTF8(t)) unaTabla = false;
      }
      for (int i = 0; i < n; ++i) {
        e->columnas.push_back(wxString::FromUTF8(sqlite3_column_name(st, i)));
        e->clases.push_back(ClaseDeTipoDeclarado(sqlite3_column_decltype(st, i)));
        // The name in the table and not the alias: "SELECT Nom AS N" shows N as its column but
        // must write to Nom.
        const char* o = sqlite3_column_origin_name(st, i);
        e->origen.push_back(o ? Entrecomillado(wxString::FromUTF8(o)) : std::string());
      }
      sqlite3_stmt* conClave = nullptr;
      if (unaTabla) {
        // Only the row ids are wanted: the query with its column list
        // replaced, or, when its ORDER BY needs that list, with the id in front.
        std::vector<std::string> formas;
        const size_t desde = PosicionFrom(consulta);
        // "SELECT Nom AS N FROM t ORDER BY N" gives "SELECT rowid FROM t ORDER BY N", which does
        // not prepare as N is gone; the second form keeps the list and does.
        if (desde != std::string::npos) formas.push_back("SELECT rowid " + consulta.substr(desde));
        // Drops the six letters of SELECT and puts the row id before the original list.
        formas.push_back("SELECT rowid, " + consulta.substr(6));
        for (const auto& sc : formas) {
          // The parameter count is compared too: a marker in the column list disappears with the
          // first form, and the values would then be bound to the wrong places.
          if (sqlite3_prepare_v2(con, sc.c_str(), -1, &conClave, nullptr) == SQLITE_OK &&
              sqlite3_bind_parameter_count(conClave) == static_cast<int>(parametros.size()))
            break;
          sqlite3_finalize(conClave);
          conClave = nullptr;
        }
      }
      // If neither form could be prepared the query is still valid, and the set is simply
      // read-only.
      if (conClave) {
        sqlite3_finalize(st);
        e->actualizable = true;
        e->tabla = tablaUnica;
        const std::string t = Entrecomillado(tablaUnica);
        // The table's counter, when the query reads it.
        sqlite3_stmt* info = db->Preparar(
            "SELECT m.sql, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
            "WHERE m.type='table' AND m.name=?1 AND p.pk=1 AND upper(p.type)='INTEGER';");
        VincularParametro(info, 1, tablaUnica);
        if (sqlite3_step(info) == SQLITE_ROW) {
          const wxString ddl = DesdeUtf8(sqlite3_column_text(info, 0), sqlite3_column_bytes(info, 0));
          const std::string pk =
              Entrecomillado(DesdeUtf8(sqlite3_column_text(info, 1), sqlite3_column_bytes(info, 1)));
          if (ddl.Upper().Contains("AUTOINCREMENT"))
            for (int i = 0; i < n; ++i)
              if (e->origen[i] == pk) e->columnaContador = i;
        }
        sqlite3_reset(info);
        std::string lista;
        for (const auto& o : e->origen) lista += (lista.empty() ? "" : ", ") + o;
        // conClave is held only by this local pointer, so it has to be released before the
        // exception goes on.
        try {
          PrepararLectura(db, e, lista, t);
        } catch (...) {
          sqlite3_finalize(conClave);
          throw;
        }
        for (size_t i = 0; i < parametros.size(); ++i)
          VincularParametro(conClave, static_cast<int>(i) + 1, parametros[i]);
        // The ids fix which rows the set has and in what order; only the contents are read later.
        // Rows that others add do not appear until Requery.
        int rc;
        while ((rc = sqlite3_step(conClave)) == SQLITE_ROW) e->claves.push_back(sqlite3_column_int64(conClave, 0));
        const int ext = sqlite3_extended_errcode(con);
        sqlite3_finalize(conClave);
        if (rc != SQLITE_DONE) db->LanzarError(ext);
      } else {
        // A read-only set copies its whole result now, already converted to the kind of each
        // column, and needs no statement afterwards.
        for (size_t i = 0; i < parametros.size(); ++i)
          VincularParametro(st, static_cast<int>(i) + 1, parametros[i]);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
          std::vector<COleVariant> fila;
          fila.reserve(n);
          for (int i = 0; i < n; ++i) fila.push_back(LeerColumna(st, i, e->clases[i]));
          e->filas.push_back(std::move(fila));
        }
        const int ext = sqlite3_extended_errcode(con);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) db->LanzarError(ext);
      }
    }
    // Binding comes after the column names are known and before the first row is loaded, since
    // loading finds its columns through `enlaces`.
    e->enlaces.clear();
    Intercambiar(CDaoFieldExchange::Enlazar);
    e->abierto = true;
    db->RegistrarRecordset(this);
    if (e->Tamano() > 0) {
      IrA(0, 1);
    } else {
      // An empty set is at its beginning and its end at once: with no rows PonerFuera sets both
      // flags.
      PonerFuera(true);
    }
  } catch (...) {
    // The set may not have been registered yet when it gets here; it is taken off the list in
    // either case.
    e->Liberar();
    db->QuitarRecordset(this);
    throw;
  }
}

void CDaoRecordset::Close() {
  // May be called again, or on a set that was never opened, without effect.
  if (!m_e->abierto) return;
  if (m_pDatabase) m_pDatabase->QuitarRecordset(this);
  m_e->Liberar();
}

void CDaoRecordset::Requery() {
  ComprobarAbierto(this, m_e.get());
  // Copies, so that the arguments do not refer to the very state that Open closes and fills again.
  // The set ends up on its first row, not on the one it had.
  const int tipo = m_e->tipo;
  const wxString sql = m_e->sql;
  const std::vector<COleVariant> parametros = m_e->parametros;
  Open(tipo, sql, parametros);
}

// Reads the row at `pos` into the members (or the plain values); false when
// the row has gone from the table since the set took its row ids.
bool CDaoRecordset::LeerFila() {
  Estado* e = m_e.get();
  const std::vector<COleVariant>* fila = nullptr;
  if (e->actualizable) {
    sqlite3* con = m_pDatabase->Conexion();
    const std::int64_t clave = e->claves[e->pos];
    auto it = e->bloque.find(clave);
    // The connection's running total of changed rows serves as a stamp for the block. It counts
    // writes to any table, but only those made through this connection. A stamp of -1 never
    // matches, so it forces a fresh read.
    if (e->cambiosBloque != sqlite3_total_changes64(con)) {
      // Something was written since: read just this row, so that a walk
      // that changes row after row does not read whole blocks for nothing.
      LeerUna(clave);
      e->sueltasSinCambio = 0;
      it = e->bloque.find(clave);
    } else if (it == e->bloque.end()) {
      // Just after a write the walk most likely writes the next row too:
      // a few more rows come one by one before reading ahead again.
      if (e->bloqueSuelto && e->sueltasSinCambio < SUELTAS_ANTES_DE_BLOQUE) {
        // Without writes, the first row after Open comes alone, the next eight do too while the
        // count goes from 0 to 8, and the tenth brings a whole block.
        LeerUna(clave);
        ++e->sueltasSinCambio;
      } else {
        LeerBloque();
      }
      it = e->bloque.find(clave);
    }
    if (it == e->bloque.end()) return false;  // gone from the table
    if (!e->enlaces.empty()) {
      // Points into the block, which the next read replaces, so it is cleared both after a normal
      // load and after an exception.
      e->fuenteCeldas = &it->second;
      try {
        Intercambiar(CDaoFieldExchange::Cargar);
      } catch (...) {
        e->fuenteCeldas = nullptr;
        throw;
      }
      e->fuenteCeldas = nullptr;
    } else {
      // With no members bound every column is converted and kept for GetFieldValue.
      e->valores.clear();
      for (size_t i = 0; i < it->second.size(); ++i) e->valores.push_back(VarianteDeCelda(it->second[i], e->clases[i]));
    }
    return true;
  }
  fila = &e->filas[e->pos];
  if (!e->enlaces.empty()) {
    e->fuenteFila = fila;
    try {
      Intercambiar(CDaoFieldExchange::Cargar);
    } catch (...) {
      e->fuenteFila = nullptr;
      throw;
    }
    e->fuenteFila = nullptr;
  } else {
    e->valores = *fila;
  }
  return true;
}

// Replaces the block by this one row. If the row no longer exists the block stays empty, which
// LeerFila reports as false; only an engine error throws.
void CDaoRecordset::LeerUna(std::int64_t clave) {
  Estado* e = m_e.get();
  sqlite3* con = m_pDatabase->Conexion();
  e->bloque.clear();
  sqlite3_stmt* st = e->leerFila;
  sqlite3_reset(st);
  sqlite3_bind_int64(st, 1, clave);
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const int nc = static_cast<int>(e->columnas.size());
    std::vector<Celda> fila(nc);
    for (int i = 0; i < nc; ++i) LeerCelda(st, i, fila[i]);
    e->bloque.emplace(clave, std::move(fila));
  }
  const int ext = sqlite3_extended_errcode(con);
  sqlite3_reset(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_pDatabase->LanzarError(ext);
  // Taken after the read, so the row counts as current until the next write through this
  // connection.
  e->cambiosBloque = sqlite3_total_changes64(con);
  e->bloqueSuelto = true;
}

// Reads the block of rows around the current position, ahead in the
// direction of the last move.
void CDaoRecordset::LeerBloque() {
  Estado* e = m_e.get();
  sqlite3* con = m_pDatabase->Conexion();
  const long n = static_cast<long>(e->claves.size());
  // Moving forward from position 500 the block covers 500 to 627; moving back it covers 373 to
  // 500, so the rows about to be visited are in it. Near the start it begins at 0.
  long ini = e->sentido >= 0 ? e->pos : std::max(0L, e->pos - FILAS_BLOQUE + 1);
  const long fin = std::min(n, ini + FILAS_BLOQUE);
  sqlite3_stmt* st = e->leerBloque;
  sqlite3_reset(st);
  for (int i = 0; i < FILAS_BLOQUE; ++i) {
    // Short blocks leave markers over. They are set to NULL, which matches no row id; otherwise
    // they would keep the ids of the previous block.
    if (ini + i < fin) sqlite3_bind_int64(st, i + 1, e->claves[ini + i]);
    else sqlite3_bind_null(st, i + 1);
  }
  e->bloque.clear();
  const int nc = static_cast<int>(e->columnas.size());
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::vector<Celda> fila(nc);
    // Shifted by one because the row id comes first in this statement. Rows may arrive in any
    // order and are stored by that id.
    for (int i = 0; i < nc; ++i) LeerCelda(st, i + 1, fila[i]);
    e->bloque.emplace(sqlite3_column_int64(st, 0), std::move(fila));
  }
  const int ext = sqlite3_extended_errcode(con);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) {
    // A half-read block must not stay, or the rows missing from it would later be taken for
    // deleted ones.
    e->bloque.clear();
    m_pDatabase->LanzarError(ext);
  }
  e->cambiosBloque = sqlite3_total_changes64(con);
  e->bloqueSuelto = false;
}

// The position becomes -1 or the number of rows, one step outside either end, so that a single
// move back in lands on the first or last row. No row is current, and the members are emptied.
void CDaoRecordset::PonerFuera(bool alPrincipio) {
  Estado* e = m_e.get();
  const long n = e->Tamano();
  e->borrado = false;
  if (alPrincipio) {
    e->pos = -1;
    e->bof = true;
    e->eof = n == 0;
  } else {
    e->pos = n;
    e->eof = true;
    e->bof = n == 0;
  }
  e->valores.clear();
  if (!e->enlaces.empty()) Intercambiar(CDaoFieldExchange::Nulos);
}

// Every move ends here. It drops an unsaved edit and any SetFieldNull marks, and then looks for a
// row that still exists, going on in the direction given.
void CDaoRecordset::IrA(long i, int sentido) {
  Estado* e = m_e.get();
  e->sentido = sentido;
  e->modo = dbEditNone;
  for (auto& en : e->enlaces) en.nulo = false;
  while (true) {
    if (i < 0) return PonerFuera(true);
    if (i >= e->Tamano()) return PonerFuera(false);
    e->pos = i;
    e->borrado = false;
    if (LeerFila()) {
      e->bof = e->eof = false;
      e->maxVisto = std::max(e->maxVisto, i);
      return;
    }
    e->claves.erase(e->claves.begin() + i);  // deleted by someone else meanwhile
    // With ids 10, 20, 30 and 20 gone at index 1, erasing it puts 30 at index 1, which is right
    // going forward; going back the index must drop to 0 to reach 10.
    if (sentido < 0) --i;
  }
}

// Row ids of a whole table, in stored order.
void CDaoRecordset::LeerClavesTabla() {
  Estado* e = m_e.get();
  sqlite3* con = m_pDatabase->Conexion();
  sqlite3_stmt* st = m_pDatabase->Preparar("SELECT rowid FROM " + Entrecomillado(e->tabla) + " ORDER BY rowid;");
  // Gathered apart and moved in only when complete, so that a failed read leaves the set with the
  // ids it had.
  std::vector<std::int64_t> claves;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) claves.push_back(sqlite3_column_int64(st, 0));
  const int ext = sqlite3_extended_errcode(con);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) m_pDatabase->LanzarError(ext);
  e->claves = std::move(claves);
  // RenovarTabla compares this later to see whether anything was written since.
  e->cambiosClaves = sqlite3_total_changes64(con);
}

// A table set holds every row of its table: going back to either end after
// rows were written through this connection takes the table as it is now.
void CDaoRecordset::RenovarTabla() {
  Estado* e = m_e.get();
  // Other kinds of set keep the rows they were opened with. The check avoids reading all the ids
  // again when nothing was written.
  if (e->tipo != dbOpenTable || e->cambiosClaves == sqlite3_total_changes64(m_pDatabase->Conexion())) return;
  LeerClavesTabla();
  e->maxVisto = -1;
}

// A closed set answers true to both, so a loop that runs until IsEOF ends at once.
bool CDaoRecordset::IsBOF() const { return m_e->abierto ? m_e->bof : true; }
bool CDaoRecordset::IsEOF() const { return m_e->abierto ? m_e->eof : true; }

void CDaoRecordset::MoveFirst() {
  ComprobarAbierto(this, m_e.get());
  RenovarTabla();
  // Tested after renewing the ids, since the table may have gained or lost its rows.
  if (m_e->Tamano() == 0) throw SinRegistro();
  IrA(0, 1);
}

void CDaoRecordset::MoveLast() {
  ComprobarAbierto(this, m_e.get());
  RenovarTabla();
  if (m_e->Tamano() == 0) throw SinRegistro();
  // The backward direction makes a block read here cover the rows before the last one.
  IrA(m_e->Tamano() - 1, -1);
}

void CDaoRecordset::MoveNext() {
  ComprobarAbierto(this, m_e.get());
  if (m_e->eof) throw SinRegistro();
  // Delete has already taken the id out, so the following row now stands at the same position:
  // after deleting position 2, MoveNext reads position 2 again.
  IrA(m_e->borrado ? m_e->pos : m_e->pos + 1, 1);
}

void CDaoRecordset::MovePrev() {
  ComprobarAbierto(this, m_e.get());
  if (m_e->bof) throw SinRegistro();
  // Needs no correction after Delete, as the rows before the deleted one have not shifted.
  IrA(m_e->pos - 1, -1);
}

void CDaoRecordset::Move(long n) {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  // Move(0) loads the current row again and drops a pending edit.
  if (n == 0) {
    if (e->bof || e->eof || e->borrado) throw SinRegistro();
    IrA(e->pos, 1);
    return;
  }
  if ((n > 0 && e->eof) || (n < 0 && e->bof)) throw SinRegistro();
  long destino = e->pos + n;
  // The deleted row counts as one step: after deleting position 3, Move(2) goes to 4, which was 5
  // before.
  if (e->borrado && n > 0) --destino;
  IrA(destino, n > 0 ? 1 : -1);
}

void CDaoRecordset::AddNew() {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (!e->actualizable) throw SoloLectura();
  e->modo = dbEditNone;
  // The number is reserved before anything is written, so GetFieldValue can give the key of the
  // new row while it is still being filled in.
  e->contadorNuevo = e->columnaContador >= 0 ? m_pDatabase->ReservarContador(e->tabla) : 0;
  for (auto& en : e->enlaces) en.nulo = false;
  if (!e->enlaces.empty()) Intercambiar(CDaoFieldExchange::Nulos);
  // The position does not change: the row that was current is still there after Update or
  // CancelUpdate.
  e->modo = dbEditAdd;
}

void CDaoRecordset::Edit() {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (!e->actualizable) throw SoloLectura();
  if (e->bof || e->eof || e->borrado) throw SinRegistro();
  // The members show the row as stored now, and changes are measured
  // against that.
  e->modo = dbEditNone;
  e->cambiosBloque = -1;  // this row alone, read afresh
  if (!LeerFila()) {
    // The row is gone: the set moves on to the next one that exists, and the caller is still told
    // that there was nothing to edit.
    IrA(e->pos, 1);
    throw SinRegistro();
  }
  Intercambiar(CDaoFieldExchange::Leer);
  // The members right after loading are the baseline. Update compares member with member and not
  // with the stored text, so a value that loads in another form does not count as a change.
  e->originales = e->capturados;
  for (auto& en : e->enlaces) en.nulo = false;
  e->modo = dbEditInProgress;
}

void CDaoRecordset::Update() {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (e->modo == dbEditNone)
    throw CDaoException(DAO_ERROR_SIN_EDICION, L"Se ejecutó Update o CancelUpdate sin AddNew o Edit.");
  sqlite3* con = m_pDatabase->Conexion();
  Intercambiar(CDaoFieldExchange::Leer);
  const size_t nc = e->columnas.size();
  // These pointers lead into `capturados` and to `contador`, so no other reading exchange may run
  // before the values are bound.
  std::vector<const COleVariant*> porColumna(nc, nullptr);
  std::vector<bool> escribir(nc, false);
  static const COleVariant nulo;
  COleVariant contador;
  if (e->modo == dbEditAdd) {
    for (size_t i = 0; i < e->enlaces.size(); ++i) {
      const auto& en = e->enlaces[i];
      const COleVariant& v = e->capturados[i];
      // Columns left out of the INSERT take the default of the table. The counter is handled
      // below, so whatever its member holds is ignored.
      if (en.columna == e->columnaContador || en.nulo || v.EsNulo()) continue;
      // Empty text is what a fresh row starts with, so it counts as not filled in.
      if (v.Tipo() == VT_BSTR && v.ComoTexto().empty()) continue;
      porColumna[en.columna] = &v;
      escribir[en.columna] = true;
    }
    if (e->columnaContador >= 0) {
      contador = COleVariant(static_cast<long long>(e->contadorNuevo));
      porColumna[e->columnaContador] = &contador;
      escribir[e->columnaContador] = true;
    }
    // With four columns of which the first and third are written the mask is "1010". The INSERT
    // text depends on nothing else, so rows that fill the same columns share one prepared
    // statement.
    std::string mascara(nc, '0');
    for (size_t i = 0; i < nc; ++i)
      if (escribir[i]) mascara[i] = '1';
    sqlite3_stmt*& st = e->inserciones[mascara];
    if (!st) {
      std::string cols, marcas;
      for (size_t i = 0; i < nc; ++i)
        if (escribir[i]) {
          cols += (cols.empty() ? "" : ", ") + e->origen[i];
          marcas += marcas.empty() ? "?" : ", ?";
        }
      // SQL does not allow an empty column list, hence the separate form for a row with nothing to
      // write.
      const std::string sql = cols.empty()
                                  ? "INSERT INTO " + Entrecomillado(e->tabla) + " DEFAULT VALUES;"
                                  : "INSERT INTO " + Entrecomillado(e->tabla) + " (" + cols + ") VALUES (" +
                                        marcas + ");";
      if (sqlite3_prepare_v3(con, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        st = nullptr;
        // Removes the empty entry; `st` refers to it and must not be used after this.
        e->inserciones.erase(mascara);
        m_pDatabase->LanzarError(sqlite3_extended_errcode(con));
      }
    }
    // Markers were written in column order, and the values are bound in that same order.
    int k = 1;
    for (size_t i = 0; i < nc; ++i)
      if (escribir[i]) VincularParametro(st, k++, *porColumna[i]);
    EjecutarEscritura(m_pDatabase, st);
    // The new row goes to the end of the set whatever order the query asked for, and it does not
    // become the current one.
    e->claves.push_back(sqlite3_last_insert_rowid(con));
    // Past the end stays past the end, now after the new row too; a set
    // that was empty is no longer before its first row.
    if (e->eof) {
      e->pos = e->Tamano();
      e->bof = false;
    }
  } else {
    std::string asignaciones;
    std::vector<const COleVariant*> valores;
    for (size_t i = 0; i < e->enlaces.size(); ++i) {
      const auto& en = e->enlaces[i];
      // If two members share a column, the first that changed is written, so the column appears
      // only once in the SET list.
      if (escribir[en.columna]) continue;
      // Only changed columns are written, which leaves alone what others may have stored meanwhile
      // in the rest of the row. A SetFieldNull mark always counts as a change.
      const bool cambia = en.nulo || i >= e->originales.size() || e->capturados[i] != e->originales[i];
      if (!cambia) continue;
      escribir[en.columna] = true;
      asignaciones += (asignaciones.empty() ? "" : ", ") + e->origen[en.columna] + "=?";
      valores.push_back(en.nulo ? &nulo : &e->capturados[i]);
    }
    // With nothing changed no statement runs, and the edit ends as if it had been saved.
    if (!asignaciones.empty()) {
      sqlite3_stmt* st = m_pDatabase->Preparar("UPDATE " + Entrecomillado(e->tabla) + " SET " +
                                               asignaciones + " WHERE rowid=?;");
      int k = 1;
      for (const COleVariant* v : valores) VincularParametro(st, k++, *v);
      // After the loop `k` is the number of the last marker, the one for the row id: with two
      // assignments it is 3.
      sqlite3_bind_int64(st, k, e->claves[e->pos]);
      EjecutarEscritura(m_pDatabase, st);
      // No row had that id: it was deleted since the edit began, and the
      // changes went nowhere. The edit stays pending, as after any failure.
      if (sqlite3_changes(con) == 0) throw CDaoException(DAO_ERROR_REGISTRO_BORRADO, L"El registro se ha eliminado.");
    }
  }
  // Reached only when the write succeeded. After an exception the mode stays as it was, so the
  // caller can correct the members and call Update again, or cancel.
  TerminarEdicion();
}

// Leaves the pending edit, saved or dropped. The row that was current stays
// current, read afresh; with none, the members take the values of a fresh row.
void CDaoRecordset::TerminarEdicion() {
  Estado* e = m_e.get();
  e->modo = dbEditNone;
  for (auto& en : e->enlaces) en.nulo = false;
  if (!e->bof && !e->eof && !e->borrado) {
    // If the row has disappeared, the set goes to the next one that exists.
    if (!LeerFila()) IrA(e->pos, 1);
  } else if (!e->enlaces.empty()) {
    Intercambiar(CDaoFieldExchange::Nulos);
  }
}

void CDaoRecordset::CancelUpdate() {
  ComprobarAbierto(this, m_e.get());
  // Unlike Update, cancelling with nothing pending is not an error.
  if (m_e->modo == dbEditNone) return;
  TerminarEdicion();
}

void CDaoRecordset::Delete() {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (!e->actualizable) throw SoloLectura();
  if (e->bof || e->eof || e->borrado) throw SinRegistro();
  e->modo = dbEditNone;
  sqlite3_stmt* st = m_pDatabase->Preparar("DELETE FROM " + Entrecomillado(e->tabla) + " WHERE rowid=?;");
  sqlite3_bind_int64(st, 1, e->claves[e->pos]);
  EjecutarEscritura(m_pDatabase, st);
  // The position stays and now belongs to the following row, so `borrado` marks that no row is
  // current. The members keep the deleted values until the next move.
  e->claves.erase(e->claves.begin() + e->pos);
  e->borrado = true;
}

long CDaoRecordset::GetRecordCount() const {
  if (!m_e->abierto) return -1;
  const long n = m_e->Tamano();
  if (m_e->tipo == dbOpenTable) return n;
  // A set that is not of table type counts the rows reached so far: with 100 rows it gives 1 just
  // after Open and 100 after MoveLast. The smaller value is used because deletions can bring the
  // total below the furthest position.
  return std::min(n, m_e->maxVisto + 1);
}

int CDaoRecordset::GetFieldCount() const { return static_cast<int>(m_e->columnas.size()); }

wxString CDaoRecordset::GetFieldName(int i) const {
  if (i < 0 || i >= GetFieldCount()) return wxString();
  return m_e->columnas[i];
}

COleVariant CDaoRecordset::GetFieldValue(const wxString& nombre) {
  ComprobarAbierto(this, m_e.get());
  const wxString n = SinCorchetes(nombre);
  for (size_t i = 0; i < m_e->columnas.size(); ++i)
    if (m_e->columnas[i].CmpNoCase(n) == 0) return GetFieldValue(static_cast<int>(i));
  throw CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                      wxString::Format(L"No se encontró el elemento '%s' en esta colección.", n));
}

// While an edit is pending this answers from the members, so the caller sees values not yet saved;
// otherwise it gives the row as stored.
COleVariant CDaoRecordset::GetFieldValue(int i) {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (i < 0 || i >= static_cast<int>(e->columnas.size()))
    throw CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                        wxString::Format(L"No se encontró el elemento %d en esta colección.", i));
  // The reserved key comes before the member, which knows nothing of it yet.
  if (e->modo == dbEditAdd && i == e->columnaContador)
    return COleVariant(static_cast<long long>(e->contadorNuevo));
  if (e->modo != dbEditNone) {
    for (size_t k = 0; k < e->enlaces.size(); ++k)
      if (e->enlaces[k].columna == i) {
        // Notes all the members again. The baseline of Edit is a separate copy, so asking for a
        // value does not disturb the later comparison.
        Intercambiar(CDaoFieldExchange::Leer);
        return e->capturados[k];
      }
    // A column of the new row that no member is bound to has no value yet.
    if (e->modo == dbEditAdd) return COleVariant();
  }
  if (e->bof || e->eof || e->borrado) throw SinRegistro();
  if (e->enlaces.empty()) return e->valores[i];
  if (!e->actualizable) return e->filas[e->pos][i];
  // Reads the table again instead of the members: the column may have no member, and the caller
  // may have altered one without calling Edit.
  sqlite3_stmt* st = e->leerFila;
  sqlite3_reset(st);
  sqlite3_bind_int64(st, 1, e->claves[e->pos]);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW) {
    const int ext = sqlite3_extended_errcode(m_pDatabase->Conexion());
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) throw SinRegistro();
    m_pDatabase->LanzarError(ext);
  }
  // Copied out before the reset, which invalidates the memory of the column.
  COleVariant v = LeerColumna(st, i, e->clases[i]);
  sqlite3_reset(st);
  return v;
}

// Null stands for all the members. The mark takes effect in the next Update, and since AddNew,
// Edit and every move clear it, it has to be set after AddNew or Edit.
void CDaoRecordset::SetFieldNull(void* pMiembro, bool bNull) {
  for (auto& en : m_e->enlaces)
    if (pMiembro == nullptr || en.miembro == pMiembro) en.nulo = bNull;
}

bool CDaoRecordset::IsFieldNull(void* pMiembro) const {
  Estado* e = m_e.get();
  for (const auto& en : e->enlaces)
    if (en.miembro == pMiembro) {
      if (en.nulo) return true;
      // During an edit only the mark counts, not the stored value. With no current row the answer
      // is false too.
      if (e->modo != dbEditNone || e->bof || e->eof || e->borrado) return false;
      return const_cast<CDaoRecordset*>(this)->GetFieldValue(en.columna).EsNulo();
    }
  // A pointer that is not bound to a column is never null.
  return false;
}

bool CDaoRecordset::CanUpdate() const { return m_e->abierto && m_e->actualizable; }
int CDaoRecordset::GetEditMode() const { return m_e->modo; }
int CDaoRecordset::GetType() const { return m_e->tipo; }
wxString CDaoRecordset::GetSQL() const { return m_e->sql; }
