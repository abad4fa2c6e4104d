// How soon the program shows its main window on a large file (100 000
// clients and a year of runs, made once by fichero_grande.h, or the file
// named by BRINDEL_FICHERO_GRANDE): from the start of a new process to the
// window on screen with the file open, the way a user starts it.
//   - the file in the page cache (a start after another)   (target <= 1 s)
//   - neither the file nor the program's own files (its executable,
//     libraries, fonts and modules, as the first start maps them) in the
//     page cache, as the first start of the day  (<= 2 s); what of the
//     program's files stays in the cache because another running process
//     has it mapped (this one too, being the same program) is printed
// Each start is a process of its own running the program's application
// object, which says when its window is shown; the settings are a scratch
// folder's, never the user's. Needs a display: on a machine without one,
// run it under xvfb-run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

#include "app/merovan_app.h"
#include "fichero_grande.h"
#include "medida.h"

extern char** environ;

namespace {

using medida::Mejor;
using medida::Reloj;
using medida::Segundos;

constexpr const char* kHijo = "--un-arranque";

// One start in this process: the program's own application object with the
// file on its command line. "listo" once the window is shown, then the
// files the process has mapped (the program and its libraries, fonts,
// modules), one a line.
int UnArranque(const char* fichero) {
  // A start that stops on a question would otherwise never report.
  ::alarm(120);
  wxApp::SetInstance(new CMerovanApp);
  int argc = 2;
  char nombre[] = "brindel";
  char* argv[] = {nombre, const_cast<char*>(fichero), nullptr};
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::printf("fallo\n");
    std::fflush(stdout);
    _exit(1);
  }
  std::printf("listo\n");
  std::fflush(stdout);
  std::set<std::string> mapeados;
  std::ifstream mapas("/proc/self/maps");
  for (std::string linea; std::getline(mapas, linea);) {
    const size_t barra = linea.find(" /");
    if (barra != std::string::npos && linea.find(" (deleted)") == std::string::npos)
      mapeados.insert(linea.substr(barra + 1));
  }
  for (const std::string& m : mapeados) std::printf("%s\n", m.c_str());
  std::fflush(stdout);
  // The process ends here: closing the program is not what is measured.
  _exit(0);
}

// Drops a file's pages from the page cache, as after a restart. Pages that
// a running process has mapped stay: the system drops only the others.
void SacarDeLaCache(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// Bytes of the file, and of those the bytes in the page cache now.
std::pair<long long, long long> EnLaCache(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {0, 0};
  struct stat st {};
  long long total = 0, dentro = 0;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    total = st.st_size;
    // A mapping that is never touched reads nothing in.
    void* m = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (m != MAP_FAILED) {
      const long pagina = ::sysconf(_SC_PAGESIZE);
      std::vector<unsigned char> paginas(static_cast<size_t>((st.st_size + pagina - 1) / pagina));
      if (::mincore(m, static_cast<size_t>(st.st_size), paginas.data()) == 0)
        for (unsigned char p : paginas) dentro += (p & 1) ? pagina : 0;
      ::munmap(m, static_cast<size_t>(st.st_size));
    }
  }
  ::close(fd);
  return {total, std::min(dentro, total)};
}

// Seconds from the start of a new process to its window on screen; a
// negative value when it did not get there. The files the process mapped
// go into `mapeados` when given.
double Arranque(const std::string& programa, const std::string& fichero, std::vector<std::string>* mapeados) {
  int tubo[2];
  if (::pipe(tubo) != 0) return -1;
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&acciones, tubo[0]);
  char* argv[] = {const_cast<char*>(programa.c_str()), const_cast<char*>(kHijo),
                  const_cast<char*>(fichero.c_str()), nullptr};
  const auto t0 = Reloj::now();
  pid_t hijo = 0;
  const int rc = posix_spawn(&hijo, programa.c_str(), &acciones, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&acciones);
  ::close(tubo[1]);
  if (rc != 0) {
    ::close(tubo[0]);
    return -1;
  }
  std::string salida;
  char bloque[4096];
  ssize_t n = ::read(tubo[0], bloque, sizeof bloque);
  const double segundos = Segundos(t0);
  for (; n > 0; n = ::read(tubo[0], bloque, sizeof bloque)) salida.append(bloque, static_cast<size_t>(n));
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  if (salida.compare(0, 5, "listo") != 0) return -1;
  if (mapeados) {
    std::istringstream lineas(salida.substr(salida.find('\n') + 1));
    for (std::string l; std::getline(lineas, l);)
      if (!l.empty()) mapeados->push_back(l);
  }
  return segundos;
}

}  // namespace

