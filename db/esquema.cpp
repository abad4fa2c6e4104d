#include "db/esquema.h"

#include <algorithm>
#include <regex>

#include "db/declaracion_sql.h"
#include "db/recordset_tipado.h"
#include "db/sentencia.h"
#include "db/sql.h"
#include "db/transaccion.h"
#include "platform/dao/texto_jet.h"

namespace {

using T = TipoColumna;

ColumnaEsquema Txt(const char* n, int ancho) { return {n, T::Texto, ancho}; }
ColumnaEsquema TxtObl(const char* n, int ancho) { return {n, T::Texto, ancho, true}; }
ColumnaEsquema Memo(const char* n) { return {n, T::TextoLargo}; }
ColumnaEsquema Lng(const char* n) { return {n, T::Long}; }
ColumnaEsquema Ent(const char* n) { return {n, T::Entero}; }
ColumnaEsquema Cont(const char* n) { return {n, T::Contador, 0, true}; }
ColumnaEsquema Bit(const char* n) { return {n, T::Bit}; }
ColumnaEsquema Mon(const char* n) { return {n, T::Moneda}; }
ColumnaEsquema Fec(const char* n) { return {n, T::FechaHora}; }
ColumnaEsquema Dbl(const char* n) { return {n, T::Doble}; }
ColumnaEsquema Nueva(ColumnaEsquema c) {
  c.agregada = true;
  return c;
}

std::vector<ColumnaEsquema> ColumnasInmueble() {
  std::vector<ColumnaEsquema> c = {
      Cont("ref"), Txt("codref", 35), Txt("via", 20), Txt("direccion", 50), Txt("piso", 50),
      Txt("cp", 5), Txt("localidad", 30), Txt("arrendador", 50), Lng("ref_arrendador"),
      Txt("administrador", 50), TxtObl("nom_arrendatario", 50), Txt("doc_arrendatario_tipo", 30),
      Txt("doc_arrendatario_num", 35), Txt("nacionalidad_arrendatario", 35), Txt("nom_cliente", 50),
      Fec("fecha"), Mon("renta"), Mon("iva"), Mon("irpf"), Mon("otro_importe1"), Mon("otro_importe2"),
      Mon("otro_importe3"), Txt("otro_concepto1", 50), Txt("concepto", 50), Txt("otro_concepto2", 50),
      Txt("otro_concepto3", 50), Bit("is_recibo_banco"), Bit("is_recibo_fisico"),
      Bit("is_recibo_numerar"), Txt("banco", 4), Txt("sucursal", 4), Txt("dc", 2), Txt("ccc", 10),
      Txt("telefono_fax", 20), Txt("telefono_casa", 20), Txt("telefono_movil", 20), Memo("notas"),
      Lng("metros"), Lng("habitaciones"), Lng("cocina_ind"), Txt("refcatastral", 23), Txt("email", 40),
      Txt("direccioninquilino", 50), Bit("is_seleccionado"), Lng("tipo_inmueble"), Memo("equipamiento"),
      Txt("nota_recibo", 80)};
  static const char* meses[] = {"is_fac_1", "is_fac_2", "is_fac_3", "is_fac_4", "is_fac_5", "is_fac_6",
                                "is_fac_7", "is_fac_8", "is_fac_9", "is_fac_10", "is_fac_11", "is_fac_12"};
  for (const char* m : meses) c.push_back(Bit(m));
  c.push_back(Dbl("cuota"));
  for (auto x : {Txt("iban", 4), Txt("bic", 11), Fec("fecha_FirmaSEPA"), Lng("tipoPersona"),
                 Txt("localidadinquilino", 30), Txt("cpinquilino", 5), Bit("iSPrimero")})
    c.push_back(Nueva(x));
  return c;
}

std::vector<ColumnaEsquema> ColumnasRecibo() {
  std::vector<ColumnaEsquema> c = {
      Cont("ref"), Ent("ref_inmueble"), Txt("codref", 35), Txt("direccion", 50), Txt("piso", 50),
      Txt("localidad", 30), Txt("arrendador", 50), Txt("nom_arrendatario", 50),
      Txt("doc_arrendatario_tipo", 30), Txt("doc_arrendatario_num", 35), Fec("fecha_facturacion"),
      Fec("fecha_cobro"), Mon("renta"), Mon("iva"), Mon("irpf"), Mon("otro_importe1"),
      Mon("otro_importe2"), Mon("otro_importe3"), Txt("concepto", 50), Txt("otro_concepto1", 50),
      Txt("otro_concepto2", 50), Txt("otro_concepto3", 50), Txt("impuesto1", 50), Txt("impuesto2", 50),
      Bit("is_recibo_banco"), Bit("is_recibo_fisico"), Bit("is_recibo_numerar"),
      Bit("is_recibo_seleccionado"), Txt("banco", 4), Txt("sucursal", 4), Txt("dc", 2), Txt("ccc", 10),
      Memo("notas"), Lng("numero_recibo"), Lng("estado"), Txt("nota_recibo", 80)};
  for (auto x : {Txt("iban", 4), Txt("cp", 5), Txt("bic", 11), Bit("iSPrimero"), Lng("tipoPersona"),
                 Fec("fecha_FirmaSEPA"), Txt("localidadinquilino", 30), Txt("cpinquilino", 5)})
    c.push_back(Nueva(x));
  return c;
}

std::vector<TablaEsquema> Construir() {
  std::vector<TablaEsquema> t;
  t.push_back({"propietario",
               {Cont("ref"), Txt("via", 20), Txt("direccion", 50), Txt("piso", 50), Txt("cp", 5),
                Txt("localidad", 30), TxtObl("nombre", 50), Txt("documento_tipo", 20),
                Txt("documento_numero", 20), Txt("banco", 4), Txt("sucursal", 4), Txt("dc", 2),
                Txt("ccc", 10), Ent("sufijo"), Ent("numero_recibo"), Txt("telefono_casa", 20),
                Txt("telefono_movil", 20), Txt("telefono_fax", 20), Memo("notas"), Txt("datos_banco", 80),
                Txt("serie", 4), Memo("notas_recibo"), Nueva(Txt("iban", 4)), Nueva(Ent("tipo_formato_sepa")),
                Nueva(Txt("bic", 11)), Nueva(Lng("bempresa"))},
               "pk_propietario", "nombre"});
  t.push_back({"inmueble", ColumnasInmueble(), nullptr, nullptr});
  t.push_back({"informe_inmueble", ColumnasInmueble(), nullptr, nullptr, true});
  t.push_back({"recibo", ColumnasRecibo(), "pk_recibo", "ref"});
  t.push_back({"administrador",
               {Cont("ref"), Txt("via", 20), Txt("direccion", 50), Txt("piso", 50), Txt("cp", 5),
                Txt("localidad", 30), TxtObl("nombre", 50), Txt("documento_tipo", 20),
                Txt("documento_numero", 20), Txt("telefono_casa", 20), Txt("telefono_movil", 20),
                Txt("telefono_fax", 20), Memo("notas")},
               "pk_administrador", "nombre"});
  t.push_back({"facturacion", {Cont("ref"), Fec("fecha"), Memo("notas")}, "pk_fecha", "fecha"});
  t.push_back({"emision_recibo", ColumnasRecibo(), nullptr, nullptr, true});
  t.push_back({"direccion", {Txt("direccion", 50)}, "pk_direccion", "direccion"});
  t.push_back({"localidad", {Txt("localidad", 30)}, "pk_localidad", "localidad"});
  t.push_back({"gastos",
               {Cont("ref"), Lng("ref_concepto"), Txt("descripcion", 30), Txt("otro", 20), Mon("importe"),
                Mon("impuesto"), Fec("fecha"), Lng("ref_propietario"), Lng("ref_inmueble"),
                Lng("ref_recibo")},
               nullptr, nullptr});
  t.push_back({"conceptos_recibos", {Cont("ref"), Txt("descripcion", 65), Lng("tipo")},
               "pk_conceptos_recibos", "descripcion"});
  t.push_back({"imagen",
               {Cont("ref"), Txt("codref", 20), Fec("fecha"), Txt("titulo", 50), Txt("descripcion", 150),
                Txt("notas", 150), Lng("is_modificado")},
               "pk_imagen", "ref"});
  // The SEPA files written, and the receipts of one still being written;
  // later: the exact path of its temporary, and the digest and length of
  // the file as written; and, of each receipt, whether the user took it in
  // again after the bank had returned it.
  t.push_back({"remesa_sepa",
               {Cont("ref"), Memo("fichero"), Txt("id_mensaje", 35), Lng("numero"), Mon("total"),
                Fec("fecha_cobro"), Fec("fecha_creacion"), Lng("estado"), Nueva(Memo("temporal")),
                Nueva(Txt("resumen", 64)), Nueva(Lng("largo"))},
               "pk_remesa_sepa", "ref"});
  // Later: whether the user took a returned debit in again, and whether
  // the debit went in the recurring batch of its file.
  t.push_back({"remesa_sepa_recibo",
               {Lng("ref_remesa"), Lng("ref_recibo"), Txt("iban", 4), Nueva(Lng("reenvio")), Nueva(Lng("recurrente"))},
               nullptr, nullptr});
  return t;
}

wxString Comillas(const wxString& nombre) {
  wxString n = nombre;
  n.Replace("\"", "\"\"");
  return "\"" + n + "\"";
}

wxString TipoDeclarado(TipoColumna t, int ancho) {
  switch (t) {
    case T::Contador: return "INTEGER";
    case T::Long: return "LONG";
    case T::Entero: return "INTEGER";
    case T::Texto: return wxString::Format("TEXT(%d)", ancho);
    case T::TextoLargo: return "LONGTEXT";
    case T::Bit: return "BIT";
    case T::Moneda: return "CURRENCY";
    case T::FechaHora: return "DATETIME";
    case T::Doble: return "DOUBLE";
  }
  return "TEXT";
}

// A width is a check so that every statement, not only the record sets,
// refuses a text that does not fit. Text columns carry no collation: the
// file stays readable by any tool, and statements name TEXTO where they
// compare or sort.
wxString Texto(const wxString& nombre, int ancho) {
  if (ancho > 0) return wxString::Format(" CHECK(length(%s)<=%d)", Comillas(nombre), ancho);
  return wxString();
}

// The key column of a table whose key is a text: such a key is a unique
// index over the column in upper case, so that a name is there once
// whatever its letter case. Null for other tables.
const ColumnaEsquema* ClaveDeTexto(const TablaEsquema& tabla) {
  if (!tabla.clave || tabla.copia) return nullptr;
  for (const auto& c : tabla.columnas)
    if (wxString(c.nombre) == tabla.columnaClave && c.tipo == T::Texto) return &c;
  return nullptr;
}

// Errors after which the upgrade cannot go on: the file takes no change
// now (a full disk, a failed write, a file another program holds, a
// statement stopped for running too long), or the engine itself has undone
// the upgrade's transaction.
bool DetieneLaActualizacion(CDaoDatabase* pDB, const CDaoException& e) {
  const long c = e.GetErrorCode();
  return c == DAO_ERROR_DISCO || c == DAO_ERROR_BLOQUEO || c == DAO_ERROR_DEMASIADO_LARGA ||
         TransaccionDeshechaPorElMotor(pDB);
}

// One statement of the re-making of the report table: an error that stops
// the upgrade passes on; any other is handed back in `avisos` as its
// "Error Sql" text, and the upgrade goes on.
void Paso(CDaoDatabase* pDB, const wxString& sql, ErroresBase& avisos) {
  try {
    pDB->Execute(sql);
  } catch (const CDaoException& e) {
    if (DetieneLaActualizacion(pDB, e)) throw;
    avisos.push_back(ErrorSQL(sql, e));
  }
}

}  // namespace

