#include "platform/registro.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <wx/strconv.h>

#include "platform/error_sistema.h"
#include "platform/fichero_atomico.h"

// File layout (UTF-8, one entry a line):
//   [1_Recibo]
//   i Color_R=190
//   s Texto1=first line\nsecond line
// Section and value names and texts are escaped: backslash, control
// characters, '=', '[' and ']' become "\\", "\n", "\r", "\t", "\0" or "\xHH".
// Lines the program does not understand are kept as they stand.

namespace {

constexpr const char* kNombreFichero = "ajustes.ini";
// Each write goes through a temporary file ".ajustes-XXXXXX" beside it.
constexpr const char* kPrefijoTemporal = "ajustes";
// A stored text longer than this reads as the default.
constexpr size_t kMaxTextoLeido = 5000;

std::mutex g_cerrojo;

std::string Escapar(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(s.size());
  for (unsigned char c : s) {
    switch (c) {
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      case '\0': r += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F || c == '=' || c == '[' || c == ']') {
          r += "\\x";
          r += hex[c >> 4];
          r += hex[c & 0xF];
        } else {
          r += static_cast<char>(c);
        }
    }
  }
  return r;
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Desescapar(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      r += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': r += '\\'; break;
      case 'n': r += '\n'; break;
      case 'r': r += '\r'; break;
      case 't': r += '\t'; break;
      case '0': r += '\0'; break;
      case 'x': {
        if (i + 2 >= s.size()) return std::nullopt;
        const int alto = ValorHex(s[i + 1]);
        const int bajo = ValorHex(s[i + 2]);
        if (alto < 0 || bajo < 0) return std::nullopt;
        r += static_cast<char>(alto * 16 + bajo);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return r;
}

std::string AUtf8(const wxString& s) {
  const wxScopedCharBuffer b = s.utf8_str();
  return std::string(b.data(), b.length());
}

wxString DeBytes(const std::string& s) {
  wxString r = wxString::FromUTF8(s.data(), s.size());
  // A file edited by hand in a single-byte encoding still reads.
  if (r.empty() && !s.empty()) r = wxString(s.data(), wxCSConv(wxFONTENCODING_CP1252), s.size());
  return r;
}

bool MismoNombre(const std::string& a, const wxString& b) { return DeBytes(a).CmpNoCase(b) == 0; }

// One line of the file, understood as far as it goes.
struct Linea {
  std::string texto;
  enum Tipo { otra, seccion, entero, cadena } tipo = otra;
  std::string nombre;  // section or value name, unescaped
  std::string valor;   // value, unescaped
};

Linea Analizar(const std::string& texto) {
  Linea l;
  l.texto = texto;
  if (texto.size() >= 2 && texto.front() == '[' && texto.back() == ']') {
    if (auto nombre = Desescapar(texto.substr(1, texto.size() - 2))) {
      l.tipo = Linea::seccion;
      l.nombre = *nombre;
    }
    return l;
  }
  if (texto.size() < 3 || (texto[0] != 'i' && texto[0] != 's') || texto[1] != ' ') return l;
  const size_t igual = texto.find('=', 2);
  if (igual == std::string::npos) return l;
  auto nombre = Desescapar(texto.substr(2, igual - 2));
  auto valor = Desescapar(texto.substr(igual + 1));
  if (!nombre || !valor) return l;
  l.tipo = texto[0] == 'i' ? Linea::entero : Linea::cadena;
  l.nombre = *nombre;
  l.valor = *valor;
  return l;
}

std::string DirectorioInicio() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
  return "/tmp";
}

std::string Carpeta() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : DirectorioInicio() + "/.config";
  return base + "/Lumbra";
}

std::string Fichero() { return Carpeta() + "/" + kNombreFichero; }

enum class Lectura { bien, noExiste, error };

// Reads the whole settings file. Only a regular file is read, and it is
// opened without waiting, so that a pipe or a device put in its place can
// neither hang the program nor be taken for settings. On error, errno says
// why (EISDIR for a folder, ENXIO for any other kind of file).
Lectura LeerFichero(const std::string& ruta, std::string& contenido) {
  contenido.clear();
  const int fd = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Lectura::noExiste : Lectura::error;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int causa = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    close(fd);
    errno = causa;
    return Lectura::error;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int causa = errno;
      close(fd);
      errno = causa;
      return Lectura::error;
    }
    if (n == 0) break;
    contenido.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return Lectura::bien;
}

