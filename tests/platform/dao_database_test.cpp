#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "dao_prueba.h"
#include "sin_privilegios.h"
#include "valores_prueba.h"

using namespace prueba_dao;

namespace {

void Escribir(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f << bytes;
}

using prueba::W;

// Inserts long rows until the file, held to a few pages, is full; the code
// of the error that stopped it (a full disk makes the engine undo the
// whole transaction by itself).
long LlenarHastaQueNoQuepa(CDaoDatabase& db, const char* prefijo) {
  long codigo = 0;
  for (int i = 0; i < 200 && codigo == 0; ++i)
    codigo = CodigoError([&] {
      db.Execute("INSERT INTO persona (nombre, notas) VALUES (?, ?);",
                 {wxString::Format("%s%d", prefijo, i), wxString('x', 4000)});
    });
  return codigo;
}

}  // namespace

TEST(DaoBaseDatos, CreaFicheroPrivadoMarcadoYRechazaUnoExistente) {
  {
    CDaoDatabase db;
    CrearBase(db);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetName(), W(Ruta()));
    Insertar(db, "ANA", 30);
  }
  struct stat info {};
  ASSERT_EQ(::stat(Ruta().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string antes = prueba::LeerFicheroBinario(Ruta());
  // Application id in the header, big-endian at offset 68.
  ASSERT_GE(antes.size(), 100u);
  EXPECT_EQ(antes.substr(68, 4), std::string("LMB1"));

  CDaoDatabase otra;
  try {
    otra.Create(W(Ruta()));
    FAIL() << "Create sobre un fichero existente";
  } catch (const CDaoException& e) {
    EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_BASE_EXISTE);
    EXPECT_TRUE(e.GetDescription().Contains("ya existe"));
  }
  EXPECT_FALSE(otra.IsOpen());
  EXPECT_EQ(prueba::LeerFicheroBinario(Ruta()), antes);

  otra.Open(W(Ruta()));
  EXPECT_EQ(Valor(otra, "SELECT count(*) FROM persona").ComoLong(), 1);
}