const std::vector<TablaEsquema>& TablasEsquema() {
  static const std::vector<TablaEsquema> tablas = Construir();
  return tablas;
}

const TablaEsquema* BuscarTablaEsquema(const wxString& nombre) {
  for (const auto& t : TablasEsquema())
    if (nombre.CmpNoCase(t.nombre) == 0) return &t;
  return nullptr;
}

wxString DeclaracionColumna(const TablaEsquema& tabla, const ColumnaEsquema& c) {
  wxString s = Comillas(c.nombre) + " " + TipoDeclarado(c.tipo, c.ancho);
  if (c.tipo == T::Contador) {
    if (tabla.copia) return s + " NOT NULL";
    s += " NOT NULL";
    if (tabla.clave && wxString(tabla.columnaClave) == c.nombre) s += wxString(" CONSTRAINT ") + tabla.clave;
    return s + " PRIMARY KEY AUTOINCREMENT";
  }
  if (c.noNulo) s += " NOT NULL";
  // A yes/no column never reads NULL, also in rows older than the column.
  if (c.tipo == T::Bit) s += " DEFAULT 0";
  if (c.tipo == T::Texto) s += Texto(c.nombre, c.ancho);
  if (c.tipo == T::TextoLargo) s += Texto(c.nombre, 0);
  return s;
}

