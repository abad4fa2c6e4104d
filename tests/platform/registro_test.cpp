// Settings store: types kept apart, limits, defaults, atomic file, names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <climits>
#include <functional>
#include <future>
#include <tuple>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "entorno_prueba.h"
#include "interrupcion_prueba.h"
#include "sin_privilegios.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

fs::path Fichero() { return fs::path(FicheroAjustes().utf8_string()); }

void EscribirAMano(const std::string& contenido) {
  fs::create_directories(Fichero().parent_path());
  std::ofstream(Fichero(), std::ios::binary) << contenido;
}

std::string Contenido() { return prueba::LeerFicheroBinario(Fichero()); }

using prueba::U;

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

// A pipe put in place of the settings file is not waited on: it reads as
// unreadable at once, is never replaced, and the check at start says so.
TEST(Registro, UnaTuberiaEnLugarDelFicheroNoSeEspera) {
  fs::create_directories(Fichero().parent_path());
  ASSERT_EQ(::mkfifo(Fichero().c_str(), 0600), 0);
  auto lectura = std::async(std::launch::async, [] {
    const wxString color = LeerRegistroCadena("Recibo", "Color", "AZUL");
    const int escrito = EscribirRegistroCadena("Recibo", "Color", "ROJO");
    wxString causa;
    const EstadoAjustes estado = ComprobarAjustes(causa);
    return std::make_tuple(color, escrito, estado, causa);
  });
  if (lectura.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "la lectura espera a la tubería";
    // A writer that comes and goes lets a waiting reader end.
    const int fd = ::open(Fichero().c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  const auto [color, escrito, estado, causa] = lectura.get();
  EXPECT_EQ(color, "AZUL");
  EXPECT_EQ(escrito, 0);
  EXPECT_EQ(estado, EstadoAjustes::sinLectura);
  EXPECT_EQ(causa, U("«") + FicheroAjustes() + U("»: no es un fichero corriente"));
  EXPECT_TRUE(fs::is_fifo(Fichero()));
}

// What the start-up is told about settings it cannot use.
TEST(Registro, ComprobarAjustesDiceQueFallaYPorQue) {
  const fs::path carpeta = Fichero().parent_path();
  wxString causa = "x";
  EXPECT_EQ(ComprobarAjustes(causa), EstadoAjustes::bien);  // no file yet: fine
  EXPECT_TRUE(causa.empty());
  EXPECT_TRUE(fs::is_directory(carpeta));
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Color", "VERDE"), 1);
  EXPECT_EQ(ComprobarAjustes(causa), EstadoAjustes::bien);
  EXPECT_EQ(fs::directory_iterator(carpeta)->path(), Fichero());  // the check leaves nothing

  {
    prueba::SinPrivilegios sinPrivilegios;
    REQUIERE_PERMISOS(sinPrivilegios);
    fs::permissions(Fichero(), fs::perms::none);
    EXPECT_EQ(ComprobarAjustes(causa), EstadoAjustes::sinLectura);
    EXPECT_EQ(causa, U("«") + FicheroAjustes() + U("»: permiso denegado"));
    fs::permissions(Fichero(), fs::perms::owner_read | fs::perms::owner_write);

    fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ComprobarAjustes(causa), EstadoAjustes::sinEscritura);
    EXPECT_EQ(causa, U("«") + CarpetaAjustes() + U("»: permiso denegado"));
    EXPECT_EQ(EscribirRegistroCadena("Recibo", "Color", "ROJO"), 0);
    EXPECT_EQ(LeerRegistroCadena("Recibo", "Color", ""), "VERDE");
    fs::permissions(carpeta, fs::perms::owner_all);
  }

  fs::remove(Fichero());
  fs::create_directories(Fichero() / "dentro");
  EXPECT_EQ(ComprobarAjustes(causa), EstadoAjustes::sinLectura);
  EXPECT_EQ(causa, U("«") + FicheroAjustes() + U("»: es una carpeta"));
  fs::remove_all(Fichero());

  const fs::path noCarpeta = prueba::CarpetaTemporal() / "no_es_carpeta";
  std::ofstream(noCarpeta) << "x";
  setenv("XDG_CONFIG_HOME", noCarpeta.c_str(), 1);
  EXPECT_EQ(ComprobarAjustes(causa), EstadoAjustes::sinEscritura);
  EXPECT_TRUE(causa.EndsWith(U("»: una parte de la ruta no es una carpeta"))) << causa;
}

// Several values go in one write: the file holds all of them or none.
TEST(Registro, VariosValoresDeUnaVez) {
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Color", "VERDE"), 1);
  ASSERT_EQ(EscribirRegistroValores({ValorRegistro::Cadena("Instalacion", "Primer Uso", "False"),
                                     ValorRegistro::Entero("Version", "Numeracion", 9000),
                                     ValorRegistro::Cadena("Recibo", "Color", "AZUL"),
                                     ValorRegistro::Cadena("Recibo", "Fondo", std::string(5000, 'f'))}),
            1);
  EXPECT_EQ(Contenido(),
            "[1_Recibo]\ns Color=AZUL\ns Fondo=" + std::string(4999, 'f') +
                "\n\n[1_Instalacion]\ns Primer Uso=False\n\n[1_Version]\ni Numeracion=9000\n");
  fs::remove(Fichero());
  fs::create_directories(Fichero() / "dentro");
  EXPECT_EQ(EscribirRegistroValores({ValorRegistro::Entero("Version", "Numeracion", 1)}), 0);
}

namespace {

std::vector<std::string> Temporales() {
  std::vector<std::string> t;
  for (const auto& e : fs::directory_iterator(Fichero().parent_path()))
    if (e.path() != Fichero()) t.push_back(e.path().filename().string());
  return t;
}

}  // namespace

// kill -9 at many points of a write: the file is the old one or the new one,
// and the clean-up run at start leaves no temporary file behind. Where a
// kill lands in time depends on the machine; the kills in the middle of
// the write are made sure of by the bytes written.
TEST(Registro, MatadoAlEscribirQuedaElViejoOElNuevo) {
  const std::string largo(4000, 'n');
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Texto1", largo), 1);
  const std::size_t tamanoNuevo = Contenido().size();
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Texto1", "VIEJO"), 1);
  const std::string viejo = Contenido();
  // After a kill: the old value or the new one, whole, and the clean-up at
  // start leaves nothing beside the file. True when the old one stayed.
  auto comprobar = [&](const std::string& caso) {
    SCOPED_TRACE(caso);
    const std::string ahora = Contenido();
    EXPECT_TRUE(ahora == viejo || LeerRegistroCadena("Recibo", "Texto1", "") == largo);
    BorrarTemporalesAjustes();
    EXPECT_TRUE(Temporales().empty());
    if (ahora != viejo) {
      EXPECT_EQ(EscribirRegistroCadena("Recibo", "Texto1", "VIEJO"), 1);
    }
    return ahora == viejo;
  };

  // Killed in the middle of writing the new file: the old one stays, and
  // the part written of the new one is left for the clean-up to remove.
  for (const std::size_t corte : {std::size_t{0}, std::size_t{1}, tamanoNuevo / 2, tamanoNuevo - 1}) {
    ASSERT_TRUE(prueba::MatarAlEscribir(corte, [&](const std::function<void()>& desdeAqui) {
      desdeAqui();
      EscribirRegistroCadena("Recibo", "Texto1", largo);
    })) << corte;
    EXPECT_FALSE(Temporales().empty()) << corte;
    EXPECT_TRUE(comprobar("corte en el byte " + std::to_string(corte))) << "the old value must stay";
  }

  // Killed at points spread over the time one write takes here, the steps
  // after the write among them.
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) EscribirRegistroCadena("Otra", "v", "x");
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 5;
  fs::remove(Fichero());
  ASSERT_EQ(EscribirRegistroCadena("Recibo", "Texto1", "VIEJO"), 1);
  ASSERT_EQ(Contenido(), viejo);
  int muertos = 0, nuevos = 0;
  for (int i = 0; i < 80; ++i) {
    muertos += prueba::EjecutarYMatar([&] { EscribirRegistroCadena("Recibo", "Texto1", largo); },
                                      static_cast<int>(us * i / 25));
    if (!comprobar("muerte " + std::to_string(i))) ++nuevos;
  }
  std::printf("80 escrituras: %d matadas, %d con el valor nuevo\n", muertos, nuevos);
}
