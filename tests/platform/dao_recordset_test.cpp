#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "dao_prueba.h"

using namespace prueba_dao;

namespace {

class DaoConjunto : public ::testing::Test {
 protected:
  void SetUp() override { CrearBase(db); }
  // Names of the rows, walking the set from its first row.
  static wxString Recorrer(CPersonaSet& rs) {
    wxString s;
    if (rs.IsBOF() && rs.IsEOF()) return s;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) s += (s.empty() ? "" : ",") + rs.m_nombre;
    return s;
  }
  // 300 rows N000 (age 0) to N299 (age 299), more than one block of reads,
  // opened as a dynaset from N299 down.
  void AbrirTrescientas(CPersonaSet& rs) {
    db.BeginTrans();
    for (int i = 0; i < 300; ++i) Insertar(db, wxString::Format("N%03d", i), i);
    db.CommitTrans();
    rs.Open(dbOpenDynaset, "SELECT * FROM persona ORDER BY nombre DESC");
  }
  CDaoDatabase db;
};

}  // namespace

TEST_F(DaoConjunto, TablaVaciaEstaAlPrincipioYAlFinal) {
  CPersonaSet rs(&db);
  rs.m_nombre = "antes";
  rs.m_edad = 7;
  rs.Open(dbOpenTable, "[persona]");
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_EQ(rs.m_nombre, "");
  EXPECT_EQ(rs.m_edad, 0);
  EXPECT_EQ(rs.m_saldo.GetStatus(), COleCurrency::null);
  EXPECT_EQ(rs.m_alta.GetStatus(), COleDateTime::null);
  EXPECT_EQ(rs.GetRecordCount(), 0);
  for (auto mover : {&CDaoRecordset::MoveFirst, &CDaoRecordset::MoveLast, &CDaoRecordset::MoveNext,
                     &CDaoRecordset::MovePrev})
    EXPECT_EQ(CodigoError([&] { (rs.*mover)(); }), DAO_ERROR_SIN_REGISTRO);
  EXPECT_EQ(CodigoError([&] { rs.Edit(); }), DAO_ERROR_SIN_REGISTRO);
  EXPECT_EQ(CodigoError([&] { rs.Delete(); }), DAO_ERROR_SIN_REGISTRO);
  EXPECT_EQ(CodigoError([&] { rs.GetFieldValue("nombre"); }), DAO_ERROR_SIN_REGISTRO);
}

TEST_F(DaoConjunto, AperturasQueFallanDejanElConjuntoCerrado) {
  const struct {
    int tipo;
    const char* sql;
    long codigo;
  } casos[] = {
      {dbOpenTable, "[nadie]", DAO_ERROR_TABLA_NO_ENCONTRADA},
      {dbOpenDynaset, "SELECT * FROM nadie", DAO_ERROR_TABLA_NO_ENCONTRADA},
      {dbOpenDynaset, "SELECT * FROM persona WHERE", DAO_ERROR_SINTAXIS},
      {dbOpenTable, "SELECT * FROM persona", DAO_ERROR_TABLA_NO_ENCONTRADA},
      {dbOpenDynaset, "SELECT ref, edad FROM persona", DAO_ERROR_ELEMENTO_NO_ENCONTRADO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    CPersonaSet rs(&db);
    EXPECT_EQ(CodigoError([&] { rs.Open(c.tipo, c.sql); }), c.codigo);
    EXPECT_FALSE(rs.IsOpen());
  }
  CDaoDatabase cerrada;
  CPersonaSet rs(&cerrada);
  EXPECT_EQ(CodigoError([&] { rs.Open(dbOpenTable, "[persona]"); }), DAO_ERROR_OBJETO_CERRADO);
  CPersonaSet sinBase(nullptr);
  EXPECT_EQ(CodigoError([&] { sinBase.Open(); }), DAO_ERROR_OBJETO_CERRADO);
  EXPECT_FALSE(sinBase.IsOpen());
}

TEST_F(DaoConjunto, MovimientosYRecuento) {
  for (const char* n : {"A", "B", "C"}) Insertar(db, n, 1);
  CPersonaSet rs(&db);
  rs.Open(dbOpenDynaset, "SELECT * FROM persona ORDER BY nombre DESC");
  EXPECT_EQ(rs.m_nombre, "C");
  EXPECT_EQ(rs.GetRecordCount(), 1);  // rows reached so far
  rs.MoveNext();
  EXPECT_EQ(rs.GetRecordCount(), 2);
  rs.MoveLast();
  EXPECT_EQ(rs.m_nombre, "A");
  EXPECT_EQ(rs.GetRecordCount(), 3);
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.m_nombre, "");  // walking past the end empties the members
  EXPECT_EQ(CodigoError([&] { rs.MoveNext(); }), DAO_ERROR_SIN_REGISTRO);
  rs.MovePrev();
  EXPECT_EQ(rs.m_nombre, "A");
  rs.Move(-2);
  EXPECT_EQ(rs.m_nombre, "C");
  rs.MovePrev();
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_EQ(CodigoError([&] { rs.MovePrev(); }), DAO_ERROR_SIN_REGISTRO);
  rs.MoveNext();
  EXPECT_EQ(rs.m_nombre, "C");

  CPersonaSet tabla(&db);
  tabla.Open(dbOpenTable, "persona");
  EXPECT_EQ(tabla.GetRecordCount(), 3);  // a table set knows all its rows
  EXPECT_EQ(Recorrer(tabla), "A,B,C");
}

