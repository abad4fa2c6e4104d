#pragma once
// The one character filter of the SEPA files and of the mandate reference:
// accented and special characters are transliterated, then the text is
// reduced to one of five allowed character sets.
#include <wx/string.h>

#include <string>

// Allowed sets by mode:
//   1  "0123456789"
//   2  "0123456789."
//   3  capitals, digits and "/-?:().,'+ " (the text is upper-cased first)
//   4  letters, digits and the blank
//   6  (and any other mode) letters, digits and "/-?:().,'+ ", the SEPA
//      basic Latin set
// A character outside the set becomes `reemplazo`. A replacement of "*"
// drops it in modes 1 to 4 and puts "?" in its place in the other modes; a
// replacement of code 0 also drops it.
wxString FiltrarCaracteresSepa(const wxString& texto, int modo, wxUniChar reemplazo);

// Mode 6 with a replacement of the set, as the ASCII bytes a file takes;
// at most `maximo` characters (all of them for a negative maximum).
std::string FiltrarCaracteresSepaAscii(const wxString& texto, char reemplazo, int maximo = -1);
