#pragma once
// Work run in a child process and killed at a chosen moment, for the tests
// that prove what a crash leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

}  // namespace prueba
