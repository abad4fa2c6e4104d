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

// A BIC in the one form it is stored and written in, the 11 characters: one
// of 8 names the bank's main office, as the same 8 followed by "XXX" do, so
// it is completed with "XXX"; any other text comes back as it is.
wxString CompletarBIC(const wxString& bic);

// The BIC of the bank whose code equals `codigo` exactly (4 digits, "0019";
// "19" finds nothing), in capitals and of 11 characters; the empty text when
// neither table has it.
wxString BuscarBIC(const wxString& codigo);

// The walk under BuscarBIC: the first row of `primera`, else of `segunda`,
// whose code equals `codigo`; its BIC in capitals, or the empty text.
wxString BuscarBICEnTablas(const wxString& codigo, const FilaBIC* primera,
                           const FilaBIC* segunda);
