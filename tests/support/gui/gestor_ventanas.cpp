#include "gestor_ventanas.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace prueba {

namespace {

// Whether a window manager announces itself on the display (the property
// every manager of the freedesktop conventions puts on the root window).
bool HayGestor(Display* pantalla) {
  const Atom comprobacion = XInternAtom(pantalla, "_NET_SUPPORTING_WM_CHECK", False);
  Atom tipo = None;
  int formato = 0;
  unsigned long n = 0, resto = 0;
  unsigned char* datos = nullptr;
  const bool hay = XGetWindowProperty(pantalla, DefaultRootWindow(pantalla), comprobacion, 0, 1, False,
                                      XA_WINDOW, &tipo, &formato, &n, &resto, &datos) == Success &&
                   tipo == XA_WINDOW && n == 1;
  if (datos) XFree(datos);
  return hay;
}

}  // namespace

GestorVentanas::GestorVentanas() {
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // It complains of a menu it does not find, and of the display going when
  // the test's server stops: nothing the test's output needs.
  posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char programa[] = "openbox";
  char sesion[] = "--sm-disable";
  char* argumentos[] = {programa, sesion, nullptr};
  const int r = posix_spawnp(&m_pid, programa, &acciones, nullptr, argumentos, environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (r != 0) {
    m_pid = -1;
    m_error = "no se pudo poner en marcha openbox (¿se ejecutó scripts/setup?)";
    return;
  }
  Display* pantalla = XOpenDisplay(nullptr);
  if (!pantalla) {
    m_error = "no hay pantalla";
    return;
  }
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool listo = false;
  while (!(listo = HayGestor(pantalla)) && std::chrono::steady_clock::now() < hasta) {
    int estado = 0;
    if (waitpid(m_pid, &estado, WNOHANG) == m_pid) {
      m_pid = -1;
      m_error = "openbox terminó al empezar";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(pantalla);
  if (!listo && m_error.empty()) m_error = "openbox no tomó la pantalla a tiempo";
}

GestorVentanas::~GestorVentanas() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
}

}  // namespace prueba
