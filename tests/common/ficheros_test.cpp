// Text files, file tests, the program folder and the per-user data folder,
// on real files in the test's own folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/ficheros.h"
#include "entorno_prueba.h"
#include "mensajes_prueba.h"
#include "platform/fichero_atomico.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::A8;
using prueba::U;

fs::path Carpeta() { return prueba::CarpetaTemporal(); }

using prueba::W;

void Crear(const fs::path& ruta, const std::string& contenido) {
  std::ofstream(ruta, std::ios::binary) << contenido;
}

unsigned Modo(const fs::path& ruta) {
  struct stat st;
  if (::lstat(ruta.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// The data folder as the test's environment makes it.
fs::path Datos() { return Carpeta() / "datos" / "Lumbra"; }

}  // namespace

TEST(Ficheros, EscribirYAnadirTexto) {
  const fs::path ruta = Carpeta() / "año €.txt";
  wxString error;
  EXPECT_FALSE(EscribirFicheroTexto("", "x", error));
  EXPECT_FALSE(AnadirFicheroTexto("", "x", error));
  EXPECT_TRUE(error.empty()) << "an empty path is refused silently";

  ASSERT_TRUE(EscribirFicheroTexto(W(ruta), U("línea 1\r\nñ € fin"), error));
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "línea 1\r\nñ € fin");
  ASSERT_TRUE(AnadirFicheroTexto(W(ruta), U("\nmás"), error));
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "línea 1\r\nñ € fin\nmás");
  // Writing again empties the file first; an empty text leaves it empty.
  ASSERT_TRUE(EscribirFicheroTexto(W(ruta), "corto", error));
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "corto");
  ASSERT_TRUE(EscribirFicheroTexto(W(ruta), "", error));
  EXPECT_TRUE(fs::exists(ruta));
  EXPECT_EQ(fs::file_size(ruta), 0u);

  // Appending never creates a file.
  const fs::path nuevo = Carpeta() / "no_existe.txt";
  EXPECT_FALSE(AnadirFicheroTexto(W(nuevo), "x", error));
  EXPECT_FALSE(fs::exists(nuevo));
  // A missing folder, or a folder in place of the file.
  EXPECT_FALSE(EscribirFicheroTexto(W(Carpeta() / "falta" / "a.txt"), "x", error));
  EXPECT_FALSE(EscribirFicheroTexto(W(Carpeta()), "x", error));
}

// Writing a text replaces the file whole: its permission bits stay, a
// hard link to the old file keeps the old text, nothing is left beside it,
// and a device is written where it stands, never replaced.
TEST(Ficheros, EscribirTextoReemplazaElFicheroEntero) {
  const fs::path carpeta = Carpeta() / "reemplazo";
  fs::create_directory(carpeta);
  const fs::path ruta = carpeta / "privado.txt";
  Crear(ruta, "texto anterior");
  ::chmod(ruta.c_str(), 0600);
  fs::create_hard_link(ruta, carpeta / "copia.txt");
  wxString error;

  ASSERT_TRUE(EscribirFicheroTexto(W(ruta), "nuevo", error));
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "nuevo");
  EXPECT_EQ(Modo(ruta), 0600u);
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "copia.txt"), "texto anterior");
  const fs::path nuevo = carpeta / "nuevo.txt";
  ASSERT_TRUE(EscribirFicheroTexto(W(nuevo), "hola", error));
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  EXPECT_EQ(Modo(nuevo), 0666u & ~mascara);
  size_t ficheros = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta)) ++ficheros;
  EXPECT_EQ(ficheros, 3u);

  ASSERT_TRUE(EscribirFicheroTexto("/dev/null", "nada", error));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(Ficheros, TextoEnWindows1252) {
  const fs::path ruta = Carpeta() / "banco.txt";
  wxString error;
  ASSERT_TRUE(EscribirFicheroTexto(W(ruta), U("ñÑá€ Ω"), error, CodificacionTexto::Windows1252));
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "\xF1\xD1\xE1\x80 ?");
  ASSERT_TRUE(AnadirFicheroTexto(W(ruta), U("Ç—"), error, CodificacionTexto::Windows1252));
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "\xF1\xD1\xE1\x80 ?\xC7\x97");
}

