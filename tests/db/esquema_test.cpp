#include <gtest/gtest.h>

#include <map>

#include "db/esquema.h"
#include "consulta_prueba.h"
#include "db/sql.h"
#include "entorno_prueba.h"
#include "mensajes_prueba.h"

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
  ASSERT_TRUE(CrearTablas(&db));
}

}  // namespace

TEST(Esquema, ArchivoNuevoTieneLasDoceTablas) {
  CDaoDatabase db;
  CrearNueva(db);
  const std::map<wxString, int> columnas = {
      {"propietario", 26}, {"inmueble", 67}, {"informe_inmueble", 67}, {"recibo", 44},
      {"emision_recibo", 44}, {"administrador", 13}, {"facturacion", 3}, {"direccion", 1},
      {"localidad", 1}, {"gastos", 10}, {"conceptos_recibos", 3}, {"imagen", 7}};
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'")
                .ComoLong(),
            12);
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
  }
  wxString esquema, datos;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    CDaoDatabase db;
    db.Open(Ruta());
    db.Execute("INSERT INTO informe_inmueble SELECT * FROM inmueble;");
    ActualizarTablas(&db);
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
  ActualizarTablas(&db);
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
}

TEST(Esquema, InformeAbiertoDuranteLaActualizacionAvisaDosVeces) {
  CDaoDatabase db;
  CrearNueva(db);
  db.Execute("INSERT INTO inmueble (nom_arrendatario) VALUES ('ANA');");
  db.Execute("INSERT INTO informe_inmueble SELECT * FROM inmueble;");
  CDaoRecordset rs(&db);
  rs.Open(dbOpenTable, "[informe_inmueble]");
  ESPERAR_MENSAJES(ActualizarTablas(&db), prueba::MensajeCualquiera(),
                prueba::MensajeCualquiera());
  rs.Close();
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM informe_inmueble").ComoLong(), 1);
}

TEST(Esquema, CrearTablasSobreUnArchivoConTablasFallaYCierra) {
  CDaoDatabase db;
  db.Create(Ruta());
  db.Execute("CREATE TABLE recibo (x);");
  bool r = true;
  // Three boxes never come: the first three tables are made; recibo fails.
  ESPERAR_MENSAJES(r = CrearTablas(&db), prueba::MensajeCualquiera());
  EXPECT_FALSE(r);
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
    bool r = false;
    ESPERAR_MENSAJES(r = CrearTablas(&db), prueba::MensajeCualquiera());
    EXPECT_TRUE(r);
    ASSERT_TRUE(db.IsOpen());
    for (const auto& t : TablasEsquema()) EXPECT_TRUE(db.ExisteTabla(t.nombre)) << t.nombre;
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM conceptos_recibos").ComoLong(), 5);
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM pragma_table_info(?)", {tabla}).ComoLong(),
              wxString(tabla) == "propietario" ? 26 : 67);
  }
}
