#pragma once
// The maker's addresses shown by the program: the support e-mail address,
// the program's web page and the maker's web domain. Each is a setting of
// section "Fabricante", with a reserved example address as its default.
#include <wx/string.h>

wxString ObtenerCorreoSoporte();
wxString ObtenerPaginaPrograma();
wxString ObtenerDominioFabricante();

// The "mailto:" link to the support address with the program's subject and
// body, percent-encoded so that the blanks survive the trip to the mailer.
wxString EnlaceCorreoSoporte();
