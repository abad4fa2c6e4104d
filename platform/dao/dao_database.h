#pragma once
// The document's database: one SQLite file per business.
//
// Files are marked with a fixed application id; Open refuses any file that
// does not carry it (an old-format file, a text file, a truncated or empty
// file) without writing a byte to it. Every connection registers the text
// collation TEXTO and a LIKE function, so that texts compare and sort the way
// the program expects; the file stores neither, so statements that compare
// or sort texts name TEXTO (see texto_jet.h).
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "platform/dao/bloqueo_archivo.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/ole_variant.h"

struct sqlite3;
struct sqlite3_stmt;
class CDaoRecordset;

// Options of Execute and Open.
constexpr int dbFailOnError = 128;
constexpr int dbDenyWrite = 1;
constexpr int dbReadOnly = 4;
constexpr int dbAppendOnly = 8;

// The locale argument of Create; accepted and ignored (texts are Unicode).
extern const wxString dbLangGeneral;

// How long one call into the engine may run before it is stopped (with
// DAO_ERROR_DEMASIADO_LARGA, its changes undone): far beyond any real work
// of the program on a large file, so that only a runaway statement (one
// that a file changed by another tool could set off) ever reaches it.
// Every connection opened afterwards takes the value; tests shorten it.
std::chrono::milliseconds TiempoMaximoSentencia();
void FijarTiempoMaximoSentencia(std::chrono::milliseconds limite);
// The clock that time is read on; every connection opened afterwards takes
// it. Tests put in one of their own, so that what counts does not hang on
// how fast the machine is; nullptr puts back the steady clock.
using RelojSentencias = std::chrono::steady_clock::time_point (*)();
void FijarRelojSentencias(RelojSentencias reloj);

// Application id written into every database file this program creates.
constexpr std::uint32_t DAO_ID_APLICACION = 0x4C4D4231;  // "LMB1"

class CDaoDatabase {
 public:
  CDaoDatabase();
  ~CDaoDatabase();
  CDaoDatabase(const CDaoDatabase&) = delete;
  CDaoDatabase& operator=(const CDaoDatabase&) = delete;

  // Makes a new, empty database file (mode 0600) and opens it; fails with
  // DAO_ERROR_BASE_EXISTE when a file of that name exists.
  void Create(const wxString& ruta, const wxString& locale = dbLangGeneral, int opciones = 0);
  // Makes a new database file whole or not at all, and leaves the database
  // open on it: `llenar` gives it its content on a database that lives only
  // in memory until then, and only then the file appears at `ruta`, written
  // and synced, mode 0600; a crash at any point leaves no file. False, with
  // nothing at `ruta` and the database closed, when `llenar` answers false
  // or closes the database; its errors pass on, also leaving nothing. Fails
  // like Create when a file of that name exists (also one that appeared
  // meanwhile): nothing is ever replaced.
  bool CrearCompleta(const wxString& ruta, const std::function<bool()>& llenar);
  // Opens an existing file of this program for reading and writing (or
  // only reading), and holds it (bloqueo_archivo.h) until Close. Refused,
  // with the file left as it was: a file another process has open
  // (DAO_ERROR_ARCHIVO_EN_USO; for reading, one another process writes), a
  // path that is no file (a folder, a pipe: said as such), a file that
  // cannot be read, one that is not of this program, one cut short, one
  // with another program's write-ahead log beside it or in that mode, one
  // whose journal is no regular file or not this file's own, or lies
  // beside another name of it (diario_archivo.h), one whose name was given
  // to another file while it was opened; only for reading, one whose last
  // write was cut short (only a connection that may write undoes it); and
  // for reading and writing a file or folder that cannot take changes. Nothing is written before the
  // caller has judged the file. Every page is looked at
  // (ComprobarIntegridad) only when the file was not closed cleanly: a
  // write cut short left its journal beside it, which the engine plays
  // back; an open for writing then also removes a journal the engine passed
  // over, so that the look is made once. Otherwise the open reads a few
  // pages and writes nothing, whatever the file's size.
  void Open(const wxString& ruta, bool exclusivo = false, bool soloLectura = false,
            const wxString& conexion = wxString());
  // A look at every page of the open file: raises CDaoException
  // (DAO_ERROR_FORMATO, naming the file) when it is damaged inside. Its cost
  // grows with the file; callers run it where a damaged file would do harm
  // (before an upgrade writes into it, on a copy before it is kept).
  void ComprobarIntegridad();
  // Closes the file, and lets go of its hold once the engine has; record
  // sets still open on it fail from then on.
  void Close();
  bool IsOpen() const { return m_db != nullptr; }
  // Path of the open file.
  wxString GetName() const { return m_ruta; }
  // Another share of the hold on the open file (none when closed): kept
  // across a Close and the next Open of the same file, it leaves no moment
  // in which another process could take the file.
  BloqueoArchivo Bloqueo() const { return m_bloqueo; }

