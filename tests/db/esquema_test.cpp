#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "db/comprobar_esquema.h"
#include "db/esquema.h"
#include "consulta_prueba.h"
#include "db/sql.h"
#include "entorno_prueba.h"
#include "mensajes_prueba.h"
#include "tablas_prueba.h"

namespace {

wxString Ruta(const char* nombre = "negocio.lmb") {
  return wxString::FromUTF8((prueba::CarpetaTemporal() / nombre).string());
}

using prueba::CodigoError;
using prueba::Valor;

// Column names of a table in stored order, joined by commas.
wxString Columnas(CDaoDatabase& db, const wxString& tabla) {
  return Valor(db, "SELECT group_concat(name, ',') FROM pragma_table_info(?)", {tabla}).ComoTexto();
}

wxString TipoDe(CDaoDatabase& db, const wxString& tabla, const wxString& columna) {
  return Valor(db, "SELECT type FROM pragma_table_info(?) WHERE name=?", {tabla, columna}).ComoTexto();
}

void CrearNueva(CDaoDatabase& db, const char* nombre = "negocio.lmb") {
  db.Create(Ruta(nombre));
  ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
}

// Upgrades where the upgrade meets nothing.
void Actualizar(CDaoDatabase& db) {
  ErroresBase errores;
  ActualizarTablas(&db, errores);
  for (const CDaoException& e : errores) ADD_FAILURE() << TextoErrorBase(e).utf8_string();
}

// Reads a file as any other tool would: the plain engine, with none of the
// program's functions. Every row of every table, then the engine's own
// check. Empty when all went well, else what failed.
std::string LeerSinElPrograma(const wxString& ruta, long* filas = nullptr) {
  sqlite3* s = nullptr;
  if (sqlite3_open_v2(ruta.utf8_str(), &s, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(s);
    return "no abre";
  }
  std::string error;
  std::vector<std::string> tablas;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(s, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  long n = 0;
  for (const auto& t : tablas) {
    if (sqlite3_prepare_v2(s, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &st, nullptr) != SQLITE_OK) {
      error += t + ": " + sqlite3_errmsg(s) + "\n";
      continue;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) ++n;
    if (rc != SQLITE_DONE) error += t + ": " + sqlite3_errmsg(s) + "\n";
    sqlite3_finalize(st);
  }
  if (sqlite3_prepare_v2(s, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
    error += std::string("integrity_check: ") + sqlite3_errmsg(s) + "\n";
  } else {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (r != "ok") error += "integrity_check: " + r + "\n";
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(s);
  if (filas) *filas = n;
  return error;
}

// A row in every table of the file, names in mixed case and with accents.
void LlenarTodo(CDaoDatabase& db) {
  db.Execute("INSERT INTO propietario (nombre, notas) VALUES (?, ?)", {"Peña S.L.", "notas del emisor"});
  db.Execute("INSERT INTO administrador (nombre) VALUES (?)", {"Fincas Ávila"});
  db.Execute("INSERT INTO facturacion (fecha, notas) VALUES (?, ?)", {COleDateTime(2024, 5, 1, 0, 0, 0), "mayo"});
  db.Execute("INSERT INTO direccion (direccion) VALUES (?)", {"Calle Mayor 1"});
  db.Execute("INSERT INTO localidad (localidad) VALUES (?)", {"Ávila"});
  for (const char* n : {"ana", "Íñigo", "BORRADO"})
    db.Execute("INSERT INTO inmueble (nom_arrendatario, codref, renta) VALUES (?, ?, ?)",
               {n, "C-1", COleCurrency(450, 0)});
  db.Execute("DELETE FROM inmueble WHERE nom_arrendatario='BORRADO'");
  db.Execute("INSERT INTO recibo (ref_inmueble, nom_arrendatario, fecha_facturacion, renta) VALUES (1, ?, ?, ?)",
             {"ana", COleDateTime(2024, 5, 1, 0, 0, 0), COleCurrency(450, 0)});
  db.Execute("INSERT INTO emision_recibo SELECT * FROM recibo");
  db.Execute("INSERT INTO informe_inmueble SELECT * FROM inmueble");
  db.Execute("INSERT INTO gastos (descripcion, importe) VALUES (?, ?)", {"Luz", COleCurrency(12, 5000)});
  db.Execute("INSERT INTO imagen (codref, titulo) VALUES (?, ?)", {"C-1", "Fachada"});
}

// Every row of the tables that keep their rows across an upgrade, with
// their row ids, and the counters.
wxString Volcado(CDaoDatabase& db) {
  wxString v;
  for (const auto& t : TablasEsquema()) {
    // The report table is made anew at every open; the record of the bank
    // files is newer than the old form.
    if (wxString(t.nombre) == "informe_inmueble" || EsTablaRemesa(t.nombre)) continue;
    v += wxString(t.nombre) + ":";
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot,
            "SELECT rowid, " + db.ListaColumnas(t.nombre) + " FROM " + wxString(t.nombre) + " ORDER BY rowid");
    for (; !rs.IsEOF(); rs.MoveNext()) {
      for (int i = 0; i < rs.GetFieldCount(); ++i)
        v += rs.GetFieldName(i) + "=" + rs.GetFieldValue(i).ComoTexto() + ";";
      v += "\n";
    }
  }
  return v + Valor(db, "SELECT group_concat(name || seq, ',') FROM (SELECT * FROM sqlite_sequence ORDER BY name)")
                 .ComoTexto();
}

}  // namespace

TEST(Esquema, ArchivoNuevoTieneSusCatorceTablas) {
  CDaoDatabase db;
  CrearNueva(db);
  const std::map<wxString, int> columnas = {
      {"propietario", 26}, {"inmueble", 67}, {"informe_inmueble", 67}, {"recibo", 44},
      {"emision_recibo", 44}, {"administrador", 13}, {"facturacion", 3}, {"direccion", 1},
      {"localidad", 1}, {"gastos", 10}, {"conceptos_recibos", 3}, {"imagen", 7},
      {"remesa_sepa", 11}, {"remesa_sepa_recibo", 5}};
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'")
                .ComoLong(),
            14);
  for (const auto& [tabla, n] : columnas) {
    SCOPED_TRACE(tabla);
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM pragma_table_info(?)", {tabla}).ComoLong(), n);
  }
  for (const char* t : {"inmueble", "informe_inmueble", "recibo", "emision_recibo"})
    EXPECT_EQ(TipoDe(db, t, "codref"), "TEXT(35)") << t;
  EXPECT_EQ(Columnas(db, "inmueble"), Columnas(db, "informe_inmueble"));
  EXPECT_EQ(Columnas(db, "recibo"), Columnas(db, "emision_recibo"));
  EXPECT_TRUE(Columnas(db, "inmueble").EndsWith(
      "is_fac_12,cuota,iban,bic,fecha_FirmaSEPA,tipoPersona,localidadinquilino,cpinquilino,iSPrimero"));
  EXPECT_TRUE(Columnas(db, "propietario").EndsWith("notas_recibo,iban,tipo_formato_sepa,bic,bempresa"));
  EXPECT_TRUE(Columnas(db, "recibo").EndsWith(
      "nota_recibo,iban,cp,bic,iSPrimero,tipoPersona,fecha_FirmaSEPA,localidadinquilino,cpinquilino"));
  EXPECT_EQ(Valor(db, "SELECT group_concat(ref || descripcion || tipo, ',') FROM "
                      "(SELECT * FROM conceptos_recibos ORDER BY ref)")
                .ComoTexto(),
            "1RENTA1,2AGUA0,3COMUNIDAD0,4SUMINISTROS0,5VARIOS0");
  EXPECT_EQ(TipoDe(db, "inmueble", "renta"), "CURRENCY");
  EXPECT_EQ(TipoDe(db, "inmueble", "fecha"), "DATETIME");
  EXPECT_EQ(TipoDe(db, "inmueble", "cuota"), "DOUBLE");
  EXPECT_EQ(TipoDe(db, "inmueble", "notas"), "LONGTEXT");
  EXPECT_EQ(TipoDe(db, "inmueble", "is_fac_3"), "BIT");
}

TEST(Esquema, LasClavesRechazanDuplicadosTambienEnMayusculas) {
  CDaoDatabase db;
  CrearNueva(db);
  const struct {
    const char* insertar;
    COleVariant primero, segundo;
  } casos[] = {
      {"INSERT INTO propietario (nombre) VALUES (?)", "Acme S.L.", "ACME S.L."},
      {"INSERT INTO administrador (nombre) VALUES (?)", "Fincas Peña", "FINCAS PEÑA"},
      {"INSERT INTO facturacion (fecha) VALUES (?)", COleDateTime(2024, 5, 1, 0, 0, 0),
       COleDateTime(2024, 5, 1, 0, 0, 0)},
      {"INSERT INTO conceptos_recibos (descripcion) VALUES (?)", "Luz", "luz"},
      {"INSERT INTO localidad (localidad) VALUES (?)", "Ávila", "ÁVILA"},
      {"INSERT INTO direccion (direccion) VALUES (?)", "Calle Mayor", "CALLE MAYOR"},
      {"INSERT INTO conceptos_recibos (descripcion) VALUES (?)", "x", "renta"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.insertar);
    if (c.primero.ComoTexto() != "x") db.Execute(c.insertar, {c.primero});
    EXPECT_EQ(CodigoError([&] { db.Execute(c.insertar, {c.segundo}); }), DAO_ERROR_DUPLICADO);
  }
  // Accents make another name.
  db.Execute("INSERT INTO localidad (localidad) VALUES (?)", {"Avila"});
  // Clients have no key: the same name and code twice are fine.
  for (int i = 0; i < 2; ++i)
    db.Execute("INSERT INTO inmueble (codref, nom_arrendatario) VALUES ('A1', 'ANA');");
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM inmueble").ComoLong(), 2);
  // The client's name is required there, not in the receipts.
  EXPECT_EQ(CodigoError([&] { db.Execute("INSERT INTO inmueble (codref) VALUES ('B');"); }),
            DAO_ERROR_CAMPO_REQUERIDO);
  db.Execute("INSERT INTO recibo (codref) VALUES ('B');");
  db.Execute("INSERT INTO emision_recibo (ref, codref) VALUES (1, 'B');");
  EXPECT_EQ(CodigoError([&] { db.Execute("INSERT INTO propietario (via) VALUES ('CALLE');"); }),
            DAO_ERROR_CAMPO_REQUERIDO);
  EXPECT_EQ(CodigoError([&] { db.Execute("UPDATE recibo SET cp='123456';"); }), DAO_ERROR_CAMPO_PEQUENO);
}

TEST(Esquema, AbrirDosVecesActualizaSinCambiarNadaSalvoElInforme) {
  {
    CDaoDatabase db;
    CrearNueva(db);
    db.Execute("INSERT INTO inmueble (nom_arrendatario, nom_cliente, renta) VALUES ('ANA', '', 100000);");
    db.Execute("INSERT INTO inmueble (nom_arrendatario, nom_cliente) VALUES ('LUIS', 'L');");
    db.Execute("INSERT INTO inmueble (nom_arrendatario) VALUES ('EVA');");
    db.Execute("INSERT INTO propietario (nombre) VALUES ('ACME');");
    // As an older version left it: no stamp of its layout.
    db.Execute("PRAGMA user_version=0;");
  }
  wxString esquema, datos;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    CDaoDatabase db;
    db.Open(Ruta());
    db.Execute("INSERT INTO informe_inmueble SELECT * FROM inmueble;");
    Actualizar(db);
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM informe_inmueble").ComoLong(), 0);
    const wxString e = Valor(db, "SELECT group_concat(sql, ';') FROM sqlite_master").ComoTexto();
    const wxString d =
        Valor(db, "SELECT group_concat(ref || ':' || nom_arrendatario || ':' || ifnull(nom_cliente, 'NULL'), ',') "
                  "FROM inmueble")
            .ComoTexto();
    if (vez > 0) {
      EXPECT_EQ(e, esquema);
      EXPECT_EQ(d, datos);
    }
    esquema = e;
    datos = d;
  }
  // An empty second name takes the client's name; NULL and other texts stay.
  EXPECT_EQ(datos, "1:ANA:ANA,2:LUIS:L,3:EVA:NULL");
}

TEST(Esquema, ArchivoAntiguoRecibeLasColumnasQueLeFaltan) {
  {
    CDaoDatabase db;
    db.Create(Ruta());
    // The client table as an older version made it: no cuota, no
    // nom_cliente, a shorter code, and receipts without the selection mark.
    const TablaEsquema* inmueble = BuscarTablaEsquema("inmueble");
    wxString sql = "CREATE TABLE inmueble (";
    for (const auto& c : inmueble->columnas) {
      const wxString n = c.nombre;
      if (c.agregada || n == "cuota" || n == "nom_cliente") continue;
      ColumnaEsquema col = c;
      if (n == "codref") col.ancho = 12;
      sql += (n == "ref" ? "" : ", ") + DeclaracionColumna(*inmueble, col);
    }
    db.Execute(sql + ");");
    const TablaEsquema* recibo = BuscarTablaEsquema("recibo");
    for (const char* tabla : {"recibo", "emision_recibo"}) {
      TablaEsquema t = *recibo;
      t.nombre = tabla;
      t.copia = wxString(tabla) == "emision_recibo";
      std::vector<ColumnaEsquema> cols;
      for (auto c : t.columnas)
        if (!c.agregada && wxString(c.nombre) != "is_recibo_seleccionado") {
          if (wxString(c.nombre) == "codref") c.ancho = 12;
          cols.push_back(c);
        }
      // The work table holds its columns in another order.
      if (t.copia) std::reverse(cols.begin(), cols.end());
      t.columnas = cols;
      db.Execute(SqlCrearTabla(t));
    }
    db.Execute("INSERT INTO inmueble (codref, nom_arrendatario) VALUES ('C-1', 'ANA');");
    db.Execute("INSERT INTO inmueble (codref, nom_arrendatario) VALUES ('C-2', 'LUIS');");
    db.Execute("DELETE FROM inmueble WHERE codref='C-2';");
    db.Execute("INSERT INTO recibo (ref_inmueble, codref, renta) VALUES (1, 'C-1', 5000);");
    EXPECT_EQ(CodigoError([&] { db.Execute("UPDATE inmueble SET codref='1234567890123';"); }),
              DAO_ERROR_CAMPO_PEQUENO);
  }
  CDaoDatabase db;
  db.Open(Ruta());
  Actualizar(db);
  EXPECT_TRUE(Columnas(db, "inmueble").EndsWith(
      "is_fac_12,cuota,nom_cliente,iban,bic,fecha_FirmaSEPA,tipoPersona,localidadinquilino,cpinquilino,iSPrimero"));
  EXPECT_EQ(TipoDe(db, "inmueble", "codref"), "TEXT(35)");
  EXPECT_EQ(Valor(db, "SELECT nom_cliente || codref || iSPrimero FROM inmueble").ComoTexto(), "ANAC-10")
      << Columnas(db, "inmueble");
  db.Execute("UPDATE inmueble SET codref=?;", {wxString('x', 35)});
  EXPECT_EQ(Columnas(db, "informe_inmueble"), Columnas(db, "inmueble"));
  EXPECT_EQ(TipoDe(db, "recibo", "codref"), "TEXT(35)");
  EXPECT_TRUE(Columnas(db, "recibo").EndsWith("cpinquilino,is_recibo_seleccionado"));
  EXPECT_TRUE(Columnas(db, "emision_recibo").EndsWith("cpinquilino,is_recibo_seleccionado"));
  // Counters go on after the highest number ever given, even across the rebuild.
  db.Execute("INSERT INTO inmueble (nom_arrendatario) VALUES ('EVA');");
  EXPECT_EQ(Valor(db, "SELECT max(ref) FROM inmueble").ComoLong(), 3);
  // Copies between receipts and their work table go by column name.
  db.Execute(SqlCopiarFilas(&db, "emision_recibo", "recibo", "WHERE ref_inmueble=?"), {1});
  EXPECT_EQ(Valor(db, "SELECT codref || ':' || renta || ':' || ref FROM emision_recibo").ComoTexto(), "C-1:5000:1");
  EXPECT_TRUE(db.ExisteTabla("imagen"));
  // The record of the bank files, which an older file lacks.
  EXPECT_TRUE(db.ExisteTabla("remesa_sepa"));
  EXPECT_TRUE(db.ExisteTabla("remesa_sepa_recibo"));
  EXPECT_EQ(Columnas(db, "remesa_sepa"),
            "ref,fichero,id_mensaje,numero,total,fecha_cobro,fecha_creacion,estado,temporal,resumen,largo");
}

// A file whose record of the bank files keeps no temporary's path nor
// digest (stamped before they existed) gets both columns once, its rows
// kept, and the current stamp.
TEST(Esquema, ElRegistroDeFicherosDelBancoGanaTemporalYResumen) {
  CDaoDatabase db;
  CrearNueva(db);
  db.Execute("DROP TABLE remesa_sepa;");
  db.Execute(
      "CREATE TABLE remesa_sepa (ref INTEGER NOT NULL CONSTRAINT pk_remesa_sepa PRIMARY KEY AUTOINCREMENT, "
      "fichero LONGTEXT, id_mensaje TEXT(35), numero LONG, total CURRENCY, fecha_cobro DATETIME, "
      "fecha_creacion DATETIME, estado LONG);");
  db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado) VALUES ('/a.xml', 'PRE1', 3, 0);");
  db.Execute("PRAGMA user_version=1;");
  Actualizar(db);
  EXPECT_EQ(VersionArchivo(&db), kVersionEsquema);
  EXPECT_EQ(Columnas(db, "remesa_sepa"),
            "ref,fichero,id_mensaje,numero,total,fecha_cobro,fecha_creacion,estado,temporal,resumen,largo");
  EXPECT_EQ(Valor(db, "SELECT fichero || id_mensaje || numero || coalesce(resumen, '-') FROM remesa_sepa")
                .ComoTexto(),
            "/a.xmlPRE13-");
  EXPECT_THROW(db.Execute("UPDATE remesa_sepa SET resumen=?;", {wxString('a', 65)}), CDaoException);
}

