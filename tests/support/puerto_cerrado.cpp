/*
 * Binds a TCP socket to port 0 of the loopback address, so that the system picks a free port,
 * reads its number back and closes the socket without ever listening; -1 when the socket, the bind
 * or the query fails.
 */
#include "puerto_cerrado.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace prueba {

int PuertoCerrado() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  dir.sin_port = 0;
  socklen_t largo = sizeof dir;
  int puerto = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&dir), &largo) == 0)
    puerto = ntohs(dir.sin_port);
  ::close(fd);
  return puerto;
}

}  // namespace prueba
