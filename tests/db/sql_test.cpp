/*
 * Exercises the SQL helpers on real database files: counting a record set, writing dates as
 * literals, choosing the receipt order, running statements whose errors become messages, and
 * copying rows to a work table and back. The first tests create a bare file and only the tables
 * they need, while the later ones start from a base that already has the full schema, because they
 * provoke errors about existing tables. Where a message box is expected, the call is wrapped in
 * ESPERAR_MENSAJES with the texts in the order they must appear. The upgrade is checked in two
 * ways, with its errors shown afterwards and with its errors only returned.
 */
#include <gtest/gtest.h>

#include "db/esquema.h"
#include "db/sql.h"
#include "entorno_prueba.h"
#include "platform/registro.h"
#include "registros_prueba.h"
#include "tablas_prueba.h"

namespace {

wxString Ruta() { return wxString::FromUTF8((prueba::CarpetaTemporal() / "sql.lmb").string()); }

// Smallest typed record set: a key and a name. It lets the counting test see which row is loaded
// in the members, not just how many rows there are.
class CFilaSet : public CDaoRecordset {
 public:
  long m_ref = 0;
  wxString m_nombre;
  // m_nFields has to match the number of DFX calls in DoFieldExchange, here two; adding a column
  // means changing both.
  explicit CFilaSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 2; }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    // Must come before the DFX calls, since it makes them bind result columns rather than query
    // parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ref]", m_ref);
    DFX_Text(pFX, "[nombre]", m_nombre);
  }
};

}  // namespace

// A null pointer, a set that was never opened and an empty table all count as 0. For a set with
// rows the count must not depend on the current position, and it must finish with the first row
// loaded in the members.
TEST(Sql, ContarRegistrosDejaElConjuntoEnSuPrimeraFila) {
  CDaoDatabase db;
  db.Create(Ruta());
  db.Execute("CREATE TABLE t (ref INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT(10));");
  EXPECT_EQ(ContarRegistros(nullptr), 0);
  CFilaSet cerrado(&db);
  EXPECT_EQ(ContarRegistros(&cerrado), 0);
  CFilaSet vacio(&db);
  vacio.Open(dbOpenTable, "t");
  EXPECT_EQ(ContarRegistros(&vacio), 0);
  EXPECT_TRUE(vacio.IsBOF() && vacio.IsEOF());
  for (const char* n : {"A", "B", "C"}) db.Execute("INSERT INTO t (nombre) VALUES (?);", {n});
  CFilaSet rs(&db);
  rs.Open(dbOpenDynaset, "SELECT * FROM t ORDER BY nombre");
  // Starting from the last row, "C", shows that the count covers the rows before it and then goes
  // back: m_nombre must read "A" afterwards.
  rs.MoveLast();
  EXPECT_EQ(ContarRegistros(&rs), 3);
  EXPECT_EQ(rs.m_nombre, "A");
  rs.MovePrev();  // before the first row
  EXPECT_EQ(ContarRegistros(&rs), 3);
}

