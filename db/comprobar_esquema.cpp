#include "db/comprobar_esquema.h"

#include <sqlite3.h>

#include <string>

#include "db/esquema.h"

namespace {

constexpr size_t kDiferenciasEnMensaje = 8;

wxString Texto(sqlite3_stmt* st, int i) {
  const unsigned char* t = sqlite3_column_text(st, i);
  return t ? wxString::FromUTF8(reinterpret_cast<const char*>(t)) : wxString();
}

// The kind of a declared type without its width: "TEXT(35)" -> "TEXT".
wxString Clase(const wxString& tipo) {
  wxString c = tipo.BeforeFirst('(');
  c.Trim().Trim(false);
  return c.Upper();
}

// The type the program declares a column with ("\"cp\" TEXT(5) CHECK(...)"
// gives "TEXT").
wxString ClaseDeclarada(const TablaEsquema& t, const ColumnaEsquema& c) {
  const wxString d = DeclaracionColumna(t, c);
  const wxString tras = d.Mid(std::string(c.nombre).size() + 3);
  return Clase(tras.BeforeFirst(' '));
}

// Columns that an older file of the program lacks and the upgrade adds.
bool LaAgregaLaActualizacion(const TablaEsquema& t, const ColumnaEsquema& c) {
  if (c.agregada) return true;
  const wxString tabla = t.nombre, columna = c.nombre;
  if ((tabla == "inmueble" || tabla == "informe_inmueble") && (columna == "cuota" || columna == "nom_cliente"))
    return true;
  return (tabla == "recibo" || tabla == "emision_recibo") && columna == "is_recibo_seleccionado";
}

// The column the key of a text key table is computed in, or "".
wxString ColumnaDeClave(const TablaEsquema& t) {
  if (SqlCrearClave(t).empty()) return wxString();
  return wxString(t.columnaClave) + "_clave";
}

void CompararColumnas(CDaoDatabase* pDB, const TablaEsquema& t, const wxString& nombre,
                      std::vector<wxString>& d) {
  std::vector<bool> vista(t.columnas.size(), false);
  sqlite3_stmt* st = pDB->Preparar("SELECT name, type, hidden FROM pragma_table_xinfo(?1);");
  VincularParametro(st, 1, nombre);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const wxString columna = Texto(st, 0), tipo = Texto(st, 1);
    const int oculta = sqlite3_column_int(st, 2);
    if (oculta != 0) {
      // Only the computed column of a text key is the program's.
      if (oculta == 1 || ColumnaDeClave(t).empty() || columna.CmpNoCase(ColumnaDeClave(t)) != 0)
        d.push_back(wxString::Format(L"la tabla '%s' tiene una columna calculada '%s' que no es de este programa",
                                     nombre, columna));
      continue;
    }
    size_t i = 0;
    while (i < t.columnas.size() && columna.CmpNoCase(t.columnas[i].nombre) != 0) ++i;
    if (i == t.columnas.size()) {
      d.push_back(wxString::Format(L"la tabla '%s' tiene una columna '%s' que no es de este programa", nombre,
                                   columna));
      continue;
    }
    vista[i] = true;
    const wxString esperada = ClaseDeclarada(t, t.columnas[i]);
    if (Clase(tipo) != esperada)
      d.push_back(wxString::Format(L"la columna '%s' de la tabla '%s' es de tipo '%s' en lugar de '%s'", columna,
                                   nombre, tipo, esperada));
  }
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) pDB->LanzarError(sqlite3_extended_errcode(pDB->Conexion()));
  // The report table is made anew at every open: what it lacks is no matter.
  if (wxString(t.nombre) == "informe_inmueble") return;
  for (size_t i = 0; i < t.columnas.size(); ++i)
    if (!vista[i] && !LaAgregaLaActualizacion(t, t.columnas[i]))
      d.push_back(wxString::Format(L"a la tabla '%s' le falta la columna '%s'", nombre, t.columnas[i].nombre));
}

