#pragma once
// A small HTTP/1.1 client for the update server: one TCP connection per
// request, plain HTTP, no redirects. Replies are read until the header end and
// the whole body the header announces (by its length, or chunk by chunk when
// it is sent in chunks), within time-outs and a size cap. A reply in another
// transfer coding is not read.
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <string>

// Limits of one exchange. The defaults suit the update server; tests shorten
// the waits.
struct OpcionesHttp {
  int puerto = 80;                       // used by ObtenerTextoHttp
  int msConexion = 10000;                // connect time-out
  int msRecepcion = 30000;               // longest silence while receiving
  int msTotal = 15 * 60 * 1000;          // longest whole exchange
  std::int64_t maxBytesTexto = 64 * 1024;          // body cap of a text reply
  std::int64_t maxBytesFichero = 256LL * 1024 * 1024;  // body cap of a download
};

// Body of the reply to GET `ruta` on `host`, without its first eight
// characters; empty on any failure. Socket failures are shown in a
// "Error de conexión" box.
wxString ObtenerTextoHttp(const wxString& host, const wxString& ruta,
                          const OpcionesHttp& opciones = {});

// Downloads GET `ruta` on `host`:`puerto` into `fichero` (created anew).
// Returns the number of bytes written when it equals the announced
// Content-Length (or a body in chunks arrived up to its last chunk); -1 when
// they differ or the chunks stop short (or the body is over the cap);
// 0 after a socket error (shown in a box), an unusable request, a reply that
// is not a success, or a file that cannot be written. A file that is not
// complete is removed.
std::int64_t DescargarFicheroHttp(const wxString& host, const wxString& ruta,
                                  const wxString& fichero, int puerto,
                                  const OpcionesHttp& opciones = {});

// Downloads a small reply body into memory (the detached signature of a
// download). True only when the whole announced body arrived within
// `maxBytes`.
bool DescargarBytesHttp(const wxString& host, const wxString& ruta, int puerto,
                        std::int64_t maxBytes, std::string& datos,
                        const OpcionesHttp& opciones = {});

// Value of the header line "Content-Length:" (name matched without regard
// to case, at the start of a line); 0 when there is no such line, -1 when
// its value is not a plain decimal number.
std::int64_t ObtenerContentLength(const std::string& cabecera);

// Escapes a name so that it can stand as one segment of a request path.
wxString CodificarSegmentoRuta(const wxString& segmento);
