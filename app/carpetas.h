#pragma once
#include <wx/string.h>

// Creates a folder (mode 0700) and the folders above it. A folder that
// exists already, or that cannot be made, is no error: whoever then writes
// into it reports the failure.
void CrearCarpeta(const wxString& ruta);