// A file stamped before the record noted a receipt taken in again after a
// return gets the column once; the receipts of a pending record stay, none
// of them taken for one so taken in.
TEST(Esquema, ElRegistroDeFicherosDelBancoGanaElReenvio) {
  CDaoDatabase db;
  CrearNueva(db);
  db.Execute("DROP TABLE remesa_sepa_recibo;");
  db.Execute("CREATE TABLE remesa_sepa_recibo (ref_remesa LONG, ref_recibo LONG, iban TEXT(4) "
             "CHECK(length(\"iban\")<=4));");
  db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo, iban) VALUES (1, 7, 'ES91');");
  db.Execute("PRAGMA user_version=2;");
  Actualizar(db);
  EXPECT_EQ(VersionArchivo(&db), kVersionEsquema);
  EXPECT_EQ(Columnas(db, "remesa_sepa_recibo"), "ref_remesa,ref_recibo,iban,reenvio,recurrente");
  EXPECT_EQ(Valor(db, "SELECT ref_recibo || iban || coalesce(reenvio, '-') FROM remesa_sepa_recibo").ComoTexto(),
            "7ES91-");
}

// A file stamped before the bank files' record kept the batch of each
// debit gets that column; its BICs of 8 characters (the issuer's, the
// clients' and the receipts') are stored as their 11, and nothing else of
// them changes.
TEST(Esquema, LosBicDeOchoSeGuardanConSusOnce) {
  CDaoDatabase db;
  CrearNueva(db);
  db.Execute("ALTER TABLE remesa_sepa_recibo DROP COLUMN recurrente;");
  db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo, iban) VALUES (1, 7, 'ES91');");
  db.Execute("INSERT INTO propietario (nombre, bic) VALUES ('EMISOR', 'CAIXESBB');");
  for (const char* bic : {"BSCHESMM", "BSCHESMMXXX", "DEUTDEFF500", "", "CAIXE"})
    db.Execute("INSERT INTO inmueble (nom_arrendatario, bic) VALUES ('C', ?);", {COleVariant(bic)});
  db.Execute("INSERT INTO recibo (ref, bic) VALUES (5, 'BBVAESMM');");
  db.Execute("PRAGMA user_version=2;");
  Actualizar(db);
  EXPECT_EQ(VersionArchivo(&db), kVersionEsquema);
  EXPECT_EQ(Columnas(db, "remesa_sepa_recibo"), "ref_remesa,ref_recibo,iban,reenvio,recurrente");
  EXPECT_EQ(Valor(db, "SELECT ref_recibo || iban || coalesce(recurrente, '-') FROM remesa_sepa_recibo").ComoTexto(),
            "7ES91-");
  EXPECT_EQ(Valor(db, "SELECT bic FROM propietario").ComoTexto(), "CAIXESBBXXX");
  EXPECT_EQ(Valor(db, "SELECT group_concat(bic, ',') FROM (SELECT bic FROM inmueble ORDER BY ref)").ComoTexto(),
            "BSCHESMMXXX,BSCHESMMXXX,DEUTDEFF500,,CAIXE");
  EXPECT_EQ(Valor(db, "SELECT bic FROM recibo WHERE ref=5").ComoTexto(), "BBVAESMMXXX");
}