TEST(DaoBaseDatos, RechazaFicherosAjenosSinTocarlos) {
  std::string buena;
  {
    CDaoDatabase db;
    CrearBase(db, "buena.lmb");
    for (int i = 0; i < 300; ++i) Insertar(db, wxString::Format("N%d", i), i);
  }
  buena = prueba::LeerFicheroBinario(Ruta("buena.lmb"));
  ASSERT_GT(buena.size(), 8192u);
  std::string ajena;
  {
    const auto r = Ruta("ajena.db");
    sqlite3* s = nullptr;
    sqlite3_open(r.c_str(), &s);
    sqlite3_exec(s, "CREATE TABLE t(a); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(s);
    ajena = prueba::LeerFicheroBinario(r);
  }
  const std::string jet = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(4076, '\x00');
  const struct {
    const char* nombre;
    std::string bytes;
  } casos[] = {
      {"jet.lmb", jet},
      {"texto.lmb", "Nombre;Direccion\nANA;CALLE MAYOR 1\n"},
      {"vacio.lmb", ""},
      {"cortado.lmb", buena.substr(0, buena.size() / 2)},
      {"cabecera.lmb", buena.substr(0, 60)},
      {"ajena.lmb", ajena},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribir(Ruta(c.nombre), c.bytes);
    CDaoDatabase db;
    try {
      db.Open(W(Ruta(c.nombre)));
      FAIL() << "abrió " << c.nombre;
    } catch (const CDaoException& e) {
      EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_FORMATO);
      EXPECT_TRUE(e.GetDescription().Contains("no es una base de datos de este programa"));
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(prueba::LeerFicheroBinario(Ruta(c.nombre)), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(Ruta(c.nombre).string() + "-journal"));
  }
  CDaoDatabase db;
  EXPECT_EQ(CodigoError([&] { db.Open(W(Ruta("no_existe.lmb"))); }), DAO_ERROR_FICHERO_NO_ENCONTRADO);
  EXPECT_FALSE(std::filesystem::exists(Ruta("no_existe.lmb")));
}

TEST(DaoBaseDatos, ConexionConDiarioDeReversionYEscrituraCompleta) {
  CDaoDatabase db;
  CrearBase(db);
  EXPECT_EQ(Valor(db, "SELECT journal_mode FROM pragma_journal_mode").ComoTexto(), "delete");
  EXPECT_EQ(Valor(db, "SELECT synchronous FROM pragma_synchronous").ComoLong(), 2);
}

TEST(DaoBaseDatos, ErroresDelMotorConSusCodigos) {
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 30);
  const struct {
    const char* sql;
    std::vector<COleVariant> parametros;
    long codigo;
  } casos[] = {
      {"INSERT INTO persona (nombre) VALUES (?);", {"ANA"}, DAO_ERROR_DUPLICADO},
      {"INSERT INTO persona (nombre) VALUES (?);", {"ana"}, DAO_ERROR_DUPLICADO},
      {"INSERT INTO persona (edad) VALUES (?);", {5}, DAO_ERROR_CAMPO_REQUERIDO},
      {"INSERT INTO persona (nombre) VALUES (?);", {"ABCDEFGHIJK"}, DAO_ERROR_CAMPO_PEQUENO},
      {"UPDATE persona SET apodo=? ;", {"ÑÑÑÑÑÑÑÑÑÑÑ"}, DAO_ERROR_CAMPO_PEQUENO},
      {"SELECT * FROM nadie;", {}, DAO_ERROR_TABLA_NO_ENCONTRADA},
      {"DELETE * FROM persona;", {}, DAO_ERROR_SINTAXIS},
      {"CREATE TABLE persona (a);", {}, DAO_ERROR_TABLA_EXISTE},
      {"ALTER TABLE persona ADD COLUMN edad LONG;", {}, DAO_ERROR_CAMPO_EXISTE},
      {"UPDATE persona SET edad=1; DELETE FROM persona;", {}, DAO_ERROR_SINTAXIS},
      {"UPDATE persona SET edad=?;", {}, DAO_ERROR_SINTAXIS},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    try {
      db.Execute(wxString::FromUTF8(c.sql), c.parametros);
      ADD_FAILURE() << "no falló";
    } catch (const CDaoException& e) {
      EXPECT_EQ(e.GetErrorCode(), c.codigo) << e.GetDescription();
      EXPECT_FALSE(e.GetDescription().empty());
    }
  }
  // Ten characters fit: a width counts characters, not bytes.
  db.Execute("UPDATE persona SET apodo=?;", {"ÑÑÑÑÑÑÑÑÑÑ"});
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 1);
  EXPECT_EQ(Valor(db, "SELECT edad FROM persona").ComoLong(), 30);
}

TEST(DaoBaseDatos, UnaSentenciaQueFallaNoDejaNadaHecho) {
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 1);
  Insertar(db, "LUIS", 2);
  Insertar(db, "EVA", 3);
  // The third row would clash: no row changes.
  EXPECT_EQ(CodigoError([&] { db.Execute("UPDATE persona SET nombre='LUIS' WHERE edad>=2;"); }),
            DAO_ERROR_DUPLICADO);
  EXPECT_EQ(Valor(db, "SELECT group_concat(nombre, ',') FROM (SELECT nombre FROM persona ORDER BY ref)")
                .ComoTexto(),
            "ANA,LUIS,EVA");
  db.Execute("UPDATE persona SET edad=edad+10 WHERE nombre=?;", {"luis"});
  EXPECT_EQ(db.GetRecordsAffected(), 1);
}

TEST(DaoBaseDatos, TransaccionesAnidadas) {
  CDaoDatabase db;
  CrearBase(db);
  db.BeginTrans();
  Insertar(db, "A", 1);
  db.BeginTrans();
  Insertar(db, "B", 2);
  db.Rollback();
  db.BeginTrans();
  Insertar(db, "C", 3);
  db.CommitTrans();
  db.CommitTrans();
  EXPECT_EQ(db.NivelTransaccion(), 0);
  EXPECT_EQ(Valor(db, "SELECT group_concat(nombre, ',') FROM persona").ComoTexto(), "A,C");
  db.BeginTrans();
  Insertar(db, "D", 4);
  db.Rollback();
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 2);
  EXPECT_EQ(CodigoError([&] { db.CommitTrans(); }), DAO_ERROR_GENERAL);
}

