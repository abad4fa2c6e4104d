#pragma once
// A small HTTP server on 127.0.0.1 for tests, run on a thread of the test
// process. Each path answers with fixed pieces of bytes, sent one by one with
// a pause between them; the connection is then closed, or kept open until the
// client goes away or the server stops.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace prueba {

struct RespuestaHttp {
  std::vector<std::string> trozos;  // bytes sent as they stand, in order
  int msEntreTrozos = 0;
  bool cerrar = true;               // false: never close from this side
};

// A whole reply: status 200, the given header lines, then the body.
RespuestaHttp RespuestaSimple(const std::string& cuerpo, bool conLongitud = true);

class ServidorHttpPrueba {
 public:
  ServidorHttpPrueba();
  ~ServidorHttpPrueba();
  ServidorHttpPrueba(const ServidorHttpPrueba&) = delete;
  ServidorHttpPrueba& operator=(const ServidorHttpPrueba&) = delete;

  int Puerto() const { return puerto_; }
  void Responder(const std::string& ruta, RespuestaHttp respuesta);
  // Requests received so far, whole (request line and header).
  std::vector<std::string> Peticiones() const;
  std::vector<std::string> RutasPedidas() const;

 private:
  void Atender();
  void AtenderConexion(int fd);

  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> parar_{false};
  mutable std::mutex mutex_;
  std::map<std::string, RespuestaHttp> respuestas_;
  std::vector<std::string> peticiones_;
  std::thread hilo_;
};

}  // namespace prueba