// A file of a version without the record of the bank files opens and gets
// it; the rows of an existing record stay.
TEST(Esquema, ElRegistroDeFicherosDelBancoSeAnadeUnaVez) {
  CDaoDatabase db;
  CrearNueva(db);
  // A file of a version before the record of bank files.
  db.Execute("DROP TABLE remesa_sepa;");
  db.Execute("DROP TABLE remesa_sepa_recibo;");
  db.Execute("PRAGMA user_version=0;");
  EXPECT_NO_THROW(ComprobarArchivoCompleto(&db));
  Actualizar(db);
  db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado) VALUES ('a.xml', 'PRE1', 3, 1);");
  db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo) VALUES (1, 7);");
  Actualizar(db);
  EXPECT_EQ(Valor(db, "SELECT fichero || id_mensaje || numero FROM remesa_sepa").ComoTexto(), "a.xmlPRE13");
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM remesa_sepa_recibo").ComoLong(), 1);
}

TEST(Esquema, InformeAbiertoDuranteLaActualizacionAvisaDosVeces) {
  CDaoDatabase db;
  CrearNueva(db);
  db.Execute("INSERT INTO inmueble (nom_arrendatario) VALUES ('ANA');");
  db.Execute("INSERT INTO informe_inmueble SELECT * FROM inmueble;");
  CDaoRecordset rs(&db);
  rs.Open(dbOpenTable, "[informe_inmueble]");
  // Handed back, not shown: the drop and the new copy are refused.
  ErroresBase avisos;
  ActualizarTablas(&db, avisos);
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_TRUE(TextoErrorBase(avisos[0]).StartsWith("Error Sql: DROP TABLE informe_inmueble;"));
  EXPECT_TRUE(TextoErrorBase(avisos[1]).StartsWith("Error Sql: CREATE TABLE \"informe_inmueble\""));
  EXPECT_EQ(db.NivelTransaccion(), 0);
  rs.Close();
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM informe_inmueble").ComoLong(), 1);
}

