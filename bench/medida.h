#pragma once
// What the benchmarks share: a scratch folder, a wall clock, and the best
// of several tries (the machine may be busy with other work meanwhile).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace medida {

using Reloj = std::chrono::steady_clock;

inline double Segundos(Reloj::time_point desde) {
  return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// The least time of `veces` runs of f, which returns the seconds it took.
template <class F>
double Mejor(F f, int veces) {
  double m = 1e9;
  for (int i = 0; i < veces; ++i) m = std::min(m, f());
  return m;
}

// A new folder under /tmp whose name begins with `prefijo`, made once per
// prefix and program run.
inline std::string CarpetaNueva(const std::string& prefijo) {
  std::string plantilla = "/tmp/" + prefijo + "_XXXXXX";
  const char* c = mkdtemp(plantilla.data());
  return std::string(c ? c : "/tmp");
}

}  // namespace medida
