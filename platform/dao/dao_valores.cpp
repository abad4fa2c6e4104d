// Values as the engine stores them and as the program reads them: the kind a
// declared column type stands for, and a stored value as a value of that kind.
#include "platform/dao/dao_interno.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace dao_interno {

// A null pointer gives an empty string, not an error. The length `n` is in bytes, not characters,
// so text with accents is taken whole.
wxString DesdeUtf8(const unsigned char* s, int n) {
  return s ? wxString::FromUTF8(reinterpret_cast<const char*>(s), n) : wxString();
}

// Saturates instead of wrapping: 3000000000 comes out as 2147483647. The clamp runs in 64 bits,
// before the cast, so the narrowing can't change the value.
std::int32_t A32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace dao_interno

using namespace dao_interno;

// Matches by prefix on the upper-cased name, so VARCHAR(50) is Texto and INTEGER is Long. A null
// type, or one with no known prefix, is Libre, which leaves each value in the kind it was stored
// as.
ClaseValor ClaseDeTipoDeclarado(const char* tipo) {
  if (!tipo) return ClaseValor::Libre;
  const wxString t = wxString::FromUTF8(tipo).Upper();
  // LONGTEXT has to be tested before LONG below; the other way round, long text columns would be
  // read as numbers.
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
  // The stored type is asked before any column is read as text or number, because SQLite leaves it
  // undefined after a conversion.
  const int t = sqlite3_column_type(st, i);
  if (t == SQLITE_NULL) return COleVariant();
  switch (clase) {
    case ClaseValor::Texto:
      return COleVariant(DesdeUtf8(sqlite3_column_text(st, i), sqlite3_column_bytes(st, i)));
    // Keys go past 32 bits: a value that fits is a 32-bit one, as before.
    case ClaseValor::Long: return COleVariant(static_cast<long long>(sqlite3_column_int64(st, i)));
    case ClaseValor::Bool: return COleVariant(sqlite3_column_int64(st, i) != 0);
    case ClaseValor::Moneda:
      // An integer is already a count of ten-thousandths: 12500 is 1.25, taken with no rounding.
      // Any other storage goes through a double and ComoMoneda, which rounds back to four
      // decimals.
      if (t == SQLITE_INTEGER) return COleVariant(COleCurrency::DesdeDiezmilesimas(sqlite3_column_int64(st, i)));
      return COleVariant(COleVariant(sqlite3_column_double(st, i) / 10000.0).ComoMoneda());
    case ClaseValor::Fecha: {
      COleDateTime f;
      // Text that LeerIso does not accept becomes a null value, not an invalid date.
      if (!f.LeerIso(DesdeUtf8(sqlite3_column_text(st, i), sqlite3_column_bytes(st, i)))) return COleVariant();
      return COleVariant(f);
    }
    case ClaseValor::Doble: return COleVariant(sqlite3_column_double(st, i));
    default:
      switch (t) {
        case SQLITE_INTEGER: return COleVariant(static_cast<long long>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT: return COleVariant(sqlite3_column_double(st, i));
        default: return COleVariant(DesdeUtf8(sqlite3_column_text(st, i), sqlite3_column_bytes(st, i)));
      }
  }
}

// Copies the raw value so that VarianteDeCelda can convert it later without the statement. Only
// the field that matches `tipo` is written; a reused cell keeps old data in the others, so `tipo`
// must be checked first.
void LeerCelda(sqlite3_stmt* st, int i, Celda& c) {
  c.tipo = sqlite3_column_type(st, i);
  switch (c.tipo) {
    case SQLITE_INTEGER: c.entero = sqlite3_column_int64(st, i); break;
    case SQLITE_FLOAT: c.real = sqlite3_column_double(st, i); break;
    case SQLITE_NULL: break;
    default: {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      // The text is fetched before its byte count, so the count is that of the UTF-8 form. A blob
      // also lands here and is relabelled as text; an empty one may give a null pointer, hence the
      // "".
      c.texto.assign(t ? t : "", sqlite3_column_bytes(st, i));
      c.tipo = SQLITE_TEXT;
    }
  }
}

// The counterpart of LeerColumna for a copied cell, with COleVariant doing the conversions: a real
// 2.7 read as Long gives 3.
COleVariant VarianteDeCelda(const Celda& c, ClaseValor clase) {
  if (c.tipo == SQLITE_NULL) return COleVariant();
  const COleVariant bruto = c.tipo == SQLITE_INTEGER ? COleVariant(static_cast<long long>(c.entero))
                            : c.tipo == SQLITE_FLOAT ? COleVariant(c.real)
                                                     : COleVariant(wxString::FromUTF8(c.texto.data(), c.texto.size()));
  switch (clase) {
    case ClaseValor::Texto: return COleVariant(bruto.ComoTexto());
    case ClaseValor::Long: return COleVariant(static_cast<long long>(bruto.ComoEntero64()));
    case ClaseValor::Bool: return COleVariant(bruto.ComoBool());
    case ClaseValor::Moneda:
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
