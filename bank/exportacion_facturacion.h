#pragma once
// What the billing export dialog does with the database, without windows:
// the look-up tables its lists come from, the lists themselves, and the
// copy of the chosen receipts into the work table `emision_recibo`.
//
// A statement or a read that fails raises CDaoException, for the dialog to
// show; the readers keep what they had read until then.
#include <vector>

#include <wx/string.h>

#include "db/recordset_tipado.h"
#include "platform/dao/ole_variant.h"
#include "platform/ole_datetime.h"

class CDaoDatabase;

// The text of a filter list that sets no condition.
extern const char* const kTodos;  // "TODOS"

// A filter's text as a condition: empty for "TODOS" (and for an empty text).
wxString TextoFiltro(const wxString& texto);

// The receipts to export: billing date from `desde` to `hasta`, both days
// included, and each filter that is not empty equal to its column (letter
// case ignored, as every text comparison of the program).
struct FiltrosExportacion {
  COleDateTime desde;
  COleDateTime hasta;
  wxString direccion;
  wxString piso;
  wxString localidad;
  wxString propietario;
};

// The month range: day 1 of the start month to the last day of the end
// month, both at midnight. False when a month text is not one of "ENERO" ..
// "DICIEMBRE" or a year gives no date.
bool RangoExportacion(const wxString& mesDesde, int anioDesde, const wxString& mesHasta, int anioHasta,
                      COleDateTime& desde, COleDateTime& hasta);

// Empties the look-up tables `localidad` and `direccion` and fills them
// again from the clients: every town that is not null, every address that
// is neither null nor empty, each spelling once whatever its letter case.
void ReconstruirTablasBusqueda(CDaoDatabase* pDB);

// Refills `direccion` with the addresses of the clients of one town (and of
// one issuer, when `propietario` is not empty), addresses neither null nor
// empty.
void LlenarDireccionesDeLocalidad(CDaoDatabase* pDB, const wxString& localidad, const wxString& propietario);

// The rows of the issuer, town and address tables, in the order they give
// them, added to `filas`. False when the table could not be opened (its set
// has told why); a read that fails raises, and what was read until then
// stays in `filas`.
bool LeerPropietarios(CDaoDatabase* pDB, std::vector<wxString>& filas);
bool LeerLocalidades(CDaoDatabase* pDB, std::vector<wxString>& filas);
bool LeerDirecciones(CDaoDatabase* pDB, std::vector<wxString>& filas);

// The floor of every client whose address is `direccion` (letter case
// ignored, as the copy of the receipts compares it), one per client, in the
// order of the client table, added to `pisos`. False without a database; a
// database error raises, and the floors read until then stay in `pisos`.
bool PisosDeDireccion(CDaoDatabase* pDB, const wxString& direccion, std::vector<wxString>& pisos);

// The statement that copies the chosen receipts from `recibo` into the work
// table, ordered by issuer, town, address, floor and billing date, with its
// values in `parametros` (the texts and the two dates, in order).
wxString SqlLlenarEmisionReciboExportacion(CDaoDatabase* pDB, const FiltrosExportacion& filtros,
                                           std::vector<COleVariant>& parametros);

// Empties the work table, brings the file's tables up to date and copies
// the chosen receipts in. A failure after the emptying leaves the table
// empty. What the upgrade met goes into `avisos` (ActualizarTablas) and the
// copy goes on; any other database error raises.
void LlenarEmisionReciboExportacion(CDaoDatabase* pDB, const FiltrosExportacion& filtros,
                                    ErroresBase& avisos);
