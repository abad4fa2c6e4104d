// Counters handed out by record sets inside transactions: a stretch of keys
// is set aside at once, and nobody else (a statement of the program, one run
// straight on the connection, another connection, a restart after a crash)
// ever takes a key handed out, while the keys stored stay without gaps.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/tokenzr.h>

#include "dao_prueba.h"
#include "interrupcion_prueba.h"
#include "platform/dao/texto_jet.h"

using namespace prueba_dao;

namespace {

// Keys of the rows, in order.
std::vector<long> Claves(CDaoDatabase& db) {
  std::vector<long> r;
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, "SELECT ref FROM persona ORDER BY ref");
  for (; !rs.IsEOF(); rs.MoveNext()) r.push_back(rs.GetFieldValue(0).ComoLong());
  return r;
}

long Secuencia(CDaoDatabase& db) {
  return Valor(db, "SELECT seq FROM sqlite_sequence WHERE name='persona'").ComoLong();
}

// Adds a row through the set and gives its key.
long Alta(CPersonaSet& rs, const wxString& nombre) {
  rs.AddNew();
  const long ref = rs.GetFieldValue("ref").ComoLong();
  rs.m_nombre = nombre;
  rs.Update();
  return ref;
}

}  // namespace

// Inside a transaction the keys follow one another as they do outside it: a
// cancelled add's key is not handed out again, two sets get keys of their
// own, the program's own insert takes the next key, and on commit the
// table's sequence stands at the last key handed out.
TEST(DaoContador, EnUnaTransaccionLasClavesSiguenComoFuera) {
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 30);
  CPersonaSet uno(&db), otro(&db);
  uno.Open(dbOpenTable, "[persona]");
  otro.Open(dbOpenTable, "[persona]");

  db.BeginTrans();
  uno.AddNew();
  EXPECT_EQ(uno.GetFieldValue("ref").ComoLong(), 2);
  uno.CancelUpdate();
  uno.AddNew();
  otro.AddNew();
  EXPECT_EQ(uno.GetFieldValue("ref").ComoLong(), 3);
  EXPECT_EQ(otro.GetFieldValue("ref").ComoLong(), 4);
  Insertar(db, "SQL", 1);
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='SQL'").ComoLong(), 5);
  otro.m_nombre = "OTRO";
  otro.Update();
  uno.m_nombre = "UNO";
  uno.Update();
  EXPECT_EQ(Alta(uno, "SEIS"), 6);
  EXPECT_EQ(Alta(otro, "SIETE"), 7);
  uno.AddNew();  // handed out and abandoned: kept from others all the same
  EXPECT_EQ(uno.GetFieldValue("ref").ComoLong(), 8);
  uno.CancelUpdate();
  db.CommitTrans();

  EXPECT_EQ(Claves(db), (std::vector<long>{1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='UNO'").ComoLong(), 3);
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='OTRO'").ComoLong(), 4);
  EXPECT_EQ(Secuencia(db), 8);
  EXPECT_EQ(Alta(uno, "NUEVE"), 9);
}

// A statement run straight on the connection, past the layer, while keys
// are set aside, and another connection, never take a key handed out. The
// other connection cannot write until the transaction ends, and then goes
// on after the last key handed out, also one whose row is still pending.
TEST(DaoContador, NingunaOtraEscrituraTomaUnaClaveEntregada) {
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 30);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  sqlite3* otra = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Ruta().c_str(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(RegistrarFuncionesTexto(otra), SQLITE_OK);
  sqlite3_busy_timeout(otra, 0);

  db.BeginTrans();
  EXPECT_EQ(Alta(rs, "DOS"), 2);
  rs.AddNew();
  EXPECT_EQ(rs.GetFieldValue("ref").ComoLong(), 3);
  ASSERT_EQ(sqlite3_exec(db.Conexion(), "INSERT INTO persona (nombre) VALUES ('CRUDO');", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const long crudo = Valor(db, "SELECT ref FROM persona WHERE nombre='CRUDO'").ComoLong();
  EXPECT_GT(crudo, 3);
  EXPECT_EQ(sqlite3_exec(otra, "INSERT INTO persona (nombre) VALUES ('OTRA');", nullptr, nullptr, nullptr),
            SQLITE_BUSY);
  rs.m_nombre = "TRES";
  rs.Update();
  const long siguiente = Alta(rs, "SIGUIENTE");
  EXPECT_NE(siguiente, crudo);
  EXPECT_GT(siguiente, 3);
  rs.AddNew();  // its row is written after the commit
  const long pendiente = rs.GetFieldValue("ref").ComoLong();
  db.CommitTrans();

  ASSERT_EQ(sqlite3_exec(otra, "INSERT INTO persona (nombre) VALUES ('OTRA');", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const long deOtra = sqlite3_last_insert_rowid(otra);
  sqlite3_close(otra);
  EXPECT_EQ(deOtra, std::max({pendiente, crudo, siguiente}) + 1);
  rs.m_nombre = "PENDIENTE";
  rs.Update();
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='PENDIENTE'").ComoLong(), pendiente);
  EXPECT_EQ(Claves(db), (std::vector<long>{1, 2, 3, 4, 5, crudo, deOtra}));
}

// An inner level that is undone gives back the keys handed out in it, and
// only those; one that is kept keeps them.
TEST(DaoContador, UnNivelDeshechoDevuelveSoloSusClaves) {
  CDaoDatabase db;
  CrearBase(db);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  db.BeginTrans();
  EXPECT_EQ(Alta(rs, "A"), 1);
  db.BeginTrans();
  EXPECT_EQ(Alta(rs, "B"), 2);
  EXPECT_EQ(Alta(rs, "C"), 3);
  db.Rollback();
  EXPECT_EQ(Alta(rs, "D"), 2);
  db.BeginTrans();
  EXPECT_EQ(Alta(rs, "E"), 3);
  db.BeginTrans();
  EXPECT_EQ(Alta(rs, "F"), 4);
  db.Rollback();
  db.CommitTrans();
  EXPECT_EQ(Alta(rs, "G"), 4);
  db.CommitTrans();
  EXPECT_EQ(Claves(db), (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(Secuencia(db), 4);

  // The whole transaction undone: its keys are handed out again.
  db.BeginTrans();
  EXPECT_EQ(Alta(rs, "H"), 5);
  db.Rollback();
  EXPECT_EQ(Alta(rs, "I"), 5);
}

// A process killed in the middle of its work: what it had not committed is
// gone with its keys, and what it had committed keeps its keys, also the key
// of an add still pending at the commit; the next key after a restart
// repeats none of them and leaves no gap.
TEST(DaoContador, TrasUnaMuerteLasClavesNoSeRepiten) {
  struct Caso {
    const char* nombre;
    int confirmadas;    // rows added and committed
    bool pendienteAlConfirmar;  // an add pending when that commit ran
    int sinConfirmar;   // rows added in a transaction left open
    std::vector<long> claves;
    long siguiente;
  };
  const Caso casos[] = {
      {"nada confirmado", 0, false, 3, {1}, 2},
      {"confirmado y otra a medias", 3, false, 2, {1, 2, 3, 4}, 5},
      {"alta pendiente al confirmar", 2, true, 2, {1, 2, 3}, 5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const char* nombre = "muerte.lmb";
    std::filesystem::remove(Ruta(nombre));
    std::filesystem::remove(Ruta(nombre).string() + "-journal");
    {
      CDaoDatabase db;
      CrearBase(db, nombre);
      Insertar(db, "ANA", 30);
    }
    prueba::EjecutarInterrumpido(std::chrono::microseconds(0), [&](const std::function<void()>& listo) {
      try {
        CDaoDatabase db;
        db.Open(wxString::FromUTF8(Ruta(nombre).string()));
        CPersonaSet rs(&db);
        rs.Open(dbOpenTable, "[persona]");
        db.BeginTrans();
        for (int i = 0; i < c.confirmadas; ++i) Alta(rs, wxString::Format("C%d", i));
        if (c.pendienteAlConfirmar) rs.AddNew();
        db.CommitTrans();
        db.BeginTrans();
        for (int i = 0; i < c.sinConfirmar; ++i) Alta(rs, wxString::Format("S%d", i));
        rs.AddNew();
      } catch (...) {
        return 1;
      }
      listo();
      for (;;) ::pause();
    });
    CDaoDatabase db;
    db.Open(wxString::FromUTF8(Ruta(nombre).string()));
    EXPECT_EQ(Claves(db), c.claves);
    CPersonaSet rs(&db);
    rs.Open(dbOpenTable, "[persona]");
    EXPECT_EQ(Alta(rs, "TRAS"), c.siguiente);
  }
}

namespace {

// A row that names another by key, as a receipt names its client.
class CEnlaceSet : public CDaoRecordset {
 public:
  long m_ref = 0;
  long m_ref_persona = 0;
  explicit CEnlaceSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 2; }
  wxString GetDefaultSQL() override { return "[enlace]"; }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ref]", m_ref);
    DFX_Long(pFX, "[ref_persona]", m_ref_persona);
  }
};

}  // namespace

// Keys past 32 bits (a counter that went that far, a key a file was given)
// are read and written whole: by a query, by a set's `long` members at a
// read, an add and an edit; and the key an insert gave is the one read back.
TEST(DaoContador, LasClavesDeMasDe32BitsSeLeenYEscribenEnteras) {
  CDaoDatabase db;
  CrearBase(db);
  db.Execute("CREATE TABLE enlace (ref INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, ref_persona LONG);");
  const long long grande = 5000000000LL;  // above 2^32
  db.Execute("INSERT INTO persona (ref, nombre) VALUES (?, 'GRANDE');", {COleVariant(grande)});
  EXPECT_EQ(db.UltimaClaveInsertada(), grande);
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='GRANDE'").ComoEntero64(), grande);
  // The counter goes on from there: the next insert takes the key after it.
  Insertar(db, "SIGUIENTE", 1);
  EXPECT_EQ(db.UltimaClaveInsertada(), grande + 1);
  {
    CPersonaSet rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM persona ORDER BY ref");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_ref, grande);
    EXPECT_EQ(rs.GetFieldValue("ref").ComoEntero64(), grande);
    rs.AddNew();
    EXPECT_EQ(rs.GetFieldValue("ref").ComoEntero64(), grande + 2);
    rs.m_nombre = "NUEVA";
    rs.Update();
  }
  EXPECT_EQ(Valor(db, "SELECT ref FROM persona WHERE nombre='NUEVA'").ComoEntero64(), grande + 2);
  {
    CEnlaceSet rs(&db);
    rs.Open(dbOpenTable, "[enlace]");
    rs.AddNew();
    rs.m_ref_persona = grande;
    rs.Update();
    rs.MoveFirst();
    EXPECT_EQ(rs.m_ref_persona, grande);
    rs.Edit();
    rs.m_ref_persona = grande + 1;
    rs.Update();
  }
  EXPECT_EQ(Valor(db, "SELECT ref_persona FROM enlace").ComoEntero64(), grande + 1);
  // Values that fit in 32 bits read as before.
  EXPECT_EQ(Valor(db, "SELECT edad FROM persona WHERE nombre='SIGUIENTE'").Tipo(), VT_I4);
}

// A table whose keys have reached the largest one takes no more rows,
// whichever way a row comes: the set's AddNew and a statement both say so
// by the table's name, and nothing is written.
TEST(DaoContador, SinClavesLibresLoDiceYNoEscribe) {
  const struct {
    const char* caso;
    const char* llegar;  // how the table came to its last key
  } casos[] = {
      {"su contador", "UPDATE sqlite_sequence SET seq=9223372036854775807 WHERE name='persona'"},
      {"una fila con la mayor clave y el contador detrás",
       "INSERT INTO persona (ref, nombre) VALUES (9223372036854775807, 'ULTIMA');"
       "UPDATE sqlite_sequence SET seq=5 WHERE name='persona'"},
  };
  const wxString dice = wxString::FromUTF8(
      "No se pueden añadir más filas a la tabla 'persona': su contador ha llegado al mayor número posible "
      "(9223372036854775807) y el archivo no admite ni una fila más en ella.");
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CDaoDatabase db;
    CrearBase(db, ("agotado" + std::to_string(n++) + ".lmb").c_str());
    Insertar(db, "ANA", 30);
    for (const wxString& sql : wxStringTokenize(c.llegar, ";")) db.Execute(sql);
    const wxString filas = Valor(db, "SELECT group_concat(ref || nombre) FROM persona").ComoTexto();
    const wxString secuencia = Valor(db, "SELECT seq FROM sqlite_sequence WHERE name='persona'").ComoTexto();
    for (const bool enTransaccion : {false, true}) {
      SCOPED_TRACE(enTransaccion);
      if (enTransaccion) db.BeginTrans();
      CPersonaSet rs(&db);
      rs.Open(dbOpenTable, "[persona]");
      try {
        rs.AddNew();
        ADD_FAILURE() << "AddNew dio la clave " << rs.GetFieldValue("ref").ComoTexto();
      } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_CONTADOR_AGOTADO);
        EXPECT_EQ(e.GetDescription(), dice);
      }
      try {
        db.Execute("INSERT INTO persona (nombre) VALUES ('EVA')");
        ADD_FAILURE() << "la fila entró";
      } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_CONTADOR_AGOTADO);
        EXPECT_EQ(e.GetDescription(), dice);
      }
      rs.Close();
      if (enTransaccion) db.Rollback();
      EXPECT_EQ(Valor(db, "SELECT group_concat(ref || nombre) FROM persona").ComoTexto(), filas);
      EXPECT_EQ(Valor(db, "SELECT seq FROM sqlite_sequence WHERE name='persona'").ComoTexto(), secuencia);
    }
  }
}
