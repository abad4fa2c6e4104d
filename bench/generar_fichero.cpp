// Writes a large database file for the benchmarks and for trying the program
// at scale:
//   build/bin/bench_generar_fichero <fichero.lmb> [clientes] [meses]
// 100 000 clients and twelve monthly runs unless told otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fichero_grande.h"
#include "medida.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "uso: %s <fichero.lmb> [clientes] [meses]\n", argv[0]);
    return 2;
  }
  grande::Opciones o;
  if (argc > 2) o.clientes = std::atoi(argv[2]);
  if (argc > 3) o.meses = std::atoi(argv[3]);
  if (o.clientes < 1 || o.meses < 0) {
    std::fprintf(stderr, "clientes y meses deben ser numeros positivos\n");
    return 2;
  }
  const auto t0 = medida::Reloj::now();
  const bool hecho = grande::Generar(argv[1], o);
  std::fprintf(stderr, "%s en %.1f s\n", hecho ? "hecho" : "fallido", medida::Segundos(t0));
  return hecho ? 0 : 1;
}
