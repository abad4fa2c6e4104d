// Writes a large database file for the benchmarks and for trying the program
// at scale:
//   build/bin/bench_generar_fichero <fichero.lmb> [clientes] [meses]
// 100 000 clients and twelve monthly runs unless told otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fichero_grande.h"
#include "medida.h"

int main(int argc, char** argv) {
  // Google Benchmark's flags are taken as by every benchmark, and do not
  // apply here.
  const char* uso = "bench_generar_fichero <fichero.lmb> [clientes] [meses]";
  std::vector<std::string> propios;
  if (!medida::LeerArgumentos(argc, argv, uso, propios)) return 2;
  if (propios.empty() || propios.size() > 3 || propios[0].rfind("-", 0) == 0) {
    std::fprintf(stderr, "uso: %s\n", uso);
    return 2;
  }
  grande::Opciones o;
  if (propios.size() > 1) o.clientes = std::atoi(propios[1].c_str());
  if (propios.size() > 2) o.meses = std::atoi(propios[2].c_str());
  if (o.clientes < 1 || o.meses < 0) {
    std::fprintf(stderr, "clientes y meses deben ser numeros positivos\n");
    return 2;
  }
  const auto t0 = medida::Reloj::now();
  const bool hecho = grande::Generar(propios[0], o);
  std::fprintf(stderr, "%s en %.1f s\n", hecho ? "hecho" : "fallido", medida::Segundos(t0));
  return hecho ? 0 : 1;
}
