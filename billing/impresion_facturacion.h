#pragma once
// Printing the receipts that stand in the work table `emision_recibo`: the
// paper receipts of a billing run, one or three to a page, and the A4
// invoices of the receipts chosen in a review. Both read the work table in
// the receipt order of the settings and the issuer of every receipt.
#include <wx/string.h>

#include <functional>

#include "platform/ole_datetime.h"

class CDaoDatabase;
class CPropietarioSet;
class CRecibo;
class DestinoImpresion;
struct CamposRecibo;

// Receipts a page takes by the setting "RecibosPorPagina": 3 when it is not
// 0, else 1.
int RecibosPorPagina();

// Fills a receipt from a work-table row and the row of its issuer. The
// client's address line is the street and the floor of the receipt. The tax
// names are those stored with the receipt, else the current settings'. The
// date is left to the caller.
void LlenarReciboEmision(CRecibo& recibo, const CamposRecibo& fila, const CPropietarioSet& emisor);

// The paper receipts of the work table, dated `fechaFacturacion` (the first
// day of the run's month), on the printer the user chooses (or the given
// destination). A work table without rows, a receipt whose issuer is
// missing ("No encontrado = " and the name; the receipts before it are
// printed) and a database error are told to the user. True when a job was
// printed.
bool ImprimirRecibosEmision(CDaoDatabase* base, const COleDateTime& fechaFacturacion);
bool ImprimirRecibosEmision(CDaoDatabase* base, const COleDateTime& fechaFacturacion,
                            const DestinoImpresion& destino);

// The A4 invoices, one to a page, of the work-table rows for which
// `incluido(ref)` holds (ref: the row's `ref`), each dated with its own
// billing date. Every row's issuer must exist: a missing one stops the job
// there with "propietario erróneo no encontrado" (the invoices before it are
// printed). True when a job was printed.
bool ImprimirFacturasEmision(CDaoDatabase* base, const std::function<bool(long ref)>& incluido);
bool ImprimirFacturasEmision(CDaoDatabase* base, const std::function<bool(long ref)>& incluido,
                             const DestinoImpresion& destino);
