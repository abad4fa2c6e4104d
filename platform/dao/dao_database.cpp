#include "platform/dao/dao_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>

#include "platform/dao/apertura_motor.h"
#include "platform/dao/dao_interno.h"
#include "platform/dao/diario_archivo.h"
#include "platform/dao/texto_jet.h"
#include "platform/fichero_atomico.h"

const wxString dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

namespace {

constexpr size_t MAX_SENTENCIAS = 256;

// Keys a table's sequence is moved ahead by inside a transaction: one write
// for this many rows added through record sets.
constexpr std::int64_t kClavesPorReserva = 1024;

// Whether a statement may add rows: anything but a query, an UPDATE or a
// DELETE, going by its first word.
bool PuedeAnadirFilas(const std::string& sql) {
  size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  size_t j = i;
  while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
  std::string palabra = sql.substr(i, j - i);
  for (char& c : palabra) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return palabra != "SELECT" && palabra != "UPDATE" && palabra != "DELETE";
}

wxString DesdeUtf8(const char* s) { return wxString::FromUTF8(s ? s : ""); }

// What follows `prefijo` in the engine's message, up to the end.
wxString TrasPrefijo(const wxString& msg, const wxString& prefijo) {
  const int p = msg.Find(prefijo);
  if (p == wxNOT_FOUND) return wxString();
  return msg.Mid(p + prefijo.length()).Trim().Trim(false);
}

// A name as the engine quotes it in a message ("t", [t], `t`), bare.
wxString SinComillas(wxString nombre) {
  nombre.Trim().Trim(false);
  if (nombre.length() >= 2) {
    const wxUniChar a = nombre[0], z = nombre.Last();
    if ((a == '"' && z == '"') || (a == '[' && z == ']') || (a == '`' && z == '`') || (a == '\'' && z == '\''))
      nombre = nombre.Mid(1, nombre.length() - 2);
  }
  return nombre;
}

// The largest key a table can give. A table whose counter has reached it
// takes no more rows: the engine refuses them as it would on a full disk.
constexpr std::int64_t kMayorClave = INT64_MAX;

CDaoException ContadorAgotado(const std::vector<wxString>& tablas) {
  wxString nombres;
  for (size_t i = 0; i < tablas.size(); ++i)
    nombres += (i == 0 ? "'" : i + 1 == tablas.size() ? " y '" : ", '") + tablas[i] + "'";
  const bool una = tablas.size() == 1;
  return CDaoException(DAO_ERROR_CONTADOR_AGOTADO,
                       wxString::Format(L"No se pueden añadir más filas a %s %s: %s ha llegado al mayor "
                                        L"número posible (%lld) y el archivo no admite ni una fila más en %s.",
                                        una ? L"la tabla" : L"las tablas", nombres,
                                        una ? L"su contador" : L"el contador de cada una",
                                        static_cast<long long>(kMayorClave), una ? L"ella" : L"ellas"));
}

// One value of a statement of its own; false when it does not run.
bool LeerEntero(sqlite3* db, const std::string& sql, std::int64_t& valor) {
  sqlite3_stmt* st = nullptr;
  bool leido = false;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    valor = sqlite3_column_int64(st, 0);
    leido = true;
  }
  sqlite3_finalize(st);
  return leido;
}

// The tables with a counter that has reached the largest key, or whose
// largest key stored has (the next key follows the larger of the two).
// Read on statements of their own: the engine's message of the failure
// has been read already.
std::vector<wxString> TablasConContadorAgotado(sqlite3* db) {
  std::vector<std::pair<std::string, std::int64_t>> contadores;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, seq FROM sqlite_sequence ORDER BY name;", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      if (const unsigned char* n = sqlite3_column_text(st, 0))
        contadores.emplace_back(reinterpret_cast<const char*>(n), sqlite3_column_int64(st, 1));
  sqlite3_finalize(st);
  std::vector<wxString> tablas;
  for (auto& [nombre, seq] : contadores) {
    std::string t = nombre;
    for (size_t i = t.find('"'); i != std::string::npos; i = t.find('"', i + 2)) t.insert(i, 1, '"');
    std::int64_t mayor = 0;
    if (seq >= kMayorClave || (LeerEntero(db, "SELECT max(rowid) FROM \"" + t + "\";", mayor) && mayor >= kMayorClave))
      tablas.push_back(wxString::FromUTF8(nombre));
  }
  return tablas;
}

// Engine steps between two looks at the clock: a look costs far less than
// the steps take.
constexpr int kPasosEntreMiradas = 10000;

std::atomic<long long> g_tiempoMaximoMs{5LL * 60 * 1000};

wxString DescribirTiempo(std::chrono::milliseconds t) {
  const long long s = t.count() / 1000;
  if (s >= 120 && s % 60 == 0) return wxString::Format("%lld minutos", s / 60);
  if (s >= 2) return wxString::Format("%lld segundos", s);
  return wxString::Format("%lld milisegundos", static_cast<long long>(t.count()));
}

}  // namespace

std::chrono::milliseconds TiempoMaximoSentencia() { return std::chrono::milliseconds(g_tiempoMaximoMs.load()); }

void FijarTiempoMaximoSentencia(std::chrono::milliseconds limite) { g_tiempoMaximoMs = limite.count(); }