std::vector<Linea> Lineas(const std::string& contenido) {
  std::vector<Linea> lineas;
  size_t inicio = 0;
  while (inicio < contenido.size()) {
    size_t fin = contenido.find('\n', inicio);
    if (fin == std::string::npos) fin = contenido.size();
    std::string linea = contenido.substr(inicio, fin - inicio);
    // A file saved by an editor may carry a byte-order mark or CRLF endings;
    // this program escapes every CR it writes, so a bare one is not data.
    if (inicio == 0 && linea.rfind("\xEF\xBB\xBF", 0) == 0) linea.erase(0, 3);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    lineas.push_back(Analizar(linea));
    inicio = fin + 1;
  }
  return lineas;
}

// The value line of a section, or nothing. Sections of the same name
// (written by hand) are searched in order.
const Linea* Buscar(const std::vector<Linea>& lineas, const wxString& seccion, const wxString& valor) {
  bool dentro = false;
  for (const Linea& l : lineas) {
    if (l.tipo == Linea::seccion) {
      dentro = MismoNombre(l.nombre, seccion);
    } else if (dentro && (l.tipo == Linea::entero || l.tipo == Linea::cadena) && MismoNombre(l.nombre, valor)) {
      return &l;
    }
  }
  return nullptr;
}

std::optional<Linea> LeerValor(const wxString& seccion, const wxString& valor) {
  std::string contenido;
  if (LeerFichero(Fichero(), contenido) != Lectura::bien) return std::nullopt;
  const std::vector<Linea> lineas = Lineas(contenido);
  const Linea* l = Buscar(lineas, FormatearSeccionRegistro(seccion), valor);
  if (!l) return std::nullopt;
  return *l;
}

bool CrearCarpeta(const std::string& ruta) {
  if (mkdir(ruta.c_str(), 0700) == 0) return true;
  if (errno == EEXIST) {
    struct stat st {};
    return stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  if (errno != ENOENT) return false;
  const size_t barra = ruta.find_last_of('/');
  if (barra == std::string::npos || barra == 0) return false;
  if (!CrearCarpeta(ruta.substr(0, barra))) return false;
  return mkdir(ruta.c_str(), 0700) == 0 || errno == EEXIST;
}

// One value to store: its type letter ('i' or 's') and its text.
struct Dato {
  wxString seccion, valor;
  char tipo;
  std::string texto;
};

// Puts one value in the lines of the file: in place of the old one, at the
// end of its section, or in a new section at the end.
void PonerValor(std::vector<Linea>& lineas, const Dato& d) {
  const wxString nombreSeccion = FormatearSeccionRegistro(d.seccion);
  const std::string linea = std::string(1, d.tipo) + " " + Escapar(AUtf8(d.valor)) + "=" + Escapar(d.texto);
  bool dentro = false;
  size_t finSeccion = std::string::npos;
  for (size_t i = 0; i < lineas.size(); ++i) {
    Linea& l = lineas[i];
    if (l.tipo == Linea::seccion) {
      dentro = MismoNombre(l.nombre, nombreSeccion);
      if (dentro) finSeccion = i + 1;
    } else if (dentro) {
      if ((l.tipo == Linea::entero || l.tipo == Linea::cadena) && MismoNombre(l.nombre, d.valor)) {
        // Keep the name as first written; only type and value change.
        l = Analizar(std::string(1, d.tipo) + " " + Escapar(l.nombre) + "=" + Escapar(d.texto));
        return;
      } else if (!l.texto.empty()) {
        finSeccion = i + 1;
      }
    }
  }
  if (finSeccion != std::string::npos) {
    lineas.insert(lineas.begin() + static_cast<std::ptrdiff_t>(finSeccion), Analizar(linea));
    return;
  }
  if (!lineas.empty() && !lineas.back().texto.empty()) lineas.push_back(Analizar(""));
  lineas.push_back(Analizar("[" + Escapar(AUtf8(nombreSeccion)) + "]"));
  lineas.push_back(Analizar(linea));
}

// Stores the values in one replacement of the file: all of them or none.
bool GuardarValores(const std::vector<Dato>& datos) {
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  const std::string carpeta = Carpeta();
  const std::string ruta = Fichero();
  if (!CrearCarpeta(carpeta)) return false;
  std::string contenido;
  // A file that exists but cannot be read is left alone rather than replaced
  // by one holding only these values.
  if (LeerFichero(ruta, contenido) == Lectura::error) return false;
  std::vector<Linea> lineas = Lineas(contenido);
  for (const Dato& d : datos) PonerValor(lineas, d);
  std::string nuevo;
  for (const Linea& l : lineas) nuevo += l.texto + "\n";
  OpcionesReemplazo opciones;
  opciones.prefijo = kPrefijoTemporal;
  opciones.modo = 0600;
  return ReemplazarFicheroConDatos(ruta, opciones, nuevo);
}

// A text as stored: cut to the longest kept, ended at its first zero.
std::string TextoGuardado(const wxString& texto) {
  wxString guardado = texto.Left(kMaxTextoRegistro);
  const size_t cero = guardado.find(wxUniChar(0));
  if (cero != wxString::npos) guardado.Truncate(cero);
  return AUtf8(guardado);
}

Dato DatoDe(const ValorRegistro& v) {
  if (v.esEntero) return {v.seccion, v.valor, 'i', std::to_string(v.entero)};
  return {v.seccion, v.valor, 's', TextoGuardado(v.texto)};
}

}  // namespace