TEST_F(DaoConjunto, AltaConContadorLegibleYFilaActualQueVuelve) {
  Insertar(db, "ANA", 30);
  Insertar(db, "LUIS", 40);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  rs.MoveNext();
  ASSERT_EQ(rs.m_nombre, "LUIS");
  rs.AddNew();
  EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
  EXPECT_EQ(rs.m_nombre, "");
  const COleVariant ref = rs.GetFieldValue("ref");
  EXPECT_EQ(ref.Tipo(), VT_I4);
  EXPECT_EQ(ref.ComoLong(), 3);
  rs.m_nombre = "EVA";
  rs.m_edad = 0;  // a number is written even when it is 0
  rs.m_saldo = COleCurrency(12, 3400);
  rs.m_alta = COleDateTime(2024, 3, 31, 10, 15, 0);
  rs.m_peso = 61.5;
  rs.m_activo = 1;
  rs.Update();
  EXPECT_EQ(rs.GetEditMode(), dbEditNone);
  EXPECT_EQ(rs.m_nombre, "LUIS");  // the row current before AddNew
  EXPECT_EQ(Recorrer(rs), "ANA,LUIS,EVA");
  EXPECT_EQ(rs.GetRecordCount(), 3);
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='EVA'").ComoLong(), 3);
  EXPECT_EQ(Valor(db, "SELECT edad FROM persona WHERE nombre='EVA'").Tipo(), VT_I4);
  // Stored forms: currency in ten-thousandths, dates as ISO text, yes/no 0/1.
  EXPECT_EQ(Valor(db, "SELECT typeof(saldo) || saldo || '|' || alta || '|' || activo FROM persona WHERE ref=3")
                .ComoTexto(),
            "integer123400|2024-03-31 10:15:00|1");
  rs.MoveLast();
  EXPECT_EQ(rs.m_saldo.m_cur, 123400);
  EXPECT_EQ(rs.m_alta.GetHour(), 10);
  EXPECT_DOUBLE_EQ(rs.m_peso, 61.5);
  EXPECT_EQ(rs.m_activo, 1);
}

TEST_F(DaoConjunto, AltaDejaNulosLosTextosVaciosYNoEscribeLoNoAsignado) {
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  rs.AddNew();
  rs.m_nombre = "ANA";
  rs.m_notas = "";
  rs.Update();
  EXPECT_EQ(Valor(db, "SELECT (notas IS NULL) + 2*(apodo IS NULL) + 4*(saldo IS NULL) + 8*(alta IS NULL) FROM persona")
                .ComoLong(),
            15);
  EXPECT_EQ(Valor(db, "SELECT activo FROM persona").ComoLong(), 0);
  rs.MoveFirst();
  EXPECT_TRUE(rs.IsFieldNull(&rs.m_notas));
  EXPECT_FALSE(rs.IsFieldNull(&rs.m_nombre));
  // In an edit, a text emptied is written as an empty text, not as NULL.
  rs.Edit();
  rs.m_apodo = "X";
  rs.Update();
  rs.Edit();
  rs.m_apodo = "";
  rs.Update();
  EXPECT_EQ(Valor(db, "SELECT typeof(apodo) FROM persona").ComoTexto(), "text");
  // SetFieldNull writes NULL.
  rs.Edit();
  rs.SetFieldNull(&rs.m_apodo);
  rs.Update();
  EXPECT_TRUE(Valor(db, "SELECT apodo FROM persona").EsNulo());
}

namespace {

// A table whose number columns have defaults, and its set: a long, a
// 32-bit and a real member, each over a column with and one without.
class CCuentaSet : public CDaoRecordset {
 public:
  long m_ref = 0;
  wxString m_nombre;
  std::int32_t m_plazo = 0, m_cargo = 0;
  long m_tipo = 0, m_nivel = 0;
  double m_tasa = 0, m_saldo = 0;
  explicit CCuentaSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 8; }
  wxString GetDefaultSQL() override { return "[cuenta]"; }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ref]", m_ref);
    DFX_Text(pFX, "[nombre]", m_nombre);
    DFX_Long(pFX, "[plazo]", m_plazo);
    DFX_Long(pFX, "[cargo]", m_cargo);
    DFX_Long(pFX, "[tipo]", m_tipo);
    DFX_Long(pFX, "[nivel]", m_nivel);
    DFX_Double(pFX, "[tasa]", m_tasa);
    DFX_Double(pFX, "[saldo]", m_saldo);
  }
};

}  // namespace