namespace {
std::atomic<RelojSentencias> g_relojSentencias{nullptr};
std::chrono::steady_clock::time_point RelojFirme() { return std::chrono::steady_clock::now(); }
}  // namespace

void FijarRelojSentencias(RelojSentencias reloj) { g_relojSentencias = reloj; }

// The clock of one connection. What is timed is each call into the engine
// that runs a statement, from its start or from where it stood when it gave
// back a row: the time the program spends between calls, and the time a
// statement left half-read waits, never count. A trigger's own start is
// part of the statement that set it off.
struct CDaoDatabase::Reloj {
  using Instante = std::chrono::steady_clock::time_point;
  std::chrono::steady_clock::duration limite{};
  RelojSentencias ahora = &RelojFirme;
  Instante inicio{};
  bool enPausa = true;
  bool agotado = false;

  static int AlTrazar(unsigned tipo, void* yo, void*, void* texto) {
    auto* r = static_cast<Reloj*>(yo);
    if (tipo == SQLITE_TRACE_STMT) {
      const char* sql = static_cast<const char*>(texto);
      if (sql && sql[0] == '-' && sql[1] == '-') return 0;  // a trigger inside the running statement
      r->inicio = r->ahora();
      r->enPausa = false;
    } else {
      r->enPausa = true;  // a row given back, or the statement over
    }
    return 0;
  }

  static int AlAvanzar(void* yo) {
    auto* r = static_cast<Reloj*>(yo);
    const Instante ahora = r->ahora();
    if (r->enPausa) {
      r->inicio = ahora;
      r->enPausa = false;
      return 0;
    }
    if (ahora - r->inicio <= r->limite) return 0;
    r->agotado = true;
    return 1;  // the engine stops the statement and undoes it
  }
};

struct CDaoDatabase::Cache {
  std::unordered_map<std::string, sqlite3_stmt*> sentencias;
  // Per table, the statement that reads its sequence and largest key, and
  // the one that brings its sequence back to the last key handed out.
  std::map<wxString, std::string> reservas;
  std::map<wxString, std::string> ajustes;
  // Inside a transaction, keys are handed out from memory: the table's
  // sequence was moved ahead to `tope` in one write, so that no insert by
  // anyone else (another statement, another connection once ours commits)
  // takes a key up to it, and `alto` is the last key handed out. Before the
  // transaction commits the sequence comes back to the last key used.
  struct Reserva {
    std::int64_t alto = 0;
    std::int64_t tope = 0;
  };
  std::map<wxString, Reserva> reservadas;
  // The reservations as each inner level (savepoint) began, to go back to
  // when that level is undone.
  std::vector<std::map<wxString, Reserva>> alEmpezarNivel;
};

CDaoDatabase::CDaoDatabase() : m_cache(std::make_unique<Cache>()) {}

CDaoDatabase::~CDaoDatabase() {
  try {
    Close();
  } catch (...) {
  }
}

void CDaoDatabase::ComprobarAbierta() const {
  if (!m_db) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, L"La base de datos no está abierta.");
}

void CDaoDatabase::ConfigurarConexion() {
  if (RegistrarFuncionesTexto(m_db) != SQLITE_OK) LanzarError(sqlite3_errcode(m_db));
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, 3000);
  if (!m_reloj) m_reloj = std::make_unique<Reloj>();
  *m_reloj = Reloj();
  m_reloj->limite = TiempoMaximoSentencia();
  if (const RelojSentencias reloj = g_relojSentencias.load()) m_reloj->ahora = reloj;
  sqlite3_progress_handler(m_db, kPasosEntreMiradas, &Reloj::AlAvanzar, m_reloj.get());
  sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &Reloj::AlTrazar,
                   m_reloj.get());
  // A file is data, not a program: what its schema holds (a view, a
  // trigger, a default) may not call anything but the engine's plain
  // functions, whoever wrote it there.
  const char* ajustes =
      "PRAGMA trusted_schema=OFF; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; "
      "PRAGMA foreign_keys=OFF; PRAGMA cache_size=-16000;";
  char* error = nullptr;
  if (sqlite3_exec(m_db, ajustes, nullptr, nullptr, &error) != SQLITE_OK) {
    sqlite3_free(error);
    LanzarError(sqlite3_extended_errcode(m_db));
  }
}

void CDaoDatabase::Create(const wxString& ruta, const wxString&, int) { CrearCompleta(ruta, nullptr); }