TEST(DaoBaseDatos, CopiaEntreTablasConColumnasEnOtroOrden) {
  CDaoDatabase db;
  CrearBase(db);
  db.Execute("CREATE TABLE a (ref INTEGER, nombre TEXT(10), importe CURRENCY);");
  db.Execute("CREATE TABLE b (importe CURRENCY, ref INTEGER, nombre TEXT(10));");
  db.Execute("INSERT INTO a VALUES (7, 'X', 12345);");
  EXPECT_EQ(db.ListaColumnas("b"), "\"importe\", \"ref\", \"nombre\"");
  const wxString lista = db.ListaColumnas("b");
  db.Execute("INSERT INTO b (" + lista + ") SELECT " + lista + " FROM a;");
  EXPECT_EQ(Valor(db, "SELECT importe FROM b WHERE ref=7 AND nombre='X'").ComoMoneda().m_cur, 12345);
  EXPECT_EQ(CodigoError([&] { db.ListaColumnas("nadie"); }), DAO_ERROR_TABLA_NO_ENCONTRADA);
  EXPECT_EQ(EscaparLiteral("O'Brien"), "'O''Brien'");
  db.Execute("INSERT INTO a VALUES (8, " + EscaparLiteral("O'B") + ", 0);");
  EXPECT_EQ(Valor(db, "SELECT nombre FROM a WHERE ref=8").ComoTexto(), "O'B");
}

TEST(DaoBaseDatos, TablaAbiertaNoSePuedeBorrarNiCambiar) {
  CDaoDatabase db;
  CrearBase(db);
  {
    CPersonaSet rs(&db);
    rs.Open(dbOpenTable);
    EXPECT_EQ(CodigoError([&] { db.Execute("DROP TABLE persona;"); }), DAO_ERROR_TABLA_EN_USO);
    EXPECT_EQ(CodigoError([&] { db.Execute("ALTER TABLE [persona] ADD COLUMN x LONG;"); }),
              DAO_ERROR_TABLA_EN_USO);
    db.Execute("DELETE FROM persona;");  // rows may change
  }
  db.Execute("DROP TABLE persona;");
  EXPECT_FALSE(db.ExisteTabla("persona"));
}

TEST(DaoBaseDatos, CerrarLaBaseCierraSusConjuntos) {
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 1);
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable);
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_EQ(CodigoError([&] { rs.MoveNext(); }), DAO_ERROR_OBJETO_CERRADO);
  EXPECT_EQ(CodigoError([&] { db.Execute("DELETE FROM persona;"); }), DAO_ERROR_OBJETO_CERRADO);
  rs.Close();
}

TEST(DaoBaseDatos, DeshacerTrasUnFalloQueYaDeshizoElMotor) {
  // A full disk makes the engine undo the whole transaction by itself; the
  // caller's Rollback must still end it cleanly and keep the first error
  // as the one reported.
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 1);
  db.Execute("PRAGMA max_page_count=12;");
  db.BeginTrans();
  db.BeginTrans();  // nested: each level undoes by its own call
  EXPECT_EQ(LlenarHastaQueNoQuepa(db, "N"), DAO_ERROR_DISCO);
  EXPECT_EQ(CodigoError([&] { db.Rollback(); }), 0);
  EXPECT_EQ(db.NivelTransaccion(), 1);
  EXPECT_EQ(CodigoError([&] { db.Rollback(); }), 0);
  EXPECT_EQ(db.NivelTransaccion(), 0);
  EXPECT_EQ(Valor(db, "SELECT group_concat(nombre, ',') FROM persona").ComoTexto(), "ANA");
  // Transactions work as before afterwards.
  db.BeginTrans();
  Insertar(db, "LUIS", 2);
  db.CommitTrans();
  EXPECT_EQ(db.NivelTransaccion(), 0);
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 2);
  // Committing what the engine already undid is an error, not a success.
  db.BeginTrans();
  EXPECT_EQ(LlenarHastaQueNoQuepa(db, "M"), DAO_ERROR_DISCO);
  EXPECT_EQ(CodigoError([&] { db.CommitTrans(); }), DAO_ERROR_GENERAL);
  EXPECT_EQ(db.NivelTransaccion(), 0);
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 2);
}