// Letters the code page lacks take one byte each, the nearest letter.
TEST(Ficheros, LetrasFueraDeWindows1252) {
  struct Caso {
    const char* texto;
    const char* bytes;
  } casos[] = {
      {"Łódź", "L\xF3" "dz"},
      {"Čapek Ștefan", "Capek Stefan"},
      {"Ǖ ı ŉ", "U i n"},
      {"Jose\xCC\x81 Nin\xCC\x83o", "Jos\xE9 Ni\xF1o"},  // combining accents joined
      {"q\xCC\x81", "q"},                                    // no such letter: dropped
      {"a\xE2\x80\x90" "b", "a-b"},
      {"Ω 中", "? ?"},
      {"Œ€ÿ", "\x8C\x80\xFF"},
  };
  for (const Caso& c : casos) {
    const std::string bytes = TextoEnWindows1252(U(c.texto));
    EXPECT_EQ(bytes, c.bytes) << c.texto;
    EXPECT_EQ(AdaptarAWindows1252(U(c.texto)).length(), bytes.size()) << c.texto;
  }
}

TEST(Ficheros, MensajesDeError) {
  struct Caso {
    const char* nombre;
    std::function<bool(wxString&)> operacion;
    const char* mensaje;
  };
  const fs::path carpeta = Carpeta();
  const Caso casos[] = {
      {"carpeta que falta",
       [&](wxString& m) { return EscribirFicheroTexto(W(carpeta / "falta" / "a.txt"), "x", m); },
       " Error al escribir el archivo debido a:     La ruta no es válida, en todo o en parte."},
      {"una carpeta", [&](wxString& m) { return EscribirFicheroTexto(W(carpeta), "x", m); },
       " Error al escribir el archivo debido a:    No se puede acceder al archivo."},
      {"disco lleno", [](wxString& m) { return EscribirFicheroTexto("/dev/full", "x", m); },
       " Error al escribir el archivo debido a:    El disco está lleno."},
      {"anadir sin fichero",
       [&](wxString& m) { return AnadirFicheroTexto(W(carpeta / "no.txt"), "x", m); },
       " Error al abrir el archivo para escribir."},
      {"anadir disco lleno", [](wxString& m) { return AnadirFicheroTexto("/dev/full", "x", m); },
       " Error al escribir el archivo debido a:    El disco está lleno."},
  };
  // The writers hand the message back and show nothing themselves (the
  // test harness fails any message shown).
  for (const Caso& caso : casos) {
    wxString mensaje;
    EXPECT_FALSE(caso.operacion(mensaje)) << caso.nombre;
    EXPECT_EQ(A8(mensaje), caso.mensaje) << caso.nombre;
  }
}

TEST(Ficheros, TextosDeCausa) {
  EXPECT_EQ(TextoCausaFichero(0), L"   No se ha producido ningún error.");
  EXPECT_EQ(TextoCausaFichero(2), L"    No se encuentra el archivo.");
  EXPECT_EQ(TextoCausaFichero(11), L"  El archivo está bloqueado por otro programa.");
  EXPECT_EQ(TextoCausaFichero(14), L"   Se ha llegado al final del archivo.");
  EXPECT_EQ(TextoCausaFichero(15), " Error desconocido ");
  EXPECT_EQ(TextoCausaFichero(-1), " Error desconocido ");
  EXPECT_EQ(CausaErrorFichero(ENOENT), 2);
  EXPECT_EQ(CausaErrorFichero(EACCES), 5);
  EXPECT_EQ(CausaErrorFichero(ENOSPC), 13);
  EXPECT_EQ(CausaErrorFichero(EMFILE), 4);
  EXPECT_EQ(CausaErrorFichero(EXDEV), 1);

  // A file written in place of another tells a system error in these words,
  // and its own failures in its own.
  FicheroTemporal sinCarpeta(W(Carpeta() / "no" / "hay.txt"));
  EXPECT_FALSE(sinCarpeta.Abrir());
  EXPECT_EQ(TextoErrorFichero(sinCarpeta), L"    No se encuentra el archivo.");
  FicheroTemporal sinNombre(wxString(""));
  EXPECT_FALSE(sinNombre.Abrir());
  EXPECT_EQ(TextoErrorFichero(sinNombre), "El fichero debe tener un nombre");
}