bool CDaoDatabase::CrearCompleta(const wxString& ruta, const std::function<bool()>& llenar) {
  if (IsOpen()) Close();
  const std::string r = ruta.utf8_string();
  const CDaoException existe(DAO_ERROR_BASE_EXISTE, wxString::Format("La base de datos '%s' ya existe.", ruta));
  struct stat info {};
  if (::lstat(r.c_str(), &info) == 0) throw existe;
  // The content is made in memory: nothing exists at the path until it is
  // whole, so that a crash at any point leaves no half-made file.
  if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const wxString msg = m_db ? DesdeUtf8(sqlite3_errmsg(m_db)) : wxString();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    throw CDaoException(DAO_ERROR_GENERAL,
                        wxString::Format("No se puede crear la base de datos '%s': %s", ruta, msg));
  }
  std::string imagen;
  try {
    ConfigurarConexion();
    const std::string marca =
        "PRAGMA page_size=4096; PRAGMA application_id=" + std::to_string(DAO_ID_APLICACION) + ";";
    if (sqlite3_exec(m_db, marca.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      LanzarError(sqlite3_extended_errcode(m_db));
    m_ruta = ruta;
    const bool lleno = !llenar || llenar();
    if (!lleno || !IsOpen() || m_nivelTransaccion > 0) {
      Close();
      m_ruta.clear();
      return false;
    }
    sqlite3_int64 n = 0;
    unsigned char* bytes = sqlite3_serialize(m_db, "main", &n, 0);
    if (!bytes) LanzarError(SQLITE_NOMEM);
    imagen.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
    sqlite3_free(bytes);
    Close();
  } catch (...) {
    Close();
    m_ruta.clear();
    throw;
  }
  // The header as a file written on disk has it: the change counter that
  // vouches for the page count, and the engine's version.
  auto poner32 = [&](size_t o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) imagen[o + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  if (imagen.size() >= 100) {
    poner32(24, 1);
    poner32(92, 1);
    poner32(96, SQLITE_VERSION_NUMBER);
  }
  // Written whole under no name, then held, and only then given its name:
  // no other process can open it before this one holds it.
  OpcionesReemplazo opciones;
  opciones.prefijo = PrefijoTemporalBaseDatos(ruta);
  opciones.modo = 0600;
  opciones.sinNombre = true;
  opciones.soloNuevo = true;
  FicheroTemporal fichero(r, opciones);
  BloqueoArchivo nuevo;
  int error = 0;
  if (fichero.Abrir() && fichero.Escribir(imagen) && fichero.Cerrar()) {
    try {
      nuevo = BloquearArchivo(wxString::FromUTF8(fichero.RutaTemporal()), UsoArchivo::escritura);
    } catch (const CDaoException& e) {
      throw CDaoException(e.GetErrorCode(),
                          wxString::Format(L"No se puede crear el archivo '%s': no se puede reservar para este "
                                           L"programa.",
                                           ruta));
    }
    fichero.PonerEnSuSitio();
  }
  if (fichero.HayError()) error = fichero.NumeroError() != 0 ? fichero.NumeroError() : EIO;
  if (error == EEXIST) throw existe;
  if (error != 0)
    throw CDaoException(DAO_ERROR_FICHERO_NO_ENCONTRADO,
                        wxString::Format("No se puede crear el archivo '%s': %s", ruta,
                                         DesdeUtf8(std::strerror(error))));
  Open(ruta);
  return true;
}

void CDaoDatabase::Open(const wxString& ruta, bool, bool soloLectura, const wxString&) {
  // The file open until now stays held until the end: opened again, it is
  // never free for a moment in between.
  const BloqueoArchivo anterior = m_bloqueo;
  if (IsOpen()) Close();
  const std::string r = ruta.utf8_string();
  // The file is held before a byte of it is read: while another process
  // works on it, it is not opened here at all. What cannot be held (no
  // file, a folder, a pipe) says what it is.
  BloqueoArchivo bloqueo = BloquearArchivo(ruta, soloLectura ? UsoArchivo::lectura : UsoArchivo::escritura);
  const int fd = bloqueo.Descriptor();
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0)
    throw CDaoException(DAO_ERROR_DISCO, wxString::Format("No se puede leer el archivo '%s'.", ruta));
  const CDaoException noEsNuestra(
      DAO_ERROR_FORMATO,
      wxString::Format(L"El archivo '%s' no es una base de datos de este programa o está dañado.", ruta));
  // The engine keeps its journals beside the file a link leads to.
  std::string resuelta = r;
  if (char* real = ::realpath(r.c_str(), nullptr)) {
    resuelta = real;
    ::free(real);
  }
  // Nothing beside the file that the engine would read at its first look
  // (another program's log, a journal that is none) may decide the open.
  RechazarVecinosAjenos(ruta, resuelta);
  // Look at the header ourselves before the engine touches the file: an
  // empty or foreign file would otherwise be taken for a new database.
  unsigned char cab[100] = {};
  {
    size_t leidos = 0;
    while (leidos < sizeof cab) {
      const ssize_t n = ::pread(fd, cab + leidos, sizeof cab - leidos, static_cast<off_t>(leidos));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0)
        throw CDaoException(DAO_ERROR_DISCO, wxString::Format("No se puede leer el archivo '%s': %s", ruta,
                                                              DesdeUtf8(std::strerror(errno))));
      if (n == 0) break;
      leidos += static_cast<size_t>(n);
    }
    if (leidos < sizeof cab) throw noEsNuestra;
  }
  auto be32 = [&](int o) {
    return (std::uint32_t(cab[o]) << 24) | (std::uint32_t(cab[o + 1]) << 16) |
           (std::uint32_t(cab[o + 2]) << 8) | std::uint32_t(cab[o + 3]);
  };
  if (std::memcmp(cab, "SQLite format 3", 16) != 0 || be32(68) != DAO_ID_APLICACION) throw noEsNuestra;
  std::uint64_t pagina = (std::uint32_t(cab[16]) << 8) | cab[17];
  if (pagina == 1) pagina = 65536;
  if (pagina < 512 || (pagina & (pagina - 1)) != 0) throw noEsNuestra;
  // A file another program switched to a write-ahead log: the engine would
  // make the log and rewrite the header at once.
  if (cab[18] == 2 || cab[19] == 2)
    throw CDaoException(DAO_ERROR_FORMATO,
                        wxString::Format(L"No se ha abierto el archivo '%s': otro programa lo ha pasado a un "
                                         L"modo de escritura (WAL) que este programa no usa, y abrirlo lo "
                                         L"cambiaría. Restaure una copia de seguridad. No se ha modificado "
                                         L"nada.",
                                         ruta));
  // A write cut short by a crash leaves its journal beside the file, and the
  // file may then be shorter than its header says until the engine plays
  // the journal back. Only a journal of this very file is let through; and
  // only under the name it was written beside.
  RechazarDiarioDeOtroNombre(ruta, resuelta, info);
  const DiarioJunto diario = ComprobarDiario(ruta, resuelta, cab);
  const bool diarioPendiente = diario != DiarioJunto::ninguno;
  // Only a connection that may write plays a journal back.
  if (soloLectura && diario == DiarioJunto::aplicable)
    throw CDaoException(DAO_ERROR_SOLO_LECTURA,
                        wxString::Format(L"No se puede abrir el archivo '%s' solo para leerlo: a su lado está '%s', "
                                         L"el diario de una escritura que se cortó, y antes hay que deshacerla. "
                                         L"Ábralo con Archivo, Abrir, que la deshace, y vuelva a intentarlo. No se "
                                         L"ha modificado nada.",
                                         ruta, wxString::FromUTF8(resuelta + "-journal")));
  const std::uint32_t paginas = be32(28);
  if (!diarioPendiente && be32(92) == be32(24) && paginas > 0 &&
      static_cast<std::uint64_t>(info.st_size) < pagina * paginas) {
    // cut short
    if (info.st_nlink > 1)
      throw CDaoException(DAO_ERROR_FORMATO,
                          noEsNuestra.GetDescription() +
                              wxString::Format(L" Este archivo tiene %lu nombres (enlaces duros): si una escritura "
                                               L"se cortó mientras se usaba con otro de ellos, ábralo con ese "
                                               L"nombre, que deshace la escritura cortada.",
                                               static_cast<unsigned long>(info.st_nlink)));
    throw noEsNuestra;
  }

  // The engine opens the file held, or nothing.
  const int banderas = soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  bool otro = false;
  if (AbrirConexionRetenida(r, resuelta, banderas, info, &m_db, otro) != SQLITE_OK) {
    if (otro) LanzarArchivoSustituido(ruta);
    throw noEsNuestra;
  }
  m_ruta = ruta;
  try {
    ConfigurarConexion();
    // The engine plays the journal back at its first read; what a crash
    // in the middle of a write may have left is then looked at in full,
    // once: an open that may write settles what is left beside the file.
    if (diarioPendiente) ComprobarIntegridad();
    if (!soloLectura) {
      ComprobarEscribible(ruta);
      if (diarioPendiente) AsentarDiario(resuelta + "-journal");
    }
  } catch (...) {
    LiberarSentencias();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_ruta.clear();
    throw;  // the hold goes after the engine has let go of the file
  }
  m_bloqueo = std::move(bloqueo);
}

