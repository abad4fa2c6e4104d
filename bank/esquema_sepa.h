#pragma once
// Schema validation of SEPA direct-debit files (pain.008.001.02) with
// libxml2. The schema is compiled into the program from the repository's
// data folder.
#include <wx/string.h>

// The schema's text as compiled in.
const char* TextoEsquemaSepa();
std::size_t TamanoEsquemaSepa();

// Checks the file against the compiled-in schema, reading it as a stream
// (the file is never held whole in memory). The empty text when it is
// valid; otherwise the first fault the validator reports, with its line.
wxString ValidarFicheroSepa(const wxString& ruta);
// The same against a schema file.
wxString ValidarFicheroContraEsquema(const wxString& ruta, const wxString& rutaEsquema);
