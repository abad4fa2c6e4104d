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
// the first Monday to Thursday after `hoy`. A day on which banks do not
// collect is passed over: the month's own day and the day after `hoy` move
// on to the next Monday to Thursday the euro payment system is open, the
// fixed day of the settings to the next day banks collect.
COleDateTime ProponerFechaCobro(const COleDateTime& fechaFacturacion, const COleDateTime& hoy);

// The name of the day when the euro payment system (TARGET2) is closed on
// it and banks collect no debits: 1 January «Año Nuevo», «Viernes Santo»,
// «Lunes de Pascua», 1 May «Primero de Mayo», 25 December «Navidad» and 26
// December «San Esteban»; the empty text on any other day.
wxString CierreTarget2(const COleDateTime& fecha);

// The day a bank collects a debit asked for on `fecha`: that day when it is
// Monday to Friday and TARGET2 is open; otherwise the next such day.
COleDateTime DiaDeCobroDelBanco(const COleDateTime& fecha);

// What the user is told of a collection date chosen on a day banks do not
// collect (a weekend, a TARGET2 closing day), naming the day the bank will
// collect; the empty text for any other day. The date is taken all the same.
wxString AvisoFechaCobro(const COleDateTime& fecha);

// Empty when a bank can take `fecha` as collection date (tomorrow or
// later); otherwise the Spanish message that says why not.
wxString ComprobarFechaCobro(const COleDateTime& fecha, const COleDateTime& hoy);