  // Runs one statement. Outside values go in as parameters (`?` in the text),
  // never pasted into it. A failing statement changes nothing and raises
  // CDaoException; the option is accepted for readability.
  void Execute(const wxString& sql, int opciones = dbFailOnError);
  void Execute(const wxString& sql, const std::vector<COleVariant>& parametros,
               int opciones = dbFailOnError);
  void Execute(const wxString& sql, std::initializer_list<COleVariant> parametros,
               int opciones = dbFailOnError);
  // Rows changed by the last Execute.
  long GetRecordsAffected() const { return m_afectados; }
  // The key the last row inserted by a statement of this connection got
  // (its rowid: the counter of a table with one); 0 before any.
  std::int64_t UltimaClaveInsertada() const;

  // Transactions; they nest (inner levels are savepoints). When an error
  // made the engine undo the whole transaction by itself, Rollback just ends
  // it and CommitTrans raises an error saying nothing was kept; until then
  // every write (Execute, a record set's AddNew, Update or Delete, a nested
  // BeginTrans) is refused, so that nothing is kept one write at a time.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  int NivelTransaccion() const { return m_nivelTransaccion; }

  // Whether the file holds a table of that name (case ignored).
  bool ExisteTabla(const wxString& tabla);
  // The table's column names in stored order, each in double quotes and
  // separated by ", ": for copies between tables whose columns may stand in
  // another order ("INSERT INTO a (<lista>) SELECT <lista> FROM b").
  wxString ListaColumnas(const wxString& tabla);

  // --- for the record sets and the schema code of this program -------------
  sqlite3* Conexion() const { return m_db; }
  // A prepared statement kept for the life of the connection, reset and with
  // its parameters cleared. Raises CDaoException when it does not prepare.
  sqlite3_stmt* Preparar(const std::string& sqlUtf8);
  // Raises an error when a transaction level is open but the engine has
  // already undone the transaction (see BeginTrans).
  void ComprobarEscritura() const;
  // Raises the CDaoException for the engine's last error on this connection.
  [[noreturn]] void LanzarError(int codigo, const wxString& contexto = wxString());
  void RegistrarRecordset(CDaoRecordset* rs);
  void QuitarRecordset(CDaoRecordset* rs);
  // Counter value the next row of the table gets; reserves it, so that no
  // later row gets it again even when the new row is abandoned. Inside a
  // transaction a stretch of keys is set aside in the file at once and
  // handed out from memory; Execute and the commit put the sequence back at
  // the last key handed out first, so that the keys stored follow one
  // another as before. A statement run straight on the connection meanwhile
  // takes a key past the stretch, never one of it. A table whose keys have
  // reached the largest one raises DAO_ERROR_CONTADOR_AGOTADO; so does any
  // statement that adds a row to it.
  std::int64_t ReservarContador(const wxString& tabla);
  // Puts the sequence of the table (of every table when null) back at the
  // last key handed out, where keys were handed out ahead inside the open
  // transaction: for an insert that takes its key from the engine.
  void AjustarContadores(const wxString* tabla = nullptr);

 private:
  void ComprobarAbierta() const;
  void ComprobarEscribible(const wxString& ruta);
  void AsentarDiario(const std::string& diario);
  void ConfigurarConexion();
  void ComprobarTablaLibre(const wxString& sql);
  void LiberarSentencias();
  void OlvidarFilasLeidas();
  bool CerrarNivelYaDeshecho();
  void OlvidarReservas();

  sqlite3* m_db = nullptr;
  wxString m_ruta;
  struct Reloj;
  std::unique_ptr<Reloj> m_reloj;
  long m_afectados = 0;
  int m_nivelTransaccion = 0;
  struct Cache;
  std::unique_ptr<Cache> m_cache;
  std::vector<CDaoRecordset*> m_recordsets;
  BloqueoArchivo m_bloqueo;
};

// The temporary file of a whole database file written beside `ruta` (a new
// file, a copy) is "." + PrefijoTemporalBaseDatos(ruta) + "-XXXXXX": the
// file's name followed by kSufijoTemporalBaseDatos. A crash may leave one
// behind; the program removes them at start.
constexpr const char* kSufijoTemporalBaseDatos = ".tmp";
std::string PrefijoTemporalBaseDatos(const wxString& ruta);

// A text as an SQL literal: in single quotes, inner quotes doubled. Only for
// the rare statement that must carry a literal; parameters are preferred.
wxString EscaparLiteral(const wxString& texto);

// Binds a value to parameter `indice` (1-based) of a statement: dates as ISO
// text, currency as ten-thousandths, yes/no as 0/1, null as NULL.
void VincularParametro(sqlite3_stmt* st, int indice, const COleVariant& valor);