void CDaoDatabase::ComprobarIntegridad() {
  ComprobarAbierta();
  const wxString& ruta = m_ruta;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1);", -1, &st, nullptr);
  bool bien = false;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const char* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      bien = r && std::strcmp(r, "ok") == 0;
    }
  }
  const int ext = sqlite3_extended_errcode(m_db);
  sqlite3_finalize(st);
  if (bien) return;
  if ((ext & 0xFF) == SQLITE_BUSY || (ext & 0xFF) == SQLITE_LOCKED || (ext & 0xFF) == SQLITE_IOERR ||
      (ext & 0xFF) == SQLITE_NOMEM || (ext & 0xFF) == SQLITE_INTERRUPT)
    LanzarError(ext);
  throw CDaoException(DAO_ERROR_FORMATO,
                      wxString::Format(L"El archivo '%s' está dañado y no se puede abrir. Restaure una "
                                       L"copia de seguridad.",
                                       ruta));
}

// A journal the engine passed over (one that never reached the disk whole:
// a write stopped before it touched the file) stays beside the file until
// the next write, and every open meanwhile looks at every page. Once the
// file has been looked at, it goes, with the engine's write lock held so
// that no writer of another program is using it; when another holds that
// lock it stays, as before.
void CDaoDatabase::AsentarDiario(const std::string& diario) {
  if (sqlite3_exec(m_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  QuitarDiarioSinEfecto(diario);
  if (sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

// The program writes into the file it works on: a file, or a folder, that
// cannot take changes is refused at once with a short message rather than
// failing at its first statement.
void CDaoDatabase::ComprobarEscribible(const wxString& ruta) {
  if (sqlite3_db_readonly(m_db, "main") == 1)
    throw CDaoException(DAO_ERROR_SOLO_LECTURA,
                        wxString::Format(L"El archivo '%s' es de sólo lectura: no se pueden guardar cambios "
                                         L"en él.",
                                         ruta));
  // The engine writes its journal beside the file.
  std::string carpeta = ruta.utf8_string();
  const size_t barra = carpeta.rfind('/');
  carpeta = barra == std::string::npos ? std::string(".") : barra == 0 ? std::string("/") : carpeta.substr(0, barra);
  if (::faccessat(AT_FDCWD, carpeta.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    throw CDaoException(DAO_ERROR_SOLO_LECTURA,
                        wxString::Format(L"La carpeta del archivo '%s' es de sólo lectura: no se pueden "
                                         L"guardar cambios en él.",
                                         ruta));
}

void CDaoDatabase::LiberarSentencias() {
  for (auto& [sql, st] : m_cache->sentencias) sqlite3_finalize(st);
  m_cache->sentencias.clear();
}

void CDaoDatabase::Close() {
  if (!m_db) return;
  // Sets still open on this database lose it: they report closed from now on.
  for (CDaoRecordset* rs : m_recordsets) rs->m_e->Liberar();
  m_recordsets.clear();
  LiberarSentencias();
  if (m_nivelTransaccion > 0) sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
  m_nivelTransaccion = 0;
  m_cache->reservadas.clear();
  m_cache->alEmpezarNivel.clear();
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  // Only now that the engine has let go of the file: closing the hold's
  // descriptor earlier would drop the engine's own locks on it.
  m_bloqueo.Soltar();
}

sqlite3_stmt* CDaoDatabase::Preparar(const std::string& sql) {
  ComprobarAbierta();
  auto it = m_cache->sentencias.find(sql);
  if (it != m_cache->sentencias.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  const char* resto = nullptr;
  const int rc = sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &st, &resto);
  if (rc != SQLITE_OK) LanzarError(sqlite3_extended_errcode(m_db));
  if (!st)
    throw CDaoException(DAO_ERROR_SINTAXIS, L"La sentencia SQL está vacía.");
  // One statement per call: whatever follows must be blanks or semicolons.
  for (const char* p = resto; p && *p; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') {
      sqlite3_finalize(st);
      throw CDaoException(DAO_ERROR_SINTAXIS,
                          L"Se encontraron caracteres después del final de la instrucción SQL.");
    }
  if (m_cache->sentencias.size() >= MAX_SENTENCIAS) LiberarSentencias();
  m_cache->sentencias.emplace(sql, st);
  return st;
}

void CDaoDatabase::LanzarError(int codigo, const wxString& contexto) {
  const wxString msg = m_db ? DesdeUtf8(sqlite3_errmsg(m_db)) : wxString();
  const int base = codigo & 0xFF;
  (void)contexto;
  switch (codigo) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
      throw CDaoException(DAO_ERROR_DUPLICADO,
                          L"No se realizaron los cambios solicitados en la tabla porque crearían "
                          L"valores duplicados en el índice, clave principal o relación. Cambie los "
                          "datos del campo o los campos que contienen datos duplicados, quite el "
                          L"índice o vuelva a definirlo para permitir entradas duplicadas e "
                          L"inténtelo de nuevo.",
                          codigo);
    case SQLITE_CONSTRAINT_NOTNULL: {
      wxString campo = TrasPrefijo(msg, "failed: ");
      if (campo.Find('.') != wxNOT_FOUND) campo = campo.AfterLast('.');
      throw CDaoException(DAO_ERROR_CAMPO_REQUERIDO,
                          wxString::Format("El campo '%s' no puede contener un valor nulo porque "
                                           "es obligatorio. Escriba un valor en este campo.",
                                           campo),
                          codigo);
    }
    case SQLITE_CONSTRAINT_CHECK:
      throw CDaoException(DAO_ERROR_CAMPO_PEQUENO,
                          L"El campo es demasiado pequeño para aceptar la cantidad de datos que "
                          L"intentó agregar. Intente insertar o pegar menos datos.",
                          codigo);
    default: break;
  }
  switch (base) {
    case SQLITE_FULL:
      // A table out of keys fails the same way as a full disk.
      if (m_db)
        if (const std::vector<wxString> agotadas = TablasConContadorAgotado(m_db); !agotadas.empty())
          throw ContadorAgotado(agotadas);
      throw CDaoException(DAO_ERROR_DISCO, "No hay espacio suficiente en el disco.", codigo);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      throw CDaoException(DAO_ERROR_DISCO,
                          "Error de disco al leer o escribir el archivo de la base de datos.", codigo);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw CDaoException(DAO_ERROR_BLOQUEO,
                          L"No se pudo completar la operación: la base de datos está bloqueada por "
                          "otro usuario o programa.",
                          codigo);
    case SQLITE_READONLY:
      throw CDaoException(DAO_ERROR_SOLO_LECTURA,
                          L"No se puede actualizar. La base de datos o el objeto es de sólo lectura.",
                          codigo);
    case SQLITE_INTERRUPT:
      if (m_reloj && m_reloj->agotado) {
        m_reloj->agotado = false;
        throw CDaoException(DAO_ERROR_DEMASIADO_LARGA,
                            wxString::Format(L"La operación se detuvo porque llevaba más de %s sin terminar, "
                                             L"y no se guardó ningún cambio suyo. Si el archivo lo ha "
                                             L"modificado otro programa, restaure una copia de seguridad.",
                                             DescribirTiempo(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 m_reloj->limite))),
                            codigo);
      }
      break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      throw CDaoException(DAO_ERROR_FORMATO,
                          L"El archivo de la base de datos está dañado o no es una base de datos de "
                          "este programa.",
                          codigo);
    default: break;
  }
  wxString nombre;
  if (!(nombre = TrasPrefijo(msg, "no such table:")).empty())
    throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                        wxString::Format("El motor de base de datos no encuentra la tabla o consulta "
                                         L"de entrada '%s'. Asegúrese de que existe y de que su "
                                         L"nombre está escrito correctamente.",
                                         nombre.AfterLast('.')),
                        codigo);
  if (msg.StartsWith("table ") && msg.EndsWith("already exists"))
    throw CDaoException(DAO_ERROR_TABLA_EXISTE,
                        wxString::Format("La tabla '%s' ya existe.",
                                         SinComillas(msg.Mid(6, msg.length() - 6 - 15))),
                        codigo);
  if (!(nombre = TrasPrefijo(msg, "duplicate column name:")).empty())
    throw CDaoException(DAO_ERROR_CAMPO_EXISTE,
                        wxString::Format("El campo '%s' ya existe en la tabla.", nombre), codigo);
  if (!(nombre = TrasPrefijo(msg, "no such column:")).empty())
    throw CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                        wxString::Format(L"No se encontró el elemento '%s' en esta colección.", nombre),
                        codigo);
  if (msg.Contains("syntax error") || msg.Contains("incomplete input"))
    throw CDaoException(DAO_ERROR_SINTAXIS,
                        wxString::Format(L"Error de sintaxis en la instrucción SQL (%s).", msg), codigo);
  throw CDaoException(DAO_ERROR_GENERAL, wxString::Format("Error de la base de datos: %s", msg), codigo);
}

namespace {

// A text in UTF-8, written into `destino` (whose room is kept from call to
// call). Plain code points are encoded here; any other text goes through
// the toolkit's converter, so that the bytes are the same either way.
void Utf8(const wxString& texto, std::string& destino) {
  destino.clear();
  destino.reserve(texto.length() * 3);
  for (const wchar_t c : std::wstring_view(texto.wx_str(), texto.length())) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u != 0 && u < 0x80) {
      destino += static_cast<char>(u);
    } else if (u != 0 && u < 0x800) {
      destino += static_cast<char>(0xC0 | (u >> 6));
      destino += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0xD800) {
      destino += static_cast<char>(0xE0 | (u >> 12));
      destino += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      destino += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      destino = texto.utf8_string();
      return;
    }
  }
}

}  // namespace

