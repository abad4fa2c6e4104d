#pragma once
// Names of the collection states a receipt keeps as a number in `estado`.
#include <wx/string.h>

extern const wxString NombresEstadoRecibo[6];
// Highest valid state code; never changes.
extern const int UltimoEstadoRecibo;

// Name of a state; any code outside 0 to 5 gives "SIN ESPECIFICAR".
wxString ObtenerNombreEstadoRecibo(int estado);