// A number member the caller never assigns after AddNew is not written:
// its column keeps its default or stays NULL. One assigned is written, 0
// too, and the counter is the engine's number, in the member as well.
TEST_F(DaoConjunto, AltaNoEscribeLosNumerosNoAsignados) {
  db.Execute("CREATE TABLE cuenta (ref INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, nombre TEXT,"
             " plazo LONG DEFAULT 30, cargo LONG, tipo INTEGER DEFAULT 1, nivel INTEGER,"
             " tasa DOUBLE DEFAULT 2.5, saldo DOUBLE);");
  db.Execute("INSERT INTO cuenta (nombre, plazo, cargo, tipo, nivel, tasa, saldo) VALUES ('ANTES', 9, 9, 9, 9, 9, 9);");
  const struct {
    const char* caso;
    std::function<void(CCuentaSet&)> asignar;
    const char* fila;  // plazo|cargo|tipo|nivel|tasa|saldo as stored
  } casos[] = {
      {"nada asignado", [](CCuentaSet&) {}, "30|NULL|1|NULL|2.5|NULL"},
      {"todo a 0",
       [](CCuentaSet& rs) {
         rs.m_plazo = rs.m_cargo = 0;
         rs.m_tipo = rs.m_nivel = 0;
         rs.m_tasa = rs.m_saldo = 0.0;
       },
       "0|0|0|0|0.0|0.0"},
      {"algunos",
       [](CCuentaSet& rs) {
         rs.m_cargo = -4;
         rs.m_tipo = 7;
         rs.m_saldo = 12.5;
       },
       "30|-4|7|NULL|2.5|12.5"},
  };
  CCuentaSet rs(&db);
  rs.Open(dbOpenTable, "[cuenta]");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    rs.AddNew();
    const long clave = rs.GetFieldValue("ref").ComoLong();
    EXPECT_EQ(rs.m_ref, clave);
    rs.m_nombre = c.caso;
    c.asignar(rs);
    // A member not assigned reads as NULL until the row is written.
    EXPECT_EQ(rs.GetFieldValue("nivel").EsNulo(), wxString(c.fila).AfterFirst('|').AfterFirst('|').AfterFirst('|').StartsWith("NULL|"));
    rs.Update();
    EXPECT_EQ(Valor(db, "SELECT ifnull(plazo,'NULL')||'|'||ifnull(cargo,'NULL')||'|'||ifnull(tipo,'NULL')||'|'||"
                        "ifnull(nivel,'NULL')||'|'||ifnull(tasa,'NULL')||'|'||ifnull(saldo,'NULL') FROM cuenta "
                        "WHERE ref=?",
                    {COleVariant(clave)})
                  .ComoTexto(),
              c.fila);
    // Nothing of the mark is left in the members: the current row shows.
    EXPECT_EQ(rs.m_nombre, "ANTES");
    EXPECT_EQ(rs.m_plazo, 9);
    EXPECT_EQ(rs.m_nivel, 9);
    EXPECT_DOUBLE_EQ(rs.m_saldo, 9.0);
  }
  // A row abandoned leaves the members as the current row has them.
  rs.AddNew();
  rs.CancelUpdate();
  EXPECT_EQ(rs.m_cargo, 9);
  EXPECT_DOUBLE_EQ(rs.m_tasa, 9.0);
  // Read back, a NULL number is 0 in its member.
  rs.MoveLast();
  EXPECT_EQ(rs.m_nombre, "algunos");
  EXPECT_EQ(rs.m_nivel, 0);
  EXPECT_DOUBLE_EQ(rs.m_tasa, 2.5);
}

TEST_F(DaoConjunto, UpdateFallidoConservaLaEdicion) {
  Insertar(db, "ANA", 30);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  const struct {
    bool alta;
    const char* nombre;
    long codigo;
  } casos[] = {
      {true, "ana", DAO_ERROR_DUPLICADO},
      {true, "", DAO_ERROR_CAMPO_REQUERIDO},
      {true, "DEMASIADO LARGO", DAO_ERROR_CAMPO_PEQUENO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    rs.AddNew();
    rs.m_nombre = wxString::FromUTF8(c.nombre);
    rs.m_edad = 5;
    EXPECT_EQ(CodigoError([&] { rs.Update(); }), c.codigo);
    EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
    EXPECT_EQ(rs.m_nombre, wxString::FromUTF8(c.nombre));
    EXPECT_EQ(rs.m_edad, 5);
    rs.m_nombre = "OTRO";  // corrected, the same new row goes in
    rs.Update();
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 2);
    db.Execute("DELETE FROM persona WHERE nombre='OTRO';");
  }
  rs.MoveFirst();
  rs.Edit();
  rs.m_nombre = "DEMASIADO LARGO";
  EXPECT_EQ(CodigoError([&] { rs.Update(); }), DAO_ERROR_CAMPO_PEQUENO);
  EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);
  rs.CancelUpdate();
  EXPECT_EQ(rs.m_nombre, "ANA");
  EXPECT_EQ(CodigoError([&] { rs.Update(); }), DAO_ERROR_SIN_EDICION);
}

