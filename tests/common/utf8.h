#pragma once
// Test texts are written in UTF-8 source; this reads them as code points
// whatever the process locale is.
#include <string>

#include <wx/string.h>

inline wxString U(const char* texto) { return wxString::FromUTF8(texto); }

// For readable failure messages.
inline std::string A8(const wxString& texto) { return texto.utf8_string(); }
