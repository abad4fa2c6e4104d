#pragma once
// A system error number said in Spanish. The C library's own texts follow
// the user's language settings (English under the plain C locale), while
// the program speaks Spanish whatever the desktop's language.
#include <wx/string.h>

// "permiso denegado", "no queda espacio en el disco" … in lower case, for
// use after a colon; an unknown number reads "error del sistema N".
wxString DescribirErrorSistema(int numero);