int Principal(int argc, char** argv) {
  // Google Benchmark's flags are taken as every benchmark takes them; none
  // applies here (each start is timed as it comes), and there is nothing
  // else to say.
  std::vector<std::string> propios;
  if (!medida::LeerArgumentos(argc, argv, "xvfb-run -a bench_arranque", propios)) return 2;
  if (!propios.empty()) {
    std::fprintf(stderr, "argumento desconocido: %s\nuso: xvfb-run -a bench_arranque\n", propios[0].c_str());
    return 2;
  }
  const char* pantalla = std::getenv("DISPLAY");
  if (!pantalla || !*pantalla) {
    std::fprintf(stderr, "bench_arranque necesita una pantalla: xvfb-run -a %s\n", argv[0]);
    return 2;
  }
  const std::string carpeta = medida::CarpetaNueva("bench_arranque");
  // Settings and data of a user of its own, so that nothing of the real
  // user's is read or changed.
  setenv("XDG_CONFIG_HOME", (carpeta + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (carpeta + "/datos").c_str(), 1);
  std::string fichero;
  {
    wxInitializer base;
    fichero = grande::FicheroParaMedir(carpeta);
  }
  // Started under the program's name: a copy of the program still running
  // under the same name (this benchmark, were it started as itself) would
  // make the start wait for it and end.
  const std::string programa = carpeta + "/brindel";
  const std::string propio = std::filesystem::canonical("/proc/self/exe").string();
  if (::link(propio.c_str(), programa.c_str()) != 0) std::filesystem::copy_file(propio, programa);
  // The first start writes the first-run settings: not a start of every day.
  // It also tells which files the program maps.
  std::vector<std::string> delPrograma;
  if (Arranque(programa, fichero, &delPrograma) < 0) {
    std::fprintf(stderr, "el programa no llego a mostrar su ventana con %s\n", fichero.c_str());
    return 1;
  }
  const double caliente = Mejor([&] { return Arranque(programa, fichero, nullptr); }, 3);
  // A cold start: the data file and every file the program maps dropped
  // from the page cache first. What stays is what another running process
  // (this one among them: it is the same program) has mapped.
  long long total = 0, quedan = 0;
  const double frio = Mejor(
      [&] {
        SacarDeLaCache(fichero);
        total = quedan = 0;
        for (const std::string& f : delPrograma) {
          SacarDeLaCache(f);
          const auto [bytes, dentro] = EnLaCache(f);
          total += bytes;
          quedan += dentro;
        }
        return Arranque(programa, fichero, nullptr);
      },
      3);
  const auto datos = EnLaCache(fichero);
  std::printf("arranque hasta la ventana, %s de %.0f MB:\n", fichero.c_str(), datos.first / 1e6);
  std::printf("  con el archivo en la cache de paginas: %.3f s (objetivo <= 1 s)\n", caliente);
  std::printf("  sin el archivo ni los %zu del programa (ejecutable, bibliotecas, fuentes) en la cache de paginas: "
              "%.3f s (objetivo <= 2 s); de los del programa (%.0f MB) quedaron en la cache %.0f MB, los que otros "
              "procesos en marcha tienen en memoria\n",
              delPrograma.size(), frio, total / 1e6, quedan / 1e6);
  // The scratch folder holds the settings, and the large file only when
  // none was named.
  std::filesystem::remove_all(carpeta);
  return caliente < 0 || frio < 0 ? 1 : 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kHijo) == 0) return UnArranque(argv[2]);
  return medida::SinExcepciones([&] { return Principal(argc, argv); });
}