// The engine parses only so deep: the key of a text column is its upper
// case in two steps, the first a column the engine computes itself (never
// written, left out of the table's column list), the second the key's
// index over it.
wxString NombreColumnaClave(const TablaEsquema& tabla) {
  return ClaveDeTexto(tabla) ? wxString(tabla.columnaClave) + "_clave" : wxString();
}

wxString DeclaracionColumnaClave(const TablaEsquema& tabla) {
  if (!ClaveDeTexto(tabla)) return wxString();
  return Comillas(NombreColumnaClave(tabla)) + " TEXT GENERATED ALWAYS AS (" +
         wxString::FromUTF8(ExpresionMayusculas(Comillas(tabla.columnaClave).utf8_string(), 1)) + ") VIRTUAL";
}

wxString RestriccionClave(const TablaEsquema& tabla, bool antigua) {
  if (!tabla.clave || tabla.copia || wxString(tabla.columnaClave) == "ref") return wxString();
  if (ClaveDeTexto(tabla) && !antigua) return wxString();
  return wxString::Format("CONSTRAINT %s UNIQUE (%s)", tabla.clave, Comillas(tabla.columnaClave));
}

wxString SqlCrearTabla(const TablaEsquema& tabla, bool todas) {
  wxString s = "CREATE TABLE " + Comillas(tabla.nombre) + " (";
  bool primera = true;
  for (const auto& c : tabla.columnas) {
    if (c.agregada && !todas) continue;
    s += (primera ? "" : ", ") + DeclaracionColumna(tabla, c);
    primera = false;
  }
  if (ClaveDeTexto(tabla))
    s += ", " + DeclaracionColumnaClave(tabla);
  else if (const wxString clave = RestriccionClave(tabla, false); !clave.empty())
    s += ", " + clave;
  return s + ");";
}

