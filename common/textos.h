#pragma once
// Text helpers: padding, cutting, filtering, case mapping, month names and
// the shortening of free text for bank files.
//
// Every function takes its texts by value (or const reference), returns a new
// text and never fails. A "character" is one Unicode code point, so "ñ", "á"
// and "€" count as one character each when padding or cutting. A blank is the
// space character only; tabs and line ends are ordinary characters.
#include <wx/string.h>

// Padding, cutting and joining --------------------------------------------

// n blanks; empty for n of 0 or less.
wxString GenerarEspacios(int n);
// Text followed by blanks up to n characters, or its first n characters.
wxString AlinearIzquierda(const wxString& texto, int n);
// Blanks followed by the text up to n characters, or its last n characters.
wxString AlinearDerecha(const wxString& texto, int n);
// Text between (n - length) / 2 blanks and the rest (an odd blank goes after);
// its first n characters when it is longer.
wxString CentrarTexto(const wxString& texto, int n);
// Zeros in front up to n characters (at most 46 zeros are added), or the
// text's last n characters when it is longer; empty for n of 0 or less.
wxString RellenarCeros(const wxString& texto, int n);
// RellenarCeros of the plain decimal digits of a value of zero or more.
wxString EnteroACeros(int valor, int n);
// "%s %s %s %s" of the four parts padded or cut to 4, 4, 2 and 10 characters.
wxString FormatearCuentaBancaria(const wxString& entidad, const wxString& oficina,
                                 const wxString& dc, const wxString& cuenta);
// Empty when the second is empty, the second alone when the first is empty,
// otherwise both joined by one blank.
wxString UnirConEspacio(const wxString& primero, const wxString& segundo);
// The seven texts joined with nothing between them.
wxString ConcatenarTextos(const wxString& t1, const wxString& t2, const wxString& t3,
                          const wxString& t4, const wxString& t5, const wxString& t6,
                          const wxString& t7);

// Replacing and removing ----------------------------------------------------

// The first occurrence of `buscado` replaced; unchanged when it does not
// occur or when `buscado` is empty.
wxString ReemplazarPrimero(const wxString& texto, const wxString& buscado,
                           const wxString& reemplazo);
// Only the first occurrence of the character is replaced.
wxString ReemplazarCaracter(const wxString& texto, wxUniChar caracter, wxUniChar reemplazo);
// The text without the first occurrence of the character.
wxString QuitarCaracter(const wxString& texto, wxUniChar caracter);
// The text without any blank.
wxString QuitarEspacios(const wxString& texto);
// Runs of blanks reduced to one blank; blanks at the end removed.
wxString ComprimirEspacios(const wxString& texto);
// The text without any character that occurs in `conjunto`.
// Note the order: the set of characters comes FIRST, the text second
// (callers pass "-/_,. " to strip separators from tax identifiers).
wxString EliminarCaracteres(const wxString& conjunto, const wxString& texto);
// Only the digits 0 to 9 and the blank, in their order.
wxString DejarDigitosYEspacios(const wxString& texto);
// Only the digits and the unaccented ASCII letters, in their order.
wxString DejarAlfanumericos(const wxString& texto);
// Every character outside the set allowed in e-mail texts becomes a blank;
// the length does not change.
wxString FiltrarCaracteresCorreo(const wxString& texto);

// Case mapping and months -------------------------------------------------

// a-z, ñ and the lower-case accented vowels (á à ä ...) to their capitals;
// every other character unchanged.
wxString ConvertirMayusculas(const wxString& texto);
// The same, with the accented vowels mapped to plain A, E, I, O, U.
wxString ConvertirMayusculasSinAcentos(const wxString& texto);
// a-z to A-Z; any other character unchanged.
wxUniChar LetraMayuscula(wxUniChar caracter);
// 1 to 12 for an exact upper-case month name ("ENERO" ...), else 0.
int MesANumero(const wxString& mes);
// "ENERO" ... "DICIEMBRE" for 1 to 12, "ERROR" otherwise.
wxString NumeroAMes(int mes);

// Bank-text shortening ------------------------------------------------------

// Walks the text with a running count that starts at `cuenta`: a blank or a
// digit stays and sets the count back to n; any other character stays while
// the count is not 0 (a positive count goes down by one) and is dropped once
// it reaches 0. With a negative n nothing is dropped.
wxString AbreviarPalabras(const wxString& texto, int n, int cuenta);
// The same with the count starting at n: every run of characters that are
// neither blanks nor digits keeps its first n characters.
wxString AbreviarPalabras(const wxString& texto, int n);
// The text (blanks compressed) made to fit `maximo` characters, first by
// shortening words, at last by keeping its first character and its last
// maximo - 1. Empty for a maximum of 0 or less.
wxString AjustarTextoBanco(const wxString& texto, int maximo);
