// The update server's HTTP client against a real server on 127.0.0.1.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstdio>
#include <string>
#include <vector>
#include <filesystem>

#include "platform/http.h"
#include "entorno_prueba.h"
#include "http_servidor_prueba.h"
#include "puerto_cerrado.h"

namespace {

using prueba::RespuestaHttp;
using prueba::RespuestaSimple;
using prueba::ServidorHttpPrueba;

// Drives the HTTP client through real sockets: a local test server is given a canned reply for a
// path, the client asks for it, and the test compares the returned text, byte count or file on
// disk. Replies are described as raw pieces plus whether the server closes afterwards, which lets
// tables of cases cover split packets, early closes, silence and chunked bodies. The short receive
// limit set here keeps cases with a silent server quick. Failures to connect or to find the host
// are checked through the message box they raise, so those tests need a display.
OpcionesHttp Rapidas(const ServidorHttpPrueba& s) {
  OpcionesHttp op;
  op.puerto = s.Puerto();
  op.msConexion = 2000;
  op.msRecepcion = 300;
  op.msTotal = 10000;
  return op;
}

wxString Destino(const char* nombre) {
  return wxString((prueba::CarpetaTemporal() / nombre).string());
}

// The version text of one reply (how soon it comes is measured in bench_http).
void ComprobarTexto(const char* nombre, const RespuestaHttp& respuesta, const char* esperado) {
  // Names the table row in a failure message, since every row fails on the same line below.
  SCOPED_TRACE(nombre);
  // A new server for each case, so neither a canned reply nor an open connection carries over to
  // the next one.
  ServidorHttpPrueba servidor;
  servidor.Responder("/actualizacion/OLDARIS", respuesta);
  wxString texto = ObtenerTextoHttp("127.0.0.1", "/actualizacion/OLDARIS", Rapidas(servidor));
  EXPECT_EQ(texto.utf8_string(), esperado);
}

// A row shared by the plain and the chunked text tables. The expected text is what remains after
// the first eight characters; an empty string stands both for a body of exactly eight and for a
// reply that failed.
struct CasoTexto {
  const char* nombre;
  RespuestaHttp respuesta;
  const char* esperado;
};

TEST(HttpTexto, DevuelveElCuerpoSinSusOchoPrimerosCaracteres) {
  using Caso = CasoTexto;
  // The 12 announced here is the length of "VERSION:9001", 8 + 4. With "VERSION:9001XYZ" the last
  // three bytes must be ignored, and with "VERSION" the client waits for five bytes that never
  // come and must return nothing.
  const std::string cabecera = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n";
  // Where the server does not close, the client has to stop at the announced length by itself. The
  // row with a zero byte passes the size 19 (12 + 1 + 6) because a plain literal would end at the
  // zero and never send "basura".
  const Caso casos[] = {
      {"diez caracteres", RespuestaSimple("VERSION:90"), "90"},
      {"ocho caracteres", RespuestaSimple("VERSION:"), ""},
      {"version con fin de linea", RespuestaSimple("VERSION:9001\r\n"), "9001\r\n"},
      {"sin longitud, hasta el cierre", RespuestaSimple("VERSION:9001", false), "9001"},
      {"cabecera y cuerpo en varios paquetes",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\nConte", "nt-Length: 12\r\n\r", "\nVERSI", "ON:9001"}, 40,
                     true},
       "9001"},
      {"nombre de cabecera en minusculas",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\ncontent-length: 12\r\n\r\nVERSION:9001"}, 0, true},
       "9001"},
      {"servidor que no cierra", RespuestaHttp{{cabecera + "VERSION:9001"}, 0, false}, "9001"},
      {"lo que sigue al cuerpo anunciado no cuenta",
       RespuestaHttp{{cabecera + "VERSION:9001XYZ"}, 0, false}, "9001"},
      {"cuerpo vacio anunciado y sin cierre",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\nVERSION:9001"}, 0, false},
       ""},
      {"respuesta que no es de exito",
       RespuestaHttp{{"HTTP/1.1 404 Not Found\r\nContent-Length: 12\r\n\r\nVERSION:9001"}, 0, true},
       ""},
      {"cuerpo incompleto y sin cierre", RespuestaHttp{{cabecera + "VERSION"}, 0, false}, ""},
      {"el texto acaba en el primer byte cero",
       RespuestaSimple(std::string("VERSION:9001\0basura", 19)), "9001"},
      {"sin fin de cabecera", RespuestaHttp{{"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n"}, 0, true},
       ""},
  };
  for (const auto& caso : casos) ComprobarTexto(caso.nombre, caso.respuesta, caso.esperado);
}

