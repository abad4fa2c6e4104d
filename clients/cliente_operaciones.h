#pragma once
// What the client form and its commands do to the database, without windows:
// browsing, deleting a client with its receipts, the town and name lists,
// billing one receipt, and the work-table steps around the receipt editor and
// the history. Database errors reach the caller as CDaoException unless a
// function says otherwise.
#include <vector>

#include <wx/string.h>

#include "db/campos_recibo.h"
#include "db/inmueble_set.h"
#include "platform/dao/dao.h"
#include "platform/ole_datetime.h"

// Browsing from the row the set stands on; the list wraps at both ends.
// "<": one back, from the first row to the last.
void IrAnterior(CDaoRecordset& rs);
// ">": one forward, from the last row to the first.
void IrSiguiente(CDaoRecordset& rs);
// "<<": up to ten back; passing the first row lands on the last.
void RetrocederDiez(CDaoRecordset& rs);
// ">>": up to ten forward; passing the last row lands on the first.
void AvanzarDiez(CDaoRecordset& rs);
// After a delete: the next row, or the first when the deleted one was the
// last; nothing when no row is left.
void IrSiguienteTrasBorrar(CDaoRecordset& rs);
// True when the set has no row at all.
bool SinFilas(const CDaoRecordset& rs);

// Deletes every receipt of the client the set stands on and the client row,
// in one transaction: both or neither. False, with the engine's description
// in `error`, when nothing was deleted.
bool BorrarClienteYRecibos(CDaoDatabase* pDB, CInmuebleSet& fila, wxString& error);

// Empties `direccion` and refills `localidad` with the towns of the clients:
// each non-blank town once, letter case ignored. One transaction.
void ReconstruirLocalidades(CDaoDatabase* pDB);

// The rows of `localidad`, `administrador` (names) and `propietario` (names),
// first to last. The first two end silently at a database error; the issuers
// report whether they could be read and the table had a row.
std::vector<wxString> LeerLocalidades(CDaoDatabase* pDB);
std::vector<wxString> LeerAdministradores(CDaoDatabase* pDB);
bool LeerEmisores(CDaoDatabase* pDB, std::vector<wxString>& nombres);

// The receipt of a client: the columns a single receipt takes from the
// client row. The others keep what the caller set.
void RellenarReciboDeCliente(const CInmuebleSet& cliente, CamposRecibo& recibo);

// Billing one receipt of the client row for the day `fecha`.
enum class ResultadoFacturar { Facturado, EmisorNoEncontrado, Error };
struct Facturacion {
  ResultadoFacturar resultado = ResultadoFacturar::Error;
  long refRecibo = 0;      // key of the new receipt
  long numeroRecibo = 0;   // its number, 0 when not numbered
  wxString error;          // the engine's description
};
// The issuer is the row of `propietario` whose name equals the client's
// `arrendador` exactly. A numbered client takes the issuer's counter plus one,
// stored back. Counter and receipt are written in one transaction: on any
// failure neither is, so no number is used up without its receipt.
Facturacion FacturarCliente(CDaoDatabase* pDB, const CInmuebleSet& cliente,
                            const COleDateTime& fecha);

// The work table holding the one receipt `refRecibo`.
void LlenarEmisionConRecibo(CDaoDatabase* pDB, long refRecibo);
// The work table holding every receipt of the client `refCliente`, newest
// billing date first, all selected.
void LlenarEmisionConCliente(CDaoDatabase* pDB, long refCliente);
// Copies from every work-table row to the receipt with the same key the
// columns an edit in the receipt editor or the history may change and the
// client form keeps: amounts, names, document, concepts of the further
// amounts, flags, account, notes, number and client reference.
void DevolverEmisionARecibos(CDaoDatabase* pDB);
// The columns DevolverEmisionARecibos copies, in order.
const std::vector<const char*>& ColumnasDevolucionCliente();

// An SQL condition with its parameters.
struct CondicionSQL {
  wxString texto;
  std::vector<COleVariant> parametros;
};
// The client's receipts for the collections: those of the client's name, or
// also those of its document number when it has one. A blank before and
// after the text.
CondicionSQL CondicionCobrosCliente(const wxString& nombre, const wxString& documento);

// The report copy `informe_inmueble` made anew, holding the client `ref`
// alone. Errors are ignored: the copy holds what the steps left.
void CopiarClienteAInforme(CDaoDatabase* pDB, long ref);
