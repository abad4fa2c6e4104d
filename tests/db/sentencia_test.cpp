// The engine reached through the database layer: catalog reads by
// statement, and the online backup into a new file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "db/copia_motor.h"
#include "db/sentencia.h"
#include "registros_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::BaseRegistros;

// Three rows feed the reads: 1 with a text, 2 with no text, and 5000000000, which does not fit in
// 32 bits and so shows that Entero keeps the full value.
TEST(Sentencia, LeeFilasColumnasYNulosYDejaLaSentenciaLista) {
  BaseRegistros base("sentencia.lmb");
  base.Ejecutar("CREATE TABLE t (n INTEGER, s TEXT)");
  base.Ejecutar("INSERT INTO t (n, s) VALUES (?, ?)", {COleVariant(1L), COleVariant("uno")});
  base.Ejecutar("INSERT INTO t (n) VALUES (?)", {COleVariant(2L)});
  base.Ejecutar("INSERT INTO t (n, s) VALUES (?, ?)", {COleVariant(5000000000LL), COleVariant("ñandú")});
  // All three CSentencia objects use this same text, so each later one follows an earlier use of
  // the same statement.
  const std::string sql = "SELECT n, s FROM t WHERE n >= ?1 ORDER BY n;";
  {
    CSentencia st(base.Db(), sql);
    st.Vincular(1, COleVariant(2L));
    ASSERT_TRUE(st.Fila());
    EXPECT_EQ(st.Entero(0), 2);
    EXPECT_TRUE(st.EsNula(1));
    // A NULL reads as an empty text in both forms; only EsNula tells it from a stored empty
    // string.
    EXPECT_EQ(st.Texto(1), wxString());
    EXPECT_EQ(st.TextoUtf8(1), "");
    ASSERT_TRUE(st.Fila());
    EXPECT_EQ(st.Entero(0), 5000000000LL);
    EXPECT_FALSE(st.EsNula(1));
    EXPECT_EQ(st.Texto(1), wxString::FromUTF8("ñandú"));
    EXPECT_EQ(st.TextoUtf8(1), "ñandú");
    EXPECT_FALSE(st.Fila());
  }
  // Left half read, the cached statement starts again for the next user,
  // and the table takes changes: nothing holds it.
  {
    CSentencia st(base.Db(), sql);
    st.Vincular(1, COleVariant(0L));
    ASSERT_TRUE(st.Fila());
    EXPECT_EQ(st.Entero(0), 1);
  }
  CSentencia st(base.Db(), sql);
  st.Vincular(1, COleVariant(0L));
  ASSERT_TRUE(st.Fila());
  EXPECT_EQ(st.Entero(0), 1);
  // st is still alive on its first row, with two rows unread, and the DELETE has to go through all
  // the same.
  base.Ejecutar("DELETE FROM t");
  EXPECT_EQ(base.Contar("t"), 0);
}

TEST(Sentencia, UnaSentenciaQueNoSePreparaEsUnErrorDeLaBase) {
  BaseRegistros base("sentencia_error.lmb");
  EXPECT_THROW(CSentencia(base.Db(), "SELECT * FROM no_existe;"), CDaoException);
  // Text left after the first statement is refused, rather than running the first and dropping the
  // rest.
  EXPECT_THROW(CSentencia(base.Db(), "SELECT 1; SELECT 2;"), CDaoException);
}

TEST(Sentencia, LaTransaccionDeshechaPorElMotorSeVe) {
  BaseRegistros base("sentencia_transaccion.lmb");
  EXPECT_FALSE(TransaccionDeshechaPorElMotor(nullptr));
  EXPECT_FALSE(TransaccionDeshechaPorElMotor(base.Db()));
  base.Db()->BeginTrans();
  EXPECT_FALSE(TransaccionDeshechaPorElMotor(base.Db()));
  // The engine leaves the transaction behind the object's back.
  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), "ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(TransaccionDeshechaPorElMotor(base.Db()));
  // The object still believes it is in a transaction that the engine has already ended. Its
  // Rollback must bring the two back into agreement without throwing, after which the check is
  // false again.
  base.Db()->Rollback();
  EXPECT_FALSE(TransaccionDeshechaPorElMotor(base.Db()));
}

TEST(CopiaMotor, CopiaTodoYUnDestinoQueNoSeAbreEsUnError) {
  BaseRegistros base("origen.lmb");
  base.InsertarPropietario("EMISOR");
  const fs::path destino = prueba::CarpetaTemporal() / "copia_motor.lmb";
  // An empty file is a valid empty SQLite database, so the copy starts from a destination that
  // already exists.
  std::ofstream(destino).close();
  wxString error;
  {
    CCopiaMotor copia(destino.string());
    ASSERT_TRUE(copia.Copiar(base.Db()->Conexion(), error)) << error;
  }
  CDaoDatabase leida;
  leida.Open(wxString::FromUTF8(destino.string()));
  EXPECT_EQ(prueba::Valor(leida, "SELECT nombre FROM propietario").ComoTexto(), "EMISOR");
  leida.Close();

  // The folder "no" was never created, so SQLite cannot create the file in it. The constructor
  // accepts the path; the failure comes from Copiar, as false plus a text.
  CCopiaMotor sinFichero((prueba::CarpetaTemporal() / "no" / "hay.lmb").string());
  EXPECT_FALSE(sinFichero.Copiar(base.Db()->Conexion(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
