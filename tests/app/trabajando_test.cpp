// The busy box and work on a worker thread while it spins.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/http.h"
#include "app/trabajando.h"
#include "entorno_prueba.h"
#include "puerto_cerrado.h"

namespace {

// Checks that the box ends by itself at the tenth tick in normal mode, and in continuous mode only
// when told to. Cerrar may come before, during or after DoModal, and from another thread. The last
// two tests go through EjecutarConCajaOcupado, which runs a callable off the main thread and
// brings its errors back to the caller.
TEST(Trabajando, EnModoNormalSeCierraSolaAlDecimoTick) {
  REQUIERE_PANTALLA();
  CTrabajando caja(nullptr);
  EXPECT_EQ(caja.m_strTexto, "Ejecutando tarea");
  EXPECT_EQ(caja.m_nPeriodo, 100);
  EXPECT_FALSE(caja.m_bMantener);
  caja.m_nPeriodo = 10;
  EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
  EXPECT_EQ(caja.ObtenerTicks(), 10);
  EXPECT_EQ(caja.ObtenerPosicion(), 100);  // 110 is shown as the end of the bar
  EXPECT_TRUE(caja.HaEmpezado());
  caja.Cerrar();  // already closed: nothing happens
}

TEST(Trabajando, EnModoContinuoSigueHastaQueOtroHiloLaCierra) {
  REQUIERE_PANTALLA();
  CTrabajando caja(nullptr);
  caja.m_bMantener = true;
  caja.m_nPeriodo = 10;
  std::atomic<bool> cerradaPorElHilo{false};
  std::thread cerrador([&caja, &cerradaPorElHilo] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Set before Cerrar, so a DoModal ended by this thread cannot return while the flag is still
    // false.
    cerradaPorElHilo = true;
    caja.Cerrar();
  });
  EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
  // Forty periods went by and it did not close itself: the other thread did.
  const bool alVolver = cerradaPorElHilo;
  // The flag was copied before this join; read after it, it would be true however the box had
  // closed.
  cerrador.join();
  EXPECT_TRUE(alVolver);
  EXPECT_LT(caja.ObtenerTicks(), 10);
}

TEST(Trabajando, CerrarAntesDeEmpezarNoEsperaYLaCajaNoLlegaASalir) {
  REQUIERE_PANTALLA();
  {
    CTrabajando caja(nullptr);
    // In this mode no tenth tick would end the box, so a forgotten early Cerrar would leave
    // DoModal waiting.
    caja.m_bMantener = true;
    caja.Cerrar();
    caja.Cerrar();
    EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
    EXPECT_FALSE(caja.HaEmpezado());
    EXPECT_EQ(caja.ObtenerTicks(), 0);
  }
  {
    // Closed from another thread before the box is up.
    CTrabajando caja(nullptr);
    caja.m_bMantener = true;
    std::thread cerrador([&caja] { caja.Cerrar(); });
    cerrador.join();
    EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
    EXPECT_FALSE(caja.HaEmpezado());
    EXPECT_EQ(caja.ObtenerTicks(), 0);
  }
}

TEST(Trabajando, ElTrabajoCorreEnOtroHiloYLaCajaEsperaAQueAcabe) {
  REQUIERE_PANTALLA();
  // Starts as true so that the check fails if the work never runs.
  std::atomic<bool> enHiloPrincipal{true};
  std::atomic<bool> terminado{false};
  EjecutarConCajaOcupado(
      "Actualizando el programa",
      [&] {
        enHiloPrincipal = wxIsMainThread();
        // Thirty periods of 10 ms, well past the tenth tick that closes a box in normal mode.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        terminado = true;
      },
      10);
  EXPECT_TRUE(terminado);
  EXPECT_FALSE(enHiloPrincipal);
  EXPECT_THROW(EjecutarConCajaOcupado("x", [] { throw std::runtime_error("fallo"); }, 10),
               std::runtime_error);
}

TEST(Trabajando, UnErrorDeSocketsDelTrabajoSeMuestraDesdeElHiloPrincipal) {
  REQUIERE_PANTALLA();
  OpcionesHttp op;
  op.puerto = prueba::PuertoCerrado();
  // A starting value that is not empty, so the last check shows that the failed request really
  // assigned its result.
  wxString texto = "x";
  wxTEST_DIALOG(EjecutarConCajaOcupado(
                    "Actualizando el programa",
                    [&] { texto = ObtenerTextoHttp("127.0.0.1", "/actualizacion/OLDARIS", op); },
                    10),
                wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_TRUE(texto.empty());
}

}  // namespace
