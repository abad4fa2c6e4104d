// A new database file is made whole or not at all: a crash at any point of
// its creation leaves either no file or a whole one, nothing stray beside
// it, a table that cannot be made is told and leaves no file, and a file
// this program left half made is refused, untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/ficheros.h"
#include "db/esquema.h"
#include "interrupcion_prueba.h"
#include "entorno_prueba.h"
#include "merovan_base_prueba.h"
#include "mensajes_prueba.h"
#include "merovan_doc_prueba.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::W;

// Whether the file is a whole file of this program: it opens, every table a
// new file gets is there (the report table is made anew at every open, so
// a crash may catch it missing), with the default rows, and the engine's
// own check finds nothing wrong. Empty when whole, else what is wrong.
std::string Entero(const fs::path& ruta) {
  try {
    CDaoDatabase db;
    db.Open(W(ruta));
    std::string falta;
    for (const auto& t : TablasEsquema())
      if (wxString(t.nombre) != "informe_inmueble" && !db.ExisteTabla(t.nombre)) falta += std::string(t.nombre) + " ";
    if (!falta.empty()) return "faltan " + falta;
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, "SELECT count(*) FROM conceptos_recibos");
    if (rs.GetFieldValue(0).ComoLong() != 5) return "sin las filas de conceptos_recibos";
    rs.Open(dbOpenSnapshot, "SELECT * FROM pragma_integrity_check");
    if (rs.GetFieldValue(0).ComoTexto() != "ok") return rs.GetFieldValue(0).ComoTexto().utf8_string();
    return "";
  } catch (const CDaoException& e) {
    return e.GetDescription().utf8_string();
  }
}

// The start-up of a first run in a child process, killed `espera` after it
// began (never, with a negative wait). Gives how long the start took.
std::chrono::microseconds ArranqueInterrumpido(std::chrono::microseconds espera) {
  return prueba::EjecutarInterrumpido(espera, [](const std::function<void()>& listo) {
    DocPrueba doc;
    listo();
    doc.AbrirAlInicio();
    return doc.HayBaseAbierta() ? 0 : 1;
  });
}

// The same start-up killed at its first write that would take a file past
// `bytes`. True when it was killed so.
bool ArranqueMatadoAlEscribir(std::size_t bytes) {
  return prueba::MatarAlEscribir(bytes, [](const std::function<void()>& desdeAqui) {
    DocPrueba doc;
    desdeAqui();
    doc.AbrirAlInicio();
  });
}

// What the data folder holds besides whole files of this program.
std::string Sobrantes(const fs::path& carpeta, bool diarioPermitido) {
  std::string s;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    if (e.is_directory()) continue;  // the pictures' and logos' folders
    if (diarioPermitido && nombre.size() > 8 && nombre.substr(nombre.size() - 8) == "-journal") continue;
    if (e.path().extension() == ".lmb") {
      const std::string error = Entero(e.path());
      if (!error.empty()) s += nombre + " (" + error + ") ";
      continue;
    }
    s += nombre + " ";
  }
  return s;
}

}  // namespace

TEST(FicheroNuevo, UnaMuerteEnCualquierPuntoDeLaCreacionDejaNadaOElFicheroEntero) {
  const fs::path datos(ObtenerCarpetaDatos(wxString()).utf8_string());
  const auto vaciar = [&] {
    fs::remove_all(datos);
    EscribirRegistroCadena("Archivos recientes", "Ultimo", wxString());
  };
  // Right after the crash: no file, or one that opens whole (a journal the
  // engine plays back at the next open is its own business); and the next
  // start works on a whole file and leaves nothing stray.
  const auto comprobar = [&] {
    if (fs::exists(datos)) {
      EXPECT_EQ(Sobrantes(datos, true), "");
    }
    {
      DocPrueba doc;
      doc.AbrirAlInicio();
      EXPECT_TRUE(doc.HayBaseAbierta());
      doc.FinalizarSesion();
    }
    EXPECT_EQ(Sobrantes(datos, false), "");
  };
  vaciar();
  const auto entero = ArranqueInterrumpido(std::chrono::microseconds(-1));
  ASSERT_TRUE(fs::exists(datos / "Norvessa.lmb"));
  const std::size_t tamano = fs::file_size(datos / "Norvessa.lmb");

  // Killed in the middle of its writes, the new file's among them, by the
  // bytes written: whatever the machine's speed, these kills land before
  // the file is whole.
  for (const std::size_t corte : {std::size_t{0}, std::size_t{1}, tamano / 2, tamano - 1}) {
    SCOPED_TRACE("corte en el byte " + std::to_string(corte));
    vaciar();
    ASSERT_TRUE(ArranqueMatadoAlEscribir(corte));
    comprobar();
  }

  // Killed at points spread over twice the time an uninterrupted start
  // took, the steps after the writes among them.
  constexpr int kPuntos = 30;
  int sinFichero = 0, conFichero = 0;
  for (int i = 0; i <= kPuntos; ++i) {
    SCOPED_TRACE(i);
    vaciar();
    ArranqueInterrumpido(entero * 2 * i / kPuntos);
    (fs::exists(datos / "Norvessa.lmb") ? conFichero : sinFichero)++;
    comprobar();
  }
  RecordProperty("sin_fichero", sinFichero);
  RecordProperty("con_fichero", conFichero);
}