wxString FormatearSeccionRegistro(const wxString& seccion) { return wxString::Format("%d_%s", 1, seccion); }

int EscribirRegistroEntero(const wxString& seccion, const wxString& valor, int dato) {
  return GuardarValores({DatoDe(ValorRegistro::Entero(seccion, valor, dato))}) ? 1 : 0;
}

int EscribirRegistroValores(const std::vector<ValorRegistro>& valores) {
  std::vector<Dato> datos;
  for (const ValorRegistro& v : valores) datos.push_back(DatoDe(v));
  return GuardarValores(datos) ? 1 : 0;
}

int LeerRegistroEntero(const wxString& seccion, const wxString& valor, int defecto) {
  const std::optional<Linea> l = LeerValor(seccion, valor);
  if (!l || l->tipo != Linea::entero || l->valor.empty()) return defecto;
  // A decimal number that fits in 32 bits; an unsigned one above INT_MAX
  // (written by another tool) keeps its bits.
  const std::string& t = l->valor;
  size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size() || t.size() - i > 10) return defecto;
  std::int64_t n = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return defecto;
    n = n * 10 + (t[i] - '0');
  }
  if (t[0] == '-') n = -n;
  if (n < INT32_MIN || n > static_cast<std::int64_t>(UINT32_MAX)) return defecto;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

int EscribirRegistroCadena(const wxString& seccion, const wxString& valor, const wxString& texto) {
  return GuardarValores({DatoDe(ValorRegistro::Cadena(seccion, valor, texto))}) ? 1 : 0;
}

wxString LeerRegistroCadena(const wxString& seccion, const wxString& valor, const wxString& defecto) {
  const std::optional<Linea> l = LeerValor(seccion, valor);
  if (!l || l->tipo != Linea::cadena) return defecto;
  wxString texto = DeBytes(l->valor);
  if (texto.length() > kMaxTextoLeido) return defecto;
  const size_t cero = texto.find(wxUniChar(0));
  if (cero != wxString::npos) texto.Truncate(cero);
  return texto;
}

wxString CarpetaAjustes() { return wxString::FromUTF8(Carpeta()); }

wxString FicheroAjustes() { return wxString::FromUTF8(Fichero()); }

ValorRegistro ValorRegistro::Entero(const wxString& seccion, const wxString& valor, int dato) {
  ValorRegistro v;
  v.seccion = seccion;
  v.valor = valor;
  v.esEntero = true;
  v.entero = dato;
  return v;
}

ValorRegistro ValorRegistro::Cadena(const wxString& seccion, const wxString& valor, const wxString& texto) {
  ValorRegistro v;
  v.seccion = seccion;
  v.valor = valor;
  v.texto = texto;
  return v;
}

EstadoAjustes ComprobarAjustes(wxString& causa) {
  causa.clear();
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  const std::string carpeta = Carpeta();
  const std::string ruta = Fichero();
  auto con = [&causa](const std::string& donde, int numero) {
    causa = wxString::FromUTF8("«" + donde + "»: ") + DescribirErrorSistema(numero);
  };
  if (!CrearCarpeta(carpeta)) {
    con(carpeta, errno);
    return EstadoAjustes::sinEscritura;
  }
  std::string contenido;
  if (LeerFichero(ruta, contenido) == Lectura::error) {
    con(ruta, errno);
    return EstadoAjustes::sinLectura;
  }
  // Every write replaces the file through a new file beside it: that is
  // what must be possible.
  std::string prueba = carpeta + "/." + kPrefijoTemporal + "-XXXXXX";
  const int fd = mkostemp(prueba.data(), O_CLOEXEC);
  if (fd < 0) {
    con(carpeta, errno);
    return EstadoAjustes::sinEscritura;
  }
  close(fd);
  unlink(prueba.c_str());
  return EstadoAjustes::bien;
}

int BorrarTemporalesAjustes() {
  return BorrarTemporalesAbandonados(Carpeta(), [](const std::string& prefijo) { return prefijo == kPrefijoTemporal; });
}