// The literal keeps the day and drops the time, so 18:30 on 25 December becomes midnight of that
// day. It carries its own quotes, ready to be joined into a statement.
TEST(Sql, FechaComoLiteralDelDia) {
  const struct {
    COleDateTime fecha;
    const char* texto;
  } casos[] = {
      {COleDateTime(2015, 7, 3, 0, 0, 0), "'2015-07-03 00:00:00'"},
      {COleDateTime(2014, 12, 25, 18, 30, 0), "'2014-12-25 00:00:00'"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatearFechaSQL(c.fecha), c.texto);
  CDaoDatabase db;
  db.Create(Ruta());
  db.Execute("CREATE TABLE f (fecha DATETIME);");
  db.Execute("INSERT INTO f VALUES (?);", {COleDateTime(2015, 7, 3, 0, 0, 0)});
  CDaoRecordset rs(&db);
  // The upper limit of 23:00 is also cut to midnight, so both ends are '2015-07-03 00:00:00'.
  // BETWEEN includes its ends, and the row stored at that midnight is found.
  rs.Open(dbOpenSnapshot, "SELECT count(*) FROM f WHERE fecha BETWEEN " + FormatearFechaSQL(casos[0].fecha) +
                              " AND " + FormatearFechaSQL(COleDateTime(2015, 7, 3, 23, 0, 0)));
  EXPECT_EQ(rs.GetFieldValue(0).ComoLong(), 1);
  COleDateTime nula;
  nula.SetStatus(COleDateTime::null);
  // NULL comes without quotes, as the SQL keyword and not as a text.
  EXPECT_EQ(FormatearFechaSQL(nula), "NULL");
}

TEST(Sql, OrdenDeLosRecibosSegunElAjuste) {
  // Nothing has been written to the setting yet, so this is the default order. The spaces at both
  // ends let the clause be joined to a query as it is.
  EXPECT_EQ(ObtenerOrdenRecibos(), " ORDER BY numero_recibo DESC ");
  const struct {
    int valor;
    const char* orden;
  } casos[] = {
      {1, " ORDER BY numero_recibo DESC "}, {2, " ORDER BY nom_arrendatario COLLATE TEXTO ASC "},
      {3, " ORDER BY direccion COLLATE TEXTO ASC "},      {4, " ORDER BY codref COLLATE TEXTO DESC "},
      {0, " ORDER BY numero_recibo DESC "}, {5, " ORDER BY numero_recibo DESC "},
      {-1, " ORDER BY numero_recibo DESC "},
  };
  // Values outside 1 to 4 fall back to the default order, as 0, 5 and -1 show. Writing the setting
  // before each call also proves that it is read anew every time.
  for (const auto& c : casos) {
    EscribirRegistroEntero("Recibo", "OrdenarRecibos", c.valor);
    EXPECT_EQ(ObtenerOrdenRecibos(), c.orden) << c.valor;
  }
}

TEST(Sql, EjecutarSQLTragaElErrorYAvisaSiSeLePide) {
  CDaoDatabase db;
  db.Create(Ruta());
  EjecutarSQL(&db, "CREATE TABLE t (a);", true);
  EjecutarSQL(&db, "CREATE TABLE t (a);", false);  // silent
  EjecutarSQL(&db, "INSERT INTO t VALUES (?);", {COleVariant(5)}, true);
  EXPECT_TRUE(db.ExisteTabla("t"));
  ESPERAR_MENSAJES(EjecutarSQL(&db, "CREATE TABLE t (a);", true),
                prueba::MensajeCualquiera());
  // A null database is tolerated: the call returns without throwing.
  EjecutarSQL(nullptr, "DELETE FROM t;", false);
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, "SELECT a FROM t");
  // The inserted 5 is still there, so neither the refused CREATE nor the call without a database
  // touched the table.
  EXPECT_EQ(rs.GetFieldValue(0).ComoLong(), 5);
}

TEST(Sql, TablaDeTrabajoDeRecibosIdaYVuelta) {
  CDaoDatabase db;
  db.Create(Ruta());
  ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
  // Receipts fall on 10, 20 and 30 March with rents of 100, 200 and 300. Currency is stored as an
  // integer in ten-thousandths, so 100 is read back as 1000000.
  for (int i = 1; i <= 3; ++i)
    db.Execute("INSERT INTO recibo (ref_inmueble, nom_arrendatario, fecha_facturacion, renta, estado) "
               "VALUES (?, ?, ?, ?, 0);",
               {i, wxString::Format("CLIENTE %d", i), COleDateTime(2024, 3, i * 10, i, 0, 0),
                COleCurrency(100 * i, 0)});
  // Fill the work table with the month's receipts, mark them, change them
  // there and write them back by matching the keys.
  db.Execute("DELETE FROM emision_recibo;");
  // The upper limit is exclusive: days 10 and 20 are copied, day 30 is not, so receipt 3 never
  // reaches the work table.
  db.Execute(SqlCopiarFilas(&db, "emision_recibo", "recibo", "WHERE fecha_facturacion >= ? AND fecha_facturacion < ?"),
             {COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 21, 0, 0, 0)});
  db.Execute("UPDATE emision_recibo SET is_recibo_seleccionado=TRUE;");
  db.Execute("UPDATE emision_recibo SET renta=renta*2, is_recibo_seleccionado=FALSE WHERE ref=2;");
  // Receipt 2 had its rent doubled in the work table but lost its mark, so only receipt 1 is
  // written back. ValorFechaSQL drops the 9:00 from the collection date.
  db.Execute("UPDATE recibo SET renta=emision_recibo.renta, estado=2, fecha_cobro=? FROM emision_recibo "
             "WHERE recibo.ref=emision_recibo.ref AND emision_recibo.is_recibo_seleccionado<>0;",
             {ValorFechaSQL(COleDateTime(2024, 4, 5, 9, 0, 0))});
  EXPECT_EQ(db.GetRecordsAffected(), 1);
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot,
          "SELECT group_concat(ref || ':' || renta || ':' || estado || ':' || ifnull(fecha_cobro, '-'), ',') "
          "FROM recibo");
  // Receipt 2 keeps 2000000, not the doubled 4000000, and receipts 2 and 3 stay in state 0 with no
  // collection date.
  EXPECT_EQ(rs.GetFieldValue(0).ComoTexto(), "1:1000000:2:2024-04-05 00:00:00,2:2000000:0:-,3:3000000:0:-");
}

