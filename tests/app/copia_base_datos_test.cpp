// Whole-file copies through the engine's online backup.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "app/copia_base_datos.h"
#include "merovan_base_prueba.h"
#include "entorno_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {
using prueba::W;

size_t Entradas(const fs::path& carpeta) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()));
}
}  // namespace

TEST(CopiaBaseDatos, CopiaCompletaYDestinoIntactoSiFalla) {
  const fs::path origen = prueba::CarpetaTemporal() / "origen.lmb";
  base_prueba::Crear(origen, {1, 7, 3, 0});
  CDaoDatabase db;
  db.Open(W(origen));

  // Onto an existing file: replaced by the whole copy, in mode 0600.
  const fs::path destino = prueba::CarpetaTemporal() / "destino" / "copia.lmb";
  fs::create_directories(destino.parent_path());
  base_prueba::EscribirBytes(destino, "viejo");
  wxString error;
  ASSERT_TRUE(CopiarBaseDatos(db.Conexion(), W(destino), error)) << error;
  EXPECT_EQ(base_prueba::Filas(destino, "inmueble"), 7);
  EXPECT_EQ(base_prueba::Filas(destino, "recibo"), 3);
  EXPECT_EQ(fs::status(destino).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entradas(destino.parent_path()), 1u);
  CDaoDatabase copia;
  EXPECT_NO_THROW(copia.Open(W(destino)));  // a file of this program

  // Failures: a folder in the way, a missing folder, no source.
  const fs::path carpeta = prueba::CarpetaTemporal() / "es_carpeta.lmb";
  fs::create_directories(carpeta / "dentro");
  for (const fs::path& malo : {carpeta, prueba::CarpetaTemporal() / "no" / "hay.lmb"}) {
    SCOPED_TRACE(malo.string());
    error.clear();
    EXPECT_FALSE(CopiarBaseDatos(db.Conexion(), W(malo), error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(fs::is_directory(carpeta / "dentro"));
  // No temporary copy is left behind.
  for (const auto& e : fs::recursive_directory_iterator(prueba::CarpetaTemporal()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  error.clear();
  EXPECT_FALSE(CopiarBaseDatos(nullptr, W(destino), error));
  EXPECT_EQ(base_prueba::Filas(destino, "inmueble"), 7);
  EXPECT_EQ(base_prueba::Filas(origen, "inmueble"), 7);
}

TEST(CopiaBaseDatos, MismoFichero) {
  const fs::path a = prueba::CarpetaTemporal() / "a.lmb";
  base_prueba::EscribirBytes(a, "x");
  fs::create_symlink(a, prueba::CarpetaTemporal() / "enlace.lmb");
  EXPECT_TRUE(MismoFichero(W(a), W(a)));
  EXPECT_TRUE(MismoFichero(W(a), W(prueba::CarpetaTemporal() / "." / "a.lmb")));
  EXPECT_TRUE(MismoFichero(W(a), W(prueba::CarpetaTemporal() / "enlace.lmb")));
  EXPECT_FALSE(MismoFichero(W(a), W(prueba::CarpetaTemporal() / "b.lmb")));
}

// A source held locked by another connection for longer than a short wait
// makes the copy fail with a description, instead of waiting for ever; the
// target stays as it was.
TEST(CopiaBaseDatos, OrigenBloqueadoFallaTrasUnaEsperaCorta) {
  const fs::path origen = prueba::CarpetaTemporal() / "bloqueado.lmb";
  base_prueba::Crear(origen, {1, 2, 0, 0});
  CDaoDatabase db;
  db.Open(W(origen));
  sqlite3* otra = nullptr;
  ASSERT_EQ(sqlite3_open(origen.string().c_str(), &otra), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  const fs::path destino = prueba::CarpetaTemporal() / "destino_bloqueado.lmb";
  base_prueba::EscribirBytes(destino, "viejo");
  wxString error;
  EXPECT_FALSE(CopiarBaseDatos(db.Conexion(), W(destino), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(fs::file_size(destino), 5u);
  for (const auto& e : fs::directory_iterator(prueba::CarpetaTemporal()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

  // Once the other connection lets go, the copy goes through.
  sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(otra);
  error.clear();
  EXPECT_TRUE(CopiarBaseDatos(db.Conexion(), W(destino), error)) << error;
  EXPECT_EQ(base_prueba::Filas(destino, "inmueble"), 2);
}