TEST(FicheroNuevo, UnFicheroNuestroAMedioCrearSeRechazaSinTocarlo) {
  // As an older version left a file when it was stopped while making its
  // tables one by one: marked as ours, with some of the tables.
  const fs::path f = prueba::CarpetaTemporal() / "a_medias.lmb";
  {
    CDaoDatabase db;
    db.Create(W(f));
    for (size_t i = 0; i < 5; ++i) db.Execute(SqlCrearTabla(TablasEsquema()[i]));
  }
  const std::string antes = prueba::LeerFicheroBinario(f);
  DocPrueba doc;
  EXPECT_FALSE(doc.OnOpenDocument(W(f)));
  EXPECT_FALSE(doc.HayBaseAbierta());
  ASSERT_EQ(doc.mensajes.size(), 1u);
  EXPECT_TRUE(doc.mensajes[0].Contains("incompleto")) << doc.mensajes[0];
  EXPECT_EQ(prueba::LeerFicheroBinario(f), antes);
  EXPECT_FALSE(fs::exists(f.string() + "-journal"));
  // Nor is it taken as a backup to restore over a good file.
  const fs::path bueno = prueba::CarpetaTemporal() / "bueno.lmb";
  base_prueba::Crear(bueno, {1, 2, 0, 0});
  DocPrueba otro;
  ASSERT_TRUE(otro.OnOpenDocument(W(bueno)));
  otro.ImportarCopiaSeguridad(W(f));
  ASSERT_EQ(otro.mensajes.size(), 1u);
  EXPECT_TRUE(otro.mensajes[0].Contains("incompleto")) << otro.mensajes[0];
  EXPECT_EQ(base_prueba::Filas(bueno, "inmueble"), 2);
  EXPECT_TRUE(otro.HayBaseAbierta());
}

namespace {

// Every new connection to a database in memory, where a new file is made
// before it is written whole, starts with a table "recibo" of its own: the
// making of the tables then fails at that table, as it would on a file the
// engine refused to write.
int ReciboQueEstorba(sqlite3* db, char**, const sqlite3_api_routines*) {
  const char* nombre = sqlite3_db_filename(db, "main");
  if (nombre == nullptr || *nombre == '\0') sqlite3_exec(db, "CREATE TABLE recibo (x);", nullptr, nullptr, nullptr);
  return SQLITE_OK;
}

class ConReciboQueEstorba {
 public:
  ConReciboQueEstorba() { sqlite3_auto_extension(Entrada()); }
  ~ConReciboQueEstorba() { sqlite3_cancel_auto_extension(Entrada()); }

 private:
  static void (*Entrada())(void) { return reinterpret_cast<void (*)(void)>(&ReciboQueEstorba); }
};

}  // namespace

// A table that cannot be made: the engine's words are told while the file
// is being made, before anything the document says after, and no file, nor
// anything else, is left where the new file was to be.
TEST(FicheroNuevo, UnaTablaQueNoSeCreaSeDiceAntesYNoDejaFichero) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "nuevo";
  fs::create_directories(carpeta);
  const fs::path f = carpeta / "nuevo.lmb";
  DocPrueba doc;
  {
    const ConReciboQueEstorba estorbo;
    ESPERAR_MENSAJES(doc.NuevoArchivo(W(f)), [&](const prueba::MensajeMostrado& m) {
      EXPECT_EQ(m.texto, "La tabla 'recibo' ya existe.");
      EXPECT_TRUE(doc.mensajes.empty()) << "the document spoke first";
      return wxOK;
    });
  }
  EXPECT_FALSE(doc.HayBaseAbierta());
  EXPECT_TRUE(fs::is_empty(carpeta)) << Sobrantes(carpeta, true);
  // Without the obstacle the same path gets a whole file.
  DocPrueba otro;
  otro.NuevoArchivo(W(f));
  EXPECT_TRUE(otro.HayBaseAbierta());
  otro.FinalizarSesion();
  EXPECT_EQ(Sobrantes(carpeta, false), "");
  EXPECT_TRUE(fs::exists(f));
}