TEST(Ficheros, ExisteYBorrar) {
  const fs::path fichero = Carpeta() / "ñ.txt";
  Crear(fichero, "x");
  EXPECT_TRUE(ExisteFichero(W(fichero)));
  EXPECT_TRUE(ExisteFichero(W(Carpeta())));
  EXPECT_FALSE(ExisteFichero(W(Carpeta() / "nada")));
  EXPECT_FALSE(ExisteFichero(""));

  EXPECT_TRUE(BorrarFichero(W(fichero)));
  EXPECT_FALSE(fs::exists(fichero));
  EXPECT_FALSE(BorrarFichero(W(fichero)));
  fs::create_directory(Carpeta() / "sub");
  EXPECT_FALSE(BorrarFichero(W(Carpeta() / "sub")));
  EXPECT_TRUE(fs::exists(Carpeta() / "sub"));
}

TEST(Ficheros, CarpetaDelPrograma) {
  const fs::path programa = fs::canonical("/proc/self/exe").parent_path();
  EXPECT_EQ(A8(ObtenerRutaCarpetaPrograma("utilidad")), (programa / "utilidad").string());
  EXPECT_EQ(A8(ObtenerRutaCarpetaPrograma("")), programa.string() + "/");
  EXPECT_EQ(programa, fs::canonical(BRINDEL_BIN_DIR));
}

