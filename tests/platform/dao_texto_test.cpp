/*
 * Checks the text rules that a CDaoDatabase connection gives to SQLite: equality ignores letter
 * case but not accents, sorting keeps accented letters beside their base letter, and LIKE takes
 * `*`, `?`, `#` and bracket sets besides `%` and `_`. Each test makes its own base with CrearBase
 * and asks through SQL, so the collation and the LIKE function are exercised as queries use them.
 * The last test drops to the raw sqlite3 API to compare CompararTexto with the keys built by
 * ExpresionMayusculas.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "dao_prueba.h"
#include "platform/dao/texto_jet.h"

using namespace prueba_dao;

TEST(DaoTexto, IgualdadSinMayusculasPeroConAcentos) {
  const struct {
    const char* a;
    const char* b;
    bool iguales;
  } casos[] = {
      {"PEÑA", "peña", true},   {"PENA", "PEÑA", false}, {"José", "JOSÉ", true},
      {"Jose", "José", false},  {"çà", "ÇÀ", true},      {"ANA ", "ANA", false},
      {"", "", true},           {"ÿ", "Ÿ", true},        {"œuvre", "ŒUVRE", true},
  };
  CDaoDatabase db;
  // Collations belong to a connection, so TEXTO needs an open one even though no table is read
  // here.
  CrearBase(db);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    // The same pair goes through the C++ function and the SQL collation, which must agree; "ANA "
    // against "ANA" shows that a trailing space counts.
    EXPECT_EQ(CompararTexto(c.a, c.b) == 0, c.iguales);
    EXPECT_EQ(Valor(db, "SELECT ? = ? COLLATE TEXTO", {c.a, c.b}).ComoBool(), c.iguales);
  }
}

TEST(DaoTexto, UnicoYDistinctIgnoranMayusculas) {
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "PEÑA", 1);
  EXPECT_EQ(CodigoError([&] { Insertar(db, "peña", 2); }), DAO_ERROR_DUPLICADO);
  Insertar(db, "PENA", 3);  // another name
  Insertar(db, "Peñá", 4);  // accents count
  db.Execute("UPDATE persona SET apodo='x' WHERE edad=1;");
  db.Execute("UPDATE persona SET apodo='X' WHERE edad=3;");
  // 'x' and 'X' count as one value, and count(DISTINCT) skips NULL, so the row with edad 4 must
  // have no apodo of its own.
  EXPECT_EQ(Valor(db, "SELECT count(DISTINCT apodo) FROM persona").ComoLong(), 1);
  EXPECT_EQ(Valor(db, "SELECT edad FROM persona WHERE nombre=?", {"pena"}).ComoLong(), 3);
}

TEST(DaoTexto, OrdenConAcentosJuntoASuLetraYÑTrasN) {
  CDaoDatabase db;
  CrearBase(db);
  int i = 0;
  // An accent only breaks ties: Áa precedes Ab because b follows a, while ea precedes Éa. Ñ is a
  // letter of its own, so Ñu follows Nz.
  for (const char* n : {"Oa", "Ñu", "Nz", "ac", "Áa", "Ab", "Na", "zz", "1a", "Éa", "ea"})
    Insertar(db, wxString::FromUTF8(n), i++);
  EXPECT_EQ(Valor(db, "SELECT group_concat(nombre, ',') FROM (SELECT nombre FROM persona ORDER BY nombre)")
                .ComoTexto(),
            wxString::FromUTF8("1a,Áa,Ab,ac,ea,Éa,Na,Nz,Ñu,Oa,zz"));
}

TEST(DaoTexto, LikeConComodinesDeSiempre) {
  const struct {
    const char* patron;
    const char* texto;
    bool coincide;
  } casos[] = {
      {"*peña*", "La PEÑA azul", true},
      {"*pena*", "La PEÑA azul", false},
      {"*garcia*", "GARCÍA", false},
      {"J?se", "JOSE", true},
      {"J?se", "JOSÉ", false},
      {"%x_z", "AXYZ", true},
      {"#1", "51", true},
      {"#1", "a1", false},
      {"[a-c]x", "Bx", true},
      {"[!a-c]x", "Bx", false},
      {"[!a-c]x", "dx", true},
      {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"*", "", true},
      {"a*", "", false},
      {"[abc", "[abc", true},
  };
  CDaoDatabase db;
  CrearBase(db);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.patron) + " ~ " + c.texto);
    // The text is bound on the left and the pattern on the right, the reverse of the struct's
    // order.
    EXPECT_EQ(Valor(db, "SELECT ? LIKE ?", {c.texto, c.patron}).ComoBool(), c.coincide);
  }
  // The escaped star stands for itself, so "50!*" matches "50*" but not "500", which a free star
  // would accept.
  EXPECT_TRUE(Valor(db, "SELECT ? LIKE ? ESCAPE '!'", {"50*", "50!*"}).ComoBool());
  EXPECT_FALSE(Valor(db, "SELECT ? LIKE ? ESCAPE '!'", {"500", "50!*"}).ComoBool());
  EXPECT_TRUE(Valor(db, "SELECT NULL LIKE '*'").EsNulo());
}

// A search runs one pattern over many rows, and a pattern may also come from
// a column and change from row to row: each row is matched against its own.
TEST(DaoTexto, LikeSobreMuchasFilasConUnPatronOConElDeCadaFila) {
  CDaoDatabase db;
  CrearBase(db);
  const struct {
    const char* nombre;
    const char* apodo;
  } filas[] = {{"PEÑA", "*eña"}, {"ORDÓÑEZ", "*peña*"}, {"la peña", "la*"}, {"PENA", "P?NA"}};
  int i = 0;
  for (const auto& f : filas) {
    // edad holds the row's index, so the lists below tell which rows matched.
    Insertar(db, wxString::FromUTF8(f.nombre), i);
    db.Execute("UPDATE persona SET apodo=? WHERE edad=?;", {wxString::FromUTF8(f.apodo), i});
    ++i;
  }
  EXPECT_EQ(Valor(db, "SELECT group_concat(edad, ',') FROM (SELECT edad FROM persona WHERE nombre LIKE ? "
                      "ORDER BY edad)",
                  {wxString::FromUTF8("*peña*")})
                .ComoTexto(),
            "0,2");
  // Row 1 fails its own "*peña*", while row 3 matches "P?NA"; a pattern kept from row 0, "*eña",
  // would lose row 3.
  EXPECT_EQ(Valor(db, "SELECT group_concat(edad, ',') FROM (SELECT edad FROM persona WHERE nombre LIKE apodo "
                      "ORDER BY edad)")
                .ComoTexto(),
            "0,2,3");
  // The same statement again with another pattern.
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona WHERE nombre LIKE ?", {wxString::FromUTF8("*Ñ*")}).ComoLong(), 3);
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona WHERE nombre LIKE ?", {"P*"}).ComoLong(), 2);
}

TEST(DaoTexto, LasMayusculasDelMotorIgualanComoLaColacion) {
  // The keys of the file fold letter case with the plain engine's own
  // functions; they must take two texts as one exactly when TEXTO does.
  std::vector<std::string> letras;
  for (std::uint32_t c = 0x20; c < 0x180; ++c) {
    // Leaves out DEL and the C1 control codes.
    if (c >= 0x7F && c < 0xA0) continue;
    wxString s;
    s += wxUniChar(c);
    letras.push_back(s.utf8_string());
  }
  for (const char* otra : {"Ÿ", "€", "ß", "SS", "ı", "ſ", "Peña", "PEÑA", "peña", "Pena"}) letras.emplace_back(otra);
  // The key of each text, computed in the same two steps as in the file.
  CDaoDatabase db;
  CrearBase(db);
  sqlite3* con = db.Conexion();
  // The inner SELECT applies step 1 to the bound text and names it k; the outer one applies step 2
  // to k.
  const std::string sql = "SELECT " + ExpresionMayusculas("k", 2) + " FROM (SELECT " +
                          ExpresionMayusculas("?1", 1) + " AS k)";
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(con, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(con);
  std::vector<std::string> claves;
  for (const auto& a : letras) {
    sqlite3_bind_text(st, 1, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Copied before the reset, which ends the life of SQLite's pointer.
    claves.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  // NOCASE folds only A to Z, so the keys must already have levelled the case of every other
  // letter.
  ASSERT_EQ(sqlite3_prepare_v2(con, "SELECT ?1 = ?2 COLLATE NOCASE", -1, &st, nullptr), SQLITE_OK);
  int distintas = 0;
  for (size_t i = 0; i < letras.size(); ++i)
    for (size_t j = 0; j < letras.size(); ++j) {
      // Every ordered pair is tried, (i, j) and (j, i), so a comparison that depends on the order
      // shows up too.
      sqlite3_bind_text(st, 1, claves[i].data(), static_cast<int>(claves[i].size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, claves[j].data(), static_cast<int>(claves[j].size()), SQLITE_STATIC);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      const bool iguales = sqlite3_column_int(st, 0) != 0;
      sqlite3_reset(st);
      if (iguales != (CompararTexto(letras[i], letras[j]) == 0)) {
        ADD_FAILURE() << letras[i] << " / " << letras[j];
        if (++distintas > 10) return;
      }
    }
  sqlite3_finalize(st);
}
