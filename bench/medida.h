#pragma once
// What the benchmarks share: the flags every one of them takes, a scratch
// folder, a wall clock, the best of several tries, the program and its
// baseline measured by turns (the machine may be busy with other work
// meanwhile), a job run in a process of its own that tells its peak memory,
// and the load of the machine.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/dao/dao_exception.h"

extern char** environ;

namespace medida {

using Reloj = std::chrono::steady_clock;

// The flags every benchmark takes, Google Benchmark's own (--help,
// --benchmark_filter=..., --benchmark_min_time=..., --benchmark_format=...),
// taken out of the arguments; the benchmark's own flags and files are
// left in `propios`, in order. False, after the usage, for --help and for a
// flag of Google Benchmark's that is not well formed.
inline bool LeerArgumentos(int argc, char** argv, const char* uso, std::vector<std::string>& propios) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::fprintf(stderr, "uso: %s\n", uso);
      return false;
    }
  benchmark::Initialize(&argc, argv);
  propios.assign(argv + 1, argv + argc);
  return true;
}

// Runs a benchmark's own main: an error it lets out is told, and gives 1,
// so that no benchmark ends in an uncaught exception.
inline int SinExcepciones(const std::function<int()>& principal) {
  try {
    return principal();
  } catch (const CDaoException& e) {
    std::fprintf(stderr, "error: %s\n", e.GetDescription().utf8_string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "error de tipo desconocido\n");
  }
  return 1;
}

// The main of a benchmark made of Google Benchmark's measures: the flags
// (an unknown one is refused), the measures, then what the benchmark
// prints after them (`despues`).
inline int MedidasGoogle(int argc, char** argv, const std::function<void()>& despues = {}) {
  return SinExcepciones([&] {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    if (despues) despues();
    benchmark::Shutdown();
    return 0;
  });
}

// Whether --benchmark_filter picks the measure `nombre` (a regular
// expression searched in the name; one that begins with "-" leaves out what
// it matches; none, "all" or "." picks every measure).
inline bool Elegido(const std::string& nombre) {
  std::string filtro = benchmark::GetBenchmarkFilter();
  if (filtro.empty() || filtro == "all" || filtro == ".") return true;
  const bool negado = filtro[0] == '-';
  if (negado) filtro.erase(0, 1);
  return std::regex_search(nombre, std::regex(filtro)) != negado;
}

// The machine's load average over 1, 5 and 15 minutes, as `uptime` gives it.
inline std::string Carga() {
  std::ifstream f("/proc/loadavg");
  std::string uno, cinco, quince;
  f >> uno >> cinco >> quince;
  return uno + " " + cinco + " " + quince;
}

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

// A new scratch folder (see CarpetaNueva) removed with all it holds when
// the object goes, also when the benchmark stops on an error.
class CarpetaDeTrabajo {
 public:
  explicit CarpetaDeTrabajo(const std::string& prefijo) : m_ruta(CarpetaNueva(prefijo)) {}
  ~CarpetaDeTrabajo() {
    std::error_code error;
    std::filesystem::remove_all(m_ruta, error);
  }
  CarpetaDeTrabajo(const CarpetaDeTrabajo&) = delete;
  CarpetaDeTrabajo& operator=(const CarpetaDeTrabajo&) = delete;
  const std::string& Ruta() const { return m_ruta; }

 private:
  std::string m_ruta;
};

// The largest resident set this process has had, in kB. Read by a child
// at its end it is the child's own: the `ru_maxrss` its parent gets from
// wait4 also counts the parent's own peak, as posix_spawn starts the child
// in the parent's memory.
inline long MemoriaMaximaPropiaKb() {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);)
    if (linea.rfind("VmHWM:", 0) == 0) return std::atol(linea.c_str() + 6);
  return 0;
}

// Runs `argumentos` (the program first) in a new process and catches what
// it writes to its standard output in `salida`; true when it ended with 0.
inline bool SalidaDeHijo(const std::vector<std::string>& argumentos, std::string& salida) {
  int tubo[2];
  if (::pipe(tubo) != 0) return false;
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&acciones, tubo[0]);
  std::vector<char*> argv;
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t hijo = 0;
  const int rc = posix_spawn(&hijo, argv[0], &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  ::close(tubo[1]);
  if (rc != 0) {
    ::close(tubo[0]);
    return false;
  }
  salida.clear();
  char bloque[128];
  ssize_t leidos;
  while ((leidos = ::read(tubo[0], bloque, sizeof bloque)) > 0) salida.append(bloque, static_cast<size_t>(leidos));
  ::close(tubo[0]);
  int estado = 0;
  return ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace medida
