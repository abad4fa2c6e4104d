#include "platform/http.h"

#include "platform/fichero_atomico.h"
#include "platform/mensajes.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Reloj = std::chrono::steady_clock;

std::int64_t LeerContentLength(const std::string& cabecera, bool& hay);

// Longest header we accept; the update server's are a few hundred bytes.
constexpr std::size_t kMaxCabecera = 64 * 1024;
// Requests longer than this are refused before anything is sent.
constexpr std::size_t kMaxPeticion = 1000;

class Socket {
 public:
  Socket() = default;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { Cerrar(); }
  void Cerrar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  void Tomar(int fd) {
    Cerrar();
    fd_ = fd;
  }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

class Plazo {
 public:
  explicit Plazo(int ms) : fin_(Reloj::now() + std::chrono::milliseconds(ms)) {}
  // Milliseconds left, but never more than `tope`; 0 once the time is up.
  int Restante(int tope) const {
    auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(fin_ - Reloj::now()).count();
    if (resto <= 0) return 0;
    return static_cast<int>(std::min<long long>(resto, tope));
  }

 private:
  Reloj::time_point fin_;
};

bool EsperarSocket(int fd, short eventos, int ms) {
  pollfd p{fd, eventos, 0};
  for (;;) {
    int r = ::poll(&p, 1, ms);
    if (r < 0 && errno == EINTR) continue;
    return r > 0;
  }
}

enum class Conexion { ok, host, socket, conectar };

// Connects to the first address of `host` that answers within the time-out.
Conexion Conectar(const wxString& host, int puerto, const OpcionesHttp& op, Socket& s) {
  addrinfo pista{};
  pista.ai_family = AF_UNSPEC;
  pista.ai_socktype = SOCK_STREAM;
  pista.ai_protocol = IPPROTO_TCP;
  addrinfo* lista = nullptr;
  const std::string servicio = std::to_string(puerto);
  if (::getaddrinfo(host.utf8_string().c_str(), servicio.c_str(), &pista, &lista) != 0 || !lista)
    return Conexion::host;
  Conexion resultado = Conexion::socket;
  for (addrinfo* a = lista; a; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    s.Tomar(fd);
    resultado = Conexion::conectar;
    int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
      if (EsperarSocket(fd, POLLOUT, op.msConexion)) {
        int error = 0;
        socklen_t largo = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &largo) == 0 && error == 0) r = 0;
      }
    }
    if (r == 0) {
      resultado = Conexion::ok;
      break;
    }
    s.Cerrar();
  }
  ::freeaddrinfo(lista);
  return resultado;
}

bool EnviarTodo(int fd, const std::string& datos, const Plazo& plazo, int msEspera) {
  std::size_t enviado = 0;
  while (enviado < datos.size()) {
    ssize_t n = ::send(fd, datos.data() + enviado, datos.size() - enviado, MSG_NOSIGNAL);
    if (n > 0) {
      enviado += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      int ms = plazo.Restante(msEspera);
      if (ms > 0 && EsperarSocket(fd, POLLOUT, ms)) continue;
    }
    return false;
  }
  return true;
}

bool RutaValida(const wxString& ruta) {
  if (ruta.empty() || ruta[0] != '/') return false;
  for (wxUniChar c : ruta)
    if (c.GetValue() <= 0x20 || c.GetValue() >= 0x7F) return false;
  return true;
}

bool HostValido(const wxString& host) {
  if (host.empty()) return false;
  for (wxUniChar c : host)
    if (c.GetValue() <= 0x20 || c.GetValue() == 0x7F || c == '/' || c == '@') return false;
  return true;
}

// The request's lines, each ended by CR LF, then an empty line.
std::string ConstruirPeticion(const wxString& host, int puerto, const wxString& ruta, bool texto) {
  std::string anfitrion = host.utf8_string();
  if (puerto != 80) anfitrion += ":" + std::to_string(puerto);
  std::string p = "GET " + ruta.utf8_string() + " HTTP/1.1\r\n";
  p += "Host: " + anfitrion + "\r\n";
  p += "User-Agent:Get-HTTP (GNU) - Visual-C.net\r\n";
  p += "Accept: */*\r\n";
  p += "Accept-Ranges: bytes\r\n";
  if (texto) p += "Content-Type:text/plain\r\n";
  p += "Connection: close\r\n";
  p += "\r\n";
  return p;
}