TEST(DaoBaseDatos, TrasDeshacerElMotorLaTransaccionNoSeEscribeNadaHastaQueTermine) {
  // Once a full disk has made the engine undo the transaction, the level
  // the program still stands in must not quietly turn into one-by-one
  // autocommits: every write is refused until the level ends.
  CDaoDatabase db;
  CrearBase(db);
  Insertar(db, "ANA", 1);
  Insertar(db, "LUIS", 2);
  db.Execute("PRAGMA max_page_count=12;");
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable);
  db.BeginTrans();
  ASSERT_EQ(LlenarHastaQueNoQuepa(db, "N"), DAO_ERROR_DISCO);
  ASSERT_EQ(db.NivelTransaccion(), 1);
  const struct {
    const char* caso;
    std::function<void()> escribir;
  } escrituras[] = {
      {"Execute", [&] { Insertar(db, "EVA", 3); }},
      {"Execute UPDATE", [&] { db.Execute("UPDATE persona SET edad=99;"); }},
      {"AddNew", [&] {
         rs.AddNew();
         rs.m_nombre = "PEPE";
         rs.Update();
       }},
      {"Edit", [&] {
         rs.MoveFirst();
         rs.Edit();
         rs.m_edad = 77;
         rs.Update();
       }},
      {"Delete", [&] {
         rs.MoveFirst();
         rs.Delete();
       }},
      {"BeginTrans", [&] {
         db.BeginTrans();
         Insertar(db, "JUAN", 4);
         db.CommitTrans();
       }},
  };
  for (const auto& e : escrituras) {
    SCOPED_TRACE(e.caso);
    EXPECT_EQ(CodigoError(e.escribir), DAO_ERROR_GENERAL);
    if (rs.GetEditMode() != dbEditNone) rs.CancelUpdate();
    EXPECT_EQ(db.NivelTransaccion(), 1);
    // Reading is still fine, and nothing of the writes is in the file.
    EXPECT_EQ(Valor(db, "SELECT group_concat(nombre || edad, ',') FROM persona").ComoTexto(), "ANA1,LUIS2");
  }
  EXPECT_EQ(CodigoError([&] { db.CommitTrans(); }), DAO_ERROR_GENERAL);
  EXPECT_EQ(db.NivelTransaccion(), 0);
  // With the level ended, writing works again.
  Insertar(db, "EVA", 3);
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 3);
}