namespace {

// The client code, 12 characters wide in older files, which the upgrade
// widens to its current width.
constexpr int kAnchoCodrefAntiguo = 12;

bool SeAmpliaAlActualizar(const TablaEsquema& tabla, const ColumnaEsquema& c) {
  const wxString t = tabla.nombre;
  return wxString(c.nombre) == "codref" &&
         (t == "inmueble" || t == "informe_inmueble" || t == "recibo" || t == "emision_recibo");
}

// A column as the upgrade adds it to an older file: a column required in
// the rows to come takes an empty text in the rows already there, which the
// next step replaces by the client's name.
wxString DeclaracionAgregada(const TablaEsquema& tabla, ColumnaEsquema c, bool obligatoria) {
  c.noNulo = c.noNulo || obligatoria;
  wxString decl = DeclaracionColumna(tabla, c);
  if (obligatoria) decl.Replace(" NOT NULL", " NOT NULL DEFAULT ''");
  return decl;
}

// The column the upgrade adds as required although new files make it
// without that mark.
bool SeAgregaObligatoria(const TablaEsquema& tabla, const ColumnaEsquema& c) {
  const wxString t = tabla.nombre;
  return wxString(c.nombre) == "nom_cliente" && (t == "inmueble" || t == "informe_inmueble");
}

// A declaration as older versions wrote it: every text with the program's
// own collation, before its width check.
wxString ConColacion(const ColumnaEsquema& c, wxString decl) {
  const wxString colacion = wxString(" COLLATE ") + COLACION_TEXTO;
  if (c.tipo == T::Texto) decl.Replace(" CHECK(", colacion + " CHECK(");
  if (c.tipo == T::TextoLargo) decl += colacion;
  return decl;
}

}  // namespace

bool FaltaEnArchivosAntiguos(const TablaEsquema& tabla, const ColumnaEsquema& c) {
  if (c.agregada) return true;
  const wxString t = tabla.nombre, columna = c.nombre;
  if ((t == "inmueble" || t == "informe_inmueble") && (columna == "cuota" || columna == "nom_cliente")) return true;
  return (t == "recibo" || t == "emision_recibo") && columna == "is_recibo_seleccionado";
}

std::vector<wxString> DeclaracionesDeColumna(const TablaEsquema& tabla, const ColumnaEsquema& c, bool antiguas) {
  std::vector<ColumnaEsquema> anchos = {c};
  if (antiguas && SeAmpliaAlActualizar(tabla, c)) {
    anchos.push_back(c);
    anchos.back().ancho = kAnchoCodrefAntiguo;
  }
  std::vector<wxString> formas;
  for (const ColumnaEsquema& a : anchos) {
    formas.push_back(DeclaracionColumna(tabla, a));
    if (SeAgregaObligatoria(tabla, a)) formas.push_back(DeclaracionAgregada(tabla, a, true));
  }
  if (antiguas) {
    const size_t n = formas.size();
    for (size_t i = 0; i < n; ++i)
      if (c.tipo == T::Texto || c.tipo == T::TextoLargo) formas.push_back(ConColacion(c, formas[i]));
  }
  return formas;
}

wxString SqlCrearIndiceFechaRecibo() {
  return wxString::Format("CREATE INDEX IF NOT EXISTS %s ON recibo (fecha_facturacion);", kIndiceFechaRecibo);
}

wxString SqlCrearClave(const TablaEsquema& tabla) {
  if (!ClaveDeTexto(tabla)) return wxString();
  const std::string columna = Comillas(NombreColumnaClave(tabla)).utf8_string();
  return wxString::Format("CREATE UNIQUE INDEX %s ON %s (", tabla.clave, Comillas(tabla.nombre)) +
         wxString::FromUTF8(ExpresionMayusculas(columna, 2)) + " COLLATE NOCASE);";
}

wxString SqlCopiarEstructura(CDaoDatabase* pDB, const wxString& origen, const wxString& destino) {
  if (!pDB->ExisteTabla(origen))
    throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                        wxString::Format("El motor de base de datos no encuentra la tabla o consulta "
                                         "de entrada '%s'.",
                                         origen));
  CSentencia st(pDB, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1);");
  st.Vincular(1, origen);
  wxString s = "CREATE TABLE " + Comillas(destino) + " (";
  bool primera = true;
  static const std::regex ancho(R"(^TEXT\s*\(\s*(\d+)\s*\)$)", std::regex::icase);
  while (st.Fila()) {
    const wxString nombre = st.Texto(0);
    const std::string tipo = st.TextoUtf8(1);
    wxString col = Comillas(nombre) + " " + wxString::FromUTF8(tipo);
    if (st.Entero(2) || st.Entero(4)) col += " NOT NULL";
    if (!st.EsNula(3)) col += " DEFAULT " + st.Texto(3);
    std::smatch m;
    if (std::regex_match(tipo, m, ancho)) col += Texto(nombre, std::stoi(m[1]));
    else if (wxString::FromUTF8(tipo).Upper() == "LONGTEXT") col += Texto(nombre, 0);
    s += (primera ? "" : ", ") + col;
    primera = false;
  }
  return s + ");";
}

