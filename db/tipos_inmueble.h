#pragma once
// Names of the property types a client row keeps as a number in
// `tipo_inmueble`. The list shown to the user stops at the empty end entry.
#include <wx/string.h>

// 20 named types (0 to 19) followed by the empty end entry (20).
extern const wxString NombresTipoInmueble[21];
// Index of the end entry; never changes.
extern const int NumeroTiposInmueble;

// Name for a stored number. 1 to 19 give their names, 20 the empty end
// entry; anything below 1 or above 20 gives "SIN ESPECIFICAR".
wxString ObtenerNombreTipoInmueble(int indice);

// Number for a name: the first of the entries 0 to 19 equal to the text
// (case counts); 0 when none is.
int ObtenerIndiceTipoInmueble(const wxString& nombre);
