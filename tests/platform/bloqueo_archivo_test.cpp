// One database file, one process: the hold a process takes on the file it
// opens, tried with a second real process (prueba_base_abierta).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dao_prueba.h"
#include "proceso_base_prueba.h"
#include "valores_prueba.h"

using namespace prueba_dao;
namespace fs = std::filesystem;

namespace {

using prueba::W;

struct Huella {
  std::string bytes;
  fs::file_time_type cambio;
  bool operator==(const Huella&) const = default;
};

Huella HuellaDe(const fs::path& f) { return {prueba::LeerFicheroBinario(f), fs::last_write_time(f)}; }

void CrearConFilas(const char* nombre, int filas) {
  CDaoDatabase db;
  CrearBase(db, nombre);
  for (int i = 0; i < filas; ++i) Insertar(db, wxString::Format("N%d", i), i);
}

}  // namespace

// While another process works on the file, an open by any path that leads
// to it is refused with the reason, and changes nothing: not the file, not
// the other process's work. Once the other process dies (as a crash would
// end it), the file opens with what that process stored.
TEST(DosProcesos, UnArchivoAbiertoEnOtroProcesoSeNiegaSinTocarlo) {
  CrearConFilas("prueba.lmb", 1);
  fs::create_symlink(Ruta(), Ruta("enlace.lmb"));
  fs::create_hard_link(Ruta(), Ruta("otro_nombre.lmb"));
  fs::create_directories(Ruta("sub"));
  prueba::ProcesoBase otro(Ruta());
  ASSERT_TRUE(otro.Abierto()) << otro.Apertura();
  ASSERT_EQ(otro.Ejecutar("INSERT INTO persona (nombre, edad) VALUES ('OTRO', 1)"), "ok 1");
  const Huella antes = HuellaDe(Ruta());

  const struct {
    const char* caso;
    fs::path ruta;
    bool soloLectura;
  } casos[] = {
      {"la misma ruta", Ruta(), false},
      {"para leer", Ruta(), true},
      {"por un enlace", Ruta("enlace.lmb"), false},
      {"por otro nombre", Ruta("otro_nombre.lmb"), false},
      {"por un camino con ..", Ruta("sub") / ".." / "prueba.lmb", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string r = ResultadoDeAbrir(c.ruta, c.soloLectura);
    EXPECT_EQ(r.substr(0, r.find('|')), std::to_string(DAO_ERROR_ARCHIVO_EN_USO)) << r;
    EXPECT_NE(r.find("está en uso"), std::string::npos) << r;
    EXPECT_NE(r.find("otra copia de este programa"), std::string::npos) << r;
    EXPECT_NE(r.find(c.ruta.string()), std::string::npos) << r;
  }
  EXPECT_TRUE(HuellaDe(Ruta()) == antes);
  EXPECT_FALSE(fs::exists(Ruta().string() + "-journal"));
  // The other process goes on as if nothing had happened.
  EXPECT_EQ(otro.Ejecutar("INSERT INTO persona (nombre, edad) VALUES ('OTRO2', 2)"), "ok 1");
  EXPECT_EQ(otro.Valor("SELECT count(*) FROM persona"), "ok 3");

  otro.Matar();
  CDaoDatabase db;
  ASSERT_NO_THROW(db.Open(W(Ruta())));
  EXPECT_EQ(Valor(db, "SELECT count(*) FROM persona").ComoLong(), 3);
}

// Reading is shared; working on the file is not: who reads keeps out who
// writes, and who writes keeps out everyone.
TEST(DosProcesos, LeerSeComparteEscribirNo) {
  CrearConFilas("prueba.lmb", 1);
  const struct {
    bool primeroLee;
    bool segundoLee;
    bool segundoAbre;
  } casos[] = {
      {false, false, false},
      {false, true, false},
      {true, false, false},
      {true, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.primeroLee ? "lee" : "escribe") + " y luego " + (c.segundoLee ? "lee" : "escribe"));
    prueba::ProcesoBase primero(Ruta(), c.primeroLee ? "lectura" : "");
    ASSERT_TRUE(primero.Abierto()) << primero.Apertura();
    const std::string r = ResultadoDeAbrir(Ruta(), c.segundoLee);
    EXPECT_EQ(r == "0|", c.segundoAbre) << r;
    if (!c.segundoAbre) {
      EXPECT_EQ(r.substr(0, r.find('|')), std::to_string(DAO_ERROR_ARCHIVO_EN_USO)) << r;
    }
    // And the other way round: this process holding it, the other tries.
    CDaoDatabase propia;
    primero.Matar();
    propia.Open(W(Ruta()), false, c.primeroLee);
    prueba::ProcesoBase segundo(Ruta(), c.segundoLee ? "lectura" : "");
    EXPECT_EQ(segundo.Abierto(), c.segundoAbre) << segundo.Apertura();
    if (!c.segundoAbre) {
      EXPECT_EQ(segundo.Apertura().rfind("error 3045 ", 0), 0u) << segundo.Apertura();
    }
  }
}