// Status code of the first header line ("HTTP/1.1 200 OK" gives 200); 0 when
// the line is not a status line.
int CodigoEstado(const std::string& cabecera) {
  if (cabecera.compare(0, 5, "HTTP/") != 0) return 0;
  std::size_t espacio = cabecera.find(' ');
  if (espacio == std::string::npos || espacio + 4 > cabecera.size()) return 0;
  int codigo = 0;
  for (std::size_t i = espacio + 1; i < espacio + 4; ++i) {
    if (cabecera[i] < '0' || cabecera[i] > '9') return 0;
    codigo = codigo * 10 + (cabecera[i] - '0');
  }
  return codigo;
}

// Value of the first header line called `nombre` (matched without regard to
// case, ending in ':'), blanks around it dropped; false when there is none.
bool ValorCabecera(const std::string& cabecera, const char* nombre, std::string& valor) {
  const std::size_t largoNombre = std::strlen(nombre);
  std::size_t inicio = cabecera.find('\n');  // after the status line
  while (inicio != std::string::npos && inicio < cabecera.size()) {
    ++inicio;
    std::size_t fin = cabecera.find('\n', inicio);
    if (fin == std::string::npos) fin = cabecera.size();
    const std::string linea = cabecera.substr(inicio, fin - inicio);
    inicio = fin;
    if (linea.size() <= largoNombre || linea[largoNombre] != ':') continue;
    bool coincide = true;
    for (std::size_t i = 0; i < largoNombre && coincide; ++i)
      coincide = std::tolower(static_cast<unsigned char>(linea[i])) ==
                 std::tolower(static_cast<unsigned char>(nombre[i]));
    if (!coincide) continue;
    std::size_t a = largoNombre + 1, b = linea.size();
    while (a < b && (linea[a] == ' ' || linea[a] == '\t')) ++a;
    while (b > a && (linea[b - 1] == '\r' || linea[b - 1] == ' ' || linea[b - 1] == '\t')) --b;
    valor = linea.substr(a, b - a);
    return true;
  }
  return false;
}

// How the body's end is known.
enum class Marco { longitud, trozos, inadmisible };

// A "Transfer-Encoding: chunked" body is read chunk by chunk; any other
// transfer coding was not asked for and cannot be read.
Marco MarcoDelCuerpo(const std::string& cabecera) {
  std::string codificacion;
  if (!ValorCabecera(cabecera, "Transfer-Encoding", codificacion)) return Marco::longitud;
  for (char& c : codificacion) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return codificacion == "chunked" ? Marco::trozos : Marco::inadmisible;
}

// Takes a body sent in chunks apart: each chunk is its size in hexadecimal
// (maybe followed by ";extensions"), CR LF, its bytes and CR LF; a chunk of
// size 0 ends the body, after which header lines may follow up to an empty
// line. Only the chunks' bytes reach the output.
class LectorTrozos {
 public:
  enum Estado { tamano, datos, finDatos, cola, hecho, roto };

  // Feeds received bytes; false when the output refused some.
  bool Alimentar(const char* p, std::size_t n, const std::function<bool(const char*, std::size_t)>& salida) {
    while (n > 0 && estado_ != hecho && estado_ != roto) {
      if (estado_ == datos) {
        const std::size_t tomar = static_cast<std::size_t>(std::min<std::uint64_t>(resto_, n));
        if (!salida(p, tomar)) return false;
        p += tomar;
        n -= tomar;
        resto_ -= tomar;
        if (resto_ == 0) estado_ = finDatos;
        continue;
      }
      const char c = *p++;
      --n;
      if (c != '\n') {
        if (linea_.size() >= kMaxLinea) estado_ = roto;
        linea_ += c;
        continue;
      }
      if (!linea_.empty() && linea_.back() == '\r') linea_.pop_back();
      Linea();
      linea_.clear();
    }
    return true;
  }
  bool Terminado() const { return estado_ == hecho; }
  bool Roto() const { return estado_ == roto; }