namespace {

// The name a table is stored under and its CREATE statement; error 3078
// when the file has no such table.
void LeerTabla(CDaoDatabase* pDB, const wxString& tabla, std::string& real, std::string& ddl) {
  real.clear();
  ddl.clear();
  {
    CSentencia st(pDB, "SELECT name, sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE;");
    st.Vincular(1, tabla);
    if (st.Fila()) {
      real = st.TextoUtf8(0);
      ddl = st.TextoUtf8(1);
    }
  }
  if (real.empty())
    throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                        wxString::Format("El motor de base de datos no encuentra la tabla o consulta "
                                         "de entrada '%s'.",
                                         tabla));
}

// Makes the table anew from `nuevoDdl` (its CREATE statement, under its own
// name), since the engine cannot change a column in place: the same table
// under a passing name, the rows copied by column name, the old one dropped
// and the new one renamed, its counter and the `indices` (CREATE INDEX
// statements) put back. All of it or nothing, in one transaction.
void RehacerTabla(CDaoDatabase* pDB, const std::string& real, std::string nuevoDdl,
                  const std::vector<wxString>& indices) {
  const std::string temporal = real + "_rehaciendo";
  const size_t abre = nuevoDdl.find('(');
  nuevoDdl = "CREATE TABLE " + Comillas(wxString::FromUTF8(temporal)).utf8_string() + " " + nuevoDdl.substr(abre);
  const wxString r = wxString::FromUTF8(real);
  const wxString tmp = wxString::FromUTF8(temporal);
  std::int64_t secuencia = -1;
  if (pDB->ExisteTabla("sqlite_sequence")) {
    CSentencia st(pDB, "SELECT seq FROM sqlite_sequence WHERE name=?1;");
    st.Vincular(1, r);
    if (st.Fila()) secuencia = st.Entero(0);
  }
  Transaccion transaccion(pDB);
  pDB->Execute(wxString::FromUTF8(nuevoDdl));
  const wxString lista = pDB->ListaColumnas(r);
  pDB->Execute("INSERT INTO " + Comillas(tmp) + " (" + lista + ") SELECT " + lista + " FROM " + Comillas(r) +
               " ORDER BY rowid;");
  pDB->Execute("DROP TABLE " + Comillas(r) + ";");
  pDB->Execute("ALTER TABLE " + Comillas(tmp) + " RENAME TO " + Comillas(r) + ";");
  if (secuencia >= 0)
    pDB->Execute("UPDATE sqlite_sequence SET seq=? WHERE name=?;", {COleVariant(static_cast<long long>(secuencia)), r});
  for (const wxString& indice : indices) pDB->Execute(indice);
  transaccion.Confirmar();
}

// The table's own indexes, as CREATE statements (not those of its keys).
std::vector<wxString> IndicesDe(CDaoDatabase* pDB, const std::string& real) {
  std::vector<wxString> indices;
  CSentencia st(pDB, "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=?1 AND sql IS NOT NULL;");
  st.Vincular(1, wxString::FromUTF8(real));
  while (st.Fila()) indices.push_back(st.Texto(0));
  return indices;
}

}  // namespace

