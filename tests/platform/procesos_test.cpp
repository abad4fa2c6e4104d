// Single-instance check over a fake and the real process list.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "entorno_prueba.h"
#include "platform/procesos.h"
#include "valores_prueba.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the child
// gets our environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// One process folder of the fake tree. estado is the state letter of the status file, where Z
// marks a process that has ended but has not been collected by its parent.
struct Proceso {
  int pid;
  std::string exe;  // link target; empty: the link cannot be read
  std::string comm;
  long uid;
  char estado;
};

constexpr int kNuestroPid = 100;

// A /proc tree with our own process (pid 100, "self") and the given others.
fs::path ProcFalso(const std::vector<Proceso>& otros) {
  const fs::path raiz = prueba::CarpetaTemporal() / "proc";
  // The tree is rebuilt for each case; a link left by the previous one would make create_symlink
  // fail. The acpi folder is there because a real /proc also holds names that are not process
  // numbers.
  fs::remove_all(raiz);
  fs::create_directories(raiz / "acpi");
  std::vector<Proceso> todos = otros;
  // Our own process is in each tree under the same name and user, so one match is the normal count
  // and a second means another copy.
  todos.push_back({kNuestroPid, "/opt/Lumbra/brindel", "brindel", static_cast<long>(getuid()), 'R'});
  for (const Proceso& p : todos) {
    const fs::path carpeta = raiz / std::to_string(p.pid);
    fs::create_directories(carpeta);
    // The target need not exist: a link can be made to any path, and its text carries the name.
    if (!p.exe.empty()) fs::create_symlink(p.exe, carpeta / "exe");
    std::ofstream(carpeta / "comm") << p.comm << "\n";
    // The Uid line has four numbers in /proc: real, effective, saved and file system user. All
    // four are the same here.
    std::ofstream(carpeta / "status") << "Name:\t" << p.comm << "\nState:\t" << p.estado << " (x)\nTgid:\t"
                                      << p.pid << "\nUid:\t" << p.uid << "\t" << p.uid << "\t" << p.uid << "\t"
                                      << p.uid << "\n";
  }
  fs::create_directory_symlink(std::to_string(kNuestroPid), raiz / "self");
  return raiz;
}

using prueba::W;

}  // namespace

TEST(OtherInstance, ListaDeProcesosFalsa) {
  const long yo = static_cast<long>(getuid());
  // The name is the last part of the link, compared whole and without regard to case. The kernel
  // adds " (deleted)" when the file has been replaced, and that must still match. An unreadable
  // link falls back to comm. Copies of another user and ended ones do not count.
  const struct {
    const char* caso;
    std::vector<Proceso> otros;
    bool hayOtra;
  } casos[] = {
      {"solo nosotros", {{7, "/usr/bin/bash", "bash", yo, 'S'}}, false},
      {"otra copia", {{200, "/home/u/brindel", "brindel", yo, 'S'}}, true},
      {"otra copia de otro usuario", {{200, "/opt/Lumbra/brindel", "brindel", yo + 1, 'S'}}, false},
      {"mayusculas", {{200, "/opt/LUMBRA/BRINDEL", "BRINDEL", yo, 'S'}}, true},
      {"copia ya terminada", {{200, "/opt/Lumbra/brindel", "brindel", yo, 'Z'}}, false},
      {"programa sustituido al actualizar", {{200, "/opt/Lumbra/brindel (deleted)", "brindel", yo, 'S'}}, true},
      {"enlace ilegible, nombre corto igual", {{200, "", "brindel", yo, 'S'}}, true},
      {"nombres parecidos",
       {{200, "/usr/bin/brindel2", "brindel2", yo, 'S'},
        {201, "/brindel/utilidad", "utilidad", yo, 'S'},
        {202, "/tmp/brindel.sh", "brindel.sh", yo, 'S'},
        {203, "", "brindel-x", yo, 'S'}},
       false},
  };
  for (const auto& c : casos) {
    const OtherInstance otra(W(ProcFalso(c.otros)));
    EXPECT_EQ(otra.ObtenerNombreEjecutable(), "brindel") << c.caso;
    EXPECT_EQ(otra.HayOtraInstancia(), c.hayOtra) << c.caso;
    EXPECT_EQ(otra.BuscarOtroProceso("brindel"), c.hayOtra ? OtherInstance::kHayOtro : OtherInstance::kNoHayOtro)
        << c.caso;
  }
}

