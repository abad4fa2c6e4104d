// How soon the busy box goes away. Run on a display (DISPLAY set).
//   - In its default mode it closes itself at the tenth tick: with 10 ms
//     ticks, about a tenth of a second (target: well under 3 s).
//   - Closed before it is up, it returns at once (target: well under 1 s).
//   - In keep-running mode it goes as soon as another thread closes it.
//   - Work run with the box returns as soon as the work ends.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/trabajando.h"
#include "medida.h"

namespace {

using medida::Reloj;

void CierreAlDecimoTick(benchmark::State& estado) {
  for (auto _ : estado) {
    CTrabajando caja(nullptr);
    caja.m_nPeriodo = 10;
    const auto inicio = Reloj::now();
    caja.DoModal();
    estado.SetIterationTime(medida::Segundos(inicio));
  }
}
BENCHMARK(CierreAlDecimoTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void CerradaAntesDeEmpezar(benchmark::State& estado) {
  for (auto _ : estado) {
    CTrabajando caja(nullptr);
    caja.m_bMantener = true;
    caja.Cerrar();
    const auto inicio = Reloj::now();
    caja.DoModal();
    estado.SetIterationTime(medida::Segundos(inicio));
  }
}
BENCHMARK(CerradaAntesDeEmpezar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// From the other thread's Cerrar to the return of DoModal.
void CerradaDesdeOtroHilo(benchmark::State& estado) {
  for (auto _ : estado) {
    CTrabajando caja(nullptr);
    caja.m_bMantener = true;
    caja.m_nPeriodo = 10;
    Reloj::time_point cierre;
    std::thread cerrador([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      cierre = Reloj::now();
      caja.Cerrar();
    });
    caja.DoModal();
    const auto fin = Reloj::now();
    cerrador.join();
    estado.SetIterationTime(std::chrono::duration<double>(fin - cierre).count());
  }
}
BENCHMARK(CerradaDesdeOtroHilo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// From the end of the work to the return of the call.
void TrabajoConCaja(benchmark::State& estado) {
  for (auto _ : estado) {
    Reloj::time_point fin;
    EjecutarConCajaOcupado(
        "Actualizando el programa",
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          fin = Reloj::now();
        },
        10);
    estado.SetIterationTime(medida::Segundos(fin));
  }
}
BENCHMARK(TrabajoConCaja)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return medida::SinExcepciones([&] {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    wxApp::SetInstance(new wxApp);
    int wargc = 1;
    char nombre[] = "bench_trabajando";
    char* wargv[] = {nombre, nullptr};
    if (!wxEntryStart(wargc, wargv) || !wxTheApp->CallOnInit()) {
      std::fprintf(stderr, "la caja necesita una pantalla (DISPLAY)\n");
      return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
  });
}