TEST_F(DaoConjunto, EdicionEscribeSoloLoQueCambia) {
  Insertar(db, "ANA", 30);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  rs.Edit();
  // Someone else changes another column meanwhile; our write must not undo it.
  db.Execute("UPDATE persona SET edad=31;");
  rs.m_apodo = "Anita";
  rs.Update();
  EXPECT_EQ(Valor(db, "SELECT edad || apodo FROM persona").ComoTexto(), "31Anita");
  EXPECT_EQ(rs.m_apodo, "Anita");  // the edited row stays current
  EXPECT_EQ(rs.m_edad, 31);
}

TEST_F(DaoConjunto, MoverAbandonaLaEdicionYCancelUpdateRestaura) {
  Insertar(db, "ANA", 30);
  Insertar(db, "LUIS", 40);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  rs.AddNew();
  rs.m_nombre = "EVA";
  rs.MoveFirst();
  EXPECT_EQ(rs.GetEditMode(), dbEditNone);
  rs.Edit();
  rs.m_edad = 99;
  rs.MoveNext();
  rs.MovePrev();
  EXPECT_EQ(rs.m_edad, 30);
  rs.Edit();
  rs.m_edad = 99;
  rs.CancelUpdate();
  EXPECT_EQ(rs.m_edad, 30);
  EXPECT_EQ(Valor(db, "SELECT count(*) || sum(edad) FROM persona").ComoTexto(), "270");
}

TEST_F(DaoConjunto, BorrarYClavesQueNoSeReutilizan) {
  for (const char* n : {"A", "B", "C"}) Insertar(db, n, 1);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  rs.MoveLast();
  rs.Delete();
  EXPECT_EQ(CodigoError([&] { rs.GetFieldValue("nombre"); }), DAO_ERROR_SIN_REGISTRO);
  EXPECT_EQ(CodigoError([&] { rs.Edit(); }), DAO_ERROR_SIN_REGISTRO);
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
  rs.MoveFirst();
  rs.Delete();
  rs.MoveNext();
  EXPECT_EQ(rs.m_nombre, "B");
  // An abandoned new row uses up its number too.
  rs.AddNew();
  EXPECT_EQ(rs.GetFieldValue("ref").ComoLong(), 4);
  rs.CancelUpdate();
  rs.AddNew();
  rs.m_nombre = "D";
  EXPECT_EQ(rs.GetFieldValue(0).ComoLong(), 5);
  rs.Update();
  db.Execute("INSERT INTO persona (nombre) VALUES ('E');");
  EXPECT_EQ(Valor(db, "SELECT group_concat(ref || nombre, ',') FROM persona").ComoTexto(), "2B,5D,6E");
}

TEST_F(DaoConjunto, DynasetConservaSusFilas) {
  Insertar(db, "ANA", 30);
  Insertar(db, "LUIS", 40);
  Insertar(db, "EVA", 50);
  CPersonaSet rs(&db);
  rs.Open(dbOpenDynaset, "SELECT * FROM persona WHERE edad>=? ORDER BY edad DESC;", {COleVariant(40)});
  EXPECT_TRUE(rs.CanUpdate());
  EXPECT_EQ(rs.m_nombre, "EVA");
  // An edited row that no longer matches stays; a new row joins at the end.
  rs.Edit();
  rs.m_edad = 1;
  rs.Update();
  EXPECT_EQ(rs.m_edad, 1);
  rs.AddNew();
  rs.m_nombre = "NUEVO";
  rs.m_edad = 2;
  rs.Update();
  wxString s;
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) s += rs.m_nombre + ",";
  EXPECT_EQ(s, "EVA,LUIS,NUEVO,");
  // Rows changed by others show their new values on the next move.
  db.Execute("UPDATE persona SET apodo='L' WHERE nombre='LUIS';");
  rs.MoveFirst();
  rs.MoveNext();
  EXPECT_EQ(rs.m_apodo, "L");
  // A row deleted by others is passed over.
  db.Execute("DELETE FROM persona WHERE nombre='LUIS';");
  s.clear();
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) s += rs.m_nombre + ",";
  EXPECT_EQ(s, "EVA,NUEVO,");
  rs.Requery();
  EXPECT_TRUE(rs.IsEOF() && rs.IsBOF());  // nothing has edad >= 40 now
}