void VincularParametro(sqlite3_stmt* st, int i, const COleVariant& v) {
  switch (v.Tipo()) {
    case VT_NULL: sqlite3_bind_null(st, i); break;
    case VT_I4: case VT_I8: case VT_BOOL: sqlite3_bind_int64(st, i, v.ComoEntero64()); break;
    case VT_CY: sqlite3_bind_int64(st, i, v.ComoMoneda().m_cur); break;
    case VT_R8: sqlite3_bind_double(st, i, v.ComoDouble()); break;
    case VT_DATE: {
      thread_local std::string s;
      v.ComoFecha().TextoIso(s);
      sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
    case VT_BSTR: {
      thread_local std::string s;
      Utf8(v.TextoGuardado(), s);
      sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

void CDaoDatabase::ComprobarTablaLibre(const wxString& sql) {
  if (m_recordsets.empty()) return;
  wxString s = sql;
  s.Trim(false);
  const wxString mayus = s.Upper();
  wxString resto;
  if (mayus.StartsWith("DROP TABLE")) resto = s.Mid(10);
  else if (mayus.StartsWith("ALTER TABLE")) resto = s.Mid(11);
  else return;
  resto.Trim(false);
  if (resto.Upper().StartsWith("IF EXISTS")) resto = resto.Mid(9).Trim(false);
  wxString nombre;
  for (wxUniChar c : resto) {
    if (c == ' ' || c == ';' || c == '\t' || c == '\n' || c == '(') break;
    nombre += c;
  }
  nombre.Replace("[", "");
  nombre.Replace("]", "");
  nombre.Replace("\"", "");
  for (CDaoRecordset* rs : m_recordsets)
    if (rs->m_e->abierto && !rs->m_e->tabla.empty() && rs->m_e->tabla.CmpNoCase(nombre) == 0)
      throw CDaoException(DAO_ERROR_TABLA_EN_USO,
                          wxString::Format(L"La tabla '%s' está en uso: un conjunto de registros la "
                                           "tiene abierta.",
                                           nombre));
}

void CDaoDatabase::Execute(const wxString& sql, int opciones) {
  Execute(sql, std::vector<COleVariant>{}, opciones);
}

void CDaoDatabase::Execute(const wxString& sql, std::initializer_list<COleVariant> parametros,
                           int opciones) {
  Execute(sql, std::vector<COleVariant>(parametros), opciones);
}

void CDaoDatabase::Execute(const wxString& sql, const std::vector<COleVariant>& parametros, int) {
  ComprobarAbierta();
  ComprobarTablaLibre(sql);
  const std::string texto = sql.utf8_string();
  // A statement that may add rows with keys of their own finds the
  // sequences as they would be without the stretches handed out from memory.
  if (!m_cache->reservadas.empty() && PuedeAnadirFilas(texto)) {
    ComprobarEscritura();
    AjustarContadores();
  }
  sqlite3_stmt* st = Preparar(texto);
  if (!sqlite3_stmt_readonly(st)) ComprobarEscritura();
  if (sqlite3_bind_parameter_count(st) != static_cast<int>(parametros.size()))
    throw CDaoException(DAO_ERROR_SINTAXIS,
                        wxString::Format(L"La instrucción espera %d parámetros y recibió %d.",
                                         sqlite3_bind_parameter_count(st),
                                         static_cast<int>(parametros.size())));
  for (size_t i = 0; i < parametros.size(); ++i)
    VincularParametro(st, static_cast<int>(i) + 1, parametros[i]);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    const int ext = sqlite3_extended_errcode(m_db);
    sqlite3_reset(st);
    LanzarError(ext);
  }
  sqlite3_reset(st);
  m_afectados = sqlite3_changes(m_db);
}

std::int64_t CDaoDatabase::UltimaClaveInsertada() const {
  ComprobarAbierta();
  return sqlite3_last_insert_rowid(m_db);
}

void CDaoDatabase::BeginTrans() {
  ComprobarAbierta();
  ComprobarEscritura();
  const std::string sql =
      m_nivelTransaccion == 0 ? "BEGIN;" : "SAVEPOINT nivel" + std::to_string(m_nivelTransaccion) + ";";
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    LanzarError(sqlite3_extended_errcode(m_db));
  if (m_nivelTransaccion > 0) m_cache->alEmpezarNivel.push_back(m_cache->reservadas);
  ++m_nivelTransaccion;
}

void CDaoDatabase::ComprobarEscritura() const {
  ComprobarAbierta();
  if (m_nivelTransaccion > 0 && sqlite3_get_autocommit(m_db))
    throw CDaoException(DAO_ERROR_GENERAL,
                        L"La transacción se deshizo por un error anterior; no se puede escribir nada "
                        L"más hasta terminarla.");
}

// The start both ends of a transaction share: there must be one. When the
// engine already undid the whole transaction after an error (a full disk,
// say), only our count of levels is left; this level ends here, by its own
// call, and the answer is TRUE.
bool CDaoDatabase::CerrarNivelYaDeshecho() {
  ComprobarAbierta();
  if (m_nivelTransaccion == 0)
    throw CDaoException(DAO_ERROR_GENERAL, L"No hay ninguna transacción iniciada.");
  if (!sqlite3_get_autocommit(m_db)) return false;
  --m_nivelTransaccion;
  OlvidarFilasLeidas();
  OlvidarReservas();
  if (!m_cache->alEmpezarNivel.empty()) m_cache->alEmpezarNivel.pop_back();
  return true;
}

void CDaoDatabase::CommitTrans() {
  if (CerrarNivelYaDeshecho()) {
    // Nothing of it can be kept, and saying so is the only honest answer.
    throw CDaoException(DAO_ERROR_GENERAL,
                        L"La transacción se deshizo por un error anterior; no se guardó ningún cambio.");
  }
  // What others see after the commit: each sequence at the last key used.
  if (m_nivelTransaccion == 1) AjustarContadores();
  const std::string sql = m_nivelTransaccion == 1
                              ? "COMMIT;"
                              : "RELEASE nivel" + std::to_string(m_nivelTransaccion - 1) + ";";
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    LanzarError(sqlite3_extended_errcode(m_db));
  if (m_nivelTransaccion > 1 && !m_cache->alEmpezarNivel.empty()) m_cache->alEmpezarNivel.pop_back();
  --m_nivelTransaccion;
}

void CDaoDatabase::Rollback() {
  if (CerrarNivelYaDeshecho()) return;  // already undone: nothing more to undo
  std::string sql;
  if (m_nivelTransaccion == 1) {
    sql = "ROLLBACK;";
  } else {
    const std::string n = "nivel" + std::to_string(m_nivelTransaccion - 1);
    sql = "ROLLBACK TO " + n + "; RELEASE " + n + ";";
  }
  const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
  OlvidarFilasLeidas();
  if (rc != SQLITE_OK) {
    // Where the sequences stand is not known: take them from the file again.
    OlvidarReservas();
    LanzarError(sqlite3_extended_errcode(m_db));
  }
  // The keys handed out since the level began are handed out again, as the
  // sequences in the file went back too.
  auto& niveles = m_cache->alEmpezarNivel;
  if (m_nivelTransaccion > 1 && !niveles.empty()) {
    m_cache->reservadas = std::move(niveles.back());
    niveles.pop_back();
  } else {
    m_cache->reservadas.clear();
  }
  --m_nivelTransaccion;
}

// Undoing does not count as a change for the engine, so the rows the open
// sets read inside a transaction would still look current: drop them, and
// let table sets take their row ids again.
void CDaoDatabase::OlvidarFilasLeidas() {
  for (CDaoRecordset* rs : m_recordsets) {
    rs->m_e->bloque.Vaciar();
    rs->m_e->cambiosBloque = -1;
    rs->m_e->cambiosClaves = -1;
  }
}

bool CDaoDatabase::ExisteTabla(const wxString& tabla) {
  sqlite3_stmt* st =
      Preparar("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE;");
  VincularParametro(st, 1, tabla);
  const bool hay = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_reset(st);
  return hay;
}

wxString CDaoDatabase::ListaColumnas(const wxString& tabla) {
  if (!ExisteTabla(tabla)) {
    throw CDaoException(DAO_ERROR_TABLA_NO_ENCONTRADA,
                        wxString::Format("El motor de base de datos no encuentra la tabla o consulta "
                                         "de entrada '%s'.",
                                         tabla));
  }
  sqlite3_stmt* st = Preparar("SELECT name FROM pragma_table_info(?1);");
  VincularParametro(st, 1, tabla);
  wxString lista;
  while (sqlite3_step(st) == SQLITE_ROW) {
    wxString nombre = DesdeUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    nombre.Replace("\"", "\"\"");
    if (!lista.empty()) lista += ", ";
    lista += "\"" + nombre + "\"";
  }
  sqlite3_reset(st);
  return lista;
}

void CDaoDatabase::RegistrarRecordset(CDaoRecordset* rs) {
  if (std::find(m_recordsets.begin(), m_recordsets.end(), rs) == m_recordsets.end())
    m_recordsets.push_back(rs);
}

void CDaoDatabase::QuitarRecordset(CDaoRecordset* rs) {
  m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), rs), m_recordsets.end());
}

