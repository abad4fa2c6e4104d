// No statement runs without end: a call into the engine that goes on past
// the limit is stopped with its changes undone, whatever set it off (the
// program's statement, a trigger a file brings along), while the time the
// program spends between rows never counts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <sqlite3.h>

#include "dao_prueba.h"

using namespace prueba_dao;

namespace {

// Three thousand million rows: far more than any limit lets through.
constexpr const char* kSinFin =
    "SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000000) "
    "SELECT i FROM n)";

class LimiteCorto : public ::testing::Test {
 protected:
  void SetUp() override {
    m_anterior = TiempoMaximoSentencia();
    FijarTiempoMaximoSentencia(std::chrono::milliseconds(300));
  }
  void TearDown() override {
    FijarTiempoMaximoSentencia(m_anterior);
    FijarRelojSentencias(nullptr);
  }
  std::chrono::milliseconds m_anterior{};
};

// A clock that moves only when the test moves it: what is timed then does
// not hang on how fast the machine runs the statements.
std::atomic<long long> g_ahoraMs{0};
std::chrono::steady_clock::time_point RelojDePrueba() {
  return std::chrono::steady_clock::time_point(std::chrono::milliseconds(g_ahoraMs.load()));
}

}  // namespace

TEST_F(LimiteCorto, UnaSentenciaSinFinSeDetieneSinDejarNadaEscrito) {
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 1);
  db.Execute("CREATE TABLE cuenta (n INTEGER);");
  // What a file could bring: a trigger that never ends on a plain update.
  db.Execute(wxString("CREATE TRIGGER eterno AFTER UPDATE ON persona BEGIN INSERT INTO cuenta ") + kSinFin +
             "; END;");
  const struct {
    const char* caso;
    std::function<void()> hacer;
  } casos[] = {
      {"consulta", [&] { Valor(db, kSinFin); }},
      {"insercion", [&] { db.Execute(wxString("INSERT INTO cuenta ") + kSinFin); }},
      {"disparador", [&] { db.Execute("UPDATE persona SET edad = edad + 1;"); }},
      {"en una transaccion", [&] {
         db.BeginTrans();
         Insertar(db, "LUIS", 2);
         try {
           db.Execute("UPDATE persona SET edad = edad + 1;");
         } catch (...) {
           db.Rollback();
           throw;
         }
         db.CommitTrans();
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    try {
      c.hacer();
      ADD_FAILURE() << "no se detuvo";
    } catch (const CDaoException& e) {
      EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_DEMASIADO_LARGA);
      EXPECT_TRUE(e.GetDescription().Contains(L"se detuvo")) << e.GetDescription();
      EXPECT_TRUE(e.GetDescription().Contains(L"no se guardó ningún cambio")) << e.GetDescription();
    }
    EXPECT_EQ(db.NivelTransaccion(), 0);
    EXPECT_EQ(Valor(db, "SELECT count(*) FROM cuenta").ComoLong(), 0);
    EXPECT_EQ(Valor(db, "SELECT group_concat(nombre || edad) FROM persona").ComoTexto(), "ANA1");
  }
  // The connection goes on working.
  Insertar(db, "EVA", 3);
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 2);
}

TEST_F(LimiteCorto, ElTiempoEntreFilasNoCuenta) {
  FijarRelojSentencias(&RelojDePrueba);
  CDaoDatabase db;
  CrearBase(db);
  db.Execute("CREATE TABLE numeros (x INTEGER);");
  db.Execute("INSERT INTO numeros WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
             "SELECT i FROM n;");
  // Each row costs the engine a whole pass over the numbers, so that the
  // engine looks at its clock while it makes the next one. What the program
  // does between rows (here it takes ten times the limit, and runs another
  // statement) never counts: none of the calls is stopped.
  sqlite3_stmt* st = db.Preparar(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
      "SELECT i, (SELECT count(*) FROM numeros WHERE x > n.i) FROM n;");
  int filas = 0, rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++filas;
    EXPECT_EQ(sqlite3_column_int(st, 1), 30000 - filas);
    g_ahoraMs += 3000;
    if (filas == 4) {
      EXPECT_EQ(Valor(db, "SELECT count(*) FROM numeros").ComoLong(), 30000);
      g_ahoraMs += 3000;
    }
  }
  EXPECT_EQ(rc, SQLITE_DONE);
  sqlite3_reset(st);
  EXPECT_EQ(filas, 8);
}

// The same clock moved while one call into the engine runs: that call is
// stopped, however little time the machine took.
TEST_F(LimiteCorto, ElTiempoDentroDeUnaLlamadaCuenta) {
  FijarRelojSentencias(&RelojDePrueba);
  CDaoDatabase db;
  CrearBase(db);
  db.Execute("CREATE TABLE numeros (x INTEGER);");
  db.Execute("INSERT INTO numeros WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
             "SELECT i FROM n;");
  // A function of the query moves the clock past the limit at each row, in
  // the middle of the call; left to run, the query would end well.
  ASSERT_EQ(sqlite3_create_function(
                db.Conexion(), "pasar_tiempo", 0, SQLITE_UTF8, nullptr,
                [](sqlite3_context* c, int, sqlite3_value**) {
                  g_ahoraMs += 1000;
                  sqlite3_result_int(c, 0);
                },
                nullptr, nullptr),
            SQLITE_OK);
  try {
    Valor(db, "SELECT count(*) FROM numeros WHERE x = pasar_tiempo() + 1");
    ADD_FAILURE() << "no se detuvo";
  } catch (const CDaoException& e) {
    EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_DEMASIADO_LARGA);
  }
  // The connection goes on working.
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM numeros").ComoLong(), 30000);
}

TEST(DaoBaseDatos, ElEsquemaDeUnFicheroNoEjecutaFuncionesDelPrograma) {
  const auto confiado = [](CDaoDatabase& db) {
    sqlite3_stmt* st = db.Preparar("PRAGMA trusted_schema;");
    const int valor = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_reset(st);
    return valor;
  };
  CDaoDatabase db;
  CrearBase(db);
  EXPECT_EQ(confiado(db), 0);
  db.Close();
  db.Open(wxString::FromUTF8(Ruta().string()));
  EXPECT_EQ(confiado(db), 0);
}
