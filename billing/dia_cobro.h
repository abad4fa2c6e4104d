#pragma once
// The collection day a bank-file run proposes for the month being billed.
#include <wx/string.h>

#include "platform/ole_datetime.h"

// The day of the month: with the setting "Recibo"/"Vencimiento_Tipo" at 1,
// "Vencimiento_Dia" as stored (default 0); otherwise, from the weekday of
// the month's first day (1 Sunday .. 7 Saturday), the first Monday to
// Thursday on or after the 8th.
int CalcularDiaCobro(int diaSemanaPrimero);

// The collection date proposed for the run of `fechaFacturacion` (day 1 of
// its month): the day of CalcularDiaCobro in that month when it exists and
// falls after `hoy`; otherwise, since a bank refuses a date that is past,
// the first Monday to Thursday after `hoy`.
COleDateTime ProponerFechaCobro(const COleDateTime& fechaFacturacion, const COleDateTime& hoy);

// Empty when a bank can take `fecha` as collection date (tomorrow or
// later); otherwise the Spanish message that says why not.
wxString ComprobarFechaCobro(const COleDateTime& fecha, const COleDateTime& hoy);