TEST_F(DaoConjunto, ConjuntoSimpleLeeValoresPorNombreEIndice) {
  db.Execute("INSERT INTO persona (nombre, edad, activo, saldo, alta, peso) VALUES (?,?,?,?,?,?);",
             {"ANA", 30, true, COleCurrency(-3, -2500), COleDateTime(2015, 7, 3, 0, 0, 0), 2.5});
  CDaoRecordset rs(&db);
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "SELECT * FROM persona");
  EXPECT_EQ(rs.GetFieldCount(), 9);
  EXPECT_EQ(rs.GetFieldName(1), "nombre");
  const struct {
    const char* columna;
    VARENUM tipo;
    wxString texto;
  } casos[] = {
      {"ref", VT_I4, "1"},          {"[nombre]", VT_BSTR, "ANA"},
      {"edad", VT_I4, "30"},        {"activo", VT_BOOL, "1"},
      {"saldo", VT_CY, "-3,25"},    {"alta", VT_DATE, "2015-07-03 00:00:00"},
      {"peso", VT_R8, "2.5"},       {"notas", VT_NULL, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.columna);
    const COleVariant v = rs.GetFieldValue(wxString(c.columna));
    EXPECT_EQ(v.Tipo(), c.tipo);
    EXPECT_EQ(v.ComoTexto(), c.texto);
  }
  EXPECT_EQ(rs.GetFieldValue(2).ComoLong(), 30);
  EXPECT_EQ(CodigoError([&] { rs.GetFieldValue("nada"); }), DAO_ERROR_ELEMENTO_NO_ENCONTRADO);
  EXPECT_EQ(CodigoError([&] { rs.GetFieldValue(9); }), DAO_ERROR_ELEMENTO_NO_ENCONTRADO);

  // Queries over more than plain columns of one table give read-only rows.
  for (const char* sql : {"SELECT DISTINCT nombre FROM persona", "SELECT count(*) AS n FROM persona",
                          "SELECT p.nombre FROM persona p JOIN persona q ON p.ref=q.ref"}) {
    SCOPED_TRACE(sql);
    CDaoRecordset ro(&db);
    ro.Open(dbOpenDynaset, sql);
    EXPECT_FALSE(ro.CanUpdate());
    EXPECT_EQ(ro.GetFieldValue(0).ComoTexto(), sql[7] == 'c' ? "1" : "ANA");
    EXPECT_EQ(CodigoError([&] { ro.AddNew(); }), DAO_ERROR_SOLO_LECTURA);
    EXPECT_EQ(CodigoError([&] { ro.Edit(); }), DAO_ERROR_SOLO_LECTURA);
  }
}

TEST_F(DaoConjunto, FechasConHoraEnUnIntervalo) {
  const struct {
    const char* nombre;
    COleDateTime fecha;
  } filas[] = {
      {"MEDIANOCHE", COleDateTime(2024, 3, 1, 0, 0, 0)},
      {"CONHORA", COleDateTime(2024, 3, 31, 10, 0, 0)},
      {"ABRIL", COleDateTime(2024, 4, 1, 0, 0, 0)},
  };
  for (const auto& f : filas) db.Execute("INSERT INTO persona (nombre, alta) VALUES (?, ?);", {f.nombre, f.fecha});
  // A bound date finds a stored date of the same day at midnight.
  EXPECT_EQ(Valor(db, "SELECT nombre FROM persona WHERE alta=?", {COleDateTime(2024, 3, 1, 0, 0, 0)}).ComoTexto(),
            "MEDIANOCHE");
  // Between two days at midnight, as the old engine did: the time counts.
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona WHERE alta BETWEEN ? AND ?",
                  {COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 31, 0, 0, 0)})
                .ComoLong(),
            1);
  // The whole month: up to the first day of the next one, excluded.
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona WHERE alta>=? AND alta<?",
                  {COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 4, 1, 0, 0, 0)})
                .ComoLong(),
            2);
  CDaoRecordset rs(&db);
  rs.Open(dbOpenDynaset, "SELECT alta FROM persona ORDER BY alta DESC");
  EXPECT_EQ(rs.GetFieldValue(0).ComoFecha().GetMonth(), 4);
}

TEST_F(DaoConjunto, TextoLargoSeLeeYEscribeEntero) {
  const wxString largo = wxString('x', 5000) + wxString::FromUTF8("ñ");
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  rs.AddNew();
  rs.m_nombre = "ANA";
  rs.m_notas = largo;
  rs.Update();
  rs.MoveFirst();
  EXPECT_EQ(rs.m_notas, largo);
}

TEST_F(DaoConjunto, RecorridoLargoConCambiosPorElCamino) {
  CPersonaSet rs(&db);
  AbrirTrescientas(rs);
  // Forward, changing every third row through the set and one row from outside.
  int n = 0;
  long suma = 0;
  while (!rs.IsEOF()) {
    if (n == 150) db.Execute("UPDATE persona SET edad=1000 WHERE nombre='N100';");
    if (n % 3 == 0) {
      rs.Edit();
      rs.m_apodo = "M";
      rs.Update();
    }
    suma += rs.m_edad;
    ++n;
    rs.MoveNext();
  }
  EXPECT_EQ(n, 300);
  EXPECT_EQ(suma, 299 * 300 / 2 - 100 + 1000);
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona WHERE apodo='M'").ComoLong(), 100);
  // Backward from the end.
  wxString s;
  for (rs.MoveLast(); !rs.IsBOF(); rs.MovePrev()) s = rs.m_nombre;
  EXPECT_EQ(s, "N299");
  EXPECT_EQ(rs.GetRecordCount(), 300);
}

// A walk that edits every row reads each row as it is stored at that
// moment, also rows changed from outside just ahead of it.
TEST_F(DaoConjunto, RecorridoQueEditaCadaFila) {
  CPersonaSet rs(&db);
  AbrirTrescientas(rs);
  long suma = 0;
  for (int n = 0; !rs.IsEOF(); ++n) {
    if (n == 150) db.Execute("UPDATE persona SET edad=1000 WHERE nombre='N147';");
    rs.Edit();
    suma += rs.m_edad;
    rs.m_edad += 1;
    rs.Update();
    rs.MoveNext();
  }
  EXPECT_EQ(suma, 299 * 300 / 2 - 147 + 1000);
  EXPECT_EQ(Valor(db, "SELECT sum(edad) FROM persona").ComoLong(), suma + 300);
}

