#include "db/comprobar_esquema.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "common/texto_ajeno.h"
#include "db/declaracion_sql.h"
#include "db/esquema.h"

namespace {

constexpr size_t kDiferenciasEnMensaje = 8;
// Longest stretch of a declaration quoted in a difference.
constexpr size_t kLargoCita = 160;

wxString Texto(sqlite3_stmt* st, int i) {
  const unsigned char* t = sqlite3_column_text(st, i);
  return t ? wxString::FromUTF8(reinterpret_cast<const char*>(t)) : wxString();
}

std::string Minusculas(const wxString& s) { return s.Lower().utf8_string(); }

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

// A stretch of the file's own statement, as the user can look it up.
wxString Cita(const std::string& sql, const ElementoTabla& e) {
  return CitarTextoAjeno(wxString::FromUTF8(sql.substr(e.inicio, e.fin - e.inicio)), kLargoCita);
}

// A name in a difference: the file's own names are its text, not the
// program's words.
wxString N(const wxString& nombre) { return CitarTextoAjeno(nombre); }

// What a layout of the program allows in one table, every text normalised.
struct FormasTabla {
  std::map<std::string, std::set<std::string>> columnas;  // by lower-case name
  std::string computada;       // lower-case name of the computed key column, or ""
  std::string declComputada;   // its declaration
  std::string restriccion;     // the key as a constraint in every layout, or ""
  std::string antigua;         // the text key as a constraint of older layouts, or ""
};

FormasTabla HacerFormas(const TablaEsquema& t, bool antiguas) {
  FormasTabla f;
  for (const ColumnaEsquema& c : t.columnas) {
    auto& formas = f.columnas[Minusculas(c.nombre)];
    for (const wxString& d : DeclaracionesDeColumna(t, c, antiguas)) formas.insert(NormalizarSql(d.utf8_string()));
  }
  f.computada = Minusculas(NombreColumnaClave(t));
  f.declComputada = NormalizarSql(DeclaracionColumnaClave(t).utf8_string());
  f.restriccion = NormalizarSql(RestriccionClave(t, false).utf8_string());
  if (antiguas && !f.computada.empty()) f.antigua = NormalizarSql(RestriccionClave(t, true).utf8_string());
  return f;
}

// The forms of every table, worked out once: as current files hold them,
// and as any file of the program may.
const FormasTabla& Formas(const TablaEsquema& t, bool antiguas) {
  static const auto todas = [] {
    std::map<std::pair<std::string, bool>, FormasTabla> m;
    for (const TablaEsquema& t : TablasEsquema())
      for (bool a : {false, true}) m.emplace(std::make_pair(std::string(t.nombre), a), HacerFormas(t, a));
    return m;
  }();
  return todas.at(std::make_pair(std::string(t.nombre), antiguas));
}

// The columns of the table as the engine lists them, each with its
// declaration in the stored statement, against the program's layouts. A
// current file (stamped) must hold the current layout whole; an older one
// any layout an older version made, perhaps without the columns the
// upgrade adds.
void CompararColumnas(CDaoDatabase* pDB, const TablaEsquema& t, const wxString& nombre, const std::string& sql,
                      const DeclaracionTabla& decl, bool alDia, const std::set<std::string>& indices,
                      std::vector<wxString>& d) {
  // The report table is made anew at every open, whatever form it had.
  const bool esInforme = wxString(t.nombre) == "informe_inmueble";
  const FormasTabla& formas = Formas(t, !alDia || esInforme);
  std::map<std::string, const ElementoTabla*> declaradas;
  for (const ElementoTabla& e : decl.columnas) declaradas[e.columna] = &e;
  std::vector<bool> vista(t.columnas.size(), false);
  bool conComputada = false;
  sqlite3_stmt* st = pDB->Preparar("SELECT name, type, hidden FROM pragma_table_xinfo(?1);");
  VincularParametro(st, 1, nombre);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const wxString columna = Texto(st, 0), tipo = Texto(st, 1);
    const int oculta = sqlite3_column_int(st, 2);
    const auto dec = declaradas.find(Minusculas(columna));
    const ElementoTabla* e = dec == declaradas.end() ? nullptr : dec->second;
    if (oculta != 0) {
      // Only the computed column of a text key is the program's.
      if (oculta == 1 || formas.computada.empty() || Minusculas(columna) != formas.computada) {
        d.push_back(wxString::Format(L"la tabla %s tiene una columna calculada %s que no es de este programa",
                                     N(nombre), N(columna)));
      } else if (!e || e->normalizado != formas.declComputada) {
        d.push_back(wxString::Format(L"la columna calculada %s de la tabla %s no se calcula como la calcula "
                                     L"este programa",
                                     N(columna), N(nombre)));
      }
      conComputada = true;
      continue;
    }
    size_t i = 0;
    while (i < t.columnas.size() && columna.CmpNoCase(t.columnas[i].nombre) != 0) ++i;
    if (i == t.columnas.size()) {
      d.push_back(wxString::Format(L"la tabla %s tiene una columna %s que no es de este programa", N(nombre),
                                   N(columna)));
      continue;
    }
    vista[i] = true;
    const wxString esperada = ClaseDeclarada(t, t.columnas[i]);
    if (Clase(tipo) != esperada) {
      d.push_back(wxString::Format(L"la columna %s de la tabla %s es de tipo %s en lugar de %s",
                                   N(columna), N(nombre), N(tipo), N(esperada)));
      continue;
    }
    // The whole declaration: a key, a check, a default, a collation or a
    // link to another table that the program does not declare changes
    // what a statement of the program does (a unique column that replaces
    // rows deletes them).
    const auto& aceptadas = formas.columnas.at(Minusculas(t.columnas[i].nombre));
    if (!e || !aceptadas.count(e->normalizado))
      d.push_back(wxString::Format(L"la columna %s de la tabla %s no está declarada como la declara este "
                                   L"programa: %s",
                                   N(columna), N(nombre), e ? Cita(sql, *e) : wxString(L"(no se encuentra)")));
  }
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) pDB->LanzarError(sqlite3_extended_errcode(pDB->Conexion()));

  // The table's own constraints: only its key, as the program declares it.
  bool conRestriccion = false, conAntigua = false;
  for (const ElementoTabla& r : decl.restricciones) {
    if (!formas.restriccion.empty() && r.normalizado == formas.restriccion && !conRestriccion) {
      conRestriccion = true;
    } else if (!formas.antigua.empty() && r.normalizado == formas.antigua && !conAntigua && !conComputada) {
      conAntigua = true;
    } else {
      d.push_back(wxString::Format(L"la tabla %s tiene una restricción que no es de este programa: %s", N(nombre),
                                   Cita(sql, r)));
    }
  }
  if (!decl.tras.empty() && decl.tras != ";")
    d.push_back(wxString::Format(L"la tabla %s se declara con %s, que este programa no usa", N(nombre),
                                 N(wxString::FromUTF8(decl.tras))));
  if (!formas.restriccion.empty() && !conRestriccion)
    d.push_back(wxString::Format(L"a la tabla %s le falta su clave %s", N(nombre), N(t.clave)));
  // A text key is the computed column and a unique index over it (or, in
  // older layouts, a constraint of the table). An older file may lack the
  // index, as a file left half made lacks tables: the upgrade makes it.
  if (!formas.computada.empty() && !conAntigua &&
      (!conComputada || (alDia && !indices.count(Minusculas(t.clave)))))
    d.push_back(wxString::Format(L"a la tabla %s le falta su clave %s", N(nombre), N(t.clave)));

  // What the report table lacks is no matter.
  if (esInforme) return;
  for (size_t i = 0; i < t.columnas.size(); ++i)
    if (!vista[i] && (alDia || !FaltaEnArchivosAntiguos(t, t.columnas[i])))
      d.push_back(wxString::Format(L"a la tabla %s le falta la columna %s", N(nombre),
                                   N(t.columnas[i].nombre)));
}