namespace {

// Changes to a stored statement, each a stretch of it and what goes there
// instead, made from the end so that earlier stretches keep their place.
struct Cambio {
  size_t inicio, fin;
  std::string texto;
};

std::string Aplicar(std::string sql, std::vector<Cambio> cambios) {
  std::sort(cambios.begin(), cambios.end(), [](const Cambio& a, const Cambio& b) { return a.inicio > b.inicio; });
  for (const Cambio& c : cambios) sql.replace(c.inicio, c.fin - c.inicio, c.texto);
  return sql;
}

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool SonCifras(const std::string& s) {
  return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void AmpliarColumnaTexto(CDaoDatabase* pDB, const wxString& tabla, const wxString& columna, int nuevo) {
  std::string real, ddl;
  LeerTabla(pDB, tabla, real, ddl);
  // The column's declaration however it is spelt: "codref" TEXT(12),
  // codref text(12), [codref] Text (12).
  const DeclaracionTabla d = LeerDeclaracionTabla(ddl);
  const std::string buscada = Minusculas(columna.utf8_string());
  const ElementoTabla* col = nullptr;
  for (const auto& c : d.columnas)
    if (c.columna == buscada) col = &c;
  const auto noEncontrado = [&] {
    return CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                         wxString::Format(L"No se encontró el campo de texto '%s' en la tabla '%s'.", columna, tabla));
  };
  if (!col) throw noEncontrado();
  const std::vector<PiezaSql>& p = col->piezas;
  if (p.size() < 5 || p[1].texto != "text" || p[2].texto != "(" || !SonCifras(p[3].texto) || p[4].texto != ")")
    throw noEncontrado();
  const std::string viejo = p[3].texto;
  if (std::stoi(viejo) >= nuevo)
    throw CDaoException(DAO_ERROR_CAMPO_EXISTE,
                        wxString::Format(L"El campo '%s' ya tiene ese tamaño.", columna));
  const std::string ancho = std::to_string(nuevo);
  std::vector<Cambio> cambios = {{p[3].inicio, p[3].fin, ancho}};
  // Every statement, not only the record sets, refuses a text too long for
  // the column by the width check beside its type; it widens with it.
  bool conLimite = false;
  for (size_t i = 5; i + 8 < p.size(); ++i)
    if (p[i].texto == "check" && p[i + 1].texto == "(" && p[i + 2].texto == "\"length\"" && p[i + 3].texto == "(" &&
        p[i + 4].texto == p[0].texto && p[i + 5].texto == ")" && p[i + 6].texto == "<=" && p[i + 7].texto == viejo &&
        p[i + 8].texto == ")") {
      cambios.push_back({p[i + 7].inicio, p[i + 7].fin, ancho});
      conLimite = true;
    }
  if (!conLimite)
    cambios.push_back({col->fin, col->fin, Texto(columna, nuevo).utf8_string()});
  RehacerTabla(pDB, real, Aplicar(ddl, cambios), IndicesDe(pDB, real));
}

namespace {

// Files made before their texts compared without the program declared every
// text column with the program's collation and kept the text keys as
// constraints of their tables: no other tool could check or sort them. Each
// such table is made anew without the collation, its key a unique index
// over the column in upper case, every row kept.
void QuitarColacionesGuardadas(CDaoDatabase* pDB) {
  const std::string colacion = "\"" + Minusculas(COLACION_TEXTO) + "\"";
  for (const auto& t : TablasEsquema()) {
    if (!pDB->ExisteTabla(t.nombre)) continue;
    std::string real, ddl;
    LeerTabla(pDB, t.nombre, real, ddl);
    const DeclaracionTabla d = LeerDeclaracionTabla(ddl);
    if (!d.leida) continue;
    std::vector<const ElementoTabla*> elementos;
    for (const auto* lista : {&d.columnas, &d.restricciones})
      for (const ElementoTabla& e : *lista) elementos.push_back(&e);
    std::sort(elementos.begin(), elementos.end(),
              [](const ElementoTabla* a, const ElementoTabla* b) { return a->inicio < b->inicio; });
    std::vector<Cambio> cambios;
    const wxString clave = SqlCrearClave(t);
    const std::string antigua = NormalizarSql(RestriccionClave(t, true).utf8_string());
    const std::string computada = Minusculas(NombreColumnaClave(t).utf8_string());
    bool tieneComputada = false, claveCambiada = false;
    for (size_t k = 0; k < elementos.size(); ++k) {
      const ElementoTabla& e = *elementos[k];
      if (!clave.empty() && e.columna.empty() && e.normalizado == antigua && k > 0) {
        // The key as a constraint goes, with the comma before it.
        cambios.push_back({elementos[k - 1]->fin, e.fin, ""});
        claveCambiada = true;
        continue;
      }
      if (!computada.empty() && e.columna == computada) tieneComputada = true;
      for (size_t i = 1; i + 1 < e.piezas.size(); ++i)
        if (e.piezas[i].texto == "collate" && e.piezas[i + 1].texto == colacion)
          cambios.push_back({e.piezas[i - 1].fin, e.piezas[i + 1].fin, ""});
    }
    if (!clave.empty() && !tieneComputada && !elementos.empty()) {
      cambios.push_back({elementos.back()->fin, elementos.back()->fin, ", " + DeclaracionColumnaClave(t).utf8_string()});
      claveCambiada = true;
    }
    if (cambios.empty()) continue;
    std::vector<wxString> indices = IndicesDe(pDB, real);
    if (claveCambiada) indices.push_back(clave);
    RehacerTabla(pDB, real, Aplicar(ddl, cambios), indices);
  }
}

}  // namespace

bool EsTablaRemesa(const wxString& nombre) { return nombre == "remesa_sepa" || nombre == "remesa_sepa_recibo"; }

void ComprobarArchivoCompleto(CDaoDatabase* pDB) {
  for (const auto& t : TablasEsquema()) {
    const wxString nombre = t.nombre;
    if (nombre == "informe_inmueble" || nombre == "imagen" || EsTablaRemesa(nombre)) continue;
    if (!pDB->ExisteTabla(nombre))
      throw CDaoException(DAO_ERROR_FORMATO,
                          wxString::Format(L"El archivo '%s' está incompleto: no se terminó de crear y no se "
                                           L"puede abrir.",
                                           pDB->GetName()));
  }
}

bool CrearTablas(CDaoDatabase* pDB, ErroresBase& errores) {
  const auto& tablas = TablasEsquema();
  // The first three tables: a failure of any kind costs its "Error Sql"
  // message and creation goes on.
  for (size_t i = 0; i < 3; ++i) {
    for (const wxString& sql : {SqlCrearTabla(tablas[i]), SqlCrearClave(tablas[i])})
      if (!sql.empty()) EjecutarSQL(pDB, sql, errores);
  }
  try {
    for (size_t i = 3; i < tablas.size(); ++i) {
      const wxString nombre = tablas[i].nombre;
      if (nombre == "imagen") {
        pDB->Execute("INSERT INTO conceptos_recibos (descripcion, tipo) VALUES (?, ?);", {"RENTA", 1});
        for (const char* c : {"AGUA", "COMUNIDAD", "SUMINISTROS", "VARIOS"})
          pDB->Execute("INSERT INTO conceptos_recibos (descripcion, tipo) VALUES (?, ?);", {c, 0});
      }
      pDB->Execute(SqlCrearTabla(tablas[i]));
      if (const wxString clave = SqlCrearClave(tablas[i]); !clave.empty()) pDB->Execute(clave);
    }
  } catch (const CDaoException& e) {
    errores.push_back(e);
    pDB->Close();
    return false;
  }
  ActualizarTablas(pDB, errores);
  return true;
}

namespace {

// Whether the table has that column (letter case ignored).
bool TieneColumna(CDaoDatabase* pDB, const wxString& tabla, const wxString& columna) {
  CSentencia st(pDB, "SELECT 1 FROM pragma_table_xinfo(?1) WHERE name=?2 COLLATE NOCASE;");
  st.Vincular(1, tabla);
  st.Vincular(2, columna);
  return st.Fila();
}

// The steps of the upgrade tell a change already in place from a failure:
// a column or a table the file has is passed over, a column already that
// wide too; anything else that fails stops the upgrade. A table the file
// lacks is not the upgrade's to judge (ComprobarArchivoCompleto is): its
// columns are passed over.
void AgregarColumna(CDaoDatabase* pDB, const wxString& tabla, const char* columna, bool obligatoria = false) {
  if (!pDB->ExisteTabla(tabla) || TieneColumna(pDB, tabla, columna)) return;
  const TablaEsquema* t = BuscarTablaEsquema(tabla);
  for (const auto& c : t->columnas)
    if (wxString(c.nombre) == columna) {
      pDB->Execute("ALTER TABLE " + Comillas(tabla) + " ADD COLUMN " + DeclaracionAgregada(*t, c, obligatoria) + ";");
      return;
    }
}

void AmpliarCodigo(CDaoDatabase* pDB, const wxString& tabla) {
  if (!pDB->ExisteTabla(tabla)) return;
  int ancho = 0;
  for (const auto& c : BuscarTablaEsquema(tabla)->columnas)
    if (wxString(c.nombre) == "codref") ancho = c.ancho;
  try {
    AmpliarColumnaTexto(pDB, tabla, "codref", ancho);
  } catch (const CDaoException& e) {
    if (e.GetErrorCode() != DAO_ERROR_CAMPO_EXISTE) throw;
  }
}

void ColumnasSepa(CDaoDatabase* pDB, const wxString& tabla) {
  for (const char* c : {"iban", "bic", "fecha_FirmaSEPA", "tipoPersona", "localidadinquilino", "cpinquilino",
                        "iSPrimero"})
    AgregarColumna(pDB, tabla, c);
}

void CambiosRecibo(CDaoDatabase* pDB, const wxString& tabla) {
  for (const char* c : {"iban", "cp", "bic", "iSPrimero", "tipoPersona", "fecha_FirmaSEPA",
                        "localidadinquilino", "cpinquilino"})
    AgregarColumna(pDB, tabla, c);
  AmpliarCodigo(pDB, tabla);
  AgregarColumna(pDB, tabla, "is_recibo_seleccionado");
}

// The key of a text column whose index a file left half made may lack.
// Rows that the key would refuse (a name twice) stop the upgrade.
void CrearClavesQueFaltan(CDaoDatabase* pDB) {
  for (const auto& t : TablasEsquema()) {
    const wxString clave = SqlCrearClave(t);
    if (clave.empty() || !pDB->ExisteTabla(t.nombre)) continue;
    bool tiene;
    {
      CSentencia st(pDB, "SELECT 1 FROM sqlite_master WHERE type='index' AND name=?1 COLLATE NOCASE;");
      st.Vincular(1, wxString(t.clave));
      tiene = st.Fila();
    }
    if (!tiene) pDB->Execute(clave);
  }
}

// The picture table and the record of the SEPA files, which older files
// lack, or lack in part.
void CrearTablasQueFaltan(CDaoDatabase* pDB) {
  for (const auto& t : TablasEsquema())
    if ((wxString(t.nombre) == "imagen" || EsTablaRemesa(t.nombre)) && !pDB->ExisteTabla(t.nombre)) {
      pDB->Execute(SqlCrearTabla(t));
      if (const wxString clave = SqlCrearClave(t); !clave.empty()) pDB->Execute(clave);
    }
  for (const char* c : {"temporal", "resumen", "largo"}) AgregarColumna(pDB, "remesa_sepa", c);
  AgregarColumna(pDB, "remesa_sepa_recibo", "reenvio");
  AgregarColumna(pDB, "remesa_sepa_recibo", "recurrente");
}

// A BIC of 8 characters names the bank's main office, as the same 8 and
// "XXX" do: the file keeps the one form, the 11 (CompletarBIC).
void CompletarBICsGuardados(CDaoDatabase* pDB) {
  for (const char* tabla : {"propietario", "inmueble", "recibo"})
    if (pDB->ExisteTabla(tabla) && TieneColumna(pDB, tabla, "bic"))
      pDB->Execute(wxString("UPDATE ") + tabla + " SET bic=bic || 'XXX' WHERE length(bic)=8;");
}

}  // namespace

int VersionArchivo(CDaoDatabase* pDB) {
  CSentencia st(pDB, "PRAGMA user_version;");
  return st.Fila() ? static_cast<int>(st.Entero(0)) : 0;
}

bool ArchivoAlDia(CDaoDatabase* pDB) { return VersionArchivo(pDB) >= kVersionEsquema; }

namespace {

void Estampar(CDaoDatabase* pDB) {
  pDB->Execute(wxString::Format("PRAGMA user_version=%d;", kVersionEsquema));
}

// Whether the table holds at least one row.
bool TieneFilas(CDaoDatabase* pDB, const char* tabla) {
  CSentencia st(pDB, std::string("SELECT 1 FROM \"") + tabla + "\" LIMIT 1;");
  return st.Fila();
}

// The stored CREATE statement of a table; empty when there is none.
wxString DeclaracionGuardada(CDaoDatabase* pDB, const char* tabla) {
  CSentencia st(pDB, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE;");
  st.Vincular(1, wxString(tabla));
  return st.Fila() ? st.Texto(0) : wxString();
}

}  // namespace

void ConvertirArchivoAntiguo(CDaoDatabase* pDB) {
  // Nothing is written into a file damaged inside: the conversion rebuilds
  // whole tables and would carry the damage into them.
  pDB->ComprobarIntegridad();
  QuitarColacionesGuardadas(pDB);
  CrearClavesQueFaltan(pDB);
  // The work table is re-made from the client table at the end: only the
  // client table itself takes the older columns.
  AgregarColumna(pDB, "inmueble", "cuota");
  AgregarColumna(pDB, "inmueble", "nom_cliente", true);
  // Rows from before the second name existed take the client's name; the
  // program itself never stores an empty one.
  if (pDB->ExisteTabla("inmueble"))
    pDB->Execute("UPDATE inmueble SET nom_cliente=nom_arrendatario WHERE nom_cliente='';");
  AmpliarCodigo(pDB, "inmueble");
  ColumnasSepa(pDB, "inmueble");
  CambiosRecibo(pDB, "recibo");
  CambiosRecibo(pDB, "emision_recibo");
  for (const char* c : {"iban", "tipo_formato_sepa", "bic", "bempresa"}) AgregarColumna(pDB, "propietario", c);
  CrearTablasQueFaltan(pDB);
  CompletarBICsGuardados(pDB);
  // Lookups of the billing runs and the bank run go by the receipt's billing
  // month; without this index each of them would read every receipt ever made.
  if (pDB->ExisteTabla("recibo")) pDB->Execute(SqlCrearIndiceFechaRecibo());
  Estampar(pDB);
}

void PrepararInformeInmueble(CDaoDatabase* pDB, ErroresBase& avisos) {
  wxString crear, guardada;
  try {
    crear = SqlCopiarEstructura(pDB, "inmueble", "informe_inmueble");
    guardada = DeclaracionGuardada(pDB, "informe_inmueble");
    // Already empty and with the client table's columns: nothing to write.
    if (guardada == crear.BeforeLast(';') && !TieneFilas(pDB, "informe_inmueble")) return;
  } catch (const CDaoException& e) {
    if (DetieneLaActualizacion(pDB, e)) throw;
    avisos.emplace_back(e.GetErrorCode(),
                        wxString::Format("Error Sql: %s\n%s", "CREATE TABLE informe_inmueble", e.GetDescription()),
                        e.m_scode);
    return;
  }
  // The work table of client reports starts empty, with the client table's
  // columns as they stand in this file.
  if (!guardada.empty()) Paso(pDB, "DROP TABLE informe_inmueble;", avisos);
  Paso(pDB, crear, avisos);
}

void ActualizarTablasAlAbrir(CDaoDatabase* pDB, ErroresBase& avisos) {
  // All of it or nothing: a file the upgrade could not finish is left as
  // it was, not half changed. A current file with an empty work table
  // writes nothing inside this transaction, so its commit writes nothing.
  try {
    Transaccion transaccion(pDB);
    if (!ArchivoAlDia(pDB)) ConvertirArchivoAntiguo(pDB);
    PrepararInformeInmueble(pDB, avisos);
    transaccion.Confirmar();
  } catch (const CDaoException& e) {
    // The file is back as it was by now.
    throw CDaoException(e.GetErrorCode(),
                        wxString::Format(L"No se pudo poner al día el archivo '%s' para esta versión del "
                                         L"programa: %s\nEl archivo se ha dejado como estaba.",
                                         pDB->GetName(), e.GetDescription()),
                        e.m_scode);
  }
}

void ActualizarTablas(CDaoDatabase* pDB, ErroresBase& errores) {
  try {
    ActualizarTablasAlAbrir(pDB, errores);
  } catch (const CDaoException& e) {
    errores.push_back(e);
  }
}