// Compares both requests as whole strings, so header order, spacing and line ends all count. The
// text request carries a Content-Type line that the download request lacks.
TEST(HttpTexto, LaPeticionTerminaSusLineasConCrLfYPideCerrar) {
  ServidorHttpPrueba servidor;
  servidor.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9000"));
  ObtenerTextoHttp("127.0.0.1", "/actualizacion/OLDARIS", Rapidas(servidor));
  OpcionesHttp op = Rapidas(servidor);
  DescargarFicheroHttp("127.0.0.1", "/actualizacion/OLDARIS", Destino("f"), servidor.Puerto(), op);
  auto peticiones = servidor.Peticiones();
  // Fatal on purpose: the lines below index both entries, and index 0 must be the text request
  // because it was made first.
  ASSERT_EQ(peticiones.size(), 2u);
  const std::string host = "Host: 127.0.0.1:" + std::to_string(servidor.Puerto()) + "\r\n";
  EXPECT_EQ(peticiones[0],
            "GET /actualizacion/OLDARIS HTTP/1.1\r\n" + host +
                "User-Agent:Get-HTTP (GNU) - Visual-C.net\r\nAccept: */*\r\n"
                "Accept-Ranges: bytes\r\nContent-Type:text/plain\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(peticiones[1],
            "GET /actualizacion/OLDARIS HTTP/1.1\r\n" + host +
                "User-Agent:Get-HTTP (GNU) - Visual-C.net\r\nAccept: */*\r\n"
                "Accept-Ranges: bytes\r\nConnection: close\r\n\r\n");
}

TEST(HttpTexto, RutasYPeticionesInadmisiblesNoLleganAlServidor) {
  ServidorHttpPrueba servidor;
  // A path must start with a slash, hold no space or line break, and not be overlong (the last one
  // has 1001 characters). A CR LF let through would end the request line and add a header of the
  // caller's choosing.
  const wxString rutas[] = {"", "sin-barra", "/con espacio", "/linea\r\nX-Inyectada: 1",
                            "/" + wxString('a', 1000)};
  for (const auto& ruta : rutas) {
    EXPECT_TRUE(ObtenerTextoHttp("127.0.0.1", ruta, Rapidas(servidor)).empty());
    EXPECT_EQ(DescargarFicheroHttp("127.0.0.1", ruta, Destino("f"), servidor.Puerto(),
                                   Rapidas(servidor)),
              0);
  }
  // An empty result alone could also come from a reply with no canned answer; the empty request
  // list shows that the paths were refused before anything was sent.
  EXPECT_TRUE(servidor.Peticiones().empty());
  EXPECT_FALSE(std::filesystem::exists(prueba::CarpetaTemporal() / "f"));
}