// A page inside the file is rubbish; the header and the file's length stay
// right, so only a look at every page can tell. That look refuses it when it
// is asked for, and at the open of a file whose last write was cut short
// (its journal still beside it), without writing into the file.
TEST(DaoBaseDatos, ArchivoDanadoPorDentroSeRechazaSinTocarlo) {
  const struct {
    const char* caso;
    bool escrituraCortada;
  } casos[] = {{"comprobación pedida", false}, {"escritura cortada", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::filesystem::remove(Ruta());
    std::filesystem::remove(Ruta().string() + "-journal");
    {
      CDaoDatabase db;
      CrearBase(db);
      db.BeginTrans();
      for (int i = 0; i < 400; ++i) Insertar(db, wxString::Format("N%d", i), i);
      db.CommitTrans();
    }
    std::string bytes = prueba::LeerFicheroBinario(Ruta());
    ASSERT_GT(bytes.size(), 5u * 4096);
    const size_t pagina = (bytes.size() / 4096 / 2) * 4096;
    for (size_t i = pagina; i < pagina + 4096; ++i) bytes[i] = static_cast<char>(0x5A ^ (i & 0xFF));
    Escribir(Ruta(), bytes);
    std::string r;
    if (c.escrituraCortada) {
      // A writer that dies in the middle of its change.
      const pid_t hijo = ::fork();
      if (hijo == 0) {
        sqlite3* s = nullptr;
        sqlite3_open_v2(Ruta().c_str(), &s, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(s, "BEGIN; UPDATE sqlite_sequence SET seq=seq+1;", nullptr, nullptr, nullptr);
        ::_exit(0);
      }
      int estado = 0;
      ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
      ASSERT_GT(std::filesystem::file_size(Ruta().string() + "-journal"), 0u);
      r = ResultadoDeAbrir(Ruta());
    } else {
      CDaoDatabase db;
      db.Open(W(Ruta()));
      try {
        db.ComprobarIntegridad();
        r = "0|";
      } catch (const CDaoException& e) {
        r = std::to_string(e.GetErrorCode()) + "|" + e.GetDescription().utf8_string();
      }
      EXPECT_TRUE(db.IsOpen());  // the caller decides what to do with it
    }
    EXPECT_EQ(r.substr(0, r.find('|')), std::to_string(DAO_ERROR_FORMATO)) << r;
    EXPECT_NE(r.find("dañado"), std::string::npos) << r;
    EXPECT_NE(r.find(Ruta().string()), std::string::npos) << r;
    if (!c.escrituraCortada) {
      EXPECT_EQ(prueba::LeerFicheroBinario(Ruta()), bytes);
      EXPECT_FALSE(std::filesystem::exists(Ruta().string() + "-journal"));
    }
  }
}

TEST(DaoBaseDatos, SinPermisoDeLecturaDiceQueNoSePuedeLeer) {
  {
    CDaoDatabase db;
    CrearBase(db);
    Insertar(db, "ANA", 1);
  }
  ::chmod(Ruta().c_str(), 0);
  prueba::SinPrivilegios sinPrivilegios;
  REQUIERE_PERMISOS(sinPrivilegios);
  const std::string r = ResultadoDeAbrir(Ruta());
  EXPECT_EQ(r.substr(0, r.find('|')), std::to_string(DAO_ERROR_SIN_PERMISO)) << r;
  EXPECT_NE(r.find("No se puede leer"), std::string::npos) << r;
  EXPECT_EQ(r.find("no es una base de datos"), std::string::npos) << r;
}

TEST(DaoBaseDatos, ArchivoDeSoloLecturaSeRechazaConUnMensajeBreve) {
  {
    CDaoDatabase db;
    CrearBase(db);
    Insertar(db, "ANA", 1);
  }
  const std::string antes = prueba::LeerFicheroBinario(Ruta());
  ::chmod(Ruta().c_str(), 0444);
  prueba::SinPrivilegios sinPrivilegios;
  REQUIERE_PERMISOS(sinPrivilegios);
  // Read-only on purpose is fine; for work it is refused.
  const std::string primera = ResultadoDeAbrir(Ruta(), true);
  const std::string segunda = ResultadoDeAbrir(Ruta());
  EXPECT_EQ(primera, "0|");
  EXPECT_EQ(segunda.substr(0, segunda.find('|')), std::to_string(DAO_ERROR_SOLO_LECTURA)) << segunda;
  EXPECT_NE(segunda.find("sólo lectura"), std::string::npos) << segunda;
  EXPECT_LT(segunda.size(), 200u) << segunda;
  EXPECT_EQ(prueba::LeerFicheroBinario(Ruta()), antes);
}

TEST(DaoBaseDatos, CrearCompletaDejaElFicheroEnteroONada) {
  const auto carpeta = Ruta().parent_path() / "nuevos";
  std::filesystem::create_directories(carpeta);
  const auto ruta = carpeta / "completa.lmb";
  const struct {
    const char* caso;
    std::function<bool(CDaoDatabase&)> llenar;
    bool creada;
  } casos[] = {
      {"lleno", [](CDaoDatabase& db) { db.Execute(SQL_PERSONA); Insertar(db, "ANA", 1); return true; }, true},
      {"se arrepiente", [](CDaoDatabase& db) { db.Execute(SQL_PERSONA); return false; }, false},
      {"cierra", [](CDaoDatabase& db) { db.Execute(SQL_PERSONA); db.Close(); return true; }, false},
      {"error", [](CDaoDatabase& db) { db.Execute(SQL_PERSONA); db.Execute("INSERT INTO nadie VALUES (1)"); return true; },
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::filesystem::remove(ruta);
    CDaoDatabase db;
    bool creada = false;
    const long codigo = CodigoError([&] { creada = db.CrearCompleta(W(ruta), [&] { return c.llenar(db); }); });
    EXPECT_EQ(creada, c.creada);
    EXPECT_EQ(db.IsOpen(), c.creada);
    EXPECT_EQ(std::filesystem::exists(ruta), c.creada);
    EXPECT_EQ(codigo, std::string(c.caso) == "error" ? DAO_ERROR_TABLA_NO_ENCONTRADA : 0);
    if (c.creada) {
      EXPECT_EQ(db.GetName(), W(ruta));
      EXPECT_EQ(Valor(db, "SELECT nombre FROM persona").ComoTexto(), "ANA");
      struct stat info {};
      ASSERT_EQ(::stat(ruta.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // Nothing else is left in the folder.
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
      if (e.path() != ruta) ADD_FAILURE() << e.path();
  }
  // A name that is taken is never replaced, also when it is taken while the
  // content is being made.
  CDaoDatabase db;
  Escribir(ruta, "ocupado");
  EXPECT_EQ(CodigoError([&] { db.CrearCompleta(W(ruta), [] { return true; }); }), DAO_ERROR_BASE_EXISTE);
  const auto otra = carpeta / "otra.lmb";
  EXPECT_EQ(CodigoError([&] {
              db.CrearCompleta(W(otra), [&] {
                Escribir(otra, "llegó antes");
                return true;
              });
            }),
            DAO_ERROR_BASE_EXISTE);
  EXPECT_EQ(prueba::LeerFicheroBinario(otra), "llegó antes");
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "ocupado");
}


// A text goes into the file as its UTF-8 bytes, whatever its characters,
// bound to a statement or written by a set, and reads back the same.
TEST(DaoBaseDatos, LosTextosSeGuardanEnUtf8) {
  CDaoDatabase db;
  CrearBase(db);
  const struct {
    const char* nombre;
    const char* utf8;
  } casos[] = {
      {"ascii", "CALLE MAYOR 12"},
      {"vacio", ""},
      {"acentos", "PEÑA ÁLVAREZ, José"},
      {"euro", "10 € al mes"},
      {"tres bytes", "日本"},
      {"fuera del plano basico", "a😀b"},
      {"uso privado", "\xEE\x80\x80"},
  };
  CPersonaSet rs(&db);
  rs.Open(dbOpenTable, "[persona]");
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const wxString texto = wxString::FromUTF8(c.utf8);
    ASSERT_EQ(texto.utf8_string(), c.utf8);
    const wxString uno = wxString::Format("S%d", ++n), otro = wxString::Format("R%d", n);
    db.Execute("INSERT INTO persona (nombre, notas) VALUES (?, ?);", {uno, texto});
    rs.AddNew();
    rs.m_nombre = otro;
    rs.m_notas = texto;
    rs.Update();
    std::string hex;
    for (const char* p = c.utf8; *p; ++p) hex += wxString::Format("%02X", static_cast<unsigned char>(*p)).utf8_string();
    for (const wxString& quien : {uno, otro})
      EXPECT_EQ(Valor(db, "SELECT hex(notas) FROM persona WHERE nombre=?", {quien}).ComoTexto().utf8_string(), hex)
          << quien;
  }
}

// What is given as the file but is none says what it is, for working on it
// or only reading it, and an open of a named pipe never waits for a writer.
TEST(DaoBaseDatos, LoQueNoEsUnArchivoDiceLoQueEs) {
  namespace fs = std::filesystem;
  fs::create_directories(Ruta("carpeta.lmb"));
  ASSERT_EQ(::mkfifo(Ruta("tubo.lmb").c_str(), 0600), 0);
  fs::create_symlink(Ruta("bucle_b.lmb"), Ruta("bucle_a.lmb"));
  fs::create_symlink(Ruta("bucle_a.lmb"), Ruta("bucle_b.lmb"));
  const struct {
    const char* nombre;
    long codigo;
    const char* texto;
  } casos[] = {
      {"carpeta.lmb", DAO_ERROR_FICHERO_NO_ENCONTRADO, "es una carpeta"},
      {"tubo.lmb", DAO_ERROR_FICHERO_NO_ENCONTRADO, "es una tubería con nombre"},
      {"bucle_a.lmb", DAO_ERROR_FICHERO_NO_ENCONTRADO, "enlaces forman un bucle"},
      {"no_existe.lmb", DAO_ERROR_FICHERO_NO_ENCONTRADO, "No se encuentra el archivo"},
  };
  for (const auto& c : casos) {
    for (const bool soloLectura : {false, true}) {
      SCOPED_TRACE(std::string(c.nombre) + (soloLectura ? " para leer" : ""));
      const std::string r = ResultadoDeAbrir(Ruta(c.nombre), soloLectura);
      EXPECT_EQ(r.substr(0, r.find('|')), std::to_string(c.codigo)) << r;
      EXPECT_NE(r.find(c.texto), std::string::npos) << r;
      EXPECT_NE(r.find(Ruta(c.nombre).string()), std::string::npos) << r;
      EXPECT_FALSE(fs::exists(Ruta(c.nombre).string() + "-journal"));
    }
  }
  EXPECT_TRUE(fs::is_empty(Ruta("carpeta.lmb")));
  EXPECT_TRUE(fs::is_fifo(Ruta("tubo.lmb")));
}

namespace {

// A process of another program works on a copy of the file in write-ahead
// mode: with `cerrar` it ends cleanly (the log goes, the mode stays in the
// header); without, it dies after its change, leaving its log beside it.
void EscribirEnModoWal(const std::filesystem::path& ruta, bool cerrar) {
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    sqlite3* s = nullptr;
    sqlite3_open_v2(ruta.c_str(), &s, SQLITE_OPEN_READWRITE, nullptr);
    // What stays in the log would make the file another program's.
    const std::string sql = std::string("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                        "CREATE TABLE ajena (x); INSERT INTO ajena VALUES (1);") +
                            (cerrar ? "" : "PRAGMA application_id=7;");
    sqlite3_exec(s, sql.c_str(), nullptr, nullptr, nullptr);
    if (cerrar) sqlite3_close(s);
    ::_exit(0);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
}

}  // namespace

// Changes another program left in a write-ahead log are never merged into
// the file before it is judged: a file with such a log beside it, or one
// switched to that mode, is refused with the reason, and neither it nor the
// log changes (nor is any other file made beside it).
TEST(DaoBaseDatos, UnRegistroWalDeOtroProgramaSeRechazaSinTocarNada) {
  namespace fs = std::filesystem;
  {
    CDaoDatabase db;
    CrearBase(db, "normal.lmb");
    Insertar(db, "ANA", 1);
  }
  for (const char* n : {"con_registro.lmb", "cerrado.lmb", "registro_ajeno.lmb"})
    fs::copy_file(Ruta("normal.lmb"), Ruta(n));
  EscribirEnModoWal(Ruta("con_registro.lmb"), false);
  EscribirEnModoWal(Ruta("cerrado.lmb"), true);
  ASSERT_GT(fs::file_size(Ruta("con_registro.lmb").string() + "-wal"), 0u);
  ASSERT_FALSE(fs::exists(Ruta("cerrado.lmb").string() + "-wal"));
  // A log beside a file still in the normal mode: the engine would take it all the same.
  fs::copy_file(Ruta("con_registro.lmb").string() + "-wal", Ruta("registro_ajeno.lmb").string() + "-wal");
  const struct {
    const char* nombre;
    const char* texto;
  } casos[] = {
      {"con_registro.lmb", "-wal"},
      {"registro_ajeno.lmb", "-wal"},
      {"cerrado.lmb", "(WAL)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path f = Ruta(c.nombre);
    const std::string wal = f.string() + "-wal", shm = f.string() + "-shm";
    const bool habiaShm = fs::exists(shm);
    const std::string antes = prueba::LeerFicheroBinario(f);
    const auto cambio = fs::last_write_time(f);
    const std::string registro = fs::exists(wal) ? prueba::LeerFicheroBinario(wal) : std::string();
    for (const bool soloLectura : {false, true}) {
      const std::string r = ResultadoDeAbrir(f, soloLectura);
      EXPECT_EQ(r.substr(0, r.find('|')), std::to_string(DAO_ERROR_FORMATO)) << r;
      EXPECT_NE(r.find(c.texto), std::string::npos) << r;
      EXPECT_NE(r.find("No se ha modificado nada"), std::string::npos) << r;
    }
    EXPECT_TRUE(prueba::LeerFicheroBinario(f) == antes);
    EXPECT_EQ(fs::last_write_time(f), cambio);
    EXPECT_EQ(fs::exists(wal), !registro.empty());
    if (!registro.empty()) {
      EXPECT_TRUE(prueba::LeerFicheroBinario(wal) == registro);
    }
    EXPECT_EQ(fs::exists(shm), habiaShm);
    EXPECT_FALSE(fs::exists(f.string() + "-journal"));
  }
}
