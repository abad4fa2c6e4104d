#include "intro_en_caja.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <string>

#include "entorno_prueba.h"
#include "platform/mensajes.h"

namespace prueba {

namespace {

const wxDialog* g_cajaReal = nullptr;

using Reloj = std::chrono::steady_clock;
// A key lost on a loaded machine is pressed again after this long; the box
// is given up after the last.
constexpr auto kEsperaTecla = std::chrono::seconds(2);
constexpr auto kPlazo = std::chrono::seconds(30);

// A window that went away between the look and the focus is no error here.
int IgnorarErrorX(Display*, XErrorEvent*) { return 0; }

// The shown window titled `titulo` on the display: a top-level window, or
// one a window manager put inside its frame.
Window BuscarVentana(Display* pantalla, Window desde, const std::string& titulo, int niveles) {
  Window raiz = 0, padre = 0, encontrada = 0;
  Window* hijas = nullptr;
  unsigned n = 0;
  if (!XQueryTree(pantalla, desde, &raiz, &padre, &hijas, &n)) return 0;
  for (unsigned i = n; i-- > 0 && !encontrada;) {
    XWindowAttributes atributos{};
    if (!XGetWindowAttributes(pantalla, hijas[i], &atributos) || atributos.map_state != IsViewable) continue;
    char* nombre = nullptr;
    if (XFetchName(pantalla, hijas[i], &nombre) && nombre && titulo == nombre) encontrada = hijas[i];
    if (nombre) XFree(nombre);
    if (!encontrada && niveles > 1) encontrada = BuscarVentana(pantalla, hijas[i], titulo, niveles - 1);
  }
  if (hijas) XFree(hijas);
  return encontrada;
}

// Lets the first message box through and, while it is open, gives it the
// keyboard and presses Return, from a timer (the box runs a loop of its own).
class Pulsador : public wxModalDialogHook {
 public:
  explicit Pulsador(CajaRespondida& caja) : m_caja(caja) {
    m_temporizador.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Mirar(); });
    Register();
  }
  ~Pulsador() override {
    m_temporizador.Stop();
    Unregister();
    g_cajaReal = nullptr;
    if (m_pantalla) XCloseDisplay(m_pantalla);
  }

 protected:
  int Enter(wxDialog* dlg) override {
    auto* caja = dynamic_cast<wxMessageDialog*>(dlg);
    if (!caja || m_caja.mostrada) return wxID_NONE;
    m_caja.mostrada = true;
    m_caja.texto = caja->GetMessage();
    m_caja.estilo = caja->GetMessageDialogStyle();
    m_titulo = caja->GetTitle().utf8_string();
    m_abierta = caja;
    g_cajaReal = caja;
    m_desde = Reloj::now();
    m_pulsada = Reloj::time_point();
    m_temporizador.Start(50);
    return wxID_NONE;
  }
  void Exit(wxDialog* dlg) override {
    if (dlg != m_abierta) return;
    m_temporizador.Stop();
    m_abierta = nullptr;
    g_cajaReal = nullptr;
  }

 private:
  void Mirar() {
    if (!m_abierta) return;
    const auto ahora = Reloj::now();
    const bool agotado = ahora - m_desde > kPlazo;
    if (!agotado && m_pulsada != Reloj::time_point() && ahora - m_pulsada < kEsperaTecla) return;
    if (!m_pantalla) m_pantalla = XOpenDisplay(nullptr);
    if (!m_pantalla) return;
    const Window ventana = BuscarVentana(m_pantalla, DefaultRootWindow(m_pantalla), m_titulo, 2);
    if (agotado) {
      // Closed as its title bar's close button closes it: no answer given.
      ADD_FAILURE() << "la caja no tomó la tecla Intro: " << m_caja.texto.utf8_string();
      m_temporizador.Stop();
      if (ventana) Cerrar(ventana);
      return;
    }
    if (!ventana) return;  // not on the screen yet
    XErrorHandler anterior = XSetErrorHandler(IgnorarErrorX);
    XRaiseWindow(m_pantalla, ventana);
    XSetInputFocus(m_pantalla, ventana, RevertToPointerRoot, CurrentTime);
    XSync(m_pantalla, False);
    XSetErrorHandler(anterior);
    wxUIActionSimulator teclado;
    teclado.Char(WXK_RETURN);
    m_pulsada = ahora;
  }

  void Cerrar(Window ventana) {
    XEvent evento{};
    evento.xclient.type = ClientMessage;
    evento.xclient.window = ventana;
    evento.xclient.message_type = XInternAtom(m_pantalla, "WM_PROTOCOLS", False);
    evento.xclient.format = 32;
    evento.xclient.data.l[0] = static_cast<long>(XInternAtom(m_pantalla, "WM_DELETE_WINDOW", False));
    evento.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_pantalla, ventana, False, NoEventMask, &evento);
    XFlush(m_pantalla);
  }

  CajaRespondida& m_caja;
  wxTimer m_temporizador;
  wxMessageDialog* m_abierta = nullptr;
  std::string m_titulo;
  Display* m_pantalla = nullptr;
  Reloj::time_point m_desde, m_pulsada;
};

// Answers the first dialog `esperado` takes, and no other.
class Respondedor : public wxModalDialogHook {
 public:
  explicit Respondedor(const wxModalExpectation& esperado) : m_esperado(esperado) { Register(); }
  ~Respondedor() override { Unregister(); }
  bool Respondido() const { return m_respondido; }

 protected:
  int Enter(wxDialog* dlg) override {
    if (m_respondido) return wxID_NONE;
    m_respondido = true;
    const int r = m_esperado.Invoke(dlg);
    if (r == wxID_NONE) m_respondido = false;
    return r;
  }

 private:
  const wxModalExpectation& m_esperado;
  bool m_respondido = false;
};

}  // namespace

void ResponderDialogo(const std::function<void()>& accion, const wxModalExpectation& esperado) {
  Respondedor respondedor(esperado);
  accion();
  EXPECT_TRUE(respondedor.Respondido()) << esperado.GetDescription().utf8_string() << " no se mostró";
}

CajaRespondida PulsarIntroEnCaja(const std::function<void()>& accion) {
  CajaRespondida caja;
  // The program's answer, as its message layer hands it back.
  PresentadorMensajes anterior;
  anterior = PonerPresentadorMensajes([&](const wxString& texto, const wxString& titulo, long estilo) {
    const int respuesta = anterior(texto, titulo, estilo);
    if (caja.respuesta == 0) caja.respuesta = respuesta;
    return respuesta;
  });
  {
    Pulsador pulsador(caja);
    accion();
  }
  PonerPresentadorMensajes(anterior);
  ProcesarEventos();
  EXPECT_TRUE(caja.mostrada) << "no se mostró ninguna caja de mensaje";
  return caja;
}

bool EsCajaReal(const wxDialog* dlg) { return dlg != nullptr && dlg == g_cajaReal; }

}  // namespace prueba