TEST(HttpDescarga, GuardaElCuerpoEnteroSoloCuandoLlegaLaLongitudAnunciada) {
  // A program file for this platform begins with anything but 'M'; every
  // byte after the blank line belongs to the file, zero bytes included.
  const std::string elf = std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + std::string(70000, 'x') +
                          std::string("\r\n\r\nMZ\0fin", 9);
  // The file body is 10 + 70000 + 9 = 70019 bytes, so the rows that announce 80000 can never be
  // satisfied and must end in -1, whether the server closes or just goes quiet.
  const std::string cabecera = "HTTP/1.1 200 OK\r\nContent-Length: ";
  struct Caso {
    const char* nombre;
    RespuestaHttp respuesta;
    // Positive is the number of bytes saved. -1 means a successful reply whose body was cut short
    // or whose length was absent or unreadable; 0 means there was no successful reply to save.
    std::int64_t esperado;
  };
  // The packet row splits the blank line between its two CR LF pairs, so the end of the header
  // must be found across reads. The lower-case row surrounds the real length with
  // X-Content-Length: 5 and Server: 99999, neither of which may be taken for it.
  const Caso casos[] = {
      {"longitud exacta", RespuestaSimple(elf), static_cast<std::int64_t>(elf.size())},
      {"en muchos paquetes",
       RespuestaHttp{{cabecera + std::to_string(elf.size()) + "\r\n", "\r\n" + elf.substr(0, 3),
                      elf.substr(3, 40000), elf.substr(40003)},
                     30, true},
       static_cast<std::int64_t>(elf.size())},
      {"minusculas y sin cierre",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\nX-Content-Length: 5\r\ncontent-length:" +
                      std::to_string(elf.size()) + "\r\nServer: 99999\r\n\r\n" + elf},
                     0, false},
       static_cast<std::int64_t>(elf.size())},
      {"el servidor cierra antes", RespuestaHttp{{cabecera + "80000\r\n\r\n" + elf}, 0, true}, -1},
      {"el servidor se queda callado",
       RespuestaHttp{{cabecera + "80000\r\n\r\n" + elf}, 0, false}, -1},
      {"sin longitud anunciada", RespuestaSimple(elf, false), -1},
      {"longitud ilegible", RespuestaHttp{{cabecera + "12a\r\n\r\n" + elf}, 0, true}, -1},
      {"no encontrado",
       RespuestaHttp{{"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nMZx"}, 0, true}, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ServidorHttpPrueba servidor;
    servidor.Responder("/actualizacion/OLDARIS9001.exe", caso.respuesta);
    // All cases write to the same path. The first failing row comes after a successful one, so a
    // failed download must also leave no file from an earlier run behind.
    const wxString destino = Destino("new_brindel");
    std::int64_t n = DescargarFicheroHttp("127.0.0.1", "/actualizacion/OLDARIS9001.exe", destino,
                                          servidor.Puerto(), Rapidas(servidor));
    EXPECT_EQ(n, caso.esperado);
    if (caso.esperado > 0) {
      EXPECT_EQ(prueba::LeerFicheroBinario(destino.utf8_string()), elf);
    } else {
      EXPECT_FALSE(std::filesystem::exists(destino.utf8_string())) << "queda un fichero incompleto";
    }
  }
}

TEST(HttpDescarga, UnaRespuestaMayorQueElTopeSeRechaza) {
  ServidorHttpPrueba servidor;
  const std::string cuerpo(5000, 'a');
  servidor.Responder("/grande", RespuestaSimple(cuerpo));
  servidor.Responder("/grande-sin-longitud", RespuestaSimple(cuerpo, false));
  OpcionesHttp op = Rapidas(servidor);
  // The 5000-byte body is over this limit, so the download must give -1 and leave no file.
  op.maxBytesFichero = 4096;
  for (const char* ruta : {"/grande", "/grande-sin-longitud"}) {
    SCOPED_TRACE(ruta);
    EXPECT_EQ(DescargarFicheroHttp("127.0.0.1", ruta, Destino("g"), servidor.Puerto(), op), -1);
    EXPECT_FALSE(std::filesystem::exists(prueba::CarpetaTemporal() / "g"));
  }
  std::string datos;
  servidor.Responder("/firma", RespuestaSimple(std::string(64, 's')));
  // The 64 is an inclusive limit for this call: 64 bytes are accepted, 65 are refused.
  EXPECT_TRUE(DescargarBytesHttp("127.0.0.1", "/firma", servidor.Puerto(), 64, datos, op));
  EXPECT_EQ(datos, std::string(64, 's'));
  // Registering the same path again replaces the earlier reply; the check that follows depends on
  // it.
  servidor.Responder("/firma", RespuestaSimple(std::string(65, 's')));
  EXPECT_FALSE(DescargarBytesHttp("127.0.0.1", "/firma", servidor.Puerto(), 64, datos, op));
  // The buffer still held the 64 bytes of the previous call, so a failure has to clear it rather
  // than leave old data for the caller.
  EXPECT_TRUE(datos.empty());
}

