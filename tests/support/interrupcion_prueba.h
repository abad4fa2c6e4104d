#pragma once
// Work run in a child process and killed at a chosen moment, for the tests
// that prove what a crash leaves behind: after a time (EjecutarInterrumpido,
// where the kill lands depends on the machine's speed), or at a byte of the
// data written (MatarAlEscribir, where it does not).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

namespace prueba {

// Runs `trabajo` in a child process. The child calls `listo()` where the part
// to be interrupted begins, and returns its exit status (0: as expected). It
// is killed `espera` after `listo()`; with a negative wait it runs to its end
// and must end with 0. Gives how long the child ran after `listo()`.
inline std::chrono::microseconds EjecutarInterrumpido(
    std::chrono::microseconds espera, const std::function<int(const std::function<void()>& listo)>& trabajo) {
  int tubo[2];
  if (::pipe(tubo) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tubo[0]);
    const int fd = tubo[1];
    ::_exit(trabajo([fd] {
      const char listo = 1;
      if (::write(fd, &listo, 1) != 1) ::_exit(2);
    }));
  }
  ::close(tubo[1]);
  char listo = 0;
  const bool empezo = ::read(tubo[0], &listo, 1) == 1;
  ::close(tubo[0]);
  const auto inicio = std::chrono::steady_clock::now();
  if (empezo && espera.count() >= 0) {
    std::this_thread::sleep_for(espera);
    ::kill(pid, SIGKILL);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  if (espera.count() < 0) {
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
}

// Runs `trabajo` in a child process, killed (SIGKILL, as kill -9 or a crash)
// at its first write, after it has called `desdeAqui()`, that would take a
// file past `bytes`: a kill that lands in the middle of the write of a file
// longer than that, whatever the machine's speed. The child calls
// `desdeAqui()` where the part to be interrupted begins (or at once).
// True when the child was killed so; false when it ran to its end.
inline bool MatarAlEscribir(std::size_t bytes,
                            const std::function<void(const std::function<void()>& desdeAqui)>& trabajo) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct sigaction matar {};
    matar.sa_handler = [](int) { ::raise(SIGKILL); };
    ::sigaction(SIGXFSZ, &matar, nullptr);
    sigset_t senales;
    ::sigemptyset(&senales);
    ::sigaddset(&senales, SIGXFSZ);
    ::sigprocmask(SIG_UNBLOCK, &senales, nullptr);
    trabajo([bytes] {
      rlimit limite{};
      ::getrlimit(RLIMIT_FSIZE, &limite);
      limite.rlim_cur = bytes;
      if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(3);
    });
    ::_exit(0);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

}  // namespace prueba