namespace {

// Whether another process could start a write on the file now, going by the
// database engine's own locks only.
bool OtroPuedeEscribir(const fs::path& ruta) { return prueba::ProcesoBase(ruta, "motor").Apertura() == "escribe"; }

}  // namespace

// Within one process, every open of the file shares one hold, and none of
// them disturbs the engine's own locks: a second open and close of the file
// while the first connection is in the middle of a write leaves that
// write's lock standing (closing any descriptor of the file would drop it).
TEST(DosProcesos, EnUnMismoProcesoLasAperturasCompartenYNoSueltanLosCerrojosDelMotor) {
  CrearConFilas("prueba.lmb", 1);
  CDaoDatabase primera;
  primera.Open(W(Ruta()));
  primera.BeginTrans();
  Insertar(primera, "DENTRO", 5);
  ASSERT_FALSE(OtroPuedeEscribir(Ruta()));
  {
    CDaoDatabase segunda;
    ASSERT_NO_THROW(segunda.Open(W(Ruta()), false, true));
    segunda.Close();
    CDaoDatabase tercera;
    ASSERT_NO_THROW(tercera.Open(W(Ruta("..") / Ruta().parent_path().filename() / "prueba.lmb")));
  }
  EXPECT_FALSE(OtroPuedeEscribir(Ruta()));
  // The hold stays with the first open.
  EXPECT_EQ(prueba::ProcesoBase(Ruta(), "lectura").Apertura().rfind("error 3045 ", 0), 0u);
  primera.CommitTrans();
  EXPECT_EQ(Valor(primera, "SELECT count(*) FROM persona").ComoLong(), 2);
  primera.Close();
  prueba::ProcesoBase otro(Ruta());
  EXPECT_TRUE(otro.Abierto()) << otro.Apertura();
}

// Kept across a close and an open of the same file, a share of the hold
// leaves no moment in which another process could take the file.
TEST(DosProcesos, UnaParteDelBloqueoLoMantieneEntreCerrarYAbrir) {
  CrearConFilas("prueba.lmb", 1);
  CDaoDatabase db;
  db.Open(W(Ruta()));
  {
    const BloqueoArchivo retenido = db.Bloqueo();
    ASSERT_TRUE(retenido.Tomado());
    db.Close();
    EXPECT_TRUE(ArchivoEnUsoPorOtro(W(Ruta())) == false);  // for this process it is its own
    EXPECT_EQ(prueba::ProcesoBase(Ruta(), "lectura").Apertura().rfind("error 3045 ", 0), 0u);
    db.Open(W(Ruta()));
  }
  EXPECT_EQ(prueba::ProcesoBase(Ruta(), "lectura").Apertura().rfind("error 3045 ", 0), 0u);
  db.Close();
  EXPECT_TRUE(prueba::ProcesoBase(Ruta(), "lectura").Abierto());
  // Seen from here, another process's hold.
  prueba::ProcesoBase otro(Ruta(), "lectura");
  EXPECT_TRUE(ArchivoEnUsoPorOtro(W(Ruta())));
  otro.Matar();
  EXPECT_FALSE(ArchivoEnUsoPorOtro(W(Ruta())));
}
