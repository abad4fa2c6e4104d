#pragma once
// BIC look-up by Spanish bank code, from the tables built into the program.
#include <wx/string.h>

// One row of a BIC table; a table ends with a row of three empty texts.
struct FilaBIC {
  const char* bic;     // 11 characters, capitals
  const char* nombre;  // bank name (UTF-8), kept for reference only
  const char* codigo;  // 4-digit bank code
};

// Built-in tables (common/tabla_bic.cpp, generated): the first is searched
// before the second.
extern const FilaBIC kTablaBICPrimera[];
extern const FilaBIC kTablaBICSegunda[];

// The BIC of the bank whose code equals `codigo` exactly (4 digits, "0019";
// "19" finds nothing), in capitals; the empty text when neither table has it.
wxString BuscarBIC(const wxString& codigo);

// The walk under BuscarBIC: the first row of `primera`, else of `segunda`,
// whose code equals `codigo`; its BIC in capitals, or the empty text.
wxString BuscarBICEnTablas(const wxString& codigo, const FilaBIC* primera,
                           const FilaBIC* segunda);
