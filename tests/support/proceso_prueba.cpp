/*
 * Forks, runs the function in the child and carries its string back through a pipe. The parent
 * reads the pipe to its end before it waits for the child: with the order reversed, a result
 * larger than the pipe holds would block the child in its write and the parent in its wait.
 */
#include "proceso_prueba.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "entorno_prueba.h"

namespace prueba {

std::string EnProcesoSinPrivilegios(const std::function<std::string()>& f) {
  if (::geteuid() == 0) ::chmod(CarpetaTemporal().c_str(), 0755);
  int tubo[2];
  if (::pipe(tubo) != 0) return "pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "fork";
  if (pid == 0) {
    ::close(tubo[0]);
    // The group changes first: once the user is no longer root, setgid would be refused.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const std::string r = f();
    for (size_t hecho = 0; hecho < r.size();) {
      const ssize_t n = ::write(tubo[1], r.data() + hecho, r.size() - hecho);
      if (n <= 0) break;
      hecho += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(tubo[1]);
  std::string r;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(tubo[0], buf, sizeof buf)) > 0) r.append(buf, static_cast<size_t>(n));
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "el proceso hijo falló";
  return r;
}

}  // namespace prueba
