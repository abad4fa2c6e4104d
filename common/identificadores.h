#pragma once
// Check digits of Spanish bank accounts and tax numbers, and the separators
// a tax number loses before it is stored.
#include <wx/string.h>

// The two control digits of a Spanish domestic account code (CCC) as a
// 2-character text. entidad and oficina are brought to 4 characters and
// cuenta to 10 with RellenarCeros; each digit is 11 minus the weighted sum
// mod 11, 10 giving 1 and 11 giving 0. A character that is not a digit
// counts with its code minus that of '0'; the remainder is always taken
// non-negative, so the result is two digits for any input.
// «1234», «5678», «0123456789» give «01».
wxString CalcularDigitosControlCuenta(const wxString& entidad, const wxString& oficina,
                                      const wxString& cuenta);

// True when `dc`, zero-padded to two characters, equals the computed digits
// («1» counts as «01»).
bool ValidarCCC(const wxString& entidad, const wxString& oficina, const wxString& dc,
                const wxString& cuenta);

// "ES" and the two IBAN check digits (ISO 13616, mod 97-10) of the account
// entidad + oficina + dc + cuenta; the empty text when entidad, oficina or
// cuenta is empty. The account above with DC «01» gives «ES58».
wxString CalcularPrefijoIBAN(const wxString& entidad, const wxString& oficina,
                             const wxString& dc, const wxString& cuenta);

// The check letter of a Spanish DNI/NIF number: position n mod 23 of
// «TRWAGMYFPDXBNJZSQVHLCKE»; 12345678 gives «Z». The empty text for a
// negative n, for which no letter exists.
wxString CalcularLetraNIF(int numero);

// The check letter of the number written in the text (digits read by
// TextoAEntero, other characters skipped): «12.345.678» gives «Z». A foreign
// resident's number (NIE) begins with X, Y or Z, which stand for the leading
// digit 0, 1 or 2: «Y1234567» gives the letter of 11234567.
wxString CalcularLetraNIFTexto(const wxString& texto);

// Characters taken out of tax-document numbers before they are stored.
extern const wxString kSeparadoresDocumento;  // "-/_,. "
