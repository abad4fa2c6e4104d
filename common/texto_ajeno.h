#pragma once
// A text that comes from outside the program (a path or a text stored in a
// database file, a line of a list in the data folder) shown inside the
// program's own words: set apart in quotes, on one line, without control
// characters and short enough to read, so that it can never pass for what
// the program itself says.
#include <cstddef>

#include <wx/string.h>

// Most characters of such a text that a message shows.
constexpr size_t kLargoTextoAjeno = 120;

// «texto»: every control character, line or paragraph break and
// direction mark stands as one blank (a run of them as one), the quotes
// « and » inside as ", and a text longer than `maximo` characters keeps
// its beginning and its end with "…" between them.
wxString CitarTextoAjeno(const wxString& texto, size_t maximo = kLargoTextoAjeno);
