// The main window's place on the screen: kept from one run to the next, and
// brought inside the present screen when it does not fit it.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/display.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/main_frame.h"
#include "app/posicion_ventana.h"
#include "entorno_prueba.h"
#include "gestor_ventanas.h"
#include "merovan_doc_prueba.h"
#include "platform/registro.h"

// Rectangles in failure messages as x,y width x height.
void PrintTo(const wxRect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.width << "x" << r.height; }

namespace {

// Closes the main window as the user does; the place then kept.
bool CerrarYLeer(CMainFrame* marco, wxRect& leido, bool& maximizada) {
  marco->CerrarVentanas();
  prueba::ProcesarEventos();
  if (wxTheApp) wxTheApp->ProcessIdle();
  maximizada = true;
  return LeerPosicionVentana(leido, maximizada);
}

// Rectangles as x, y, width, height.
TEST(PosicionVentana, LoQueNoCabeEnLaPantallaVuelveDentro) {
  const struct {
    const char* caso;
    wxRect recordado, area, esperado;
  } casos[] = {
      {"cabe", {100, 50, 900, 640}, {0, 0, 1280, 1024}, {100, 50, 900, 640}},
      {"justo el area", {0, 27, 1024, 741}, {0, 27, 1024, 741}, {0, 27, 1024, 741}},
      {"el pie fuera", {100, 500, 900, 640}, {0, 0, 1280, 1024}, {100, 384, 900, 640}},
      {"la barra de titulo fuera", {100, -80, 900, 640}, {0, 0, 1280, 1024}, {100, 0, 900, 640}},
      {"bajo el panel de arriba", {100, 10, 900, 640}, {0, 27, 1280, 997}, {100, 27, 900, 640}},
      {"en un monitor que ya no esta", {2000, 100, 900, 640}, {0, 0, 1280, 1024}, {380, 100, 900, 640}},
      {"a la izquierda", {-500, 100, 900, 640}, {0, 0, 1280, 1024}, {0, 100, 900, 640}},
      {"mayor que la pantalla", {50, 50, 1600, 1200}, {0, 27, 1024, 741}, {0, 27, 1024, 741}},
      {"mas alta solo", {300, 200, 900, 900}, {0, 0, 1280, 720}, {300, 0, 900, 720}},
      {"segundo monitor", {1800, 0, 400, 300}, {1920, 0, 1280, 1024}, {1920, 0, 400, 300}},
  };
  for (const auto& c : casos) EXPECT_EQ(RectanguloDentroDe(c.recordado, c.area), c.esperado) << c.caso;
}

TEST(PosicionVentana, SeGuardaYSeLee) {
  wxRect r;
  bool maximizada = true;
  EXPECT_FALSE(LeerPosicionVentana(r, maximizada)) << "nothing kept yet";
  GuardarPosicionVentana(wxRect(-20, 30, 800, 600), false);
  ASSERT_TRUE(LeerPosicionVentana(r, maximizada));
  EXPECT_EQ(r, wxRect(-20, 30, 800, 600));
  EXPECT_FALSE(maximizada);
  GuardarPosicionVentana(wxRect(0, 0, 800, 600), true);
  ASSERT_TRUE(LeerPosicionVentana(r, maximizada));
  EXPECT_TRUE(maximizada);
  // No window has such a size: nothing is kept.
  EscribirRegistroEntero("Ventana", "Alto", 0);
  EXPECT_FALSE(LeerPosicionVentana(r, maximizada));
}

// On the screen: a window kept with its bottom below the screen comes back
// wholly on it, and its place when it closes is kept for the next run.
TEST(PosicionVentana, LaVentanaPrincipalVuelveEntera) {
  REQUIERE_PANTALLA();
  const wxRect area = wxDisplay(0u).GetClientArea();
  GuardarPosicionVentana(wxRect(area.x + 100, area.GetBottom() - 200, 900, 640), false);
  DocPrueba doc;
  auto* marco = new CMainFrame(&doc);
  marco->Show();
  prueba::ProcesarEventos();
  const wxRect r = marco->GetRect();
  EXPECT_TRUE(area.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  EXPECT_EQ(r.x, area.x + 100);
  EXPECT_EQ(r.GetSize(), wxSize(900, 640));

  marco->SetSize(wxRect(area.x + 10, area.y + 20, 700, 500));
  prueba::ProcesarEventos();
  const wxRect cerrado = marco->GetRect();
  wxRect leido;
  bool maximizada = true;
  ASSERT_TRUE(CerrarYLeer(marco, leido, maximizada));
  EXPECT_EQ(leido, cerrado);
  EXPECT_FALSE(maximizada);
}

// Under a window manager that honours a program's place (openbox here),
// the main window opens where it was left, stays there, and that place is
// kept again as it was: run after run it neither wanders nor grows.
TEST(PosicionVentana, ConGestorDeVentanasVuelveDondeSeDejo) {
  REQUIERE_PANTALLA();
  prueba::GestorVentanas gestor;
  ASSERT_EQ(gestor.Error(), "");
  const struct {
    const char* caso;
    wxRect guardado;
  } casos[] = {
      {"en medio", {200, 200, 900, 640}},
      {"arriba a la derecha", {300, 40, 700, 500}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    GuardarPosicionVentana(c.guardado, false);
    for (int vez = 0; vez < 2; ++vez) {
      DocPrueba doc;
      auto* marco = new CMainFrame(&doc);
      marco->Show();
      // The manager first reports the place it gave the window; the program
      // answers with its own. Waited for until it holds a while.
      const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      int seguidas = 0;
      while (seguidas < 20 && std::chrono::steady_clock::now() < hasta) {
        prueba::ProcesarEventos();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        seguidas = marco->GetRect() == c.guardado ? seguidas + 1 : 0;
      }
      EXPECT_EQ(marco->GetRect(), c.guardado) << "vez " << vez;
      wxRect leido;
      bool maximizada = true;
      ASSERT_TRUE(CerrarYLeer(marco, leido, maximizada));
      EXPECT_EQ(leido, c.guardado) << "vez " << vez;
      EXPECT_FALSE(maximizada);
    }
  }
}

}  // namespace