void CompararTabla(CDaoDatabase* pDB, const wxString& nombre, const wxString& sql, std::vector<wxString>& d) {
  // The engine's own tables (counters, statistics).
  if (nombre.Lower().StartsWith("sqlite_")) return;
  const TablaEsquema* t = BuscarTablaEsquema(nombre);
  if (!t) {
    d.push_back(wxString::Format(L"tiene una tabla '%s' que no es de este programa", nombre));
    return;
  }
  wxString inicio = sql.Left(40).Upper();
  inicio.Replace("\n", " ");
  inicio.Replace("\t", " ");
  if (inicio.StartsWith("CREATE VIRTUAL")) {
    d.push_back(wxString::Format(L"la tabla '%s' es una tabla virtual", nombre));
    return;
  }
  CompararColumnas(pDB, *t, nombre, d);
}

void CompararIndice(const wxString& nombre, const wxString& tabla, const wxString& sql, bool implicito,
                    std::vector<wxString>& d) {
  const TablaEsquema* t = BuscarTablaEsquema(tabla);
  // The index of the receipts' billing month, which new files and the
  // conversion of older ones make.
  wxString decl = sql;
  decl.Replace("\n", " ");
  decl.Replace(" ", "");
  if (nombre.CmpNoCase("idx_recibo_fecha_facturacion") == 0 && tabla.CmpNoCase("recibo") == 0 &&
      decl.Lower().EndsWith("onrecibo(fecha_facturacion)"))
    return;
  // An index the engine makes for a key of the table's own declaration.
  if (implicito && (t || tabla.Lower().StartsWith("sqlite_"))) return;
  if (t && t->clave && !SqlCrearClave(*t).empty() && nombre.CmpNoCase(t->clave) == 0) return;
  d.push_back(wxString::Format(L"tiene un índice '%s' sobre la tabla '%s' que no es de este programa", nombre,
                               tabla));
}

}  // namespace

std::vector<wxString> DiferenciasEsquema(CDaoDatabase* pDB) {
  std::vector<wxString> d;
  sqlite3_stmt* st = pDB->Preparar("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid;");
  struct Objeto {
    wxString tipo, nombre, tabla, sql;
    bool sinSql;
  };
  std::vector<Objeto> objetos;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    objetos.push_back({Texto(st, 0), Texto(st, 1), Texto(st, 2), Texto(st, 3), sqlite3_column_type(st, 3) == SQLITE_NULL});
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) pDB->LanzarError(sqlite3_extended_errcode(pDB->Conexion()));
  for (const Objeto& o : objetos) {
    if (o.tipo == "table")
      CompararTabla(pDB, o.nombre, o.sql, d);
    else if (o.tipo == "index")
      CompararIndice(o.nombre, o.tabla, o.sql, o.sinSql, d);
    else if (o.tipo == "trigger")
      d.push_back(wxString::Format(L"tiene un disparador '%s' sobre la tabla '%s'", o.nombre, o.tabla));
    else if (o.tipo == "view")
      d.push_back(wxString::Format(L"tiene una vista '%s'", o.nombre));
    else
      d.push_back(wxString::Format(L"tiene un objeto '%s' de tipo '%s'", o.nombre, o.tipo));
  }
  return d;
}

void ComprobarEsquemaPropio(CDaoDatabase* pDB) {
  const std::vector<wxString> d = DiferenciasEsquema(pDB);
  if (d.empty()) return;
  wxString texto = wxString::Format(L"El archivo '%s' no se puede abrir: su estructura no es la que crea este "
                                    L"programa (puede que otro programa lo haya modificado).\n",
                                    pDB->GetName());
  for (size_t i = 0; i < d.size() && i < kDiferenciasEnMensaje; ++i) texto += L"\n- " + d[i];
  if (d.size() > kDiferenciasEnMensaje)
    texto += wxString::Format(L"\n- y %d diferencias más", static_cast<int>(d.size() - kDiferenciasEnMensaje));
  texto += L"\n\nEl archivo no se ha modificado. Abra una copia de seguridad hecha por este programa.";
  throw CDaoException(DAO_ERROR_FORMATO, texto);
}