TEST(Esquema, CrearTablasSobreUnArchivoConTablasFallaYCierra) {
  CDaoDatabase db;
  db.Create(Ruta());
  db.Execute("CREATE TABLE recibo (x);");
  // The first three tables are made; recibo fails, and that one error, in
  // the engine's words, comes back for the window to show.
  ErroresBase errores;
  EXPECT_FALSE(CrearTablas(&db, errores));
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_EQ(TextoErrorBase(errores[0]), "La tabla 'recibo' ya existe.");
  EXPECT_FALSE(db.IsOpen());
  db.Open(Ruta());
  EXPECT_TRUE(db.ExisteTabla("inmueble"));
  EXPECT_FALSE(db.ExisteTabla("administrador"));
}

TEST(Esquema, UnaDeLasTresPrimerasTablasQueYaExisteSoloAvisaYSigue) {
  for (const char* tabla : {"propietario", "inmueble", "informe_inmueble"}) {
    SCOPED_TRACE(tabla);
    const wxString archivo = wxString(tabla) + ".lmb";
    CDaoDatabase db;
    db.Create(Ruta(archivo.utf8_str()));
    db.Execute(SqlCrearTabla(*BuscarTablaEsquema(tabla)));
    ErroresBase errores;
    EXPECT_TRUE(CrearTablas(&db, errores));
    // The one refusal, as the statement's "Error Sql" text.
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_TRUE(TextoErrorBase(errores[0]).StartsWith(wxString("Error Sql: CREATE TABLE \"") + tabla + "\" ("))
        << TextoErrorBase(errores[0]);
    EXPECT_TRUE(TextoErrorBase(errores[0]).EndsWith(wxString("\nLa tabla '") + tabla + "' ya existe."))
        << TextoErrorBase(errores[0]);
    ASSERT_TRUE(db.IsOpen());
    for (const auto& t : TablasEsquema()) EXPECT_TRUE(db.ExisteTabla(t.nombre)) << t.nombre;
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM conceptos_recibos").ComoLong(), 5);
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM pragma_table_info(?)", {tabla}).ComoLong(),
              wxString(tabla) == "propietario" ? 26 : 67);
  }
}