TEST(Sql, TextosDeLosAvisosDeErrorSql) {
  prueba::BaseRegistros base("avisos.lmb");
  CDaoDatabase* db = base.Db();
  // A failing statement: its text, a line break, the engine's description.
  ESPERAR_MENSAJES(EjecutarSQL(db, "CREATE TABLE recibo (x);", true),
                prueba::MensajeExacto("Error Sql: CREATE TABLE recibo (x);\nLa tabla 'recibo' ya existe."));
  // The report copy, holding a row, held open during the upgrade: the drop
  // is refused with its box, and so is the new copy, since the table is
  // still there.
  db->Execute("INSERT INTO informe_inmueble (ref, nom_arrendatario) VALUES (1, 'ANA');");
  CDaoRecordset rs(db);
  rs.Open(dbOpenTable, "[informe_inmueble]");
  // As a window shows what the upgrade handed back.
  ErroresBase avisos;
  ActualizarTablas(db, avisos);
  // The second message holds a whole CREATE TABLE with its columns, so it is captured and only its
  // start and end are compared; a new column in the schema does not break the test.
  wxString segundo;
  ESPERAR_MENSAJES(MostrarErroresBase(avisos),
                prueba::MensajeExacto(wxString::FromUTF8(
                    "Error Sql: DROP TABLE informe_inmueble;\nLa tabla 'informe_inmueble' está en uso: un "
                    "conjunto de registros la tiene abierta.")),
                prueba::MensajeDeError(&segundo));
  EXPECT_TRUE(segundo.StartsWith("Error Sql: CREATE TABLE \"informe_inmueble\" (")) << segundo;
  EXPECT_TRUE(segundo.EndsWith("\nLa tabla 'informe_inmueble' ya existe.")) << segundo;
}

// Without a window the upgrade shows nothing: the same two refusals come
// back, in order and with the same texts, and the upgrade goes on.
TEST(Sql, LaActualizacionDevuelveSusAvisos) {
  prueba::BaseRegistros base("avisos_devueltos.lmb");
  CDaoDatabase* db = base.Db();
  db->Execute("INSERT INTO informe_inmueble (ref, nom_arrendatario) VALUES (1, 'ANA');");
  CDaoRecordset rs(db);
  rs.Open(dbOpenTable, "[informe_inmueble]");
  ErroresBase avisos;
  ActualizarTablasAlAbrir(db, avisos);
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_EQ(TextoErrorBase(avisos[0]),
            wxString::FromUTF8("Error Sql: DROP TABLE informe_inmueble;\nLa tabla 'informe_inmueble' está en uso: un "
                               "conjunto de registros la tiene abierta."));
  EXPECT_TRUE(TextoErrorBase(avisos[1]).StartsWith("Error Sql: CREATE TABLE \"informe_inmueble\" ("));
  EXPECT_TRUE(TextoErrorBase(avisos[1]).EndsWith("\nLa tabla 'informe_inmueble' ya existe."));
  // Two statements failed on the way, yet no transaction may be left open on the connection.
  EXPECT_EQ(db->NivelTransaccion(), 0);
}

// A long statement would make a box taller than the screen: the box shows
// its beginning, and the whole statement goes to standard error.
TEST(Sql, UnaSentenciaLargaQueFallaSaleEnteraPorLaSalidaDeErrores) {
  prueba::BaseRegistros base("larga.lmb");
  const wxString larga = SqlCrearTabla(*BuscarTablaEsquema("inmueble"), true);
  // Guards the test itself: with a short statement the box would have nothing to cut and the
  // checks below would prove little.
  ASSERT_GT(larga.length(), 1000u);
  wxString caja;
  // Capture has to start before the failing call and ends with GetCapturedStderr, which hands back
  // what was written in between.
  testing::internal::CaptureStderr();
  ESPERAR_MENSAJES(EjecutarSQL(base.Db(), larga, true), prueba::MensajeDeError(&caja));
  const std::string errores = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(caja.StartsWith("Error Sql: CREATE TABLE \"inmueble\" (")) << caja;
  EXPECT_TRUE(caja.EndsWith("\nLa tabla 'inmueble' ya existe.")) << caja;
  // The start of the statement and the engine's description both survive, so the cut falls inside
  // the statement and never removes the reason for the failure.
  EXPECT_LT(caja.length(), 200u) << caja;
  EXPECT_NE(errores.find(larga.utf8_string()), std::string::npos) << errores;
  EXPECT_NE(errores.find("La tabla 'inmueble' ya existe."), std::string::npos) << errores;
}
