#include "common/ficheros.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <wx/filefn.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "common/caracteres.h"
#include "platform/fichero_atomico.h"

namespace {

const char kCarpetaPrograma[] = "Lumbra";
const char kSonda[] = "Temp_Valtoria";
const char kContenidoSonda[] = "Test Delete this File";
// Enough to step over any number of locked older copies.
const int kMaxNumerados = 100000;

std::string Ruta(const wxString& ruta) { return ruta.utf8_string(); }

bool ExisteEntrada(const wxString& ruta) {
  struct stat st;
  return ::lstat(Ruta(ruta).c_str(), &st) == 0;
}

// Code points of Windows-1252 from 0x80 to 0x9F (0 where the byte is unused).
const wchar_t kCp1252Altos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character of the code page; 0 for one it lacks (and NUL).
unsigned char ByteCp1252(unsigned long v) {
  const int byte = ByteWindows1252(wxUniChar(static_cast<wxUint32>(v)));
  return byte < 0 ? 0 : static_cast<unsigned char>(byte);
}

// The letters of U+0100 to U+017F (Latin Extended-A) by the plain letter
// each one is nearest to.
const char kLatinExtendidoA[] =
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";
// U+01CD to U+01DC: vowels with a caron, and u with a diaeresis and a mark.
const char kVocalesCaron[] = "AaIiOoUuUuUuUuUu";

// The nearest character the code page has: the nearest plain letter for a
// Latin letter it lacks, a hyphen for a dash; 0 when there is none.
wchar_t CaracterCercano(unsigned long v) {
  if (v >= 0x100 && v <= 0x17F) return static_cast<wchar_t>(kLatinExtendidoA[v - 0x100]);
  if (v >= 0x1CD && v <= 0x1DC) return static_cast<wchar_t>(kVocalesCaron[v - 0x1CD]);
  switch (v) {
    case 0x218: return L'S';
    case 0x219: return L's';
    case 0x21A: return L'T';
    case 0x21B: return L't';
    case 0x2010: case 0x2011: case 0x2012: case 0x2015: case 0x2212: return L'-';
    default: return 0;
  }
}

// A letter followed by a combining accent, as the one character of the code
// page that holds both.
struct Composicion {
  wchar_t base;
  unsigned long marca;
  wchar_t letra;
};
const Composicion kComposiciones[] = {
    {L'A', 0x300, 0xC0}, {L'A', 0x301, 0xC1}, {L'A', 0x302, 0xC2}, {L'A', 0x303, 0xC3},
    {L'A', 0x308, 0xC4}, {L'A', 0x30A, 0xC5}, {L'C', 0x327, 0xC7}, {L'E', 0x300, 0xC8},
    {L'E', 0x301, 0xC9}, {L'E', 0x302, 0xCA}, {L'E', 0x308, 0xCB}, {L'I', 0x300, 0xCC},
    {L'I', 0x301, 0xCD}, {L'I', 0x302, 0xCE}, {L'I', 0x308, 0xCF}, {L'N', 0x303, 0xD1},
    {L'O', 0x300, 0xD2}, {L'O', 0x301, 0xD3}, {L'O', 0x302, 0xD4}, {L'O', 0x303, 0xD5},
    {L'O', 0x308, 0xD6}, {L'U', 0x300, 0xD9}, {L'U', 0x301, 0xDA}, {L'U', 0x302, 0xDB},
    {L'U', 0x308, 0xDC}, {L'Y', 0x301, 0xDD}, {L'Y', 0x308, 0x178}, {L'S', 0x30C, 0x160},
    {L'Z', 0x30C, 0x17D}, {L'a', 0x300, 0xE0}, {L'a', 0x301, 0xE1}, {L'a', 0x302, 0xE2},
    {L'a', 0x303, 0xE3}, {L'a', 0x308, 0xE4}, {L'a', 0x30A, 0xE5}, {L'c', 0x327, 0xE7},
    {L'e', 0x300, 0xE8}, {L'e', 0x301, 0xE9}, {L'e', 0x302, 0xEA}, {L'e', 0x308, 0xEB},
    {L'i', 0x300, 0xEC}, {L'i', 0x301, 0xED}, {L'i', 0x302, 0xEE}, {L'i', 0x308, 0xEF},
    {L'n', 0x303, 0xF1}, {L'o', 0x300, 0xF2}, {L'o', 0x301, 0xF3}, {L'o', 0x302, 0xF4},
    {L'o', 0x303, 0xF5}, {L'o', 0x308, 0xF6}, {L'u', 0x300, 0xF9}, {L'u', 0x301, 0xFA},
    {L'u', 0x302, 0xFB}, {L'u', 0x308, 0xFC}, {L'y', 0x301, 0xFD}, {L'y', 0x308, 0xFF},
    {L's', 0x30C, 0x161}, {L'z', 0x30C, 0x17E}};

bool EsMarcaCombinable(unsigned long v) { return v >= 0x300 && v <= 0x36F; }

std::string EnWindows1252(const wxString& texto) {
  const wxString adaptado = AdaptarAWindows1252(texto);
  std::string bytes;
  bytes.reserve(adaptado.length());
  for (wxUniChar c : adaptado) bytes += static_cast<char>(ByteCp1252(c.GetValue()));
  return bytes;
}

std::string Bytes(const wxString& texto, CodificacionTexto codificacion) {
  if (codificacion == CodificacionTexto::Windows1252) return EnWindows1252(texto);
  return texto.utf8_string();
}

wxString TextoCausa(int causa) {
  return wxString(" Error al escribir el archivo debido a: ") + TextoCausaFichero(causa);
}

// Writes to an open descriptor and closes it; false, with what the user is
// told in `mensaje`, on any failure.
bool EscribirYCerrar(int fd, const wxString& texto, wxString& mensaje, CodificacionTexto codificacion) {
  const std::string bytes = Bytes(texto, codificacion);
  bool bien = EscribirTodo(fd, bytes.data(), bytes.size());
  int error = bien ? 0 : errno;
  if (::close(fd) != 0 && bien) {
    bien = false;
    error = errno;
  }
  if (!bien) mensaje = TextoCausa(CausaErrorFichero(error));
  return bien;
}

// A folder of this user alone: a real folder (not a link), owned by the
// user, closed to group and others.
bool EsCarpetaPrivada(const std::string& ruta) {
  struct stat st;
  if (::lstat(ruta.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Creates a folder and the ones above it that are missing, with mode 0700.
bool CrearCarpetas(const std::string& ruta) {
  if (ruta.empty()) return false;
  struct stat st;
  if (::stat(ruta.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t barra = ruta.find_last_of('/');
  if (barra != std::string::npos && barra > 0 && !CrearCarpetas(ruta.substr(0, barra)))
    return false;
  return ::mkdir(ruta.c_str(), 0700) == 0 || errno == EEXIST;
}

wxString Unir(const wxString& carpeta, const wxString& nombre) {
  if (nombre.empty()) return carpeta;
  return carpeta + "/" + nombre;
}

// "$NAME" and "${NAME}" replaced by the variable's value. Values are read as
// UTF-8, as every path of the program is written: wxExpandEnvVars converts
// through the C library's locale, and under the plain C locale the program
// runs in a home such as /home/josé came back unexpanded. A variable that is
// not set, or whose value is not UTF-8, is left as written.
wxString ExpandirVariables(const wxString& texto) {
  const auto esDeNombre = [](wxUniChar c) {
    return EsAlfanumericoAscii(c.GetValue()) || c == '_';
  };
  wxString resultado;
  size_t i = 0;
  while (i < texto.length()) {
    if (texto[i] != '$') {
      resultado += texto[i++];
      continue;
    }
    const bool llaves = i + 1 < texto.length() && texto[i + 1] == '{';
    const size_t inicio = i + (llaves ? 2 : 1);
    size_t fin = inicio;
    while (fin < texto.length() && esDeNombre(texto[fin])) ++fin;
    const bool cerrada = !llaves || (fin < texto.length() && texto[fin] == '}');
    if (fin == inicio || !cerrada) {
      resultado += texto[i++];
      continue;
    }
    const size_t siguiente = llaves ? fin + 1 : fin;
    const char* valor = std::getenv(texto.Mid(inicio, fin - inicio).utf8_string().c_str());
    const wxString expandido = valor ? wxString::FromUTF8(valor) : wxString();
    if (valor && (expandido.length() > 0 || valor[0] == '\0'))
      resultado += expandido;
    else
      resultado += texto.Mid(i, siguiente - i);
    i = siguiente;
  }
  return resultado;
}

// The per-user folder under /tmp, created private when missing; empty when it
// is not safe or not writable.
wxString CarpetaTemporalPrivada() {
  // $TMPDIR when it names an absolute folder, as is usual, else /tmp.
  const char* tmpdir = std::getenv("TMPDIR");
  wxString temporal = tmpdir ? wxString::FromUTF8(tmpdir) : wxString();
  if (!temporal.StartsWith("/")) temporal = "/tmp";
  while (temporal.length() > 1 && temporal.Last() == '/') temporal.RemoveLast();
  const wxString carpeta = wxString::Format("%s/%s-%lu", temporal, kCarpetaPrograma,
                                            static_cast<unsigned long>(::geteuid()));
  const std::string ruta = Ruta(carpeta);
  if (::mkdir(ruta.c_str(), 0700) != 0 && errno != EEXIST) return wxString();
  if (!EsCarpetaPrivada(ruta)) return wxString();
  return ComprobarCarpetaEscribible(carpeta) ? carpeta : wxString();
}

// An XDG base folder, probed. A missing one inside the user's existing home
// folder (~/.local/share of a new account) is first created with mode 0700;
// nothing is created outside it.
wxString CarpetaBaseXdg(const wxString& variable) {
  wxString expandida = ExpandirVariables(variable);
  if (expandida == variable || !expandida.StartsWith("/")) return wxString();
  while (expandida.length() > 1 && expandida.Last() == '/') expandida.RemoveLast();
  const char* home = std::getenv("HOME");
  struct stat st;
  if (home && home[0] == '/' && ::stat(home, &st) == 0 && S_ISDIR(st.st_mode)) {
    std::string casa = home;
    while (casa.size() > 1 && casa.back() == '/') casa.pop_back();
    const std::string ruta = Ruta(expandida);
    if (ruta.size() > casa.size() && ruta.compare(0, casa.size(), casa) == 0 &&
        ruta[casa.size()] == '/' && ruta.find("/..") == std::string::npos)
      CrearCarpetas(ruta);
  }
  return ExpandirCarpetaEscribible(variable);
}

}  // namespace

wxUniChar CaracterWindows1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return wxUniChar(static_cast<wxUint32>(kCp1252Altos[byte - 0x80]));
  return wxUniChar(static_cast<wxUint32>(byte));
}

int ByteWindows1252(wxUniChar caracter) {
  const unsigned long v = caracter.GetValue();
  if (v < 0x80 || (v >= 0xA0 && v <= 0xFF)) return static_cast<int>(v);
  for (int i = 0; i < 32; ++i)
    if (kCp1252Altos[i] != 0 && static_cast<unsigned long>(kCp1252Altos[i]) == v) return 0x80 + i;
  return -1;
}

int CausaErrorFichero(int numeroError) {
  switch (numeroError) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBADF: return 6;
    case ESPIPE: return 9;
    case EIO: return 10;
    case ETXTBSY:
    case EBUSY: return 11;
    case EAGAIN: return 12;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 13;
    default: return 1;
  }
}

wxString TextoCausaFichero(int causa) {
  static const wchar_t* const kTextos[] = {
      L"   No se ha producido ningún error.",
      L"   Se ha producido un error no especificado.",
      L"    No se encuentra el archivo.",
      L"    La ruta no es válida, en todo o en parte.",
      L"   Hay demasiados archivos abiertos.",
      L"   No se puede acceder al archivo.",
      L"   Se ha usado un descriptor de archivo no válido.",
      L"   No se puede borrar la carpeta de trabajo actual.",
      L"   No hay más entradas en la carpeta.",
      L"   Error al situarse en el archivo.",
      L"   Error del dispositivo.",
      L"  El archivo está bloqueado por otro programa.",
      L"   Se ha intentado bloquear una parte del archivo que ya estaba bloqueada.",
      L"   El disco está lleno.",
      L"   Se ha llegado al final del archivo.",
  };
  if (causa < 0 || causa > 14) return " Error desconocido ";
  return kTextos[causa];
}

wxString TextoErrorFichero(const FicheroTemporal& fichero) {
  return fichero.NumeroError() != 0 ? TextoCausaFichero(CausaErrorFichero(fichero.NumeroError()))
                                    : fichero.UltimoError();
}

wxString AdaptarAWindows1252(const wxString& texto) {
  std::wstring resultado;
  resultado.reserve(texto.length());
  for (wxUniChar u : texto) {
    const unsigned long v = u.GetValue();
    if (v != 0 && ByteCp1252(v) != 0) {
      resultado += static_cast<wchar_t>(v);
      continue;
    }
    if (v == 0) {
      resultado += L'?';
      continue;
    }
    if (EsMarcaCombinable(v)) {
      // Joined to its letter where the code page has the pair, else dropped:
      // the plain letter is the nearest one.
      if (!resultado.empty()) {
        for (const Composicion& c : kComposiciones)
          if (c.base == resultado.back() && c.marca == v) {
            resultado.back() = c.letra;
            break;
          }
      }
      continue;
    }
    const wchar_t cercano = CaracterCercano(v);
    resultado += cercano ? cercano : L'?';
  }
  return wxString(resultado);
}

std::string TextoEnWindows1252(const wxString& texto) { return EnWindows1252(texto); }

bool EscribirFicheroTexto(const wxString& ruta, const wxString& texto, wxString& mensaje,
                          CodificacionTexto codificacion) {
  if (ruta.empty()) return false;
  std::string destino;
  struct stat st;
  const bool existe = ResolverEnlaces(Ruta(ruta), destino) && ::stat(destino.c_str(), &st) == 0;
  if (existe && !S_ISREG(st.st_mode)) {
    // A device, a pipe or a folder is not a file that a new one can
    // replace: it is written (or refuses) where it stands.
    const int fd = ::open(Ruta(ruta).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
      mensaje = TextoCausa(CausaErrorFichero(errno));
      return false;
    }
    return EscribirYCerrar(fd, texto, mensaje, codificacion);
  }
  // Written whole beside the old file before it takes its place: a crash or
  // a full disk leaves the old text, never a part of the new one.
  FicheroTemporal fichero(ruta);
  if (existe) fichero.PonerModo(st.st_mode & 07777);
  if (!fichero.Abrir()) {
    // Creating a file can only miss a folder on its way: a bad path.
    mensaje = TextoCausa(fichero.NumeroError() == ENOENT ? 3 : CausaErrorFichero(fichero.NumeroError()));
    return false;
  }
  const bool bien =
      fichero.Escribir(Bytes(texto, codificacion)) && fichero.Cerrar() && fichero.PonerEnSuSitio();
  if (!bien) mensaje = TextoCausa(fichero.NumeroError() != 0 ? CausaErrorFichero(fichero.NumeroError()) : 1);
  return bien;
}

bool AnadirFicheroTexto(const wxString& ruta, const wxString& texto, wxString& mensaje,
                        CodificacionTexto codificacion) {
  if (ruta.empty()) return false;
  const int fd = ::open(Ruta(ruta).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    mensaje = " Error al abrir el archivo para escribir.";
    return false;
  }
  return EscribirYCerrar(fd, texto, mensaje, codificacion);
}

bool ExisteFichero(const wxString& ruta) {
  if (ruta.empty()) return false;
  struct stat st;
  return ::stat(Ruta(ruta).c_str(), &st) == 0;
}

bool BorrarFichero(const wxString& ruta) {
  if (ruta.empty()) return false;
  return ::unlink(Ruta(ruta).c_str()) == 0;
}

bool LeerFicheroBinario(const wxString& ruta, std::string& bytes, size_t maximo, int& causa) {
  bytes.clear();
  causa = 0;
  const int fd = ::open(Ruta(ruta).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    causa = CausaErrorFichero(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    causa = CausaErrorFichero(errno != 0 ? errno : EISDIR);
    ::close(fd);
    return false;
  }
  char bloque[65536];
  for (;;) {
    const ssize_t n = ::read(fd, bloque, sizeof bloque);
    if (n < 0) {
      if (errno == EINTR) continue;
      causa = CausaErrorFichero(errno);
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > maximo) {
      causa = -1;
      break;
    }
    bytes.append(bloque, static_cast<size_t>(n));
  }
  ::close(fd);
  if (causa != 0) bytes.clear();
  return causa == 0;
}

wxString ObtenerRutaCarpetaPrograma(const wxString& nombre) {
  std::string ruta(5000, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", ruta.data(), ruta.size());
  if (n <= 0 || static_cast<size_t>(n) >= ruta.size()) return nombre;
  ruta.resize(static_cast<size_t>(n));
  const size_t barra = ruta.find_last_of('/');
  if (barra == std::string::npos) return nombre;
  return wxString::FromUTF8(ruta.substr(0, barra)) + "/" + nombre;
}

bool ComprobarCarpetaEscribible(const wxString& carpeta) {
  if (carpeta.empty()) return false;
  wxString sonda = wxString::Format("%s/%s.%s", carpeta, kSonda, "tmp");
  BorrarFichero(sonda);
  for (int n = 1; ExisteEntrada(sonda); ++n) {
    if (n > kMaxNumerados) return false;
    sonda = wxString::Format("%s/%s_%d.%s", carpeta, kSonda, n, "tmp");
    BorrarFichero(sonda);
  }
  // Created exclusively and without following a link: the folder may be
  // shared with other users.
  const int fd =
      ::open(Ruta(sonda).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  wxString mensaje;
  if (!EscribirYCerrar(fd, kContenidoSonda, mensaje, CodificacionTexto::Utf8)) {
    BorrarFichero(sonda);
    return false;
  }
  if (!ExisteEntrada(sonda)) return false;
  return BorrarFichero(sonda);
}

wxString ExpandirCarpetaEscribible(const wxString& variable) {
  wxString expandida = ExpandirVariables(variable);
  if (expandida == variable) return wxString();
  // Relative values of the XDG variables are to be ignored.
  if (!expandida.StartsWith("/")) return wxString();
  while (expandida.length() > 1 && expandida.Last() == '/') expandida.RemoveLast();
  return ComprobarCarpetaEscribible(expandida) ? expandida : wxString();
}

wxString ObtenerCarpetaDatos(const wxString& sub) {
  wxString resto = sub;
  resto.Replace("\\", "/");
  for (const char* variable : {"$XDG_DATA_HOME", "$HOME/.local/share"}) {
    const wxString base = CarpetaBaseXdg(variable);
    if (!base.empty()) return Unir(Unir(base, kCarpetaPrograma), resto);
  }
  const wxString temporal = CarpetaTemporalPrivada();
  if (!temporal.empty()) return Unir(temporal, resto);
  return Unir(kCarpetaPrograma, resto);
}

wxString ObtenerCarpetaDocumentos() {
  const wxString documentos = wxStandardPaths::Get().GetDocumentsDir();
  if (!documentos.empty() && wxDirExists(documentos)) return documentos;
  return wxGetHomeDir();
}

bool CrearCarpetaDatos() {
  bool bien = true;
  for (const char* sub : {"", "imagenes", "logos"}) {
    const std::string ruta = Ruta(ObtenerCarpetaDatos(sub));
    if (::mkdir(ruta.c_str(), 0700) != 0 && errno != EEXIST) bien = false;
    struct stat st;
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) bien = false;
  }
  return bien;
}

wxString ObtenerNombreFicheroLibre(const wxString& base, const wxString& extension) {
  wxString ruta = ObtenerCarpetaDatos(wxString::Format("%s.%s", base, extension));
  for (int n = 1; n <= kMaxNumerados; ++n) {
    BorrarFichero(ruta);
    if (!ExisteEntrada(ruta)) {
      const int fd = ::open(Ruta(ruta).c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) {
        ::close(fd);
        return ruta;
      }
      // Taken by someone else in between: try the next name. Any other
      // failure (no data folder yet) leaves the free name to the caller.
      if (errno != EEXIST) return ruta;
    }
    ruta = ObtenerCarpetaDatos(wxString::Format("%s_%d.%s", base, n, extension));
  }
  return ruta;
}
