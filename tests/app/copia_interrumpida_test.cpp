// A backup into a folder the user chose, cut short by a crash at any point:
// after the next start that folder holds the whole copy or nothing of it,
// never a partial copy of the clients.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/merovan_app.h"
#include "entorno_prueba.h"
#include "interrupcion_prueba.h"
#include "merovan_base_prueba.h"
#include "merovan_doc_prueba.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::W;

constexpr int kRecibos = 60000;

// A file of some size, so that its copy takes a while.
void CrearGrande(const fs::path& ruta) {
  base_prueba::Crear(ruta, {1, 1, 0, 0});
  sqlite3* s = nullptr;
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &s), SQLITE_OK);
  const std::string sql =
      "BEGIN; INSERT INTO recibo (ref_inmueble, nom_arrendatario, notas) "
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(kRecibos) + ") SELECT 1, 'CLIENTE ' || i, hex(randomblob(150)) FROM n; COMMIT;";
  EXPECT_EQ(sqlite3_exec(s, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(s);
  sqlite3_close(s);
}

// The backup in a child process, killed `espera` after the file was open
// (never, with a negative wait). Gives how long the copy took.
std::chrono::microseconds CopiaInterrumpida(const fs::path& fichero, const fs::path& destino,
                                            std::chrono::microseconds espera) {
  return prueba::EjecutarInterrumpido(espera, [&](const std::function<void()>& listo) {
    DocPrueba doc;
    if (!doc.OnOpenDocument(W(fichero))) return 2;
    listo();
    doc.CrearCopiaSeguridad(W(destino));
    return 0;
  });
}

// The same backup killed at its first write, once the file is open, that
// would take a file past `bytes`. True when it was killed so.
bool CopiaMatadaAlEscribir(const fs::path& fichero, const fs::path& destino, std::size_t bytes) {
  return prueba::MatarAlEscribir(bytes, [&](const std::function<void()>& desdeAqui) {
    DocPrueba doc;
    if (!doc.OnOpenDocument(W(fichero))) ::_exit(2);
    desdeAqui();
    doc.CrearCopiaSeguridad(W(destino));
  });
}

// What the folder holds besides a whole copy (and an empty file that the
// start, in `dicho`, told the user it leaves there): names, and why a copy
// is not whole.
std::string Sobrantes(const fs::path& carpeta, const fs::path& copia, const wxString& dicho = wxString()) {
  std::string s;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    if (e.path() != copia) {
      if (!dicho.empty() && fs::is_regular_file(e.path()) && fs::file_size(e.path()) == 0 &&
          dicho.Contains(wxString::FromUTF8("«") + W(e.path()) + wxString::FromUTF8("»")))
        continue;
      s += e.path().filename().string() + " ";
      continue;
    }
    const long n = base_prueba::Filas(copia, "recibo");
    if (n != kRecibos) s += "copia con " + std::to_string(n) + " recibos ";
  }
  return s;
}

}  // namespace

TEST(CopiaInterrumpida, UnaMuerteDuranteLaCopiaNoDejaNadaTrasArrancar) {
  const fs::path base = prueba::CarpetaTemporal();
  const fs::path fichero = base / "negocio" / "negocio.lmb";
  const fs::path memoria = base / "memoria";  // a removable disk, say
  const fs::path copia = memoria / "copia.lmb";
  fs::create_directories(fichero.parent_path());
  fs::create_directories(memoria);
  fs::create_directories(base / "programa");
  CrearGrande(fichero);
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(fichero));

  const auto entera = CopiaInterrumpida(fichero, copia, std::chrono::microseconds(-1));
  ASSERT_EQ(Sobrantes(memoria, copia), "");
  ASSERT_TRUE(fs::exists(copia));
  const std::size_t tamano = fs::file_size(copia);

  // Killed while the copy is being written, by the bytes written (no other
  // file of the backup grows to a quarter of the copy): whatever the
  // machine's speed, the copy was cut short, left its part behind, and the
  // next start removes it.
  for (const std::size_t corte : {tamano / 4, tamano / 2, tamano - 1}) {
    SCOPED_TRACE("corte en el byte " + std::to_string(corte));
    fs::remove(copia);
    ASSERT_TRUE(CopiaMatadaAlEscribir(fichero, copia, corte));
    EXPECT_NE(Sobrantes(memoria, copia), "");
    BorrarTemporalesAbandonadosAlInicio(W(base / "programa"));
    EXPECT_EQ(Sobrantes(memoria, copia), "");
    EXPECT_FALSE(fs::exists(copia));
  }

  // Killed at points spread over the time the copy takes here, the steps
  // after the write among them. A kill between the making of the
  // temporary and the note of which file it is leaves it empty, and
  // nothing then proves it the copy's: it stays, and the start says where.
  constexpr int kPuntos = 20;
  int conTemporal = 0;
  for (int i = 0; i <= kPuntos; ++i) {
    SCOPED_TRACE(i);
    fs::remove(copia);
    // What an earlier kill left, told and kept.
    std::vector<fs::path> antes;
    for (const auto& e : fs::directory_iterator(memoria)) antes.push_back(e.path());
    for (const fs::path& p : antes) fs::remove(p);
    CopiaInterrumpida(fichero, copia, entera * i / kPuntos);
    if (Sobrantes(memoria, copia) != "") ++conTemporal;
    // The next start.
    const wxString dicho = BorrarTemporalesAbandonadosAlInicio(W(base / "programa"));
    EXPECT_EQ(Sobrantes(memoria, copia, dicho), "");
  }
  RecordProperty("con_temporal", conTemporal);
}