 private:
  static constexpr std::size_t kMaxLinea = 4096;

  void Linea() {
    switch (estado_) {
      case tamano: {
        std::size_t fin = linea_.find(';');
        if (fin == std::string::npos) fin = linea_.size();
        while (fin > 0 && (linea_[fin - 1] == ' ' || linea_[fin - 1] == '\t')) --fin;
        if (fin == 0 || fin > 15) {
          estado_ = roto;
          return;
        }
        std::uint64_t valor = 0;
        for (std::size_t i = 0; i < fin; ++i) {
          const int d = std::isxdigit(static_cast<unsigned char>(linea_[i]))
                            ? (std::isdigit(static_cast<unsigned char>(linea_[i]))
                                   ? linea_[i] - '0'
                                   : std::tolower(static_cast<unsigned char>(linea_[i])) - 'a' + 10)
                            : -1;
          if (d < 0) {
            estado_ = roto;
            return;
          }
          valor = valor * 16 + static_cast<std::uint64_t>(d);
        }
        resto_ = valor;
        estado_ = valor == 0 ? cola : datos;
        return;
      }
      case finDatos:
        estado_ = linea_.empty() ? tamano : roto;
        return;
      case cola:
        if (linea_.empty()) estado_ = hecho;
        return;
      default:
        return;
    }
  }

  Estado estado_ = tamano;
  std::string linea_;
  std::uint64_t resto_ = 0;
};

struct Intercambio {
  Conexion conexion = Conexion::ok;
  bool peticionValida = true;
  bool enviada = false;
  bool cabeceraCompleta = false;
  std::string cabecera;
  int estado = 0;
  std::int64_t anunciada = 0;   // as ObtenerContentLength gives it
  bool hayLongitud = false;     // the header has a Content-Length line
  std::int64_t recibidos = 0;   // body bytes handed to the sink
  bool excedido = false;        // body over the cap
  bool fallaDestino = false;    // the sink refused data
  Marco marco = Marco::longitud;
  bool trozosCompletos = false; // a chunked body reached its last chunk
};