TEST(Ficheros, CarpetaDeDatosPorOrden) {
  const fs::path datos = Carpeta() / "datos";
  EXPECT_EQ(A8(ObtenerCarpetaDatos()), (datos / "Lumbra").string());
  EXPECT_EQ(A8(ObtenerCarpetaDatos("imagenes")), (datos / "Lumbra" / "imagenes").string());
  EXPECT_EQ(A8(ObtenerCarpetaDatos("imagenes\\I_3.jpg")),
            (datos / "Lumbra" / "imagenes" / "I_3.jpg").string());
  EXPECT_EQ(A8(ObtenerCarpetaDatos("x.txt")), (datos / "Lumbra" / "x.txt").string());
  // Nothing but the probe was touched, and the probe is gone.
  EXPECT_FALSE(fs::exists(datos / "Lumbra"));
  EXPECT_TRUE(fs::is_empty(datos));

  // Without XDG_DATA_HOME (or with a relative one): ~/.local/share, created
  // private when missing.
  const fs::path casa = Carpeta() / "casa";
  for (const char* valor : {static_cast<const char*>(nullptr), "relativa/datos"}) {
    if (valor)
      setenv("XDG_DATA_HOME", valor, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(A8(ObtenerCarpetaDatos("imagenes")),
              (casa / ".local" / "share" / "Lumbra" / "imagenes").string());
    EXPECT_EQ(Modo(casa / ".local" / "share"), 0700u);
  }

  // A missing XDG_DATA_HOME inside the home folder is created; one outside
  // it is not, and is passed over.
  setenv("XDG_DATA_HOME", (casa / "mis datos").c_str(), 1);
  EXPECT_EQ(A8(ObtenerCarpetaDatos()), (casa / "mis datos" / "Lumbra").string());
  EXPECT_EQ(Modo(casa / "mis datos"), 0700u);
  setenv("XDG_DATA_HOME", (Carpeta() / "fuera" / "datos").c_str(), 1);
  EXPECT_EQ(A8(ObtenerCarpetaDatos()), (casa / ".local" / "share" / "Lumbra").string());
  EXPECT_FALSE(fs::exists(Carpeta() / "fuera"));

  // A base that cannot hold files (here a plain file) is passed over.
  Crear(Carpeta() / "fichero", "x");
  setenv("XDG_DATA_HOME", (Carpeta() / "fichero").c_str(), 1);
  EXPECT_EQ(A8(ObtenerCarpetaDatos()), (casa / ".local" / "share" / "Lumbra").string());
}

TEST(Ficheros, CarpetaDeDatosTemporalPrivada) {
  Crear(Carpeta() / "fichero", "x");
  setenv("XDG_DATA_HOME", (Carpeta() / "fichero").c_str(), 1);
  setenv("HOME", (Carpeta() / "fichero").c_str(), 1);
  const fs::path tmp = Carpeta() / "tmp";
  fs::create_directory(tmp);
  setenv("TMPDIR", tmp.c_str(), 1);
  const fs::path privada = tmp / ("Lumbra-" + std::to_string(geteuid()));

  EXPECT_EQ(A8(ObtenerCarpetaDatos("logos")), (privada / "logos").string());
  EXPECT_TRUE(fs::is_directory(privada));
  EXPECT_EQ(Modo(privada), 0700u);

  // Open to others: refused, and the last resort is the relative path.
  fs::permissions(privada, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(A8(ObtenerCarpetaDatos()), "Lumbra");
  EXPECT_EQ(A8(ObtenerCarpetaDatos("x.txt")), "Lumbra/x.txt");
  // A link planted in its place: refused, and its target is left alone.
  fs::remove(privada);
  fs::create_directory(Carpeta() / "ajena");
  fs::create_directory_symlink(Carpeta() / "ajena", privada);
  EXPECT_EQ(A8(ObtenerCarpetaDatos()), "Lumbra");
  EXPECT_TRUE(fs::is_empty(Carpeta() / "ajena"));
  unsetenv("TMPDIR");
}

TEST(Ficheros, SondaBloqueadaUsaOtroNombre) {
  const fs::path datos = Carpeta() / "datos";
  // An entry of the probe's name that cannot be deleted.
  fs::create_directories(datos / "Temp_Valtoria.tmp" / "dentro");
  EXPECT_TRUE(ComprobarCarpetaEscribible(W(datos)));
  EXPECT_EQ(A8(ObtenerCarpetaDatos()), (datos / "Lumbra").string());
  EXPECT_FALSE(fs::exists(datos / "Temp_Valtoria_1.tmp"));
  // An old probe that can be deleted is just deleted.
  fs::remove_all(datos / "Temp_Valtoria.tmp");
  Crear(datos / "Temp_Valtoria.tmp", "viejo");
  EXPECT_TRUE(ComprobarCarpetaEscribible(W(datos)));
  EXPECT_FALSE(fs::exists(datos / "Temp_Valtoria.tmp"));

  EXPECT_FALSE(ComprobarCarpetaEscribible(W(Carpeta() / "no_existe")));
  EXPECT_FALSE(ComprobarCarpetaEscribible(""));
  setenv("ALGO_DE_PRUEBA", datos.c_str(), 1);
  EXPECT_EQ(A8(ExpandirCarpetaEscribible("$ALGO_DE_PRUEBA")), datos.string());
  EXPECT_EQ(A8(ExpandirCarpetaEscribible("${ALGO_DE_PRUEBA}")), datos.string());
  EXPECT_EQ(A8(ExpandirCarpetaEscribible("$NO_DEFINIDA_EN_PRUEBA")), "");
}

TEST(Ficheros, CrearCarpetaDeDatos) {
  ASSERT_TRUE(CrearCarpetaDatos());
  for (const char* sub : {"", "imagenes", "logos"}) {
    EXPECT_TRUE(fs::is_directory(Datos() / sub)) << sub;
    EXPECT_EQ(Modo(Datos() / sub), 0700u) << sub;
  }
  // A second call leaves them as they are.
  Crear(Datos() / "imagenes" / "I_1.jpg", "jpg");
  EXPECT_TRUE(CrearCarpetaDatos());
  EXPECT_TRUE(fs::exists(Datos() / "imagenes" / "I_1.jpg"));
}

TEST(Ficheros, NombreDeFicheroLibre) {
  ASSERT_TRUE(CrearCarpetaDatos());
  const fs::path temp = Datos() / "temp.xls";
  // An old copy is deleted and the name taken again, empty and private.
  Crear(temp, "viejo");
  EXPECT_EQ(A8(ObtenerNombreFicheroLibre("temp", "xls")), temp.string());
  EXPECT_TRUE(fs::exists(temp));
  EXPECT_EQ(fs::file_size(temp), 0u);
  EXPECT_EQ(Modo(temp), 0600u);
  EXPECT_EQ(A8(ObtenerNombreFicheroLibre("temp", "xls")), temp.string());

  // A copy that cannot be freed is stepped over.
  fs::remove(temp);
  fs::create_directories(temp / "bloqueado");
  EXPECT_EQ(A8(ObtenerNombreFicheroLibre("temp", "xls")), (Datos() / "temp_1.xls").string());
  EXPECT_EQ(fs::file_size(Datos() / "temp_1.xls"), 0u);
  fs::remove(Datos() / "temp_1.xls");
  fs::create_directories(Datos() / "temp_1.xls" / "bloqueado");
  EXPECT_EQ(A8(ObtenerNombreFicheroLibre("temp", "xls")), (Datos() / "temp_2.xls").string());

  // A link planted under the name is removed, never followed.
  const fs::path ajeno = Carpeta() / "ajeno.rtf";
  Crear(ajeno, "no tocar");
  fs::create_symlink(ajeno, Datos() / "temp.rtf");
  const wxString ruta = ObtenerNombreFicheroLibre("temp", "rtf");
  EXPECT_EQ(A8(ruta), (Datos() / "temp.rtf").string());
  EXPECT_FALSE(fs::is_symlink(Datos() / "temp.rtf"));
  wxString error;
  EXPECT_TRUE(EscribirFicheroTexto(ruta, "documento", error));
  EXPECT_EQ(prueba::LeerFicheroBinario(ajeno), "no tocar");
  EXPECT_EQ(prueba::LeerFicheroBinario(Datos() / "temp.rtf"), "documento");
}

TEST(Ficheros, CarpetaDeDatosConLetrasAcentuadasEnLaRuta) {
  // Folder names are UTF-8 on disk whatever the process locale (the program
  // runs under the plain C locale): a home such as /home/josé must not send
  // the data to the temporary folder.
  const fs::path tmp = Carpeta() / "tmp";
  fs::create_directory(tmp);
  setenv("TMPDIR", tmp.c_str(), 1);
  const fs::path casa = Carpeta() / "josé";
  fs::create_directories(casa);
  setenv("HOME", casa.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(A8(ObtenerCarpetaDatos("imagenes")),
            (casa / ".local" / "share" / "Lumbra" / "imagenes").string());
  EXPECT_EQ(Modo(casa / ".local" / "share"), 0700u);

  const fs::path datos = casa / "datos de la señora Peña";
  setenv("XDG_DATA_HOME", datos.c_str(), 1);
  EXPECT_EQ(A8(ObtenerCarpetaDatos("x.txt")), (datos / "Lumbra" / "x.txt").string());
  ASSERT_TRUE(CrearCarpetaDatos());
  EXPECT_TRUE(fs::is_directory(datos / "Lumbra" / "logos"));
  EXPECT_EQ(A8(ObtenerNombreFicheroLibre("temp", "rtf")), (datos / "Lumbra" / "temp.rtf").string());

  setenv("ALGO_DE_PRUEBA", datos.c_str(), 1);
  EXPECT_EQ(A8(ExpandirCarpetaEscribible("$ALGO_DE_PRUEBA")), datos.string());
  EXPECT_EQ(A8(ExpandirCarpetaEscribible("${ALGO_DE_PRUEBA}")), datos.string());
  // A value that is not UTF-8 names no folder the program can write to.
  setenv("ALGO_DE_PRUEBA", (Carpeta().string() + "/mal\xF1o").c_str(), 1);
  EXPECT_EQ(A8(ExpandirCarpetaEscribible("$ALGO_DE_PRUEBA")), "");
  EXPECT_TRUE(fs::is_empty(tmp));
  unsetenv("TMPDIR");
}
