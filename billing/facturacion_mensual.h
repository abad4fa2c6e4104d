#pragma once
// The monthly billing run, without windows: which month to propose, and the
// run itself, which adds one row to `facturacion` and one receipt to
// `recibo` for every client due in the month.
//
// A run is identified by day 1 of its month at midnight (the key of
// `facturacion`); its receipts carry that date in `fecha_facturacion`. Each
// issuer numbers its own receipts from `propietario.numero_recibo`.
#include <wx/string.h>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class CDaoDatabase;

// Refusal of a month earlier than the proposal.
extern const wxString kMensajeFacturacionAnterior;
// Start of the message that stops a run at a client whose issuer is missing;
// the client's `arrendador` follows.
extern const wxString kMensajeFacturacionSinEmisor;

struct PropuestaFacturacion {
  COleDateTime fecha;   // day 1 of the proposed month, midnight
  bool primera = true;  // no run exists yet: any month is accepted
};

// The month after the latest run (the last row of `facturacion`). With no
// run yet: this month when `hoy` is the 15th or earlier, else the next one.
// A database error raises CDaoException.
PropuestaFacturacion ProponerFechaFacturacion(CDaoDatabase* pDB, const COleDateTime& hoy);

struct ResultadoFacturacion {
  enum Estado {
    Creada,     // the run and its receipts are stored
    Rechazada,  // month earlier than the proposal (or no valid date): nothing written
    Detenida,   // missing issuer or database error: nothing written
  };
  Estado estado = Creada;
  wxString mensaje;  // for the caller's message box; empty when created
  long recibos = 0;  // receipts created
  COleCurrency total;  // the sum of the totals of the receipts created
};

// What the user is told after a run was created: how many receipts it made
// and their total.
wxString MensajeFacturacionCreada(const ResultadoFacturacion& resultado);

// Creates the run of the month of `fecha` with its notes. The whole run is
// one transaction: when it stops (a client whose issuer does not exist, a
// database error) no run row, no receipt and no receipt number is left.
// Shows nothing.
ResultadoFacturacion GenerarFacturacionMensual(CDaoDatabase* pDB, const COleDateTime& fecha,
                                               const wxString& notas,
                                               const COleDateTime& fechaPropuesta, bool primera);