TEST_F(DaoConjunto, AltaEnConjuntoVacioOAlFinal) {
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  rs.AddNew();
  rs.m_nombre = "ANA";
  rs.Update();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.GetRecordCount(), 1);
  rs.MovePrev();
  EXPECT_EQ(rs.m_nombre, "ANA");
  rs.MoveNext();
  ASSERT_TRUE(rs.IsEOF());
  rs.AddNew();
  rs.m_nombre = "LUIS";
  rs.Update();
  rs.MovePrev();
  EXPECT_EQ(rs.m_nombre, "LUIS");
  rs.MovePrev();
  EXPECT_EQ(rs.m_nombre, "ANA");
}

TEST_F(DaoConjunto, ConjuntoDeTablaVeLasFilasQueLlegan) {
  Insertar(db, "ANA", 1);
  CPersonaSet tabla(&db);
  tabla.Open(dbOpenTable, "[persona]");
  CPersonaSet dynaset(&db);
  dynaset.Open(dbOpenDynaset, "SELECT * FROM persona");
  Insertar(db, "LUIS", 2);
  db.Execute("DELETE FROM persona WHERE nombre='ANA';");
  EXPECT_EQ(Recorrer(tabla), "LUIS");
  EXPECT_EQ(tabla.GetRecordCount(), 1);
  EXPECT_EQ(Recorrer(dynaset), "");  // a dynaset keeps the rows it took, less the deleted ones
  dynaset.Requery();
  EXPECT_EQ(Recorrer(dynaset), "LUIS");
}

TEST_F(DaoConjunto, DeshacerUnaTransaccionNoDejaFilasFantasma) {
  // A set walked inside a transaction that is then undone must show the
  // rows as the file holds them afterwards, not as they were inside it.
  for (const char* n : {"ANA", "LUIS", "EVA"}) Insertar(db, n, 1);
  const struct {
    const char* caso;
    int tipo;
    const char* sql;
  } casos[] = {
      {"tabla", dbOpenTable, "[persona]"},
      {"dynaset", dbOpenDynaset, "SELECT * FROM persona ORDER BY ref"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CPersonaSet rs(&db);
    rs.Open(c.tipo, c.sql);
    db.BeginTrans();
    db.Execute("UPDATE persona SET edad=99;");
    Insertar(db, "NUEVO", 5);
    EXPECT_EQ(rs.m_edad, 1);  // read before the change
    long suma = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) suma += rs.m_edad;
    EXPECT_EQ(suma, c.tipo == dbOpenTable ? 99 * 3 + 5 : 99 * 3);
    db.Rollback();
    // Backwards first: the last rows read are the ones still at hand.
    suma = 0;
    wxString nombres;
    for (rs.MoveLast(); !rs.IsBOF(); rs.MovePrev()) {
      suma += rs.m_edad;
      nombres += rs.m_nombre + ",";
    }
    EXPECT_EQ(suma, 3);
    EXPECT_EQ(nombres, "EVA,LUIS,ANA,");
    EXPECT_EQ(rs.GetRecordCount(), 3);
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) EXPECT_EQ(rs.m_edad, 1) << rs.m_nombre;
    rs.MoveFirst();
    EXPECT_EQ(rs.GetFieldValue("edad").ComoLong(), 1);
  }
}

TEST_F(DaoConjunto, GuardarUnaFilaQueOtroBorroEsUnError) {
  // The edit of a row deleted by a statement meanwhile cannot be written;
  // saying it was would lose what the user typed without a word.
  Insertar(db, "ANA", 30);
  Insertar(db, "LUIS", 40);
  for (int tipo : {dbOpenTable, dbOpenDynaset}) {
    SCOPED_TRACE(tipo);
    CPersonaSet rs(&db);
    rs.Open(tipo, tipo == dbOpenTable ? "[persona]" : "SELECT * FROM persona ORDER BY nombre");
    ASSERT_EQ(rs.m_nombre, "ANA");
    rs.Edit();
    rs.m_edad = 31;
    db.Execute("DELETE FROM persona WHERE nombre='ANA';");
    EXPECT_EQ(CodigoError([&] { rs.Update(); }), DAO_ERROR_REGISTRO_BORRADO);
    EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);
    EXPECT_EQ(rs.m_edad, 31);
    rs.MoveNext();
    EXPECT_EQ(rs.m_nombre, "LUIS");
    EXPECT_EQ(Valor(db, "SELECT group_concat(nombre || edad) FROM persona").ComoTexto(), "LUIS40");
    Insertar(db, "ANA", 30);
  }
}

