#pragma once
// What the benchmarks share: a scratch folder, a wall clock, the best of
// several tries, and the program and its baseline measured by turns (the
// machine may be busy with other work meanwhile).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

// The middle value (the mean of the two middle ones for an even count).
inline double Mediana(std::vector<double> valores) {
  if (valores.empty()) return 0;
  std::sort(valores.begin(), valores.end());
  const size_t n = valores.size();
  return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

// The program (a) and its baseline (b) run by turns, a, b, a, b ..., so
// that a change of the machine's load weighs on both sides of a pair
// alike. Each pair gives its ratio a / b; the ratio reported is the median
// of those, beside the median time of each side.
struct Pares {
  double a = 0;      // median seconds of the program
  double b = 0;      // median seconds of the baseline
  double razon = 0;  // median of the pairs' ratios
  int pares = 0;
};
template <class A, class B>
Pares MedianaDePares(A a, B b, int pares) {
  std::vector<double> ta, tb, razones;
  for (int i = 0; i < pares; ++i) {
    ta.push_back(a());
    tb.push_back(b());
    razones.push_back(ta.back() / tb.back());
  }
  return Pares{Mediana(ta), Mediana(tb), Mediana(razones), pares};
}

// A new folder under /tmp whose name begins with `prefijo`, made once per
// prefix and program run.
inline std::string CarpetaNueva(const std::string& prefijo) {
  std::string plantilla = "/tmp/" + prefijo + "_XXXXXX";
  const char* c = mkdtemp(plantilla.data());
  return std::string(c ? c : "/tmp");
}

}  // namespace medida