std::int64_t CDaoDatabase::ReservarContador(const wxString& tabla) {
  ComprobarEscritura();
  if (m_nivelTransaccion > 0) {
    const auto it = m_cache->reservadas.find(tabla);
    if (it != m_cache->reservadas.end() && it->second.alto < it->second.tope) return ++it->second.alto;
  }
  // The next value follows both the table's sequence and its largest key,
  // read in one statement kept ready per table.
  std::string& sql = m_cache->reservas[tabla];
  if (sql.empty()) {
    wxString t = tabla;
    t.Replace("\"", "\"\"");
    sql = ("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name=?1), 0), "
           "coalesce((SELECT max(rowid) FROM \"" + t + "\"), 0));")
              .utf8_string();
  }
  std::int64_t siguiente = 0;
  sqlite3_stmt* st = Preparar(sql);
  VincularParametro(st, 1, tabla);
  if (sqlite3_step(st) == SQLITE_ROW) siguiente = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  if (siguiente >= kMayorClave) throw ContadorAgotado({tabla});
  ++siguiente;
  // Outside a transaction each key is written down as it is handed out;
  // inside one, a stretch of keys at once, which the commit trims back.
  const std::int64_t tope = m_nivelTransaccion > 0 ? siguiente + std::min(kClavesPorReserva - 1, kMayorClave - siguiente)
                                                  : siguiente;
  st = Preparar("UPDATE sqlite_sequence SET seq=?1 WHERE name=?2;");
  sqlite3_bind_int64(st, 1, tope);
  VincularParametro(st, 2, tabla);
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc == SQLITE_DONE && sqlite3_changes(m_db) == 0) {
    st = Preparar("INSERT INTO sqlite_sequence(name, seq) VALUES (?1, ?2);");
    VincularParametro(st, 1, tabla);
    sqlite3_bind_int64(st, 2, tope);
    rc = sqlite3_step(st);
    sqlite3_reset(st);
  }
  if (rc != SQLITE_DONE) LanzarError(sqlite3_extended_errcode(m_db));
  if (m_nivelTransaccion > 0) m_cache->reservadas[tabla] = {siguiente, tope};
  return siguiente;
}