void CompararTabla(CDaoDatabase* pDB, const wxString& nombre, const wxString& sql, bool alDia,
                   const std::set<std::string>& indices, std::vector<wxString>& d) {
  // The engine's own tables (counters, statistics).
  if (nombre.Lower().StartsWith("sqlite_")) return;
  const TablaEsquema* t = BuscarTablaEsquema(nombre);
  if (!t) {
    d.push_back(wxString::Format(L"tiene una tabla %s que no es de este programa", N(nombre)));
    return;
  }
  const std::string texto = sql.utf8_string();
  const DeclaracionTabla decl = LeerDeclaracionTabla(texto);
  const std::vector<PiezaSql> piezas = PiezasSql(texto);
  if (piezas.size() > 1 && piezas[1].texto == "virtual") {
    d.push_back(wxString::Format(L"la tabla %s es una tabla virtual", N(nombre)));
    return;
  }
  if (!decl.leida) {
    d.push_back(wxString::Format(L"la tabla %s no está declarada como la declara este programa", N(nombre)));
    return;
  }
  CompararColumnas(pDB, *t, nombre, texto, decl, alDia, indices, d);
}

struct Objeto {
  wxString tipo, nombre, tabla, sql;
  bool sinSql;
};

void CompararIndice(const Objeto& o, std::vector<wxString>& d) {
  const TablaEsquema* t = BuscarTablaEsquema(o.tabla);
  const std::string sql = NormalizarSql(o.sql.utf8_string());
  // The index of the receipts' billing month.
  if (o.nombre.CmpNoCase(kIndiceFechaRecibo) == 0 && o.tabla.CmpNoCase("recibo") == 0) {
    wxString propio = SqlCrearIndiceFechaRecibo();
    propio.Replace("IF NOT EXISTS ", "");
    if (sql == NormalizarSql(propio.BeforeLast(';').utf8_string())) return;
  }
  // An index the engine makes for a key of the table's own declaration,
  // which the comparison of the table has looked at.
  if (o.sinSql && (t || o.tabla.Lower().StartsWith("sqlite_"))) return;
  // The key of a text column, over its upper case.
  if (t && t->clave && o.nombre.CmpNoCase(t->clave) == 0) {
    const wxString propio = SqlCrearClave(*t);
    if (!propio.empty() && sql == NormalizarSql(propio.BeforeLast(';').utf8_string())) return;
  }
  d.push_back(wxString::Format(L"tiene un índice %s sobre la tabla %s que no es de este programa",
                               N(o.nombre), N(o.tabla)));
}

}  // namespace

