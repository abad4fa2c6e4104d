#pragma once
// The tables of a database file: creation and upgrade.
#include <vector>

#include <wx/string.h>

#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"

// Column kinds as the file declares them.
enum class TipoColumna { Contador, Long, Entero, Texto, TextoLargo, Bit, Moneda, FechaHora, Doble };

struct ColumnaEsquema {
  const char* nombre;
  TipoColumna tipo;
  int ancho = 0;          // characters, for Texto
  bool noNulo = false;
  bool agregada = false;  // added to older files by the upgrade, not at creation
};

struct TablaEsquema {
  const char* nombre;
  std::vector<ColumnaEsquema> columnas;  // every column of the current layout, in order
  const char* clave;                     // key constraint name, or nullptr
  const char* columnaClave;              // its column
  bool copia = false;                    // work table: its ref holds copied keys, no counter
};

// The tables in creation order, each with its full current layout.
const std::vector<TablaEsquema>& TablasEsquema();
const TablaEsquema* BuscarTablaEsquema(const wxString& nombre);

// SQL declaration of one column ("\"cp\" TEXT(5) CHECK(length(\"cp\")<=5)");
// `tabla` gives the key and whether a counter is a real one.
wxString DeclaracionColumna(const TablaEsquema& tabla, const ColumnaEsquema& c);
// CREATE TABLE statement of a table with its creation columns (all of them
// with `todas`).
wxString SqlCrearTabla(const TablaEsquema& tabla, bool todas = false);
// CREATE UNIQUE INDEX statement of a table whose key is a text (the key
// takes a name once whatever its letter case); empty for other tables.
wxString SqlCrearClave(const TablaEsquema& tabla);

// The layouts this program makes and made. A file is a plain database file
// that any tool can change, so the check of its schema compares each table's
// whole declaration with these, and nothing else passes.
//
// Every declaration `c` of `tabla` has in some file of this program: as
// this version writes it, as the upgrade adds it to an older file, and with
// `antiguas` also as older versions wrote it (texts with the program's own
// collation, the client code at its older width). One SQL text each.
std::vector<wxString> DeclaracionesDeColumna(const TablaEsquema& tabla, const ColumnaEsquema& c, bool antiguas);
// Whether files of older versions lack the column, which the upgrade adds.
bool FaltaEnArchivosAntiguos(const TablaEsquema& tabla, const ColumnaEsquema& c);
// The computed column that holds a text key in upper case (its name and its
// declaration), empty for tables without a text key.
wxString NombreColumnaClave(const TablaEsquema& tabla);
wxString DeclaracionColumnaClave(const TablaEsquema& tabla);
// The key as a constraint of the table (CONSTRAINT pk_fecha UNIQUE
// ("fecha")): every version declares so a key that is neither the
// counter nor a text; older versions declared a text key so too (with
// `antigua`). Empty when the table has no such constraint.
wxString RestriccionClave(const TablaEsquema& tabla, bool antigua);
// The index of the receipts' billing month, which new files and the
// conversion of older ones make.
constexpr const char* kIndiceFechaRecibo = "idx_recibo_fecha_facturacion";
wxString SqlCrearIndiceFechaRecibo();

// Widens a text column (rebuilding the table, since the engine cannot change
// a column in place). Raises CDaoException when the column is missing or
// already that wide.
void AmpliarColumnaTexto(CDaoDatabase* pDB, const wxString& tabla, const wxString& columna, int ancho);
// CREATE TABLE statement that makes `destino` an empty table with every
// column of `origen`, by
// the same names, kinds and order, with no key and no index.
wxString SqlCopiarEstructura(CDaoDatabase* pDB, const wxString& origen, const wxString& destino);

// Gives a file just created its tables and default rows, then upgrades it
// (ActualizarTablas). FALSE (and the database closed) after an error from
// the fourth table on; a failure among the first three tables costs only
// its "Error Sql" text and creation goes on. Every error met goes into
// `errores`, in order, for the window to show.
bool CrearTablas(CDaoDatabase* pDB, ErroresBase& errores);
// Raises CDaoException (with the file's name) when the open file is one of
// this program left half made: a file an older version was making when it
// was stopped lacks some of its tables. The upgrade must not run on it.
// The report table (re-made at every open) and the picture table (which
// older files lack and the upgrade adds) are not looked for.
void ComprobarArchivoCompleto(CDaoDatabase* pDB);
// The two tables that record the SEPA files written (billing/remesa_sepa.h);
// older files lack them and the upgrade adds them.
bool EsTablaRemesa(const wxString& nombre);
// The layout a file carries is stamped in it (the engine's user_version):
// a file with the current stamp needs no upgrade. Raise the number whenever
// the upgrade gains a step, so that files already stamped take it once.
constexpr int kVersionEsquema = 4;
// The stamp of the open file: 0 for a file that never had one (made by an
// older version, or not yet upgraded).
int VersionArchivo(CDaoDatabase* pDB);
// Whether the open file carries the current layout's stamp (or a later one).
bool ArchivoAlDia(CDaoDatabase* pDB);

// Brings any file of this program to the current layout and leaves the work
// table informe_inmueble empty. A file already current is only read: with
// an empty work table of the right columns nothing is written at all. An
// older file is looked at in full first (a damaged one raises CDaoException
// and is not written), converted once, and stamped. All of it in one
// transaction: when a step of the conversion fails (a full disk, a file held
// by another program, a change the file's rows do not allow) nothing is
// kept, the file keeps no stamp, and the CDaoException, naming the file and
// saying the file was left as it was, passes on. A failure of the re-making
// of the report table alone goes into `avisos`, in order, for the window to
// show, and the upgrade goes on.
void ActualizarTablasAlAbrir(CDaoDatabase* pDB, ErroresBase& avisos);
// The same for work that goes on whatever the upgrade met: nothing is
// raised, and the errors it went on after, then the one that stopped it,
// go into `errores` in that order for the window to show.
void ActualizarTablas(CDaoDatabase* pDB, ErroresBase& errores);
// The steps of ActualizarTablas, for callers that need one alone: the
// conversion of an older file (check, upgrade, stamp), inside the caller's
// transaction. A step whose change is already in place is passed over;
// any other failure raises CDaoException and stamps nothing, and the
// caller undoes the rest ...
void ConvertirArchivoAntiguo(CDaoDatabase* pDB);
// ... and the work table of client reports, re-made empty with the client
// table's columns unless it already is exactly that.
void PrepararInformeInmueble(CDaoDatabase* pDB, ErroresBase& avisos);
