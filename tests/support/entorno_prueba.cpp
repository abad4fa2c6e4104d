#include "entorno_prueba.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/gtk/print.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace prueba {
namespace {

std::filesystem::path g_carpeta;
bool g_pantalla = false;

// Any modal dialog that the running test did not announce with wxTEST_DIALOG
// fails the test and is answered with Cancel at once, so that no test can hang
// waiting for a person. wxTEST_DIALOG's own hook is registered later and is
// asked first; it hands unexpected dialogs on to this one.
class GuardiaModal : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dlg) override {
    // Printing straight to the default printer goes through the print
    // dialog's modal run without showing it: no person is asked anything.
    if (auto* impresion = dynamic_cast<wxGtkPrintDialog*>(dlg); impresion && !impresion->GetShowDialog())
      return wxID_NONE;
    wxString texto = dlg->GetTitle();
    if (auto* msg = dynamic_cast<wxMessageDialog*>(dlg))
      texto += " / " + msg->GetMessage();
    ADD_FAILURE() << "Diálogo modal inesperado: " << texto.utf8_string();
    return wxID_CANCEL;
  }
};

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
    std::error_code ec;
    if (!std::getenv("BRINDEL_CONSERVAR_PRUEBAS"))
      std::filesystem::remove_all(g_carpeta, ec);
  }
};

}  // namespace

const std::filesystem::path& CarpetaTemporal() { return g_carpeta; }
bool HayPantalla() { return g_pantalla; }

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
    for (auto& a : copia) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(programa.c_str(), argv.data());
    _exit(127);
  }
  close(tubo[1]);
  std::string salida;
  char buf[4096];
  ssize_t n;
  while ((n = read(tubo[0], buf, sizeof buf)) > 0) salida.append(buf, n);
  close(tubo[0]);
  int estado = 0;
  waitpid(pid, &estado, 0);
  if (codigo) *codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return salida;
}

std::string PdfATexto(const std::filesystem::path& pdf) {
  return EjecutarYLeer("pdftotext", {"-layout", pdf.string(), "-"});
}

void ProcesarEventos() {
  if (!wxTheApp) return;
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* bucle = wxEventLoopBase::GetActive()) {
      while (bucle->Pending()) bucle->Dispatch();
    } else {
      wxTheApp->Yield(true);
    }
  }
}

}  // namespace prueba

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new prueba::CarpetaPorPrueba);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  wxSetAssertHandler(prueba::AsercionWx);
  const char* pantalla = std::getenv("DISPLAY");
  std::unique_ptr<prueba::GuardiaModal> guardia;
  int resultado;
  if (pantalla && *pantalla) {
    // A loaded machine sometimes refuses the first connection to the virtual
    // display; a few more tries keep such a hiccup from failing a test.
    bool iniciado = false;
    for (int intento = 0; intento < 10 && !iniciado; ++intento) {
      if (intento > 0) usleep(300 * 1000);
      // A failed try logs why; that must go to stderr, not to a log window
      // that the next try would show modally.
      delete wxLog::SetActiveTarget(new wxLogStderr);
      wxApp::SetInstance(new wxApp);
      int wargc = 1;
      char nombre[] = "pruebas";
      char* wargv[] = {nombre, nullptr};
      iniciado = wxEntryStart(wargc, wargv);
      if (!iniciado) wxApp::SetInstance(nullptr);
    }
    if (!iniciado || !wxTheApp->CallOnInit()) {
      fprintf(stderr, "no se pudo iniciar wxWidgets en la pantalla %s\n", pantalla);
      return 2;
    }
    prueba::g_pantalla = true;
    wxLog::SetActiveTarget(new wxLogStderr);
    guardia = std::make_unique<prueba::GuardiaModal>();
    guardia->Register();
    resultado = RUN_ALL_TESTS();
    guardia.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
  } else {
    wxInitializer base;
    wxLog::SetActiveTarget(new wxLogStderr);
    resultado = RUN_ALL_TESTS();
  }
  return resultado;
}