TEST(OtherInstance, CodigosDeError) {
  const OtherInstance otra(W(ProcFalso({})));
  EXPECT_EQ(otra.BuscarOtroProceso(""), OtherInstance::kNombreNoValido);
  // 260 characters is the longest name accepted; 261 is refused before any search, as the empty
  // name is.
  EXPECT_EQ(otra.BuscarOtroProceso(wxString('a', 261)), OtherInstance::kNombreNoValido);
  EXPECT_EQ(otra.BuscarOtroProceso(wxString('a', 260)), OtherInstance::kNoHayOtro);

  // Without a process list the search reports its own code, but HayOtraInstancia answers false, so
  // failing to look does not count as finding another copy.
  const OtherInstance sinProc(W(prueba::CarpetaTemporal() / "no_existe"));
  EXPECT_EQ(sinProc.BuscarOtroProceso("brindel"), OtherInstance::kSinListaProcesos);
  EXPECT_EQ(sinProc.ObtenerNombreEjecutable(), "");
  EXPECT_FALSE(sinProc.HayOtraInstancia());
}

TEST(OtherInstance, ListaDeProcesosReal) {
  const OtherInstance real;
  EXPECT_EQ(real.ObtenerNombreEjecutable(), "test_platform");

  // A program with a name nobody else uses, started once and then twice.
  const std::string nombre = "esp" + std::to_string(getpid());
  const fs::path programa = prueba::CarpetaTemporal() / nombre;
  // The copy gives /proc a link ending in the new name. The process number makes that name ours,
  // and it stays short enough for comm, which holds 15 characters.
  fs::copy_file("/bin/sleep", programa);
  fs::permissions(programa, fs::perms::owner_all);
  std::vector<pid_t> pids;
  // argv needs writable text, hence the local strings, which live until posix_spawn returns. The
  // 30 seconds outlast the waits below. A failed ASSERT leaves just this lambda.
  auto iniciar = [&] {
    std::string ruta = programa.string();
    std::string segundos = "30";
    char* argv[] = {ruta.data(), segundos.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, ruta.c_str(), nullptr, nullptr, argv, environ), 0);
    pids.push_back(pid);
  };
  // A new child may take a moment to show its own name, so the search is repeated up to 200 times,
  // 10 ms apart, about 2 seconds. The name is given in capitals to try the case rule on real
  // processes.
  auto esperarCuenta = [&](int esperado) {
    int r = -1;
    for (int i = 0; i < 200 && r != esperado; ++i) {
      r = real.BuscarOtroProceso(wxString::FromUTF8(nombre).Upper());
      if (r != esperado) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return r;
  };
  EXPECT_EQ(real.BuscarOtroProceso(wxString::FromUTF8(nombre)), OtherInstance::kNoHayOtro);
  iniciar();
  // One process is not yet "another": the search expects the caller's own copy among the matches
  // and reports kHayOtro from two on. Here neither match is the test itself, so two have to be
  // started.
  EXPECT_EQ(esperarCuenta(OtherInstance::kNoHayOtro), OtherInstance::kNoHayOtro);
  iniciar();
  EXPECT_EQ(esperarCuenta(OtherInstance::kHayOtro), OtherInstance::kHayOtro);
  for (pid_t pid : pids) {
    kill(pid, SIGKILL);
    // Collects the killed child so that it leaves the process list before the last search.
    waitpid(pid, nullptr, 0);
  }
  EXPECT_EQ(real.BuscarOtroProceso(wxString::FromUTF8(nombre)), OtherInstance::kNoHayOtro);
}
