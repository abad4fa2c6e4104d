// Shell hand-off: arguments reach the program unchanged, e-mail links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "entorno_prueba.h"
#include "espia_shell.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

using prueba::EsperarSalida;
using prueba::ProgramaEspia;

// Fixture that makes one spy program both the opener and the printer. The spy reports through the
// file named by SALIDA_PRUEBA: entry 0 is the folder it ran in and the arguments follow, so a
// launch with one argument gives two entries.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    espia_ = ProgramaEspia();
    salida_ = prueba::CarpetaTemporal() / "salida";
    // The launched program finds this path through the environment it inherits, so it must be set
    // before a launch.
    setenv("SALIDA_PRUEBA", salida_.c_str(), 1);
    FijarProgramaAbrir(wxString::FromUTF8(espia_.string()));
    FijarProgramaImprimir(wxString::FromUTF8(espia_.string()));
  }
  // The chosen programs outlive the fixture object, so they are put back for the tests that
  // follow.
  void TearDown() override {
    FijarProgramaAbrir("");
    FijarProgramaImprimir("");
  }
  // Waits for the spy's report, then removes it; otherwise the next wait in the same test could
  // take the old report for the new one. Call it once per launch.
  std::vector<std::string> Salida() {
    auto s = EsperarSalida(salida_);
    fs::remove(salida_);
    return s;
  }
  fs::path espia_, salida_;
};

}  // namespace

TEST_F(Shell, LosArgumentosLleganSinCambios) {
  const char* argumentos[] = {
      "/datos/Mis Documentos/temp.xls",
      "comillas \"dobles\" y 'simples'",
      "a; touch pillado",
      "$(touch pillado) `touch pillado` $HOME",
      "*",
      "\xC3\xB1 \xE2\x82\xAC",
      "mailto:a@b.es?subject=Hola%20y&body=x",
  };
  for (const char* a : argumentos) {
    ASSERT_TRUE(AbrirConShell(wxString::FromUTF8(a)));
    const auto s = Salida();
    ASSERT_EQ(s.size(), 2u) << a;
    EXPECT_EQ(s[1], a);
  }
  // A shell reading the arguments would have run touch, leaving this file in the folder it ran in.
  EXPECT_FALSE(fs::exists("pillado"));
  EXPECT_FALSE(fs::exists(prueba::CarpetaTemporal() / "pillado"));
}

TEST_F(Shell, UnNombreConGuionNoPasaPorOpcion) {
  ASSERT_TRUE(AbrirConShell("-rf"));
  auto s = Salida();
  ASSERT_EQ(s.size(), 2u);
  // The opener gets a leading hyphen hidden behind "./", while the printer gets "--" ahead of the
  // unchanged name, hence three entries below.
  EXPECT_EQ(s[1], "./-rf");

  ASSERT_TRUE(ImprimirConShell("-d impresora.txt"));
  s = Salida();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1], "--");
  EXPECT_EQ(s[2], "-d impresora.txt");
}

TEST_F(Shell, CarpetaDeTrabajo) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "datos con blancos";
  fs::create_directories(carpeta);
  ASSERT_TRUE(ImprimirConShell("/tmp/temp.rtf", wxString::FromUTF8(carpeta.string())));
  auto s = Salida();
  ASSERT_EQ(s.size(), 3u);
  // Both sides are resolved because a symbolic link in the path would make equal folders compare
  // as different text.
  EXPECT_EQ(fs::canonical(s[0]), fs::canonical(carpeta));
  EXPECT_EQ(s[2], "/tmp/temp.rtf");

  // Without one the program inherits ours.
  ASSERT_TRUE(EjecutarPrograma(wxString::FromUTF8(espia_.string()), {}));
  s = Salida();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(fs::canonical(s[0]), fs::current_path());
}