TEST_F(DaoConjunto, DynasetOrdenaPorSusPropiasColumnasYAlias) {
  // The row ids of an updatable dynaset are taken by the query as written:
  // ORDER BY a position or an alias still means the query's own column.
  Insertar(db, "CARLOS", 3);
  Insertar(db, "ANA", 2);
  Insertar(db, "BEA", 1);
  const struct {
    const char* sql;
    const char* columna;
    const char* orden;
  } casos[] = {
      {"SELECT nombre FROM persona ORDER BY 1", "nombre", "ANA,BEA,CARLOS"},
      {"SELECT edad, nombre FROM persona ORDER BY 2 DESC", "nombre", "CARLOS,BEA,ANA"},
      {"SELECT nombre AS n FROM persona ORDER BY n", "n", "ANA,BEA,CARLOS"},
      {"SELECT edad AS nombre, nombre AS quien FROM persona ORDER BY nombre", "quien", "BEA,ANA,CARLOS"},
      {"SELECT * FROM persona WHERE edad < ? ORDER BY 2", "nombre", "ANA,BEA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    CDaoRecordset rs(&db);
    if (wxString(c.sql).Contains("?")) rs.Open(dbOpenDynaset, c.sql, {COleVariant(3)});
    else rs.Open(dbOpenDynaset, c.sql);
    EXPECT_TRUE(rs.CanUpdate());
    wxString orden;
    for (; !rs.IsEOF(); rs.MoveNext())
      orden += (orden.empty() ? "" : ",") + rs.GetFieldValue(c.columna).ComoTexto();
    EXPECT_EQ(orden, c.orden);
  }
}

// Whether a query's rows are taken by row id (and can be updated) is
// decided by the outer statement alone: a condition that looks into a
// grouped or joined subquery, or a word in a text, still selects rows of
// the one table; a grouped, distinct or joined outer query gives rows of
// its own.
TEST_F(DaoConjunto, SoloLaConsultaDeFueraDecideSiSusFilasSonDeLaTabla) {
  Insertar(db, "ANA", 30);
  Insertar(db, "BEA", 30);
  Insertar(db, "CARLOS", 40);
  Insertar(db, "UNION", 50);
  const struct {
    const char* sql;
    bool actualizable;
    const char* filas;
  } casos[] = {
      {"SELECT nombre FROM persona WHERE rowid IN (SELECT min(rowid) FROM persona GROUP BY edad) "
       "ORDER BY nombre DESC",
       true, "UNION,CARLOS,ANA"},
      {"SELECT nombre FROM persona WHERE edad IN (SELECT DISTINCT a.edad FROM persona a JOIN persona b "
       "ON a.edad = b.edad AND a.ref <> b.ref)",
       true, "ANA,BEA"},
      {"SELECT nombre FROM persona WHERE nombre <> 'GROUP BY' AND nombre <> \"DISTINCT\"", true,
       "ANA,BEA,CARLOS,UNION"},
      {"SELECT nombre FROM persona WHERE nombre = 'UNION'", true, "UNION"},
      {"SELECT DISTINCT edad FROM persona ORDER BY edad", false, "30,40,50"},
      {"SELECT DISTINCT(edad) FROM persona ORDER BY 1", false, "30,40,50"},
      {"SELECT edad FROM persona GROUP BY edad HAVING count(*) > 1", false, "30"},
      {"SELECT nombre FROM persona WHERE edad = 30 UNION SELECT nombre FROM persona WHERE edad = 50 ORDER BY 1",
       false, "ANA,BEA,UNION"},
      {"SELECT a.nombre FROM persona a JOIN persona b ON a.ref = b.ref WHERE a.edad = 40", false, "CARLOS"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, c.sql);
    EXPECT_EQ(rs.CanUpdate(), c.actualizable);
    wxString filas;
    for (; !rs.IsEOF(); rs.MoveNext()) filas += (filas.empty() ? "" : ",") + rs.GetFieldValue(0).ComoTexto();
    EXPECT_EQ(filas, c.filas);
  }
}

// Taking a set's row ids is one pass over the table: the connection's page
// cache does not grow for it (it holds no more than it held, or a couple of
// megabytes), drops nothing it held, and keeps its setting; reading the rows
// themselves fills it as before.
TEST_F(DaoConjunto, TomarLasClavesNoHaceCrecerLaCache) {
  db.BeginTrans();
  for (int i = 0; i < 20000; ++i)
    db.Execute("INSERT INTO persona (nombre, edad, notas) VALUES (?, ?, ?);",
               {COleVariant(wxString::Format("N%05d", i)), COleVariant(i), COleVariant(wxString('x', 400))});
  db.CommitTrans();
  db.Close();
  CDaoDatabase nueva;
  nueva.Open(prueba::W(Ruta()));
  sqlite3* con = nueva.Conexion();
  auto usada = [con] {
    int usado = 0, maximo = 0;
    sqlite3_db_status(con, SQLITE_DBSTATUS_CACHE_USED, &usado, &maximo, 0);
    return usado / 1024;
  };
  auto ajusteCache = [con] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con, "PRAGMA cache_size", -1, &st, nullptr);
    const long long valor = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return valor;
  };
  // The pass may take up to the engine's own default cache, 2000 KiB.
  constexpr int kMinima = 2000;
  const long long ajuste = ajusteCache();
  ASSERT_LT(ajuste, -2 * kMinima) << "the connection allows a larger cache";
  const int antes = usada();
  {
    CPersonaSet rs(&nueva);
    rs.Open(dbOpenDynaset, "SELECT * FROM persona WHERE notas LIKE '*x*'");
    EXPECT_LE(usada(), std::max<long long>(antes, kMinima) + 600);
    EXPECT_EQ(ajusteCache(), ajuste);
    long n = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) ++n;
    EXPECT_EQ(n, 20000);
  }
  const int llena = usada();
  EXPECT_GT(llena, 2 * kMinima) << "reading the rows fills the cache";
  CPersonaSet tabla(&nueva);
  tabla.Open(dbOpenTable, "persona");
  EXPECT_GE(usada(), llena - 100) << "nothing held is dropped";
  EXPECT_EQ(ajusteCache(), ajuste);
}

