#include "platform/dao/diario_archivo.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/dao/dao_database.h"
#include "platform/dao/dao_exception.h"
#include "platform/error_sistema.h"

namespace {

constexpr unsigned char kMagia[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr size_t kCabecera = 28;
// Pages of the journal's first sector whose numbers are read in search of
// the file's first page: far more than a write of this program keeps
// before its first page, and a bound on what a crafted journal can cost.
constexpr std::uint64_t kPaginasMiradas = 4096;

std::uint32_t Be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

wxString DesdeUtf8(const std::string& s) { return wxString::FromUTF8(s); }

// A name read from the folder, for a message: whoever made it chose it, so
// that a line break or another control character in it shows as '?', and
// bytes that are not UTF-8 still show.
wxString NombreLeido(std::string nombre) {
  for (char& c : nombre)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  const wxString texto = wxString::FromUTF8(nombre);
  return texto.empty() ? wxString(nombre.c_str(), wxConvISO8859_1) : texto;
}

// What a path that is not a regular file is, for a sentence.
wxString Clase(mode_t modo) {
  if (S_ISDIR(modo)) return L"una carpeta";
  if (S_ISFIFO(modo)) return L"una tubería con nombre (FIFO)";
  if (S_ISLNK(modo)) return L"un enlace simbólico";
  return L"un dispositivo o un conector del sistema";
}

[[noreturn]] void RechazarDiarioNoRegular(const wxString& ruta, const std::string& diario, mode_t modo) {
  throw CDaoException(DAO_ERROR_FORMATO,
                      wxString::Format(L"No se ha abierto el archivo '%s': a su lado está '%s', donde el programa "
                                       L"guarda el diario de sus escrituras, pero no es un diario sino %s. Quítelo "
                                       L"de ahí (muévalo a otra carpeta o bórrelo) y vuelva a abrir el archivo. No "
                                       L"se ha modificado nada.",
                                       ruta, DesdeUtf8(diario), Clase(modo)));
}

[[noreturn]] void RechazarDiarioAjeno(const wxString& ruta, const std::string& diario, const wxString& porque) {
  throw CDaoException(DAO_ERROR_FORMATO,
                      wxString::Format(L"No se ha abierto el archivo '%s': a su lado está '%s', que no es el diario "
                                       L"de este archivo: %s. Aplicarlo desharía cambios guardados en el archivo o "
                                       L"lo dañaría, así que no se ha aplicado ni borrado. Si este archivo es la "
                                       L"copia más reciente (por ejemplo, si lo copió sobre otro cuya escritura se "
                                       L"cortó), mueva '%s' a otra carpeta y vuelva a abrir el archivo. No se ha "
                                       L"modificado nada.",
                                       ruta, DesdeUtf8(diario), porque, DesdeUtf8(diario)));
}

[[noreturn]] void RechazarRegistroWal(const wxString& ruta, const std::string& wal, const struct stat& info) {
  const wxString w = DesdeUtf8(wal);
  wxString texto;
  struct stat destino {};
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    texto = wxString::Format(L"No se ha abierto el archivo '%s': a su lado está '%s', un registro de cambios "
                             L"pendientes que deja otro programa (este no lo usa nunca). Abrirlo mezclaría esos "
                             L"cambios con sus datos. Cierre el archivo en el programa que lo dejó, o restaure una "
                             L"copia de seguridad. No se ha modificado nada.",
                             ruta, w);
  } else if (S_ISREG(info.st_mode)) {
    texto = wxString::Format(L"No se ha abierto el archivo '%s': a su lado está '%s', un registro de cambios vacío "
                             L"que dejó otro programa (este no lo usa nunca). No guarda ningún cambio: bórrelo, o "
                             L"muévalo a otra carpeta, y vuelva a abrir el archivo. No se ha modificado nada.",
                             ruta, w);
  } else if (S_ISLNK(info.st_mode) && ::stat(wal.c_str(), &destino) != 0) {
    texto = wxString::Format(L"No se ha abierto el archivo '%s': a su lado está '%s', un enlace que no lleva a "
                             L"ningún archivo. No guarda ningún cambio: bórrelo y vuelva a abrir el archivo. No se "
                             L"ha modificado nada.",
                             ruta, w);
  } else {
    texto = wxString::Format(L"No se ha abierto el archivo '%s': a su lado está '%s', que no es un registro de "
                             L"cambios sino %s. Quítelo de ahí (muévalo a otra carpeta) y vuelva a abrir el "
                             L"archivo. No se ha modificado nada.",
                             ruta, w, Clase(info.st_mode));
  }
  throw CDaoException(DAO_ERROR_FORMATO, texto);
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads up to `largo` bytes at `desde`; how many it read.
size_t LeerEn(int fd, unsigned char* destino, size_t largo, std::uint64_t desde) {
  size_t leidos = 0;
  while (leidos < largo) {
    const ssize_t n = ::pread(fd, destino + leidos, largo - leidos, static_cast<off_t>(desde + leidos));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    leidos += static_cast<size_t>(n);
  }
  return leidos;
}

// The folder and the name of a path.
std::string CarpetaDe(const std::string& ruta) {
  const size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? std::string("/") : ruta.substr(0, barra);
}

std::string NombreDe(const std::string& ruta) {
  const size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

constexpr char kSufijoDiario[] = "-journal";

}  // namespace

void RechazarVecinosAjenos(const wxString& ruta, const std::string& resuelta) {
  const std::string r = ruta.utf8_string();
  for (const std::string& base : {r, resuelta}) {
    struct stat info {};
    // Changes another program left pending in a write-ahead log would be
    // merged into the file by the engine's first read, before anything
    // could judge them; an empty log, or none at all, is no reason to let
    // the engine remove it.
    if (::lstat((base + "-wal").c_str(), &info) == 0) RechazarRegistroWal(ruta, base + "-wal", info);
    const std::string diario = base + kSufijoDiario;
    if (::lstat(diario.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      RechazarDiarioNoRegular(ruta, diario, info.st_mode);
  }
}

DiarioJunto ComprobarDiario(const wxString& ruta, const std::string& resuelta, const unsigned char* cab) {
  const std::string diario = resuelta + kSufijoDiario;
  Descriptor d;
  d.fd = ::open(diario.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (d.fd < 0) {
    const int numero = errno;
    if (numero == ENOENT) return DiarioJunto::ninguno;
    struct stat info {};
    if (::lstat(diario.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      RechazarDiarioNoRegular(ruta, diario, info.st_mode);
    throw CDaoException(DAO_ERROR_DISCO,
                        wxString::Format(L"No se ha abierto el archivo '%s': no se puede leer '%s', el diario que "
                                         L"está a su lado: %s.",
                                         ruta, DesdeUtf8(diario), DescribirErrorSistema(numero)));
  }
  struct stat info {};
  if (::fstat(d.fd, &info) != 0 || !S_ISREG(info.st_mode)) RechazarDiarioNoRegular(ruta, diario, info.st_mode);
  if (info.st_size == 0) return DiarioJunto::ninguno;
  const auto tamano = static_cast<std::uint64_t>(info.st_size);

  unsigned char h[kCabecera] = {};
  const size_t enCabecera = LeerEn(d.fd, h, sizeof h, 0);
  // The engine plays back only a journal whose first byte is not zero; one
  // that starts with zero never reached the disk whole, and the file was
  // not touched by its write.
  const bool seAplica = h[0] != 0;
  const DiarioJunto propio = seAplica ? DiarioJunto::aplicable : DiarioJunto::sinEfecto;
  if (seAplica && (enCabecera < sizeof kMagia || std::memcmp(h, kMagia, sizeof kMagia) != 0))
    RechazarDiarioAjeno(ruta, diario, L"no tiene la forma de un diario del motor de base de datos");
  if (enCabecera < sizeof h) return propio;

  std::uint32_t pagina = (std::uint32_t(cab[16]) << 8) | cab[17];
  if (pagina == 1) pagina = 65536;
  const std::uint32_t cambios = Be32(cab + 24);
  const std::uint32_t paginasArchivo = Be32(cab + 28);
  const bool paginasValidas = Be32(cab + 92) == cambios;

  const std::uint32_t paginaDiario = Be32(h + 24);
  const std::uint32_t sector = Be32(h + 20);
  if (!seAplica && paginaDiario == 0) return propio;  // nothing of it written yet
  if (paginaDiario != pagina)
    RechazarDiarioAjeno(ruta, diario,
                        wxString::Format(L"guarda páginas de %u bytes, y las de este archivo son de %u", paginaDiario,
                                         pagina));
  if (sector < 32 || sector > 65536 || (sector & (sector - 1)) != 0) {
    if (!seAplica) return propio;
    RechazarDiarioAjeno(ruta, diario, L"su cabecera no es la de un diario del motor de base de datos");
  }

  // The pages kept in the first sector's part, as far as the journal says
  // it holds them and its length has room for.
  const std::uint64_t registro = std::uint64_t(pagina) + 8;
  std::uint64_t guardadas = tamano > sector ? (tamano - sector) / registro : 0;
  const std::uint32_t declaradas = Be32(h + 8);
  if (seAplica && declaradas != 0xFFFFFFFFu) guardadas = std::min<std::uint64_t>(guardadas, declaradas);
  const std::uint64_t miradas = std::min(guardadas, kPaginasMiradas);
  for (std::uint64_t i = 0; i < miradas; ++i) {
    const std::uint64_t desde = sector + i * registro;
    unsigned char numero[4];
    if (LeerEn(d.fd, numero, 4, desde) < 4) break;
    if (Be32(numero) != 1) continue;
    // The file's first page as it was before the write: a journal of this
    // file's last write keeps it with the change counter the file has now,
    // or one less when the write had reached the file's first page.
    unsigned char primera[100];
    if (LeerEn(d.fd, primera, sizeof primera, desde + 4) < sizeof primera) return propio;
    if (Be32(primera + 68) != DAO_ID_APLICACION)
      RechazarDiarioAjeno(ruta, diario, L"la primera página que guarda es de un archivo de otro programa");
    const std::uint32_t guardados = Be32(primera + 24);
    if (guardados != cambios && guardados + 1 != cambios)
      RechazarDiarioAjeno(ruta, diario,
                          wxString::Format(L"guarda el archivo como estaba en su cambio número %u, y este archivo "
                                           L"está en el cambio %u",
                                           guardados, cambios));
    return propio;
  }
  // Without the first page, the write never reached it: the file still has
  // the length in pages it had when the write began. Said only when the
  // journal holds that one part and every page of it was looked at.
  if (!seAplica || miradas < guardadas || !paginasValidas || declaradas == 0xFFFFFFFFu) return propio;
  const std::uint64_t siguiente = (sector + std::uint64_t(declaradas) * registro + sector - 1) / sector * sector;
  if (siguiente + kCabecera <= tamano) return propio;  // more parts follow: the first page may be in one of them
  const std::uint32_t alEmpezar = Be32(h + 16);
  if (alEmpezar != paginasArchivo)
    RechazarDiarioAjeno(ruta, diario,
                        wxString::Format(L"empezó sobre un archivo de %u páginas, y este tiene %u", alEmpezar,
                                         paginasArchivo));
  return propio;
}

void RechazarDiarioDeOtroNombre(const wxString& ruta, const std::string& resuelta, const struct stat& info) {
  if (info.st_nlink <= 1) return;
  const std::string carpeta = CarpetaDe(resuelta), propio = NombreDe(resuelta) + kSufijoDiario;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(carpeta.c_str()), &::closedir);
  if (!dir) return;
  const size_t largoSufijo = std::strlen(kSufijoDiario);
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string nombre = e->d_name;
    if (nombre.size() <= largoSufijo || nombre == propio ||
        nombre.compare(nombre.size() - largoSufijo, largoSufijo, kSufijoDiario) != 0)
      continue;
    const std::string otro = nombre.substr(0, nombre.size() - largoSufijo);
    struct stat suyo {}, diario {};
    if (::fstatat(::dirfd(dir.get()), otro.c_str(), &suyo, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(suyo.st_mode) ||
        suyo.st_dev != info.st_dev || suyo.st_ino != info.st_ino)
      continue;
    if (::fstatat(::dirfd(dir.get()), nombre.c_str(), &diario, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(diario.st_mode) || diario.st_size == 0)
      continue;
    const wxString otraRuta = DesdeUtf8(carpeta == "/" ? std::string() : carpeta) + "/" + NombreLeido(otro);
    throw CDaoException(DAO_ERROR_FORMATO,
                        wxString::Format(L"No se ha abierto el archivo '%s': es el mismo archivo que '%s' (otro "
                                         L"nombre suyo, un enlace duro), y junto a ese nombre está '%s', el diario "
                                         L"de una escritura que se cortó mientras se usaba con él. Solo abriéndolo "
                                         L"con ese nombre se deshace esa escritura: abra '%s', y después podrá "
                                         L"abrirlo con cualquiera de los dos. No se ha modificado nada.",
                                         ruta, otraRuta, otraRuta + kSufijoDiario, otraRuta));
  }
}

void QuitarDiarioSinEfecto(const std::string& diario) {
  Descriptor d;
  d.fd = ::open(diario.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (d.fd < 0) return;
  struct stat abierto {}, nombrado {};
  if (::fstat(d.fd, &abierto) != 0 || !S_ISREG(abierto.st_mode)) return;
  unsigned char primero = 0;
  if (LeerEn(d.fd, &primero, 1, 0) == 1 && primero != 0) return;
  // Removed only while the name still stands for the journal looked at.
  if (::lstat(diario.c_str(), &nombrado) == 0 && nombrado.st_dev == abierto.st_dev &&
      nombrado.st_ino == abierto.st_ino)
    ::unlink(diario.c_str());
}