// Sends a GET and hands each piece of the body to `destino`, stopping at the
// announced length, at the cap, when the server closes, or at a time-out.
Intercambio Ejecutar(const wxString& host, int puerto, const wxString& ruta, bool texto,
                     std::int64_t maxBytes, const OpcionesHttp& op,
                     const std::function<bool(const char*, std::size_t)>& destino) {
  Intercambio r;
  // A name that cannot be a host is one the lookup cannot find.
  if (!HostValido(host)) {
    r.conexion = Conexion::host;
    return r;
  }
  if (!RutaValida(ruta)) {
    r.peticionValida = false;
    return r;
  }
  const std::string peticion = ConstruirPeticion(host, puerto, ruta, texto);
  if (peticion.size() >= kMaxPeticion) {
    r.peticionValida = false;
    return r;
  }
  Socket s;
  r.conexion = Conectar(host, puerto, op, s);
  if (r.conexion != Conexion::ok) return r;
  Plazo plazo(op.msTotal);
  if (!EnviarTodo(s.fd(), peticion, plazo, op.msRecepcion)) return r;
  r.enviada = true;

  std::string pendiente;  // received bytes while the header is still open
  char bloque[16384];
  LectorTrozos trozos;
  // Hands body bytes to the sink within the cap.
  auto entregar = [&](const char* d, std::size_t n) {
    if (r.recibidos + static_cast<std::int64_t>(n) > maxBytes) {
      r.excedido = true;
      return false;
    }
    if (n > 0 && !destino(d, n)) {
      r.fallaDestino = true;
      return false;
    }
    r.recibidos += static_cast<std::int64_t>(n);
    return true;
  };
  for (;;) {
    // The whole announced body is here: no need to wait for the server to close.
    if (r.cabeceraCompleta && r.hayLongitud && r.anunciada >= 0 && r.recibidos >= r.anunciada) break;
    if (trozos.Terminado()) {
      r.trozosCompletos = true;
      r.anunciada = r.recibidos;
      break;
    }
    int ms = plazo.Restante(op.msRecepcion);
    if (ms <= 0 || !EsperarSocket(s.fd(), POLLIN, ms)) break;  // time-out
    ssize_t n = ::recv(s.fd(), bloque, sizeof bloque, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) break;  // closed by the server, or an error
    const char* datos = bloque;
    std::size_t largo = static_cast<std::size_t>(n);
    if (!r.cabeceraCompleta) {
      pendiente.append(bloque, largo);
      std::size_t fin = pendiente.find("\r\n\r\n");
      if (fin == std::string::npos) {
        if (pendiente.size() > kMaxCabecera) break;
        continue;
      }
      r.cabeceraCompleta = true;
      r.cabecera = pendiente.substr(0, fin + 2);
      r.estado = CodigoEstado(r.cabecera);
      r.anunciada = LeerContentLength(r.cabecera, r.hayLongitud);
      if (r.estado < 200 || r.estado > 299) break;
      r.marco = MarcoDelCuerpo(r.cabecera);
      if (r.marco == Marco::inadmisible) break;
      if (r.marco == Marco::trozos) {
        // The chunks say where the body ends; a length beside them does not count.
        r.hayLongitud = false;
        r.anunciada = 0;
      }
      if (r.anunciada > maxBytes) {
        r.excedido = true;
        break;
      }
      pendiente.erase(0, fin + 4);
      datos = pendiente.data();
      largo = pendiente.size();
    }
    if (r.marco == Marco::trozos) {
      if (!trozos.Alimentar(datos, largo, entregar) || trozos.Roto()) break;
      continue;
    }
    // Never take bytes beyond the announced body.
    if (r.hayLongitud && r.anunciada >= 0 &&
        r.recibidos + static_cast<std::int64_t>(largo) > r.anunciada)
      largo = static_cast<std::size_t>(r.anunciada - r.recibidos);
    if (!entregar(datos, largo)) break;
  }
  if (trozos.Terminado()) {
    r.trozosCompletos = true;
    r.anunciada = r.recibidos;
  }
  return r;
}

// Shows the box of a failed connection; true when there was one.
bool InformarConexion(Conexion c) {
  switch (c) {
    case Conexion::ok: return false;
    case Conexion::host: MostrarErrorSockets("No se encuentra el servidor."); return true;
    case Conexion::socket: MostrarErrorSockets(L"No se puede abrir la conexión."); return true;
    case Conexion::conectar: MostrarErrorSockets("No se puede conectar con el servidor."); return true;
  }
  return true;
}

bool Completo(const Intercambio& r) {
  if (!r.enviada || !r.cabeceraCompleta || r.estado < 200 || r.estado > 299 || r.excedido || r.fallaDestino)
    return false;
  switch (r.marco) {
    case Marco::trozos: return r.trozosCompletos;
    case Marco::inadmisible: return false;
    default: return r.anunciada >= 0 && r.recibidos == r.anunciada;
  }
}

}  // namespace

namespace {

// Value of the Content-Length line as ObtenerContentLength gives it; `hay`
// tells whether the header has such a line at all.
std::int64_t LeerContentLength(const std::string& cabecera, bool& hay) {
  hay = false;
  static const char kNombre[] = "content-length:";
  const std::size_t largoNombre = sizeof kNombre - 1;
  std::size_t inicio = 0;
  while (inicio < cabecera.size()) {
    std::size_t fin = cabecera.find('\n', inicio);
    if (fin == std::string::npos) fin = cabecera.size();
    std::string linea = cabecera.substr(inicio, fin - inicio);
    inicio = fin + 1;
    if (linea.size() < largoNombre) continue;
    bool coincide = true;
    for (std::size_t i = 0; i < largoNombre && coincide; ++i)
      coincide = std::tolower(static_cast<unsigned char>(linea[i])) == kNombre[i];
    if (!coincide) continue;
    hay = true;
    std::size_t i = largoNombre;
    while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t')) ++i;
    std::size_t f = linea.size();
    while (f > i && (linea[f - 1] == '\r' || linea[f - 1] == ' ' || linea[f - 1] == '\t')) --f;
    if (f == i || f - i > 18) return -1;
    std::int64_t valor = 0;
    for (std::size_t k = i; k < f; ++k) {
      if (linea[k] < '0' || linea[k] > '9') return -1;
      valor = valor * 10 + (linea[k] - '0');
    }
    return valor;
  }
  return 0;
}

}  // namespace