TEST(Esquema, ArchivoDelProgramaSeLeeYSeCompruebaSinElPrograma) {
  {
    CDaoDatabase db;
    CrearNueva(db);
    LlenarTodo(db);
    // Nothing the plain engine lacks is kept in the file.
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%TEXTO%'").ComoLong(), 0);
  }
  long filas = 0;
  EXPECT_EQ(LeerSinElPrograma(Ruta(), &filas), "");
  EXPECT_GE(filas, 14);
  // The keys hold for any tool that writes into the file: a name that
  // differs only in letter case is still the same name.
  sqlite3* s = nullptr;
  ASSERT_EQ(sqlite3_open(Ruta().utf8_str(), &s), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(s, "INSERT INTO propietario (nombre) VALUES ('PEÑA S.L.')", nullptr, nullptr, nullptr),
            SQLITE_CONSTRAINT);
  EXPECT_EQ(sqlite3_exec(s, "INSERT INTO localidad (localidad) VALUES ('Avila')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(s);
  // And the engine's own shell, as a user would try it.
  int codigo = -1;
  const std::string salida =
      prueba::EjecutarYLeer("sqlite3", {"-bail", "-readonly", Ruta().utf8_string(),
                                        "SELECT count(*) FROM propietario; SELECT nombre FROM propietario; "
                                        "PRAGMA integrity_check;"},
                            &codigo);
  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(salida, "1\nPeña S.L.\nok\n");
}

namespace {

// A table as the program declared it before its files could be read by
// other tools: every text column with the program's own collation and the
// text keys as constraints of the table.
wxString DeclaracionAntigua(const TablaEsquema& t) {
  wxString s = "CREATE TABLE \"" + wxString(t.nombre) + "\" (";
  for (size_t i = 0; i < t.columnas.size(); ++i) {
    const ColumnaEsquema& c = t.columnas[i];
    wxString d = DeclaracionColumna(t, c);
    if (c.tipo == TipoColumna::Texto) d.Replace(" CHECK(", " COLLATE TEXTO CHECK(");
    if (c.tipo == TipoColumna::TextoLargo) d += " COLLATE TEXTO";
    s += (i ? ", " : "") + d;
  }
  if (t.clave && !t.copia && wxString(t.columnaClave) != "ref")
    s += wxString::Format(", CONSTRAINT %s UNIQUE (\"%s\")", t.clave, t.columnaClave);
  return s + ");";
}

}  // namespace

TEST(Esquema, LaActualizacionConvierteLosArchivosAntiguosSinPerderFilas) {
  wxString antes;
  {
    CDaoDatabase db;
    db.Create(Ruta());
    for (const auto& t : TablasEsquema())
      if (!EsTablaRemesa(t.nombre)) db.Execute(DeclaracionAntigua(t));
    for (const char* c : {"RENTA", "AGUA"}) db.Execute("INSERT INTO conceptos_recibos (descripcion) VALUES (?)", {c});
    LlenarTodo(db);
    antes = Volcado(db);
  }
  ASSERT_NE(LeerSinElPrograma(Ruta()), "");  // the old form needs the program
  {
    CDaoDatabase db;
    db.Open(Ruta());
    Actualizar(db);
    EXPECT_EQ(Volcado(db), antes);
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%TEXTO%'").ComoLong(), 0);
    // The keys still take letter case as the same name, and accents not.
    const struct {
      const char* insertar;
      const char* valor;
      long codigo;
    } casos[] = {
        {"INSERT INTO propietario (nombre) VALUES (?)", "PEÑA s.l.", DAO_ERROR_DUPLICADO},
        {"INSERT INTO administrador (nombre) VALUES (?)", "FINCAS ÁVILA", DAO_ERROR_DUPLICADO},
        {"INSERT INTO localidad (localidad) VALUES (?)", "ávila", DAO_ERROR_DUPLICADO},
        {"INSERT INTO localidad (localidad) VALUES (?)", "Avila", 0},
        {"INSERT INTO direccion (direccion) VALUES (?)", "CALLE MAYOR 1", DAO_ERROR_DUPLICADO},
        {"INSERT INTO conceptos_recibos (descripcion) VALUES (?)", "agua", DAO_ERROR_DUPLICADO},
        {"INSERT INTO facturacion (fecha) VALUES (?)", "2024-05-01 00:00:00", DAO_ERROR_DUPLICADO},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.valor);
      EXPECT_EQ(CodigoError([&] { db.Execute(c.insertar, {wxString::FromUTF8(c.valor)}); }), c.codigo);
    }
    // Counters go on after the highest number ever given.
    db.Execute("INSERT INTO inmueble (nom_arrendatario) VALUES ('EVA')");
    EXPECT_EQ(Valor(db, "SELECT max(ref) FROM inmueble").ComoLong(), 4);
    // A second upgrade changes nothing more.
    const wxString convertido = Valor(db, "SELECT group_concat(sql, ';') FROM sqlite_master "
                                          "WHERE name NOT LIKE 'informe_inmueble'").ComoTexto();
    Actualizar(db);
    EXPECT_EQ(Valor(db, "SELECT group_concat(sql, ';') FROM sqlite_master WHERE name NOT LIKE 'informe_inmueble'")
                  .ComoTexto(),
              convertido);
  }
  EXPECT_EQ(LeerSinElPrograma(Ruta()), "");
}

// A file stamped with the current layout is only read by the upgrade; an
// older one is converted once (the client names, the billing-month index),
// stamped, and from then on only read.
TEST(Esquema, LaActualizacionConvierteUnaVezYLuegoSoloLee) {
  {
    CDaoDatabase db;
    CrearNueva(db);
    EXPECT_EQ(VersionArchivo(&db), kVersionEsquema);
    db.Execute("INSERT INTO inmueble (nom_arrendatario, nom_cliente) VALUES ('ANA', '');");
    db.Execute("DROP INDEX idx_recibo_fecha_facturacion;");
  }
  const auto cambios = [](CDaoDatabase& db) {
    return Valor(db, "SELECT total_changes()").ComoLong();
  };
  // In this order, on the same file.
  const struct {
    const char* caso;
    int version;  // stamped before the upgrade; -1 leaves it
    bool convierte;
    bool convertido;  // after the upgrade
  } casos[] = {{"al día", kVersionEsquema, false, false},
               {"antiguo", 0, true, true},
               {"ya convertido", -1, false, true},
               {"de una versión posterior", kVersionEsquema + 1, false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CDaoDatabase db;
    db.Open(Ruta());
    if (c.version >= 0) {
      db.Execute(wxString::Format("PRAGMA user_version=%d;", c.version));
      db.Close();
      db.Open(Ruta());
    }
    const std::string antes = prueba::LeerFicheroBinario(Ruta().utf8_string());
    Actualizar(db);
    EXPECT_EQ(cambios(db) > 0, c.convierte);
    db.Close();
    EXPECT_EQ(prueba::LeerFicheroBinario(Ruta().utf8_string()) == antes, !c.convierte);
    db.Open(Ruta());
    EXPECT_EQ(VersionArchivo(&db), std::max(c.version, kVersionEsquema));
    // The empty second name is filled by the conversion only.
    EXPECT_EQ(Valor(db, "SELECT nom_cliente FROM inmueble").ComoTexto(), c.convertido ? "ANA" : "");
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM sqlite_master WHERE name='idx_recibo_fecha_facturacion'").ComoLong(),
              c.convertido ? 1 : 0);
  }
}

// The conversion rebuilds whole tables: a damaged older file is refused
// before a byte of it is written, and keeps no stamp.
TEST(Esquema, UnArchivoAntiguoDanadoNoSeConvierte) {
  {
    CDaoDatabase db;
    CrearNueva(db);
    db.BeginTrans();
    for (int i = 0; i < 2000; ++i)
      db.Execute("INSERT INTO inmueble (nom_arrendatario, direccion) VALUES (?, ?);",
                 {wxString::Format("CLIENTE %d", i), wxString::Format("CALLE MAYOR %d", i)});
    db.CommitTrans();
    db.Execute("PRAGMA user_version=0;");
  }
  std::string bytes = prueba::LeerFicheroBinario(Ruta().utf8_string());
  const size_t pagina = (bytes.size() / 4096 / 2) * 4096;
  for (size_t i = pagina; i < pagina + 4096; ++i) bytes[i] = static_cast<char>(0x5A ^ (i & 0xFF));
  {
    std::ofstream f(Ruta().utf8_string(), std::ios::binary);
    f << bytes;
  }
  CDaoDatabase db;
  db.Open(Ruta());
  ErroresBase avisos;
  EXPECT_EQ(CodigoError([&] { ActualizarTablasAlAbrir(&db, avisos); }), DAO_ERROR_FORMATO);
  EXPECT_TRUE(avisos.empty());
  db.Close();
  EXPECT_EQ(prueba::LeerFicheroBinario(Ruta().utf8_string()), bytes);
}

TEST(Esquema, SinSitioEnElDiscoLaActualizacionNoCambiaNadaYLoDiceUnaVez) {
  {
    CDaoDatabase db;
    db.Create(Ruta());
    for (const auto& t : TablasEsquema()) db.Execute(DeclaracionAntigua(t));
    for (const char* c : {"RENTA", "AGUA"}) db.Execute("INSERT INTO conceptos_recibos (descripcion) VALUES (?)", {c});
    LlenarTodo(db);
  }
  const std::string antes = prueba::LeerFicheroBinario(Ruta().utf8_string());
  {
    CDaoDatabase db;
    db.Open(Ruta());
    // The file may not grow by a single page, as on a full disk.
    const long paginas = Valor(db, "SELECT page_count FROM pragma_page_count()").ComoLong();
    db.Execute(wxString::Format("PRAGMA max_page_count=%ld;", paginas));
    long codigo = 0;
    wxString texto;
    ErroresBase avisos;
    try {
      ActualizarTablasAlAbrir(&db, avisos);
    } catch (const CDaoException& e) {
      codigo = e.GetErrorCode();
      texto = e.GetDescription();
    }
    EXPECT_EQ(codigo, DAO_ERROR_DISCO);
    EXPECT_TRUE(texto.Contains(Ruta())) << texto;
    EXPECT_TRUE(texto.Contains("No hay espacio suficiente en el disco")) << texto;
    EXPECT_TRUE(texto.Contains("El archivo se ha dejado como estaba")) << texto;
    EXPECT_EQ(db.NivelTransaccion(), 0);
    // Where the upgrade runs in the middle of some work, the same text
    // comes back alone, nothing raised.
    ErroresBase errores;
    ActualizarTablas(&db, errores);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(TextoErrorBase(errores[0]), texto);
    EXPECT_EQ(db.NivelTransaccion(), 0);
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(Ruta().utf8_string()), antes);
  // With room, the upgrade goes through.
  CDaoDatabase db;
  db.Open(Ruta());
  ErroresBase avisos;
  ActualizarTablasAlAbrir(&db, avisos);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%TEXTO%'").ComoLong(), 0);
  EXPECT_TRUE(DiferenciasEsquema(&db).empty());
}

TEST(Esquema, LosArchivosDeVersionesAnterioresSonDeEsteProgramaParaLaComprobacion) {
  // The older layouts of the other tests: stored collations and text keys
  // as table constraints; columns the upgrade adds missing, a shorter code,
  // the work tables' columns in another order; no picture table, no report
  // table. Each passes the check, before and after its upgrade.
  const std::function<void(CDaoDatabase&)> formas[] = {
      [](CDaoDatabase& db) {
        for (const auto& t : TablasEsquema()) db.Execute(DeclaracionAntigua(t));
      },
      [](CDaoDatabase& db) {
        for (const auto& t : TablasEsquema()) {
          const wxString n = t.nombre;
          if (n == "imagen" || n == "informe_inmueble") continue;
          TablaEsquema vieja = t;
          vieja.columnas.clear();
          for (auto c : t.columnas) {
            const wxString col = c.nombre;
            if (c.agregada || col == "cuota" || col == "nom_cliente" || col == "is_recibo_seleccionado") continue;
            if (col == "codref") c.ancho = 12;
            vieja.columnas.push_back(c);
          }
          if (vieja.copia) std::reverse(vieja.columnas.begin(), vieja.columnas.end());
          db.Execute(SqlCrearTabla(vieja));
          if (const wxString clave = SqlCrearClave(vieja); !clave.empty()) db.Execute(clave);
        }
      },
  };
  int i = 0;
  for (const auto& forma : formas) {
    SCOPED_TRACE(i);
    const std::string nombre = "vieja" + std::to_string(i++) + ".lmb";
    {
      CDaoDatabase db;
      db.Create(Ruta(nombre.c_str()));
      forma(db);
    }
    CDaoDatabase db;
    db.Open(Ruta(nombre.c_str()));
    EXPECT_EQ(DiferenciasEsquema(&db), std::vector<wxString>());
    ErroresBase avisos;
    ActualizarTablasAlAbrir(&db, avisos);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(DiferenciasEsquema(&db), std::vector<wxString>());
  }
  CDaoDatabase db;
  CrearNueva(db, "nueva.lmb");
  EXPECT_EQ(DiferenciasEsquema(&db), std::vector<wxString>());
}

namespace {

// A file of an older version: no stamp, the columns the upgrade adds
// missing, the client code 12 wide, no picture table, no report table.
void CrearArchivoAntiguo(CDaoDatabase& db, const char* nombre) {
  db.Create(Ruta(nombre));
  for (const auto& t : TablasEsquema()) {
    const wxString n = t.nombre;
    if (n == "imagen" || n == "informe_inmueble" || EsTablaRemesa(n)) continue;
    TablaEsquema vieja = t;
    vieja.columnas.clear();
    for (auto c : t.columnas) {
      if (FaltaEnArchivosAntiguos(t, c)) continue;
      if (wxString(c.nombre) == "codref") c.ancho = 12;
      vieja.columnas.push_back(c);
    }
    db.Execute(SqlCrearTabla(vieja));
    if (const wxString clave = SqlCrearClave(vieja); !clave.empty()) db.Execute(clave);
  }
  db.Execute("INSERT INTO inmueble (codref, nom_arrendatario) VALUES ('C-1', 'ANA');");
  db.Execute("INSERT INTO recibo (ref_inmueble, codref, renta) VALUES (1, 'C-1', 5000);");
}

}  // namespace

// A step of the conversion that fails for any other reason than its change
// being in place already leaves the whole file as it was, unstamped, and
// says why; the next open tries again. Here a table the conversion must
// change is held open by a record set.
TEST(Esquema, UnPasoQueFallaDejaElArchivoComoEstabaYSinSello) {
  const struct {
    const char* caso;
    const char* tabla;  // held open during the conversion
  } casos[] = {
      {"los recibos abiertos", "recibo"},
      {"el emisor abierto", "propietario"},
      {"los recibos de trabajo abiertos", "emision_recibo"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string nombre = "fallo" + std::to_string(n++) + ".lmb";
    {
      CDaoDatabase db;
      CrearArchivoAntiguo(db, nombre.c_str());
    }
    const std::string antes = prueba::LeerFicheroBinario(Ruta(nombre.c_str()).utf8_string());
    CDaoDatabase db;
    db.Open(Ruta(nombre.c_str()));
    ASSERT_TRUE(DiferenciasEsquema(&db).empty());
    auto rs = std::make_unique<CDaoRecordset>(&db);
    rs->Open(dbOpenTable, c.tabla);
    ErroresBase avisos;
    long codigo = 0;
    wxString texto;
    try {
      ActualizarTablasAlAbrir(&db, avisos);
    } catch (const CDaoException& e) {
      codigo = e.GetErrorCode();
      texto = e.GetDescription();
    }
    EXPECT_EQ(codigo, DAO_ERROR_TABLA_EN_USO);
    EXPECT_TRUE(texto.StartsWith(wxString::Format(L"No se pudo poner al día el archivo '%s'", Ruta(nombre.c_str()))))
        << texto;
    EXPECT_TRUE(texto.Contains(wxString::Format(L"La tabla '%s' está en uso", c.tabla))) << texto;
    EXPECT_TRUE(texto.EndsWith(L"El archivo se ha dejado como estaba.")) << texto;
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(db.NivelTransaccion(), 0);
    EXPECT_EQ(VersionArchivo(&db), 0);
    EXPECT_EQ(TipoDe(db, "recibo", "codref"), "TEXT(12)");
    EXPECT_FALSE(db.ExisteTabla("remesa_sepa"));
    // Where the upgrade runs in the middle of some work, the same text
    // comes back, nothing raised and nothing kept.
    ErroresBase errores;
    ActualizarTablas(&db, errores);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(TextoErrorBase(errores[0]), texto);
    rs.reset();
    db.Close();
    EXPECT_EQ(prueba::LeerFicheroBinario(Ruta(nombre.c_str()).utf8_string()), antes);
    // Once the table is free, the conversion goes through whole.
    db.Open(Ruta(nombre.c_str()));
    Actualizar(db);
    EXPECT_EQ(VersionArchivo(&db), kVersionEsquema);
    EXPECT_EQ(TipoDe(db, "recibo", "codref"), "TEXT(35)");
    EXPECT_TRUE(DiferenciasEsquema(&db).empty());
  }
}

// The client code of an older file is widened in every table that keeps
// it, whatever the spelling of its declaration, before the file is
// stamped: a 30-character mandate reference then fits.
TEST(Esquema, ElCodigoSeAmpliaEscribaseComoSeEscriba) {
  const struct {
    const char* caso;
    const char* de;
    const char* a;
  } casos[] = {
      {"como lo escribe el programa", "", ""},
      {"en minúsculas y sin comillas", "\"codref\" TEXT(12) CHECK(length(\"codref\")<=12)",
       "codref text(12) check (length(codref) <= 12)"},
      {"entre corchetes", "\"codref\" TEXT(12) CHECK(length(\"codref\")<=12)",
       "[codref] Text (12) Check(Length([codref])<=12)"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string nombre = "codigo" + std::to_string(n++) + ".lmb";
    {
      CDaoDatabase db;
      CrearArchivoAntiguo(db, nombre.c_str());
      if (*c.de) {
        // Each table declared anew by another tool, its rows kept.
        for (const char* t : {"inmueble", "recibo", "emision_recibo"}) {
          wxString sql = Valor(db, "SELECT sql FROM sqlite_master WHERE name=?", {wxString(t)}).ComoTexto();
          ASSERT_EQ(sql.Replace(c.de, c.a), 1u) << sql;
          const wxString columnas = db.ListaColumnas(t);
          db.Execute("CREATE TABLE otra (" + sql.AfterFirst('('));
          db.Execute("INSERT INTO otra (" + columnas + ") SELECT " + columnas + " FROM " + t);
          db.Execute(wxString("DROP TABLE ") + t);
          db.Execute(wxString("ALTER TABLE otra RENAME TO ") + t);
        }
      }
    }
    CDaoDatabase db;
    db.Open(Ruta(nombre.c_str()));
    for (const wxString& d : DiferenciasEsquema(&db)) ADD_FAILURE() << d.utf8_string();
    Actualizar(db);
    EXPECT_EQ(VersionArchivo(&db), kVersionEsquema);
    for (const wxString& d : DiferenciasEsquema(&db)) ADD_FAILURE() << d.utf8_string();
    const wxString mandato = wxString('M', 30);
    db.Execute("UPDATE inmueble SET codref=?;", {mandato});
    db.Execute("UPDATE recibo SET codref=?;", {mandato});
    db.Execute("INSERT INTO emision_recibo (ref, codref) VALUES (1, ?);", {mandato});
    EXPECT_EQ(Valor(db, "SELECT codref FROM recibo").ComoTexto(), mandato);
    EXPECT_EQ(CodigoError([&] { db.Execute("UPDATE inmueble SET codref=?;", {wxString('M', 36)}); }),
              DAO_ERROR_CAMPO_PEQUENO);
  }
}
