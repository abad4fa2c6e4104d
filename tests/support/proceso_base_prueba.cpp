/*
 * Starts a helper program as a child joined to the test by two pipes, one for orders and one for
 * answers, and talks to it in lines: each order written is followed by the reading of one answer.
 * The constructor takes the first line itself, so that later answers stay in step with their
 * orders. Closing the order pipe gives the child the end of its input, and only then does the
 * destructor wait for it, since the child would otherwise go on waiting for orders.
 */
#include "proceso_base_prueba.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace prueba {

ProcesoBase::ProcesoBase(const std::filesystem::path& ruta, const std::string& modo) {
  // A process that has ended must not end the test that writes to it.
  ::signal(SIGPIPE, SIG_IGN);
  int haciaHijo[2], desdeHijo[2];
  if (::pipe2(haciaHijo, O_CLOEXEC) != 0) return;
  if (::pipe2(desdeHijo, O_CLOEXEC) != 0) {
    ::close(haciaHijo[0]);
    ::close(haciaHijo[1]);
    return;
  }
  std::string programa = std::string(BRINDEL_BIN_DIR) + "/prueba_base_abierta";
  std::string archivo = ruta.string();
  std::string orden = modo;
  // These pointers go into the local strings above, which must neither change nor die before the
  // exec; the null pointer added last ends the list for execv.
  std::vector<char*> argv{programa.data(), archivo.data()};
  if (!orden.empty()) argv.push_back(orden.data());
  argv.push_back(nullptr);
  m_pid = ::fork();
  if (m_pid == 0) {
    // Only the pipes pass on: every descriptor of the test (its own holds
    // on files among them) closes at the exec.
    ::dup2(haciaHijo[0], 0);
    ::dup2(desdeHijo[1], 1);
    ::execv(programa.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(haciaHijo[0]);
  ::close(desdeHijo[1]);
  m_entrada = haciaHijo[1];
  m_salida = ::fdopen(desdeHijo[0], "r");
  m_apertura = LeerLinea();
}

ProcesoBase::~ProcesoBase() {
  if (m_entrada >= 0) ::close(m_entrada);
  m_entrada = -1;
  Esperar();
  if (m_salida) std::fclose(m_salida);
}

std::string ProcesoBase::LeerLinea() {
  if (!m_salida) return "sin proceso";
  std::string linea;
  int c;
  while ((c = std::fgetc(m_salida)) != EOF && c != '\n') linea += static_cast<char>(c);
  // An end of the pipe after some characters still gives those characters; an empty line gives an
  // empty string, not this note.
  if (c == EOF && linea.empty()) return "sin respuesta";
  return linea;
}

std::string ProcesoBase::Pedir(const std::string& orden) {
  if (m_entrada < 0) return "sin proceso";
  const std::string linea = orden + "\n";
  if (::write(m_entrada, linea.data(), linea.size()) != static_cast<ssize_t>(linea.size())) return "sin proceso";
  return LeerLinea();
}

void ProcesoBase::Matar() {
  if (m_pid > 0) ::kill(m_pid, SIGKILL);
  Esperar();
}

void ProcesoBase::Esperar() {
  // After Matar the destructor comes here again: the pid set to -1 keeps it from waiting for a
  // process already collected.
  if (m_pid <= 0) return;
  int estado = 0;
  while (::waitpid(m_pid, &estado, 0) < 0 && errno == EINTR) {
  }
  m_pid = -1;
}

}  // namespace prueba
