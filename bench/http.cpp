// Speed of the update check's HTTP client against a small server on this
// machine. A reply the client can tell is whole (by its announced length,
// or by the server closing) comes back at once, not after a time-out; a
// server that falls silent costs the silence allowed
// (300 ms here). Target: every exchange below well under a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/http.h"
#include "http_servidor_prueba.h"
#include "medida.h"

namespace {

using prueba::RespuestaHttp;
using prueba::RespuestaSimple;
using prueba::ServidorHttpPrueba;

// Each measure starts a local server with one canned reply for this path and asks for it again and
// again, either as text or as a download to a file. The replies differ in how their end can be
// known: by the length, by the close, or by silence running out. What the client returns is kept
// from being optimised away but is not checked, so this measures time and not correctness.
const char* const kRuta = "/actualizacion/OLDARIS";

OpcionesHttp Rapidas(int puerto) {
  OpcionesHttp op;
  op.puerto = puerto;
  op.msConexion = 2000;
  op.msRecepcion = 300;
  op.msTotal = 10000;
  return op;
}

// The 12 is the length of "VERSION:9001"; a change of that text needs a change here.
const std::string kCabecera = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n";

void Texto(benchmark::State& estado, RespuestaHttp respuesta) {
  ServidorHttpPrueba servidor;
  servidor.Responder(kRuta, respuesta);
  for (auto _ : estado) {
    const wxString texto = ObtenerTextoHttp("127.0.0.1", kRuta, Rapidas(servidor.Puerto()));
    benchmark::DoNotOptimize(texto);
  }
}
BENCHMARK_CAPTURE(Texto, con_longitud, RespuestaSimple("VERSION:9001"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Texto, hasta_el_cierre, RespuestaSimple("VERSION:9001", false))->Unit(benchmark::kMillisecond);
// The connection stays open, so the announced length is what tells the client that the reply is
// whole.
BENCHMARK_CAPTURE(Texto, servidor_que_no_cierra, RespuestaHttp{{kCabecera + "VERSION:9001"}, 0, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Texto, no_encontrado,
                  RespuestaHttp{{"HTTP/1.1 404 Not Found\r\nContent-Length: 12\r\n\r\nVERSION:9001"}, 0, true})
    ->Unit(benchmark::kMillisecond);
// Sends 7 of the 12 bytes announced and stays open, so a round waits out the 300 ms of silence;
// five rounds keep the measure to about 1.5 s.
BENCHMARK_CAPTURE(Texto, cuerpo_incompleto_y_sin_cierre, RespuestaHttp{{kCabecera + "VERSION"}, 0, false})
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// A program file of 64 KiB.
std::string Programa() {
  // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
  // the \x7f escape.
  std::string elf = "\x7f" "ELF";
  // The size ends the loop: 4 bytes of mark and 65532 more make exactly 65536. The cast keeps the
  // low byte of i * 7.
  for (int i = 0; elf.size() < 65536; ++i) elf += static_cast<char>(i * 7);
  return elf;
}

const std::string kCabeceraDescarga = "HTTP/1.1 200 OK\r\nContent-Length: ";

void Descarga(benchmark::State& estado, RespuestaHttp respuesta) {
  ServidorHttpPrueba servidor;
  servidor.Responder(kRuta, respuesta);
  // The library may call this function several times while it settles the iterations; each call
  // makes and removes a folder of its own.
  const std::string carpeta = medida::CarpetaNueva("bench_http");
  const wxString destino = wxString::FromUTF8(carpeta + "/new_brindel");
  for (auto _ : estado) {
    const std::int64_t n = DescargarFicheroHttp("127.0.0.1", kRuta, destino, servidor.Puerto(),
                                                Rapidas(servidor.Puerto()));
    benchmark::DoNotOptimize(n);
  }
  std::filesystem::remove_all(carpeta);
}
BENCHMARK_CAPTURE(Descarga, longitud_exacta, RespuestaSimple(Programa()))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Descarga, sin_cierre,
                  RespuestaHttp{{kCabeceraDescarga + std::to_string(Programa().size()) + "\r\n\r\n" + Programa()},
                                0, false})
    ->Unit(benchmark::kMillisecond);
// Announces 80000 bytes but sends 65536, so the close comes 14464 bytes early.
BENCHMARK_CAPTURE(Descarga, el_servidor_cierra_antes,
                  RespuestaHttp{{kCabeceraDescarga + "80000\r\n\r\n" + Programa()}, 0, true})
    ->Unit(benchmark::kMillisecond);
// The same shortage with the connection left open: the wait for silence ends it, hence the few
// fixed rounds.
BENCHMARK_CAPTURE(Descarga, el_servidor_se_queda_callado,
                  RespuestaHttp{{kCabeceraDescarga + "80000\r\n\r\n" + Programa()}, 0, false})
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Descarga, sin_longitud_anunciada, RespuestaSimple(Programa(), false))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return medida::MedidasGoogle(argc, argv); }