TEST(HttpDescarga, UnFicheroQueNoSePuedeCrearDaCero) {
  ServidorHttpPrueba servidor;
  servidor.Responder("/f", RespuestaSimple("MZdatos"));
  // The parent folder does not exist, so the file cannot be opened. This gives 0 and not -1,
  // although the server's reply is good.
  const wxString destino((prueba::CarpetaTemporal() / "no-existe" / "f").string());
  EXPECT_EQ(DescargarFicheroHttp("127.0.0.1", "/f", destino, servidor.Puerto(), Rapidas(servidor)),
            0);
}

TEST(HttpContentLength, LeeSoloLaLineaDeEseNombre) {
  struct Caso {
    const char* cabecera;
    std::int64_t esperado;
  };
  // Zero is returned both for an announced zero and for no such line; -1 marks a value that is not
  // a plain number. "1,5" must not be read as 1, and the twenty nines exceed the largest 64-bit
  // value, which has 19 digits.
  const Caso casos[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 12345\r\nX-Otra: 678\r\n", 12345},
      {"HTTP/1.1 200 OK\r\ncontent-length:7\r\n", 7},
      {"HTTP/1.1 200 OK\r\nCONTENT-LENGTH: \t 0\r\n", 0},
      {"HTTP/1.1 200 OK\r\nServer: x\r\n", 0},
      {"HTTP/1.1 200 OK\r\nX-Content-Length: 5\r\n", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 1,5\r\n", -1},
      {"HTTP/1.1 200 OK\r\nContent-Length: -3\r\n", -1},
      {"HTTP/1.1 200 OK\r\nContent-Length:\r\n", -1},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n", -1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.cabecera);
    EXPECT_EQ(ObtenerContentLength(caso.cabecera), caso.esperado);
  }
}

TEST(HttpRuta, UnNombreEscritoQuedaComoUnSoloSegmento) {
  EXPECT_EQ(CodificarSegmentoRuta("brindel_9001-b.2"), "brindel_9001-b.2");
  // The slash becomes %2F, so typed text cannot climb out of its folder or add a segment. Escaping
  // works on UTF-8 bytes, which is why "ñ" gives two escapes, %C3%B1.
  EXPECT_EQ(CodificarSegmentoRuta(wxString::FromUTF8("../a b/ñ\r\n")), "..%2Fa%20b%2F%C3%B1%0D%0A");
}

TEST(HttpErrores, UnaConexionRechazadaSeAvisaEnLaCajaDeErroresDeSockets) {
  REQUIERE_PANTALLA();
  OpcionesHttp op;
  op.puerto = prueba::PuertoCerrado();
  op.msConexion = 1000;
  // Starts non-empty, as n below starts at 5, so that the final checks prove the call itself
  // returned the failure value.
  wxString texto = "x";
  wxTEST_DIALOG(texto = ObtenerTextoHttp("127.0.0.1", "/actualizacion/OLDARIS", op),
                wxExpectModal<wxMessageDialog>(wxOK).Describe("No se puede conectar con el servidor."));
  EXPECT_TRUE(texto.empty());
  std::int64_t n = 5;
  wxTEST_DIALOG(n = DescargarFicheroHttp("127.0.0.1", "/a.exe", Destino("a"), op.puerto, op),
                wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(std::filesystem::exists(prueba::CarpetaTemporal() / "a"));
}

TEST(HttpErrores, UnNombreDeServidorQueNoEsUnNombreSeAvisaComoNoEncontrado) {
  REQUIERE_PANTALLA();
  ServidorHttpPrueba servidor;
  servidor.Responder("/actualizacion/OLDARIS", RespuestaSimple("VERSION:9001"));
  // The last host would reach the test server if the part before "@" were dropped, so the empty
  // request list at the end is what shows that it was refused as a whole.
  for (const wxString& host : {wxString(""), wxString("con espacio"), wxString("a/b"),
                               wxString("usuario@127.0.0.1")}) {
    SCOPED_TRACE(host.utf8_string());
    wxString texto = "x";
    wxTEST_DIALOG(texto = ObtenerTextoHttp(host, "/actualizacion/OLDARIS", Rapidas(servidor)),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("No se encuentra el servidor."));
    EXPECT_TRUE(texto.empty());
    std::int64_t n = 5;
    wxTEST_DIALOG(n = DescargarFicheroHttp(host, "/a.exe", Destino("a"), servidor.Puerto(),
                                           Rapidas(servidor)),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("No se encuentra el servidor."));
    EXPECT_EQ(n, 0);
  }
  EXPECT_TRUE(servidor.Peticiones().empty());
  EXPECT_FALSE(std::filesystem::exists(prueba::CarpetaTemporal() / "a"));
}

}  // namespace

namespace {

// A body sent in chunks: each piece as its size in hexadecimal, CR LF, the
// bytes, CR LF; then the last chunk "0" and the end of the trailer.
std::string EnTrozos(const std::vector<std::string>& piezas, const std::string& final = "0\r\n\r\n") {
  // {"VERSION:", "9001"} becomes 8, VERSION:, 4, 9001, 0, each followed by CR LF, plus a closing
  // CR LF. Pieces must not be empty: one would be written as a size of 0 and end the body early.
  std::string cuerpo;
  for (const std::string& p : piezas) {
    char tamano[32];
    std::snprintf(tamano, sizeof tamano, "%zX", p.size());
    cuerpo += std::string(tamano) + "\r\n" + p + "\r\n";
  }
  // Passing an empty ending leaves out the last chunk, which gives a reply whose data is all there
  // but whose end was never stated.
  return cuerpo + final;
}

// This header is 47 bytes long, and the cut points 50, 53 and 62 in the text test count from its
// start; changing it moves them.
const std::string kCabeceraTrozos = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

}  // namespace

// A reply sent in chunks is read as its chunks' bytes, never as the framing;
// one that cannot be read whole gives nothing, as any failed reply does.
TEST(HttpTrozos, ElTextoSeLeeSinElMarcoDeLosTrozos) {
  using Caso = CasoTexto;
  const std::string entero = kCabeceraTrozos + EnTrozos({"VERSION:", "9001"});
  // The cuts fall after the first size line, inside "VERSION:", and between the CR and LF after
  // the 4. Sizes are hexadecimal: "c" is 12, while "20" asks for 32 bytes when 19 are left, so
  // that row fails.
  const Caso casos[] = {
      {"un trozo", RespuestaHttp{{kCabeceraTrozos + EnTrozos({"VERSION:9001"})}, 0, true}, "9001"},
      {"varios trozos y sin cierre", RespuestaHttp{{entero}, 0, false}, "9001"},
      {"cortado en cualquier byte",
       RespuestaHttp{{entero.substr(0, 50), entero.substr(50, 3), entero.substr(53, 9), entero.substr(62)}, 20,
                     true},
       "9001"},
      {"extensiones, hexadecimal en minusculas y cola",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\ntransfer-encoding:  Chunked\r\n\r\n"
                      "c;nombre=valor\r\nVERSION:9001\r\n0\r\nX-Cola: 1\r\n\r\n"},
                     0, false},
       "9001"},
      {"la longitud anunciada no cuenta con trozos",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" +
                      EnTrozos({"VERSION:9001"})},
                     0, true},
       "9001"},
      {"cerrado antes del ultimo trozo", RespuestaHttp{{kCabeceraTrozos + EnTrozos({"VERSION:9001"}, "")}, 0, true},
       ""},
      {"sin el ultimo trozo y sin cierre",
       RespuestaHttp{{kCabeceraTrozos + EnTrozos({"VERSION:9001"}, "")}, 0, false}, ""},
      {"tamano ilegible", RespuestaHttp{{kCabeceraTrozos + "zz\r\nVERSION:9001\r\n0\r\n\r\n"}, 0, true}, ""},
      {"trozo mas corto que su tamano",
       RespuestaHttp{{kCabeceraTrozos + "20\r\nVERSION:9001\r\n0\r\n\r\n"}, 0, true}, ""},
      {"otra codificacion que no se pidio",
       RespuestaHttp{{"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + EnTrozos({"VERSION:9001"})},
                     0, true},
       ""},
  };
  for (const auto& caso : casos) ComprobarTexto(caso.nombre, caso.respuesta, caso.esperado);
}

