#pragma once
// The three listings of the report window, each built from the rows of its
// record set in the order the set gave them:
//
//   billing run   one row per receipt of a month's run: grid and text lines
//   receipts      one row per receipt of the billing report: grid only
//   clients       one row per client of the client report: grid only
//
// Each gives a header row, a row per record and a last row of sums over the
// amounts as stored (four decimals, rounded only when shown). An empty
// amount counts as zero.
#include <vector>

#include "db/campos_inmueble.h"
#include "db/campos_recibo.h"
#include "platform/ole_datetime.h"
#include "reports/datos_informe.h"

// The month billing: 8 grid columns (number, date, name, document, base
// amount, the two taxes under their names in the settings, total) and the
// text lines of the text view and of the report printer (99 characters; the
// totals line 121), titled after the month and year of `fecha`.
DatosInforme ConstruirInformeFacturacion(const std::vector<CamposRecibo>& recibos,
                                         const COleDateTime& fecha);

// The receipts of the billing report: 11 grid columns (number, date, client
// code and name, document, services, other concepts, IVA, IRPF, total,
// address).
DatosInforme ConstruirInformeRecibos(const std::vector<CamposRecibo>& recibos);

// The clients: 13 grid columns (code, name, document, services, other
// concepts, IVA, IRPF, total, address, two telephones, e-mail, account).
DatosInforme ConstruirInformeClientes(const std::vector<CamposInmueble>& clientes);

// The address of the client listing: `direccioninquilino` when street and
// floor are both empty; otherwise street and floor, after the street type
// when there is one, each separated by one blank.
wxString DireccionListadoCliente(const CamposInmueble& cliente);
