/*
 * Surrounds each test with a folder of its own and offers helpers that run programs, read files
 * and pump window events. PrepararPruebas must run before the tests, as it registers the listener
 * that makes the folder and points the environment into it; until the first test starts,
 * CarpetaTemporal gives an empty path. Programs started during a test inherit that environment.
 */
#include "entorno_prueba.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace prueba {
namespace {

std::filesystem::path g_carpeta;
bool g_pantalla = false;

void AsercionWx(const wxString& fichero, int linea, const wxString& funcion,
                const wxString& condicion, const wxString& mensaje) {
  ADD_FAILURE_AT(fichero.utf8_string().c_str(), linea)
      << "aserción de wx en " << funcion.utf8_string() << ": "
      << condicion.utf8_string() << " " << mensaje.utf8_string();
}

// Gives each test its own folder for settings and data.
class CarpetaPorPrueba : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X's.
    char plantilla[] = "/tmp/brindel-prueba-XXXXXX";
    const char* creada = mkdtemp(plantilla);
    if (!creada) std::abort();
    g_carpeta = creada;
    std::filesystem::create_directories(g_carpeta / "config");
    std::filesystem::create_directories(g_carpeta / "datos");
    std::filesystem::create_directories(g_carpeta / "casa");
    setenv("XDG_CONFIG_HOME", (g_carpeta / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_carpeta / "datos").c_str(), 1);
    setenv("HOME", (g_carpeta / "casa").c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // With the error code, a folder that cannot be removed throws nothing and the run goes on.
    std::error_code ec;
    if (!std::getenv("BRINDEL_CONSERVAR_PRUEBAS"))
      std::filesystem::remove_all(g_carpeta, ec);
  }
};

}  // namespace

const std::filesystem::path& CarpetaTemporal() { return g_carpeta; }
bool HayPantalla() { return g_pantalla; }
void PonerPantalla(bool hay) { g_pantalla = hay; }

bool PrepararPruebas(int* argc, char** argv) {
  ::testing::InitGoogleTest(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CarpetaPorPrueba);
  if (::testing::GTEST_FLAG(list_tests)) return false;
  wxSetAssertHandler(AsercionWx);
  return true;
}

std::string LeerFicheroBinario(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string EjecutarYLeer(const std::string& programa,
                          const std::initializer_list<std::string>& argumentos,
                          int* codigo) {
  int tubo[2];
  if (pipe(tubo) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(tubo[1], 1);
    close(tubo[0]);
    close(tubo[1]);
    std::vector<std::string> copia{programa};
    copia.insert(copia.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of copia, which must not change or grow before execvp.
    for (auto& a : copia) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(programa.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held this end open, read would never see the end of the output.
  close(tubo[1]);
  std::string salida;
  char buf[4096];
  ssize_t n;
  while ((n = read(tubo[0], buf, sizeof buf)) > 0) salida.append(buf, n);
  close(tubo[0]);
  int estado = 0;
  // Waited for only after reading to the end: a child with more output than the pipe holds would
  // block in its write and never exit.
  waitpid(pid, &estado, 0);
  if (codigo) *codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return salida;
}

bool EjecutarYMatar(const std::function<void()>& trabajo, long microsegundos) {
  const pid_t hijo = fork();
  if (hijo == 0) {
    trabajo();
    _exit(0);
  }
  if (hijo < 0) return false;
  usleep(static_cast<useconds_t>(microsegundos));
  kill(hijo, SIGKILL);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  // A child that finished first stays as a zombie, so the kill changes nothing and its normal exit
  // gives false here.
  return WIFSIGNALED(estado);
}

std::string PdfATexto(const std::filesystem::path& pdf) {
  return EjecutarYLeer("pdftotext", {"-layout", pdf.string(), "-"});
}

void ProcesarEventos() {
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app) return;
  // An event handled in one round can queue others, which the next round picks up.
  for (int i = 0; i < 5; ++i) {
    app->ProcessPendingEvents();
    if (wxEventLoopBase* bucle = wxEventLoopBase::GetActive()) {
      while (bucle->Pending()) bucle->Dispatch();
    } else {
      app->Yield(true);
    }
  }
}

}  // namespace prueba

