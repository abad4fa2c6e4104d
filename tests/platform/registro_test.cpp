// Settings store: types kept apart, limits, defaults, atomic file, names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "entorno_prueba.h"
#include "sin_privilegios.h"
#include "platform/registro.h"

namespace fs = std::filesystem;

namespace {

fs::path Fichero() { return fs::path(FicheroAjustes().utf8_string()); }

void EscribirAMano(const std::string& contenido) {
  fs::create_directories(Fichero().parent_path());
  std::ofstream(Fichero(), std::ios::binary) << contenido;
}

std::string Contenido() { return prueba::LeerFicheroBinario(Fichero()); }

wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

}  // namespace

TEST(Registro, NombreDeSeccion) {
  EXPECT_EQ(FormatearSeccionRegistro("Recibo"), "1_Recibo");
  EXPECT_EQ(FormatearSeccionRegistro(""), "1_");
  EXPECT_EQ(FormatearSeccionRegistro("Archivos recientes"), "1_Archivos recientes");
}

TEST(Registro, CarpetaSegunElEntorno) {
  const fs::path tmp = prueba::CarpetaTemporal();
  EXPECT_EQ(CarpetaAjustes().utf8_string(), (tmp / "config" / "Lumbra").string());
  EXPECT_EQ(Fichero().parent_path(), tmp / "config" / "Lumbra");
  // Without the variable, or with a relative one, the home folder's .config.
  setenv("HOME", (tmp / "casa").c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(CarpetaAjustes().utf8_string(), (tmp / "casa" / ".config" / "Lumbra").string());
  setenv("XDG_CONFIG_HOME", "relativa", 1);
  EXPECT_EQ(CarpetaAjustes().utf8_string(), (tmp / "casa" / ".config" / "Lumbra").string());
  ASSERT_EQ(EscribirRegistroEntero("Version", "Numeracion", 9000), 1);
  EXPECT_TRUE(fs::exists(tmp / "casa" / ".config" / "Lumbra"));
}

TEST(Registro, UnaSeccionSinEscribirDaElDefectoYNoCreaNada) {
  const fs::path carpeta = Fichero().parent_path();
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Vencimiento_Dia", 6), 6);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Vencimiento_Dia", 0), 0);
  EXPECT_EQ(LeerRegistroCadena("Impuesto_1", "Name", "IVA 21%"), "IVA 21%");
  EXPECT_FALSE(fs::exists(carpeta));

  ASSERT_EQ(EscribirRegistroEntero("Recibo", "iSufijo", 3), 1);
  EXPECT_NE(Contenido().find("[1_Recibo]\n"), std::string::npos);
  // Another section still reads its defaults and is not created by reading.
  EXPECT_EQ(LeerRegistroCadena("Moneda", "Name", "Euros"), "Euros");
  EXPECT_EQ(Contenido().find("1_Moneda"), std::string::npos);

  struct stat st {};
  ASSERT_EQ(stat(carpeta.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(Fichero().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Registro, EnterosIdaYVuelta) {
  const int casos[] = {0, 1, -1, -19, 190, 9000, INT_MAX, INT_MIN};
  for (int v : casos) {
    ASSERT_EQ(EscribirRegistroEntero("Impuesto_2", "Porcentage", v), 1);
    EXPECT_EQ(LeerRegistroEntero("Impuesto_2", "Porcentage", 12345), v);
  }
}

TEST(Registro, TextosIdaYVuelta) {
  const char* casos[] = {
      "IVA 21%",
      "",
      "\xE2\x82\xAC",  // the euro sign
      "a=b==c",
      "[1_Recibo]",
      "l\xC3\xAD" "nea 1\nl\xC3\xAD" "nea 2\r\n\tfin",
      "  blancos delante y detr\xC3\xA1s  ",
      "\\n no es un salto \\x41",
      "\xC3\xB1\xC3\x91\xC3\xA1\xC3\x81 PE\xC3\x91" "A",
      "# parece un comentario",
      "s Falso=1",
      "\xF0\x9F\x98\x80 fuera del plano b\xC3\xA1sico",
  };
  for (const char* c : casos) {
    ASSERT_EQ(EscribirRegistroCadena("Recibo", "Texto1", U(c)), 1) << c;
    EXPECT_EQ(LeerRegistroCadena("Recibo", "Texto1", "por defecto"), U(c)) << c;
  }
  // Each escape stays on its line: the file has exactly one line per entry.
  EXPECT_EQ(Contenido(), "[1_Recibo]\ns Texto1=" + std::string("\xF0\x9F\x98\x80 fuera del plano b\xC3\xA1sico") + "\n");
}

TEST(Registro, UnTextoVacioEstaPresenteYNoDaElDefecto) {
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Vencimiento_Otro", ""), 1);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Vencimiento_Otro", "defecto"), "");
}

