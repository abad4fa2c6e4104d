#pragma once
// Numbers written out in Spanish words, for amounts and dates in letters.
#include <cstdint>

#include <wx/string.h>

// Forms of the words for one (and of the hundreds):
constexpr int kFormaApocopada = 0;  // " Un", " Veintiún": before a noun (amounts)
constexpr int kFormaFemenina = 1;   // " Una", " Veintiuna", " Doscientas" ...
constexpr int kFormaCompleta = 2;   // " Uno", " Veintiuno": standing alone (years)

// Letter case of the result:
constexpr int kLetrasMayusculas = 0;
constexpr int kLetrasMinusculas = 1;
// any other value leaves the words as written (" Dos Mil Diez")

// The words of the magnitude of `valor` (callers add the sign word), each
// word with one leading blank: 0 « cero», 21 « veintiún», 2016 in the full
// form « dos mil dieciséis», 1,000,000 « un millón», 2,500,000 « dos millones
// quinientos mil». The count of millions is always in the short masculine
// form; the count of thousands follows the caller's form, except that the
// full form is cut before "mil" (« veintiún mil», never « veintiuno mil»).
wxString NumeroALetras(std::int64_t valor, int forma = kFormaApocopada,
                       int caso = kLetrasMinusculas);
// The same for a 32-bit value.
wxString EnteroALetras(int valor, int forma = kFormaApocopada, int caso = kLetrasMinusculas);
