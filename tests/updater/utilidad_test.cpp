// The updater's window and the updater program itself.
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entorno_prueba.h"
#include "updater/actualizando_dlg.h"
#include "updater/argumentos_utilidad.h"

// Last: the X library's macros would clash with the names above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

// The two files hold different texts, so reading brindel back tells whether the copy has happened.
// Opening the streams truncates, so each new Carpeta starts from the same contents. The mode 0750
// differs from the 0755 that the copy falls back on, which lets a test tell kept bits from default
// ones.
struct Carpeta {
  fs::path dir = prueba::CarpetaTemporal() / "programa";
  Carpeta() {
    fs::create_directories(dir);
    std::ofstream(dir / "new_brindel", std::ios::binary) << "programa nuevo";
    std::ofstream(dir / "brindel", std::ios::binary) << "programa viejo";
    ::chmod((dir / "brindel").c_str(), 0750);
  }
  std::string Programa() const { return prueba::LeerFicheroBinario(dir / "brindel"); }
};

// Calls AvanzarTick directly instead of waiting for the timer. The dialog is never shown here, so
// OnInitDialog does not start the timer and the ticks counted are exactly those of the loop.
TEST(Actualizando, CopiaEnElSextoTickYTerminaEnElDecimo) {
  REQUIERE_PANTALLA();
  Carpeta c;
  CActualizandoDlg dlg(nullptr, c.dir / "new_brindel", c.dir / "brindel");
  EXPECT_EQ(dlg.GetTitle(), "Actualizando");
  for (int tick = 1; tick <= 10; ++tick) {
    dlg.AvanzarTick();
    // The bar stands at 99 after the ninth tick; the tenth would give 110, so it is held at 100,
    // the top of the gauge.
    EXPECT_EQ(dlg.ObtenerPosicion(), std::min(100, tick * 11));
    EXPECT_EQ(dlg.CopiaIntentada(), tick >= 6) << tick;
    EXPECT_EQ(c.Programa(), tick >= 6 ? "programa nuevo" : "programa viejo") << tick;
    EXPECT_EQ(dlg.Cerrado(), tick == 10) << tick;
  }
  EXPECT_TRUE(dlg.Copiado());
  dlg.AvanzarTick();  // nothing after the end
  // The extra tick is not counted, because AvanzarTick returns on the closed flag before it
  // increments.
  EXPECT_EQ(dlg.ObtenerTicks(), 10);
}

TEST(Actualizando, CerradoAntesDelSextoTickNoCopia) {
  REQUIERE_PANTALLA();
  Carpeta c;
  CActualizandoDlg dlg(nullptr, c.dir / "new_brindel", c.dir / "brindel");
  for (int tick = 1; tick <= 5; ++tick) dlg.AvanzarTick();
  // Outside a modal loop Cerrar only stops the timer and sets the closed flag, so the dialog can
  // still be asked for the sixth tick, the one that would have copied.
  dlg.Cerrar();
  dlg.AvanzarTick();
  EXPECT_FALSE(dlg.CopiaIntentada());
  EXPECT_EQ(c.Programa(), "programa viejo");
}

// The window has no buttons: Escape and Enter end it as the close box does.
TEST(Actualizando, EscapeOIntroAntesDelSextoTickTerminanSinCopiar) {
  REQUIERE_PANTALLA();
  for (int tecla : {WXK_ESCAPE, WXK_RETURN, WXK_NUMPAD_ENTER}) {
    SCOPED_TRACE(tecla);
    Carpeta c;
    CActualizandoDlg dlg(nullptr, c.dir / "new_brindel", c.dir / "brindel");
    dlg.Show();
    prueba::ProcesarEventos();
    for (int tick = 1; tick <= 3; ++tick) dlg.AvanzarTick();
    // The key event is built by hand and handled synchronously by ProcessWindowEvent, so the
    // closed state can be checked on the next line. It has to be a char hook event, the type the
    // dialog binds OnTecla to.
    wxKeyEvent evento(wxEVT_CHAR_HOOK);
    evento.m_keyCode = tecla;
    evento.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(evento);
    EXPECT_TRUE(dlg.Cerrado());
    // These calls run past both the copy tick and the closing tick, so a key that left the window
    // open would show up as a replaced program.
    for (int tick = 4; tick <= 10; ++tick) dlg.AvanzarTick();
    EXPECT_FALSE(dlg.CopiaIntentada());
    EXPECT_EQ(c.Programa(), "programa viejo");
    dlg.Hide();
  }
}