std::int64_t ObtenerContentLength(const std::string& cabecera) {
  bool hay = false;
  return LeerContentLength(cabecera, hay);
}

wxString CodificarSegmentoRuta(const wxString& segmento) {
  static const char kHex[] = "0123456789ABCDEF";
  wxString salida;
  for (unsigned char c : segmento.utf8_string()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      salida += static_cast<char>(c);
    } else {
      salida += '%';
      salida += kHex[c >> 4];
      salida += kHex[c & 0xF];
    }
  }
  return salida;
}

wxString ObtenerTextoHttp(const wxString& host, const wxString& ruta, const OpcionesHttp& op) {
  std::string cuerpo;
  Intercambio r = Ejecutar(host, op.puerto, ruta, true, op.maxBytesTexto, op,
                           [&cuerpo](const char* d, std::size_t n) {
                             cuerpo.append(d, n);
                             return true;
                           });
  if (InformarConexion(r.conexion)) return {};
  // Without a Content-Length line the body is whatever came before the end.
  const bool hastaElFinal = r.cabeceraCompleta && !r.hayLongitud && r.marco == Marco::longitud &&
                            !r.excedido && r.estado >= 200 && r.estado <= 299;
  if (!Completo(r) && !hastaElFinal) return {};
  // The reply is a text: it ends at its first zero byte.
  const std::size_t cero = cuerpo.find('\0');
  if (cero != std::string::npos) cuerpo.resize(cero);
  wxString texto = wxString::FromUTF8(cuerpo);
  if (texto.empty() && !cuerpo.empty()) texto = wxString::From8BitData(cuerpo.data(), cuerpo.size());
  if (texto.length() <= 8) return {};
  return texto.Mid(8);
}

std::int64_t DescargarFicheroHttp(const wxString& host, const wxString& ruta,
                                  const wxString& fichero, int puerto, const OpcionesHttp& op) {
  const std::string destino = fichero.utf8_string();
  int fd = -1;
  bool creado = false;
  auto escribir = [&](const char* d, std::size_t n) {
    if (!creado) {
      // A fresh file of our own: an older one (or a link put in its place) goes first.
      ::unlink(destino.c_str());
      fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      creado = true;
    }
    return fd >= 0 && EscribirTodo(fd, d, n);
  };
  Intercambio r = Ejecutar(host, puerto, ruta, false, op.maxBytesFichero, op, escribir);
  bool completo = Completo(r);
  if (fd >= 0) {
    bool escrito = ::fsync(fd) == 0;
    escrito = ::close(fd) == 0 && escrito;
    if (!escrito) {
      completo = false;
      r.fallaDestino = true;
    }
  }
  if (InformarConexion(r.conexion)) return 0;
  if (completo && r.recibidos > 0) return r.recibidos;
  if (creado) ::unlink(destino.c_str());
  if (!r.peticionValida || !r.enviada || r.fallaDestino) return 0;
  if (r.cabeceraCompleta && (r.estado < 200 || r.estado > 299)) return 0;
  if (r.recibidos == 0 && r.anunciada == 0 && r.cabeceraCompleta && !r.excedido) return 0;
  return -1;
}

bool DescargarBytesHttp(const wxString& host, const wxString& ruta, int puerto,
                        std::int64_t maxBytes, std::string& datos, const OpcionesHttp& op) {
  datos.clear();
  Intercambio r = Ejecutar(host, puerto, ruta, false, maxBytes, op,
                           [&datos](const char* d, std::size_t n) {
                             datos.append(d, n);
                             return true;
                           });
  if (InformarConexion(r.conexion)) return false;
  if (!Completo(r)) {
    datos.clear();
    return false;
  }
  return true;
}
