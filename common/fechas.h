#pragma once
// Dates as the program writes them: day first, in figures or in Spanish words.
// Only the day, month and year of a date are used; the time is ignored.
#include <wx/string.h>

#include "platform/ole_datetime.h"

// "enero" ... "diciembre"; "--- ERROR EN MES ---" for a date that is not valid.
wxString MesALetras(const COleDateTime& fecha);
// «05/03/2015»; the empty text for a date that is not valid.
wxString FechaATexto(const COleDateTime& fecha);
// «marzo de 2015»; the empty text for a date that is not valid.
wxString MesDeAnio(const COleDateTime& fecha);
// A date as the user types it, day first: day and month in one or two
// figures and the year in four, separated by "/" («5/3/2015», «05/03/2015»),
// blanks around it ignored. At midnight. False, and `fecha` untouched, for
// any other text and for a day the calendar does not have (31/02/2026).
bool LeerFechaCampo(const wxString& texto, COleDateTime& fecha);
// «05/03/15»; the empty text for a date that is not valid.
wxString FechaATextoCorta(const COleDateTime& fecha);
// «quince de marzo del dos mil dieciséis»: the day in words, " de ", the
// month, " de" ("del" from the year 2000 on) and the year in words (which
// bring their own leading blank). For a date that is not valid the day
// words are missing, the month is "--- ERROR EN MES ---" and the year reads
// « uno».
wxString FechaALetras(const COleDateTime& fecha);
// The last day of the date's month, at midnight; a date that is not valid
// comes back unchanged.
COleDateTime UltimoDiaDelMes(const COleDateTime& fecha);
// «2015-03-05T00:00:00.000» (the time of day is never written); the empty
// text for a date that is not valid.
wxString FechaAFormatoXML(const COleDateTime& fecha);
