/*
 * Answers HTTP requests on a loopback socket from one background thread, one connection at a time.
 * For each client the thread reads up to the blank line that ends the header, records the request,
 * and sends the pieces stored for its path, or a 404. The mutex guards the replies and the
 * recorded requests, which the test's thread and the server's share. Waits for a client or its
 * bytes are polls of 20 ms, so that the stop flag is seen soon.
 */
#include "http_servidor_prueba.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace prueba {

RespuestaHttp RespuestaSimple(const std::string& cuerpo, bool conLongitud) {
  std::string cabecera = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
  if (conLongitud) cabecera += "Content-Length: " + std::to_string(cuerpo.size()) + "\r\n";
  cabecera += "Connection: close\r\n\r\n";
  // One piece, no pause, then the close; without a Content-Length that close is what marks the end
  // of the body.
  return RespuestaHttp{{cabecera + cuerpo}, 0, true};
}

ServidorHttpPrueba::ServidorHttpPrueba() {
  escucha_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (escucha_ < 0) throw std::runtime_error("socket");
  int si = 1;
  ::setsockopt(escucha_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one, which getsockname reads back below.
  dir.sin_port = 0;
  if (::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
      ::listen(escucha_, 8) != 0)
    throw std::runtime_error("bind");
  socklen_t largo = sizeof dir;
  ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo);
  puerto_ = ntohs(dir.sin_port);
  // Started last, when the socket already listens and the port is known.
  hilo_ = std::thread([this] { Atender(); });
}

ServidorHttpPrueba::~ServidorHttpPrueba() {
  // The flag must come before the join, or the thread would never leave its loop; the socket is
  // closed only once nobody polls it.
  parar_ = true;
  hilo_.join();
  ::close(escucha_);
}

void ServidorHttpPrueba::Responder(const std::string& ruta, RespuestaHttp respuesta) {
  std::lock_guard<std::mutex> l(mutex_);
  respuestas_[ruta] = std::move(respuesta);
}

std::vector<std::string> ServidorHttpPrueba::Peticiones() const {
  std::lock_guard<std::mutex> l(mutex_);
  return peticiones_;
}

std::vector<std::string> ServidorHttpPrueba::RutasPedidas() const {
  std::vector<std::string> rutas;
  for (const auto& p : Peticiones()) {
    auto a = p.find(' ');
    auto b = p.find(' ', a + 1);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so substr(4, 2) gives "/a".
    rutas.push_back(a == std::string::npos ? p : p.substr(a + 1, b - a - 1));
  }
  return rutas;
}

void ServidorHttpPrueba::Atender() {
  while (!parar_) {
    pollfd p{escucha_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // A client that stops reading must not hold the server (and the test) forever.
    timeval espera{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    AtenderConexion(fd);
    ::close(fd);
  }
}

void ServidorHttpPrueba::AtenderConexion(int fd) {
  std::string peticion;
  char buf[4096];
  while (peticion.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (parar_) return;
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    peticion.append(buf, static_cast<std::size_t>(n));
  }
  RespuestaHttp respuesta;
  {
    // The reply is copied under the lock and sent outside it, so pauses do not block the test's
    // calls. Recording comes before sending: a client that has its answer finds its request in the
    // list.
    std::lock_guard<std::mutex> l(mutex_);
    peticiones_.push_back(peticion);
    auto a = peticion.find(' ');
    auto b = peticion.find(' ', a + 1);
    std::string ruta = peticion.substr(a + 1, b - a - 1);
    auto it = respuestas_.find(ruta);
    if (it != respuestas_.end())
      respuesta = it->second;
    else
      respuesta.trozos = {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot Found"};
  }
  for (std::size_t i = 0; i < respuesta.trozos.size(); ++i) {
    if (i > 0 && respuesta.msEntreTrozos > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(respuesta.msEntreTrozos));
    const std::string& t = respuesta.trozos[i];
    // MSG_NOSIGNAL turns a client that has left into an error here, instead of a SIGPIPE that
    // would end the test process.
    if (::send(fd, t.data(), t.size(), MSG_NOSIGNAL) < 0) return;
  }
  if (respuesta.cerrar) return;
  // Keep the connection open until the client leaves or the server stops.
  while (!parar_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
    }
  }
}

}  // namespace prueba
