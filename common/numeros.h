#pragma once
// Numbers read from and written to the program's Spanish texts: a "." groups
// thousands and a "," separates decimals. None of these functions fails;
// characters that do not belong to a number are skipped. 32-bit results wrap
// on overflow instead of failing.
#include <cstdint>

#include <wx/string.h>

// Digits of the text accumulated from the left up to the first ",", every
// other character skipped; negated when the text begins with "-".
// «1.234» gives 1234, «12,75» gives 12, « -3» gives 3.
int TextoAEntero(const wxString& texto);
// The digit-by-digit step under TextoAEntero, starting from `acumulador`.
int NumeroANumero(const wxString& texto, int acumulador);

// Integer digits before the first "." or ",", then up to six decimals (cut,
// not rounded); no sign. «12,35» gives 12.35, «-7,5» gives 7.5.
double TextoADouble(const wxString& texto);
// The absolute value: integer digits (none below 1), then "," and up to six
// decimals (the sixth rounded) without trailing zeros; empty for 0.
// 12.5 gives «12,5», 0.25 gives «,25». Empty for an infinite or NaN value.
wxString DoubleATexto(double valor);

// "-" for a negative value, then the digits with a "." before every group of
// three counted from the right; "0" for zero. With `noRellenar` 0 the text is
// padded with blanks in front up to `ancho` characters (never cut); the
// callers pass 1 and 10, which add nothing.
wxString EnteroATextoMiles(int valor, int noRellenar = 1, int ancho = 10);
wxString Int64ATextoMiles(std::int64_t valor, int noRellenar = 1, int ancho = 10);

// Plain decimal digits, no separators ("0" for 0); a negative value gets "-".
wxString EnteroATexto(int valor);
// The text of "%d".
wxString FormatearEntero(int valor);

// a / b truncated toward zero; 0 when b is 0.
int DividirTruncado(int a, int b);
// a / b truncated toward zero, plus 1 when the fraction is 0.5 or more (so a
// negative quotient is only truncated: -7 / 2 gives -3); 0 when b is 0.
int DividirRedondeado(int a, int b);
// a - b * DividirTruncado(a, b): the remainder has the sign of a; a when b is 0.
int RestoDivision(int a, int b);

// Remainder modulo m of the number the text writes, read from the left:
// acc = (acc * 10 + (character - '0')) mod m, starting from `inicio`.
// Defined for every input: the remainder is always the non-negative one
// (0 <= result < m), so `inicio` is first brought into that range and a
// character that is not a digit counts with its code point minus that of
// '0', whatever sign that gives; no step can overflow. The empty text gives
// the (reduced) start value. An m of 0 or less gives 0.
// «123456789» with m = 97 and start 0 gives 39.
int ModuloCadena(const wxString& texto, int m, int inicio);