TEST_F(Shell, ElProgramaNoHeredaNuestrosFicheros) {
  const fs::path espia = prueba::CarpetaTemporal() / "descriptores.sh";
  // The list is written under another name and then moved, so the loop below, which waits only for
  // the file to exist, cannot read half of it.
  std::ofstream(espia) << "#!/bin/sh\nls /proc/$$/fd > \"$SALIDA_PRUEBA.tmp\" && mv \"$SALIDA_PRUEBA.tmp\" \"$SALIDA_PRUEBA\"\n";
  fs::permissions(espia, fs::perms::owner_all);
  // A descriptor of ours without close-on-exec, as a library might leave one.
  const int fd = open((prueba::CarpetaTemporal() / "abierto").c_str(), O_CREAT | O_WRONLY, 0600);
  // Numbers 0 to 2 are the standard streams, which the child may rightly have open.
  ASSERT_GE(fd, 3);
  ASSERT_TRUE(EjecutarPrograma(wxString::FromUTF8(espia.string()), {}));
  for (int i = 0; i < 500 && !fs::exists(salida_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string lista = prueba::LeerFicheroBinario(salida_);
  close(fd);
  // The line breaks make the match exact: descriptor 7 is not found inside 17.
  EXPECT_EQ(lista.find("\n" + std::to_string(fd) + "\n"), std::string::npos) << lista;
  // Proves the listing worked, since an empty one would pass the check above.
  EXPECT_NE(lista.find("0\n"), std::string::npos) << lista;
}

TEST_F(Shell, ProgramasQueNoSePuedenIniciar) {
  EXPECT_FALSE(EjecutarPrograma("/no/existe/programa", {"x"}));
  EXPECT_FALSE(EjecutarPrograma("programa-que-no-existe-en-el-path", {}));
  EXPECT_FALSE(EjecutarPrograma("", {}));
  EXPECT_FALSE(AbrirConShell(""));
  EXPECT_FALSE(ImprimirConShell(""));
}

// What runs once the opener has failed runs on a thread of its own, long
// after its caller returned: an error it lets out there goes no further,
// and the program goes on.
TEST(ShellSinPrograma, UnErrorDelAvisoNoTerminaElPrograma) {
  // This command starts well and exits with an error, so the launch returns true and the notice
  // runs afterwards.
  FijarProgramaAbrir("false");
  // Kept by the thread's copy of the notice and by the error it throws:
  // the promise is kept once both are gone, that is once the thread has
  // dealt with the error and ended.
  std::promise<void> terminado;
  // A shared pointer runs its deleter even when it holds null, so the promise is kept when the
  // last copy goes.
  std::shared_ptr<void> testigo(nullptr, [&terminado](void*) { terminado.set_value(); });
  struct AvisoFallido : std::runtime_error {
    explicit AvisoFallido(std::shared_ptr<void> t) : std::runtime_error("aviso fallido"), testigo(std::move(t)) {}
    std::shared_ptr<void> testigo;
  };
  EXPECT_TRUE(AbrirConShell("hoja.xlsx", wxString(), [testigo] { throw AvisoFallido(testigo); }));
  // Without dropping the test's own copy, the wait below would never end.
  testigo.reset();
  terminado.get_future().get();
  FijarProgramaAbrir("");
  SUCCEED() << "the program is still running";
}

TEST(EnlaceCorreo, CodificacionPorcentual) {
  // A lone \n, a lone \r and the pair \r\n each become one %0D%0A. In the address @, + and the
  // comma stay, but ?, = and & are encoded.
  const struct {
    const char* direccion;
    const char* asunto;
    const char* cuerpo;
    const char* enlace;
  } casos[] = {
      {"soporte@lumbra.es", "Soporte Programa Lumbra", "Escriba aqu\xC3\xAD su duda",
       "mailto:soporte@lumbra.es?subject=Soporte%20Programa%20Lumbra&body=Escriba%20aqu%C3%AD%20su%20duda"},
      {"ana@x.es", "Recibo n\xC2\xBA 5 & m\xC3\xA1s?", "100% = #1",
       "mailto:ana@x.es?subject=Recibo%20n%C2%BA%205%20%26%20m%C3%A1s%3F&body=100%25%20%3D%20%231"},
      {"ana@x.es", "", "l\xC3\xADnea 1\nl\xC3\xADnea 2\r\nfin\r",
       "mailto:ana@x.es?subject=&body=l%C3%ADnea%201%0D%0Al%C3%ADnea%202%0D%0Afin%0D%0A"},
      // An address cannot smuggle in header fields of its own.
      {"a b@x.es?cc=otro@y.es&bcc=z@z.es", "a", "b",
       "mailto:a%20b@x.es%3Fcc%3Dotro@y.es%26bcc%3Dz@z.es?subject=a&body=b"},
      {"ana+recibos@x.es,luis@y.es", "1+1", "",
       "mailto:ana+recibos@x.es,luis@y.es?subject=1%2B1&body="},
      {"pe\xC3\xB1" "a@x.es", "\xE2\x82\xAC", "\"'<>",
       "mailto:pe%C3%B1a@x.es?subject=%E2%82%AC&body=%22%27%3C%3E"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(CrearEnlaceCorreo(wxString::FromUTF8(c.direccion), wxString::FromUTF8(c.asunto),
                                wxString::FromUTF8(c.cuerpo)),
              c.enlace);
  }
  // With the address alone there is no query part, unlike the empty subject above, which still
  // gives "subject=".
  EXPECT_EQ(CrearEnlaceCorreo("cliente@correo.es"), "mailto:cliente@correo.es");
  EXPECT_EQ(CrearEnlaceCorreo("x@y.es?body=hola"), "mailto:x@y.es%3Fbody%3Dhola");
  // The slash is encoded unless the second argument lists it as a character to keep.
  EXPECT_EQ(CodificarPorcentaje("a-b.c_d~e/f"), "a-b.c_d~e%2Ff");
  EXPECT_EQ(CodificarPorcentaje("a/b c", "/"), "a/b%20c");
}