TEST(Registro, CadaTipoLeeSoloLoSuyo) {
  ASSERT_EQ(EscribirRegistroEntero("Recibo", "Color_R", 200), 1);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color_R", "texto"), "texto");
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Color_R", 190), 200);

  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Color", "AZUL"), 1);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Color", 7), 7);

  // A text that looks like a number is still a text.
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Color_G", "123"), 1);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Color_G", 190), 190);

  // Writing the other type replaces the value.
  ASSERT_EQ(EscribirRegistroEntero("Recibo", "Color", 5), 1);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Color", 7), 5);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", "nada"), "nada");
}

TEST(Registro, TextosLargosSeCortanA4999Caracteres) {
  const wxString largo(wxUniChar(0x00F1), 6000);  // ñ: two bytes each in the file
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Texto2", largo), 1);
  const wxString leido = LeerRegistroCadena("Recibo", "Texto2", "");
  EXPECT_EQ(leido.length(), 4999u);
  EXPECT_EQ(leido, largo.Left(4999));

  const wxString justo(wxUniChar('x'), 4999);
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Texto3", justo), 1);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Texto3", ""), justo);

  // A zero character ends the text.
  wxString conCero = "antes";
  conCero += wxUniChar(0);
  conCero += "despues";
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Texto3", conCero), 1);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Texto3", ""), "antes");
}

TEST(Registro, ValoresEscritosPorOtros) {
  EscribirAMano(
      "# escrito a mano\n"
      "[1_Recibo]\n"
      "s ConCero=AZUL\\0\n"
      "s Largo=" + std::string(5001, 'a') + "\n"
      "s Justo=" + std::string(5000, 'b') + "\n"
      "i Negativo=4294967277\n"
      "i Enorme=99999999999\n"
      "i Letras=12a\n"
      "i Vacio=\n"
      "s Latin1=\x80 y \xF1\n"
      "esto no es una entrada\n"
      "s MalEscape=\\q\n"
      "[1_MONEDA]\n"
      "s NAME=Pesetas\n");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "ConCero", "x"), "AZUL");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Largo", "defecto"), "defecto");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Justo", "defecto").length(), 5000u);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Negativo", 0), -19);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Enorme", 1), 1);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Letras", 1), 1);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Vacio", 1), 1);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Latin1", ""), U("\xE2\x82\xAC y \xC3\xB1"));
  EXPECT_EQ(LeerRegistroCadena("Recibo", "MalEscape", "defecto"), "defecto");
  // Names are compared without regard to case.
  EXPECT_EQ(LeerRegistroCadena("Moneda", "Name", "Euros"), "Pesetas");
  EXPECT_EQ(LeerRegistroCadena("moneda", "name", "Euros"), "Pesetas");

  // A write keeps every other line, understood or not.
  ASSERT_EQ(EscribirRegistroCadena("moneda", "name", "Libras"), 1);
  ASSERT_EQ(EscribirRegistroEntero("Avisos", "MENSAJE_AVISO_X", 1), 1);
  const std::string despues = Contenido();
  EXPECT_NE(despues.find("# escrito a mano\n"), std::string::npos);
  EXPECT_NE(despues.find("esto no es una entrada\n"), std::string::npos);
  EXPECT_NE(despues.find("s MalEscape=\\q\n"), std::string::npos);
  EXPECT_NE(despues.find("[1_MONEDA]\ns NAME=Libras\n"), std::string::npos);
  EXPECT_EQ(LeerRegistroCadena("Moneda", "Name", "Euros"), "Libras");
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Negativo", 0), -19);
  EXPECT_EQ(LeerRegistroEntero("Avisos", "MENSAJE_AVISO_X", 0), 1);
}

TEST(Registro, FicheroGuardadoPorUnEditor) {
  EscribirAMano("\xEF\xBB\xBF[1_Recibo]\r\ns Color=ROJO\r\ni Color_R=10\r\ns ConRetorno=a\\r\r\n");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", "AZUL"), "ROJO");
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Color_R", 190), 10);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "ConRetorno", ""), "a\r");
  ASSERT_EQ(EscribirRegistroEntero("Recibo", "Color_G", 20), 1);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", "AZUL"), "ROJO");
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Color_G", 190), 20);
}

