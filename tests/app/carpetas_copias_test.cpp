// The list of the temporaries of database copies, cleaned at start: what a
// crash left of a copy goes, wherever it is; whatever else a line of the
// list names stays, and the list never grows without bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/carpetas_copias.h"
#include "common/ficheros.h"
#include "entorno_prueba.h"
#include "platform/fichero_atomico.h"

namespace fs = std::filesystem;

namespace {

void Escribir(const fs::path& ruta, const std::string& datos) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << datos;
}

fs::path Lista() { return fs::path(ObtenerCarpetaDatos("carpetas_copias").utf8_string()); }

// The first bytes of a database file, as a copy begins.
std::string CabeceraBase() { return std::string("SQLite format 3\0", 16) + std::string(4080, '\x01'); }

// A temporary made by the program at an exact path it noted, with which
// file it is: what the copy leaves when a crash cuts it short.
void TemporalDeCopia(const fs::path& ruta, const std::string& datos) {
  ASSERT_TRUE(RecordarTemporalCopia(ruta.string()));
  const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(RecordarIdentidadTemporalCopia(ruta.string(), fd));
  ASSERT_EQ(::write(fd, datos.data(), datos.size()), static_cast<ssize_t>(datos.size()));
  ::close(fd);
}

}  // namespace

// Only the temporaries the copies noted go, and only while they are the
// files noted (their identity), empty or with a copy's start in it. An
// empty file the list names only by its path stays (nothing proves it the
// copy's), and is given back to be told. A file put in place of a noted
// one, files that only have a temporary's name, links, FIFOs, folders
// reached through a link, relative or unnormalised paths, and a temporary
// a running copy holds all stay. The list keeps only what may be settled
// later (a folder not there now, a copy running).
TEST(CarpetasCopias, SoloSeBorraElTemporalQueLaCopiaAnoto) {
  const fs::path base = fs::canonical(prueba::CarpetaTemporal());
  const fs::path memoria = base / "memoria", casa = base / "casa";
  fs::create_directories(memoria);
  fs::create_directories(casa);
  fs::create_directory_symlink(casa, memoria / "atajo");

  TemporalDeCopia(memoria / ".copia.lmb.tmp-Ab12Cd", CabeceraBase());
  TemporalDeCopia(memoria / ".vacia.lmb.tmp-Ab12Cd", "");
  // The engine had not written the first page yet.
  TemporalDeCopia(memoria / ".sin_cabecera.lmb.tmp-Ab12Cd", std::string(8192, '\0') + "clientes");
  // Noted, and crashed before it was made: empty.
  ASSERT_TRUE(RecordarTemporalCopia((memoria / ".antes.lmb.tmp-Ab12Cd").string()));
  Escribir(memoria / ".antes.lmb.tmp-Ab12Cd", "");

  // What the user keeps there, each named like a temporary.
  std::map<fs::path, std::string> ajenos = {
      {memoria / ".sustituida.lmb.tmp-Ab12Cd", CabeceraBase()},
      {memoria / ".anotada.lmb.tmp-Ab12Cd", "una nota"},
      {memoria / ".sin_anotar.lmb.tmp-Ab12Cd", CabeceraBase()},
      {memoria / ".sin_anotar.lmb.tmp-Ab12Cd-journal", "diario"},
      {casa / ".tesis.lmb.tmp-Ab12Cd", ""},
      {casa / ".borrador.lmb.tmp-Ab12Cd", "borrador"},
  };
  // Noted with its identity, then removed and replaced by another file.
  TemporalDeCopia(memoria / ".sustituida.lmb.tmp-Ab12Cd", CabeceraBase());
  Escribir(memoria / "reemplazo", CabeceraBase());
  fs::rename(memoria / "reemplazo", memoria / ".sustituida.lmb.tmp-Ab12Cd");
  for (const auto& [ruta, datos] : ajenos) Escribir(ruta, datos);
  ASSERT_TRUE(RecordarTemporalCopia((memoria / ".anotada.lmb.tmp-Ab12Cd").string()));
  fs::create_symlink(casa / ".borrador.lmb.tmp-Ab12Cd", memoria / ".enlace.lmb.tmp-Ab12Cd");
  ASSERT_EQ(::mkfifo((memoria / ".fifo.lmb.tmp-Ab12Cd").c_str(), 0600), 0);
  // A copy running now holds its temporary.
  TemporalDeCopia(memoria / ".en_curso.lmb.tmp-Ab12Cd", CabeceraBase());
  const int enCurso = ::open((memoria / ".en_curso.lmb.tmp-Ab12Cd").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(enCurso, 0);
  ASSERT_EQ(::flock(enCurso, LOCK_EX), 0);
  {
    // Lines no copy writes: through a link, relative, unnormalised, in the
    // form of older versions (a folder and a prefix), broken.
    std::ofstream lista(Lista(), std::ios::app);
    for (const fs::path& p : {memoria / ".enlace.lmb.tmp-Ab12Cd", memoria / ".fifo.lmb.tmp-Ab12Cd",
                              memoria / "atajo" / ".tesis.lmb.tmp-Ab12Cd", memoria / ".." / "casa" / ".tesis.lmb.tmp-Ab12Cd"})
      lista << "T " << p.string() << "\n";
    lista << "T casa/.tesis.lmb.tmp-Ab12Cd\n";
    lista << "I 1 2 " << (casa / ".borrador.lmb.tmp-Ab12Cd").string() << "\n";
    lista << (memoria / "sin_anotar.lmb.tmp").string() << "\n";
    lista << (casa / "tesis.lmb.tmp").string() << "\n";
    lista << "I x y " << (casa / ".borrador.lmb.tmp-Ab12Cd").string() << "\n";
    lista << "T " << (base / "desenchufado" / ".copia.lmb.tmp-Ab12Cd").string() << "\n";
  }

  const fs::path antes = fs::current_path();
  fs::current_path(base);
  const std::vector<std::string> vacios = LimpiarTemporalesCopiaRecordados();
  fs::current_path(antes);
  ::close(enCurso);

  for (const char* ido : {".copia.lmb.tmp-Ab12Cd", ".vacia.lmb.tmp-Ab12Cd", ".sin_cabecera.lmb.tmp-Ab12Cd"})
    EXPECT_FALSE(fs::exists(memoria / ido)) << ido;
  EXPECT_TRUE(fs::exists(memoria / ".antes.lmb.tmp-Ab12Cd"));
  EXPECT_EQ(vacios, std::vector<std::string>{(memoria / ".antes.lmb.tmp-Ab12Cd").string()});
  for (const auto& [ruta, datos] : ajenos) EXPECT_EQ(prueba::LeerFicheroBinario(ruta), datos) << ruta;
  EXPECT_TRUE(fs::is_symlink(memoria / ".enlace.lmb.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::is_fifo(memoria / ".fifo.lmb.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(memoria / ".en_curso.lmb.tmp-Ab12Cd"));
  // What may be settled later stays in the list, and nothing else.
  const std::string queda = prueba::LeerFicheroBinario(Lista());
  EXPECT_NE(queda.find((base / "desenchufado" / ".copia.lmb.tmp-Ab12Cd").string()), std::string::npos) << queda;
  EXPECT_NE(queda.find((memoria / ".en_curso.lmb.tmp-Ab12Cd").string()), std::string::npos) << queda;
  EXPECT_EQ(std::count(queda.begin(), queda.end(), '\n'), 2) << queda;

  // The next start settles the copy that was running; the empty file was
  // told once.
  EXPECT_TRUE(LimpiarTemporalesCopiaRecordados().empty());
  EXPECT_FALSE(fs::exists(memoria / ".en_curso.lmb.tmp-Ab12Cd"));
  EXPECT_EQ(prueba::LeerFicheroBinario(Lista()), "T " + (base / "desenchufado" / ".copia.lmb.tmp-Ab12Cd").string() + "\n");
}

// A list grown far beyond what copies write (a hundred thousand lines,
// repeated) is read from its end only, and its latest temporary is still
// removed; afterwards the list is gone.
TEST(CarpetasCopias, UnaListaEnormeSeLeeSoloPorSuFinal) {
  const fs::path memoria = fs::canonical(prueba::CarpetaTemporal()) / "memoria";
  fs::create_directories(memoria);
  fs::create_directories(Lista().parent_path());
  {
    std::ofstream lista(Lista());
    for (int i = 0; i < 100000; ++i)
      lista << "T " << (memoria / (".copia" + std::to_string(i % 1000) + ".lmb.tmp-Ab12Cd")).string() << "\n";
  }
  TemporalDeCopia(memoria / ".ultima.lmb.tmp-Ab12Cd", CabeceraBase());
  LimpiarTemporalesCopiaRecordados();
  EXPECT_FALSE(fs::exists(memoria / ".ultima.lmb.tmp-Ab12Cd"));
  EXPECT_FALSE(fs::exists(Lista()));
}