TEST(HttpTrozos, UnaDescargaEnTrozosSeGuardaEnteraOSeBorra) {
  // The first 12 bytes contain "0", CR LF, CR LF, the same bytes that end a chunked body. They lie
  // inside a chunk of size C and must be saved as data.
  const std::string programa = std::string("\x7f" "ELF\0\r\n0\r\n\r\n", 12) + std::string(70000, 'p');
  const std::string trozos = EnTrozos({programa.substr(0, 12), programa.substr(12, 40000), programa.substr(40012)});
  struct Caso {
    const char* nombre;
    RespuestaHttp respuesta;
    std::int64_t esperado;
  };
  // The cut row stops at byte 50000 of the framed body, 9969 bytes into the third chunk of 30000,
  // so two whole chunks have already arrived when the download must be given up and its file
  // removed.
  const Caso casos[] = {
      {"entera", RespuestaHttp{{kCabeceraTrozos + trozos}, 0, false}, static_cast<std::int64_t>(programa.size())},
      {"en paquetes",
       RespuestaHttp{{kCabeceraTrozos + trozos.substr(0, 7), trozos.substr(7, 30000), trozos.substr(30007)}, 20,
                     true},
       static_cast<std::int64_t>(programa.size())},
      {"cortada", RespuestaHttp{{kCabeceraTrozos + trozos.substr(0, 50000)}, 0, true}, -1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ServidorHttpPrueba servidor;
    servidor.Responder("/p.exe", caso.respuesta);
    const wxString destino = Destino("new_brindel");
    EXPECT_EQ(DescargarFicheroHttp("127.0.0.1", "/p.exe", destino, servidor.Puerto(), Rapidas(servidor)),
              caso.esperado);
    if (caso.esperado > 0)
      EXPECT_EQ(prueba::LeerFicheroBinario(destino.utf8_string()), programa);
    else
      EXPECT_FALSE(std::filesystem::exists(destino.utf8_string()));
  }
  // The detached signature may come in chunks too.
  ServidorHttpPrueba servidor;
  // The chunks hold 30 + 34 = 64 bytes but take 81 with their framing, so the limit of 64 must
  // count the decoded bytes.
  servidor.Responder("/p.exe.sig",
                     RespuestaHttp{{kCabeceraTrozos + EnTrozos({std::string(30, 's'), std::string(34, 's')})}, 0, true});
  std::string firma;
  EXPECT_TRUE(DescargarBytesHttp("127.0.0.1", "/p.exe.sig", servidor.Puerto(), 64, firma, Rapidas(servidor)));
  EXPECT_EQ(firma, std::string(64, 's'));
  servidor.Responder("/larga.sig", RespuestaHttp{{kCabeceraTrozos + EnTrozos({std::string(65, 's')})}, 0, true});
  EXPECT_FALSE(DescargarBytesHttp("127.0.0.1", "/larga.sig", servidor.Puerto(), 64, firma, Rapidas(servidor)));
}