std::vector<wxString> DiferenciasEsquema(CDaoDatabase* pDB) {
  std::vector<wxString> d;
  const bool alDia = ArchivoAlDia(pDB);
  sqlite3_stmt* st = pDB->Preparar("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid;");
  std::vector<Objeto> objetos;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    objetos.push_back({Texto(st, 0), Texto(st, 1), Texto(st, 2), Texto(st, 3), sqlite3_column_type(st, 3) == SQLITE_NULL});
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) pDB->LanzarError(sqlite3_extended_errcode(pDB->Conexion()));
  std::set<std::string> tablas, indices;
  for (const Objeto& o : objetos) {
    if (o.tipo == "table") tablas.insert(Minusculas(o.nombre));
    if (o.tipo == "index") indices.insert(Minusculas(o.nombre));
  }
  for (const Objeto& o : objetos) {
    if (o.tipo == "table")
      CompararTabla(pDB, o.nombre, o.sql, alDia, indices, d);
    else if (o.tipo == "index")
      CompararIndice(o, d);
    else if (o.tipo == "trigger")
      d.push_back(wxString::Format(L"tiene un disparador %s sobre la tabla %s", N(o.nombre), N(o.tabla)));
    else if (o.tipo == "view")
      d.push_back(wxString::Format(L"tiene una vista %s", N(o.nombre)));
    else
      d.push_back(wxString::Format(L"tiene un objeto %s de tipo %s", N(o.nombre), N(o.tipo)));
  }
  // Every table of the current layout is in a file that carries its stamp
  // (the report table is made anew at every open); tables that an older
  // file lacks are for ComprobarArchivoCompleto to judge.
  if (alDia)
    for (const TablaEsquema& t : TablasEsquema())
      if (wxString(t.nombre) != "informe_inmueble" && !tablas.count(Minusculas(t.nombre)))
        d.push_back(wxString::Format(L"le falta la tabla %s", N(t.nombre)));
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