// Runs the real binary with its own timer: ten ticks of 500 ms, so about five seconds. It ends
// with 0 only when the copy succeeded, and codigo starts at -1 so that a run that reports nothing
// fails too.
TEST(Utilidad, ElProgramaSustituyeBrindelYConservaElBitDeEjecucion) {
  REQUIERE_PANTALLA();
  Carpeta c;
  int codigo = -1;
  prueba::EjecutarYLeer(std::string(BRINDEL_BIN_DIR) + "/utilidad",
                        {(c.dir / "new_brindel").string(), (c.dir / "brindel").string()}, &codigo);
  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(c.Programa(), "programa nuevo");
  struct stat info{};
  ::stat((c.dir / "brindel").c_str(), &info);
  // The mask drops the file type bits of st_mode. 0750 is the mode of the old brindel, so the new
  // file must have taken it over from the one it replaced.
  EXPECT_EQ(info.st_mode & 0777, 0750u);
}

}  // namespace

namespace {

TEST(ArgumentosUtilidad, SoloDosRutasYUnaVersionQueNoEsteVacia) {
  Carpeta c;
  // Opening the stream is enough to create a file of zero bytes.
  std::ofstream(c.dir / "vacio", std::ios::binary);
  fs::create_directories(c.dir / "carpeta");
  const wxString nuevo = wxString::FromUTF8((c.dir / "new_brindel").string());
  const wxString programa = wxString::FromUTF8((c.dir / "brindel").string());
  const wxString uso = wxString::FromUTF8(
      "utilidad termina las actualizaciones del programa y la pone en marcha el propio programa tras "
      "descargar una nueva versión, con dos argumentos:\n    utilidad NUEVA_VERSION PROGRAMA\nNo se ha "
      "cambiado nada.");
  auto ruta = [&](const char* n) { return wxString::FromUTF8((c.dir / n).string()); };
  // An empty error marks the case that must be accepted, so one field gives both the expected text
  // and the expected return value. The messages are written out in full: a change of wording in
  // LeerArgumentosUtilidad has to be made here as well.
  const struct {
    const char* nombre;
    std::vector<wxString> argumentos;
    wxString error;
  } casos[] = {
      {"sin argumentos", {}, uso},
      {"uno", {nuevo}, uso},
      {"tres", {nuevo, programa, programa}, uso},
      {"una ruta vacia", {"", programa}, uso},
      {"version que falta", {ruta("falta"), programa},
       wxString::FromUTF8("No se puede leer la nueva versión del programa \"") + ruta("falta") +
           wxString::FromUTF8("\": no existe el fichero o la carpeta.\nNo se ha cambiado nada.")},
      {"version vacia", {ruta("vacio"), programa},
       wxString::FromUTF8("La nueva versión del programa \"") + ruta("vacio") +
           wxString::FromUTF8("\" está vacía.\nNo se ha cambiado nada.")},
      {"version que es una carpeta", {ruta("carpeta"), programa},
       wxString::FromUTF8("La nueva versión del programa \"") + ruta("carpeta") +
           wxString::FromUTF8("\" no es un fichero.\nNo se ha cambiado nada.")},
      {"bien", {nuevo, programa}, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    fs::path n, p;
    wxString error;
    EXPECT_EQ(LeerArgumentosUtilidad(caso.argumentos, n, p, error), caso.error.empty());
    EXPECT_EQ(error, caso.error);
    if (caso.error.empty()) {
      EXPECT_EQ(n, c.dir / "new_brindel");
      EXPECT_EQ(p, c.dir / "brindel");
    }
  }
}

// The titles of the windows shown on the test's own display, whichever
// process shows them.
std::vector<std::string> VentanasVisibles() {
  std::vector<std::string> titulos;
  // A connection of its own, opened on the display named by the environment; without one the list
  // is simply empty.
  Display* pantalla = XOpenDisplay(nullptr);
  if (!pantalla) return titulos;
  Window raiz = 0, padre = 0;
  Window* hijas = nullptr;
  unsigned n = 0;
  // Looks only at the direct children of the root. Top-level windows are found there as long as no
  // window manager puts them inside frames of its own.
  if (XQueryTree(pantalla, DefaultRootWindow(pantalla), &raiz, &padre, &hijas, &n)) {
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes atributos{};
      char* nombre = nullptr;
      // IsViewable leaves out windows that exist but are not mapped. XFetchName allocates the
      // title and may leave it null, hence the test before it is copied and again before it is
      // freed.
      if (XGetWindowAttributes(pantalla, hijas[i], &atributos) && atributos.map_state == IsViewable &&
          XFetchName(pantalla, hijas[i], &nombre) && nombre)
        titulos.emplace_back(nombre);
      if (nombre) XFree(nombre);
    }
    if (hijas) XFree(hijas);
  }
  XCloseDisplay(pantalla);
  return titulos;
}

// The program itself, started the wrong way (beside a program it would
// otherwise take for its own), replaces nothing: it only says why, in its
// box, and waits there for the user, before anything could be copied (the
// copy comes only in its progress window, after it). It is stopped once its
// box is up, however long the machine takes to show it.
TEST(Utilidad, MalLlamadaNoSustituyeNada) {
  REQUIERE_PANTALLA();
  Carpeta c;
  // The binary is copied next to brindel and started from that folder, so a program that guessed
  // its paths from its surroundings would find real files to replace.
  fs::copy_file(std::string(BRINDEL_BIN_DIR) + "/utilidad", c.dir / "utilidad");
  std::ofstream(c.dir / "vacio", std::ios::binary);
  const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
  } casos[] = {
      {"sin argumentos", {}},
      {"uno", {(c.dir / "new_brindel").string()}},
      {"version vacia", {(c.dir / "vacio").string(), (c.dir / "brindel").string()}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    pid_t hijo = ::fork();
    // The child must never return into the test, where it would run the remaining cases a second
    // time and the clean-up of the parent's objects too. It either becomes utilidad or leaves
    // through _exit.
    if (hijo == 0) {
      ::chdir(c.dir.c_str());
      std::vector<std::string> copia{(c.dir / "utilidad").string()};
      copia.insert(copia.end(), caso.argumentos.begin(), caso.argumentos.end());
      // execv wants a null-terminated array of writable pointers. They point into the strings of
      // copia, which must not change or go away before the call.
      std::vector<char*> argv;
      for (auto& a : copia) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    std::vector<std::string> vistas;
    // Polls every 20 ms until the box is up or the child has ended; there is no time limit, so a
    // slow machine does not fail the test.
    for (;;) {
      vistas = VentanasVisibles();
      if (std::find(vistas.begin(), vistas.end(), "utilidad") != vistas.end()) break;
      int estado = 0;
      // WNOHANG gives 0 while the child runs. Once it returns the child's number the process has
      // been reaped, so hijo is set to 0 to keep the code below from signalling or waiting for it
      // again.
      if (::waitpid(hijo, &estado, WNOHANG) == hijo) {
        ADD_FAILURE() << "the program ended without saying why, status " << estado;
        hijo = 0;
        break;
      }
      wxMilliSleep(20);
    }
    // vistas is the same snapshot in which the box was found, so this shows that the progress
    // window was not up beside it.
    EXPECT_EQ(std::count(vistas.begin(), vistas.end(), "Actualizando"), 0);
    EXPECT_EQ(c.Programa(), "programa viejo");
    // Waiting after the kill makes sure the process is gone before the program file is read for
    // the last time, and leaves no zombie for the next case.
    if (hijo > 0) {
      ::kill(hijo, SIGKILL);
      ::waitpid(hijo, nullptr, 0);
    }
    EXPECT_EQ(c.Programa(), "programa viejo");
  }
}

}  // namespace
