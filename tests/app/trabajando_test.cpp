// The busy box and work on a worker thread while it spins.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/thread.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/http.h"
#include "app/trabajando.h"
#include "entorno_prueba.h"

namespace {

using Reloj = std::chrono::steady_clock;

long long MsDesde(Reloj::time_point inicio) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - inicio).count();
}

TEST(Trabajando, EnModoNormalSeCierraSolaAlDecimoTick) {
  REQUIERE_PANTALLA();
  CTrabajando caja(nullptr);
  EXPECT_EQ(caja.m_strTexto, "Ejecutando tarea");
  EXPECT_EQ(caja.m_nPeriodo, 100);
  EXPECT_FALSE(caja.m_bMantener);
  caja.m_nPeriodo = 10;
  auto inicio = Reloj::now();
  EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
  EXPECT_LT(MsDesde(inicio), 3000);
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
  std::thread cerrador([&caja] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    caja.Cerrar();
  });
  auto inicio = Reloj::now();
  EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
  cerrador.join();
  EXPECT_GE(MsDesde(inicio), 380);  // forty periods: it did not close itself
  EXPECT_LT(caja.ObtenerTicks(), 10);
}

TEST(Trabajando, CerrarAntesDeEmpezarNoEsperaYLaCajaNoLlegaASalir) {
  REQUIERE_PANTALLA();
  {
    CTrabajando caja(nullptr);
    caja.m_bMantener = true;
    caja.Cerrar();
    caja.Cerrar();
    auto inicio = Reloj::now();
    EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
    EXPECT_LT(MsDesde(inicio), 1000);
  }
  {
    // Closed from another thread before the box is up.
    CTrabajando caja(nullptr);
    caja.m_bMantener = true;
    std::thread cerrador([&caja] { caja.Cerrar(); });
    cerrador.join();
    auto inicio = Reloj::now();
    EXPECT_EQ(caja.DoModal(), wxID_CANCEL);
    EXPECT_LT(MsDesde(inicio), 1000);
  }
}

TEST(Trabajando, ElTrabajoCorreEnOtroHiloYLaCajaEsperaAQueAcabe) {
  REQUIERE_PANTALLA();
  std::atomic<bool> enHiloPrincipal{true};
  auto inicio = Reloj::now();
  EjecutarConCajaOcupado(
      "Actualizando el programa",
      [&] {
        enHiloPrincipal = wxIsMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      },
      10);
  EXPECT_GE(MsDesde(inicio), 290);
  EXPECT_FALSE(enHiloPrincipal);
  EXPECT_THROW(EjecutarConCajaOcupado("x", [] { throw std::runtime_error("fallo"); }, 10),
               std::runtime_error);
}

TEST(Trabajando, UnErrorDeSocketsDelTrabajoSeMuestraDesdeElHiloPrincipal) {
  REQUIERE_PANTALLA();
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
  socklen_t largo = sizeof dir;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&dir), &largo);
  ::close(fd);
  OpcionesHttp op;
  op.puerto = ntohs(dir.sin_port);
  wxString texto = "x";
  wxTEST_DIALOG(EjecutarConCajaOcupado(
                    "Actualizando el programa",
                    [&] { texto = ObtenerTextoHttp("127.0.0.1", "/actualizacion/OLDARIS", op); },
                    10),
                wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_TRUE(texto.empty());
}

}  // namespace