void CDaoDatabase::AjustarContadores(const wxString* tabla) {
  auto& reservadas = m_cache->reservadas;
  for (auto it = reservadas.begin(); it != reservadas.end();) {
    if (tabla && it->first != *tabla) {
      ++it;
      continue;
    }
    if (it->second.alto < it->second.tope) {
      // Back to the last key handed out, or the largest key stored if a
      // row was given a larger one by hand; left alone when an insert of
      // someone else already took the sequence past the stretch.
      std::string& sql = m_cache->ajustes[it->first];
      if (sql.empty()) {
        wxString t = it->first;
        t.Replace("\"", "\"\"");
        sql = ("UPDATE sqlite_sequence SET seq=max(?1, coalesce((SELECT max(rowid) FROM \"" + t +
               "\"), 0)) WHERE name=?2 AND seq=?3;")
                  .utf8_string();
      }
      sqlite3_stmt* st = Preparar(sql);
      sqlite3_bind_int64(st, 1, it->second.alto);
      VincularParametro(st, 2, it->first);
      sqlite3_bind_int64(st, 3, it->second.tope);
      const int rc = sqlite3_step(st);
      sqlite3_reset(st);
      if (rc != SQLITE_DONE) LanzarError(sqlite3_extended_errcode(m_db));
    }
    it = reservadas.erase(it);
  }
}

void CDaoDatabase::OlvidarReservas() {
  m_cache->reservadas.clear();
  for (auto& nivel : m_cache->alEmpezarNivel) nivel.clear();
}

std::string PrefijoTemporalBaseDatos(const wxString& ruta) {
  const std::string r = ruta.utf8_string();
  const size_t barra = r.rfind('/');
  return (barra == std::string::npos ? r : r.substr(barra + 1)) + kSufijoTemporalBaseDatos;
}

wxString EscaparLiteral(const wxString& texto) {
  wxString s = texto;
  s.Replace("'", "''");
  return "'" + s + "'";
}