TEST(Registro, NombresConCaracteresEspeciales) {
  const char* nombres[] = {"a=b", "[x]", "con blanco", "l\xC3\xADnea\nnueva", "\\"};
  int n = 0;
  for (const char* nombre : nombres) ASSERT_EQ(EscribirRegistroEntero(U(nombre), U(nombre), ++n), 1);
  n = 0;
  for (const char* nombre : nombres) EXPECT_EQ(LeerRegistroEntero(U(nombre), U(nombre), 0), ++n) << nombre;
}

TEST(Registro, CadaLecturaVaAlFicheroYCadaEscrituraEsAtomica) {
  ASSERT_EQ(EscribirRegistroEntero("Contrato", "AltoLetra", 12), 1);
  EXPECT_EQ(LeerRegistroEntero("Contrato", "AltoLetra", 10), 12);
  EscribirAMano("[1_Contrato]\ni AltoLetra=7\n");
  EXPECT_EQ(LeerRegistroEntero("Contrato", "AltoLetra", 10), 7);
  fs::remove(Fichero());
  EXPECT_EQ(LeerRegistroEntero("Contrato", "AltoLetra", 10), 10);

  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(EscribirRegistroEntero("Domiciliaciones", "Referencia", i), 1);
    ASSERT_EQ(EscribirRegistroCadena("Archivos recientes", "Ultimo", wxString::Format("/datos/f%d.lmb", i)), 1);
  }
  EXPECT_EQ(LeerRegistroEntero("Domiciliaciones", "Referencia", 1), 49);
  EXPECT_EQ(LeerRegistroCadena("Archivos recientes", "Ultimo", ""), "/datos/f49.lmb");
  // Only the settings file is left: no temporary files behind.
  int ficheros = 0;
  for (const auto& e : fs::directory_iterator(Fichero().parent_path())) {
    ++ficheros;
    EXPECT_EQ(e.path(), Fichero());
  }
  EXPECT_EQ(ficheros, 1);
}

TEST(Registro, UnaCarpetaImposibleNoGuardaNiRompeNada) {
  // The settings folder's parent is a plain file.
  const fs::path fichero = prueba::CarpetaTemporal() / "no_es_carpeta";
  std::ofstream(fichero) << "x";
  setenv("XDG_CONFIG_HOME", fichero.c_str(), 1);
  EXPECT_EQ(EscribirRegistroEntero("Recibo", "iSufijo", 2), 0);
  EXPECT_EQ(EscribirRegistroCadena("Recibo", "Color", "ROJO"), 0);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "iSufijo", 1), 1);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", "AZUL"), "AZUL");
}

TEST(Registro, UnFicheroIlegibleNoSeSustituye) {
  prueba::SinPrivilegios sinPrivilegios;
  REQUIERE_PERMISOS(sinPrivilegios);
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Color", "VERDE"), 1);
  const std::string antes = Contenido();
  fs::permissions(Fichero(), fs::perms::none);
  EXPECT_EQ(EscribirRegistroCadena("Recibo", "Fondo", "SOLIDO"), 0);
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", "AZUL"), "AZUL");
  fs::permissions(Fichero(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Contenido(), antes);
}

TEST(Registro, UnaRutaDeFicheroQueEsCarpetaNoSeToca) {
  fs::create_directories(Fichero() / "dentro");
  EXPECT_EQ(EscribirRegistroEntero("Recibo", "iSufijo", 2), 0);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "iSufijo", 1), 1);
  EXPECT_TRUE(fs::is_directory(Fichero() / "dentro"));
}

// A settings file kept elsewhere behind a symbolic link (with the user's
// other settings files, say) stays where it is: the file the link names is
// rewritten and the link stays.
TEST(Registro, UnEnlaceAlFicheroSeConserva) {
  const fs::path real = prueba::CarpetaTemporal() / "mis_ajustes" / "brindel.ini";
  fs::create_directories(real.parent_path());
  std::ofstream(real) << "[1_Recibo]\ns Color=VERDE\n";
  fs::create_directories(Fichero().parent_path());
  fs::create_symlink(real, Fichero());
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Fondo", "SOLIDO"), 1);
  EXPECT_TRUE(fs::is_symlink(Fichero()));
  EXPECT_EQ(prueba::LeerFicheroBinario(real), "[1_Recibo]\ns Color=VERDE\ns Fondo=SOLIDO\n");
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", ""), "VERDE");
  size_t entradas = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(real.parent_path())) ++entradas;
  EXPECT_EQ(entradas, 1u);
}