TEST_F(DaoConjunto, RecorridosLargosEnCualquierOrdenLeenCadaFilaUnaVez) {
  // Rows are read ahead in blocks: a stretch of the table when the row ids
  // climb close together (with the rows the set does not hold passed over),
  // one by one otherwise; every way must give each row of the set, in its
  // order, with its own values.
  db.BeginTrans();
  for (int i = 0; i < 700; ++i) Insertar(db, wxString::Format("N%03d", i), i);
  db.CommitTrans();
  db.Execute("DELETE FROM persona WHERE edad IN (5, 300, 301, 302)");
  const struct {
    const char* sql;
    int desde, hasta, paso;  // ages expected, in order
  } casos[] = {
      {"SELECT * FROM persona", 0, 699, 1},
      {"SELECT * FROM persona WHERE edad % 3 = 0", 0, 699, 3},
      {"SELECT * FROM persona WHERE edad % 200 = 7", 7, 699, 200},
      {"SELECT * FROM persona ORDER BY edad DESC", 699, 0, -1},
      {"SELECT * FROM persona WHERE nombre <> 'ORDER BY' ORDER BY nombre DESC", 699, 0, -1},
      {"SELECT * FROM persona LIMIT 10", 0, 9, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    std::vector<int> esperadas;
    for (int e = c.desde; c.paso > 0 ? e <= c.hasta : e >= c.hasta; e += c.paso)
      if (e != 5 && (e < 300 || e > 302)) esperadas.push_back(e);
    if (std::string(c.sql).find("LIMIT") != std::string::npos) esperadas = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
    CPersonaSet rs(&db);
    rs.Open(dbOpenDynaset, c.sql);
    std::vector<int> adelante, atras;
    for (; !rs.IsEOF(); rs.MoveNext()) {
      EXPECT_EQ(rs.m_nombre, wxString::Format("N%03d", rs.m_edad));
      adelante.push_back(rs.m_edad);
    }
    EXPECT_EQ(adelante, esperadas);
    for (rs.MoveLast(); !rs.IsBOF(); rs.MovePrev()) atras.insert(atras.begin(), rs.m_edad);
    EXPECT_EQ(atras, esperadas);
  }
}

// The counter read at AddNew is the key the row is stored with, and a value
// handed out is never handed out again: not after a cancelled add, not
// after its row is deleted, not to a second set on the same table nor to a
// row added by plain SQL while an add is pending.
TEST_F(DaoConjunto, ContadorReservadoEsLaClaveYNoSeRepite) {
  Insertar(db, "ANA", 30);
  CPersonaSet uno(&db), otro(&db);
  uno.Open(dbOpenTable, "[persona]");
  otro.Open(dbOpenTable, "[persona]");

  uno.AddNew();
  EXPECT_EQ(uno.GetFieldValue("ref").ComoLong(), 2);
  uno.CancelUpdate();

  uno.AddNew();
  otro.AddNew();
  const long refUno = uno.GetFieldValue("ref").ComoLong();
  const long refOtro = otro.GetFieldValue("ref").ComoLong();
  EXPECT_EQ(refUno, 3);
  EXPECT_EQ(refOtro, 4);
  db.Execute("INSERT INTO persona (nombre, edad) VALUES ('SQL', 1);");
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='SQL'").ComoLong(), 5);
  otro.m_nombre = "OTRO";
  otro.Update();
  uno.m_nombre = "UNO";
  uno.Update();
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='UNO'").ComoLong(), refUno);
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='OTRO'").ComoLong(), refOtro);

  // Inside a transaction the same; undone, the values it handed out are
  // handed out again, since nothing of them was kept.
  db.BeginTrans();
  uno.AddNew();
  EXPECT_EQ(uno.GetFieldValue("ref").ComoLong(), 6);
  uno.m_nombre = "DENTRO";
  uno.Update();
  db.Rollback();
  db.Execute("DELETE FROM persona WHERE nombre='SQL';");
  uno.AddNew();
  EXPECT_EQ(uno.GetFieldValue("ref").ComoLong(), 6);
  uno.m_nombre = "FUERA";
  uno.Update();
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='FUERA'").ComoLong(), 6);
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona WHERE ref=5").ComoLong(), 0);
}
