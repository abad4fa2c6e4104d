#pragma once
// The collection day a bank-file run proposes for the month being billed.
#include "platform/ole_datetime.h"

// The day of the month: with the setting "Recibo"/"Vencimiento_Tipo" at 1,
// "Vencimiento_Dia" as stored (default 0); otherwise, from the weekday of
// the month's first day (1 Sunday .. 7 Saturday), the first Monday to
// Thursday on or after the 8th.
int CalcularDiaCobro(int diaSemanaPrimero);
