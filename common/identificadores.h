#pragma once
// Check digits of Spanish bank accounts and tax numbers, the ISO 7064
// MOD 97-10 check of IBANs and creditor identifiers, and the separators a
// tax number loses before it is stored.
#include <wx/string.h>

#include <string_view>

// One control digit of a Spanish domestic account code (CCC) over `texto`,
// ten characters weighed from the left by 1, 2, 4, 8, 5, 10, 9, 7, 3 and 6,
// a shorter text as if zeros stood in front of it (so that bank and branch,
// eight characters, weigh 4, 8, 5, 10, 9, 7, 3 and 6), of a longer one its
// last ten. Each character counts with its code minus that of '0'; the digit
// is 11 minus the weighted sum mod 11 (the remainder taken non-negative), 10
// giving 1 and 11 giving 0, so that it is 0 to 9 for any text.
// «12345678» gives 0, «0123456789» gives 1.
int DigitoControlCCC(const wxString& texto);
// The same over bytes (each counting as unsigned).
int DigitoControlCCCAscii(std::string_view texto);

// The value of a character in the ISO 7064 MOD 97-10 checks: "0" to "9"
// give 0 to 9, a letter "A" to "Z" or "a" to "z" 10 to 35, any other
// character 0.
int ValorMod97(char32_t c);
// The remainder by 97 (0 to 96) of the number written by the ValorMod97 of
// each character in decimal, one after the other (one digit for a digit, two
// for a letter), read on from `inicio`, the remainder of what stands before
// the text. An IBAN with its first four characters moved to its end gives 1
// when its check digits hold; «ES9121000418450200051332» so moved gives 1,
// «B12345678ES00» gives 1 (98 - 1: the creditor check digits 97).
int RestoMod97(const wxString& texto, int inicio = 0);
// The same over bytes.
int RestoMod97Ascii(std::string_view texto, int inicio = 0);

// The two control digits of a Spanish domestic account code (CCC) as a
// 2-character text. entidad and oficina are brought to 4 characters and
// cuenta to 10 with RellenarCeros; each digit is DigitoControlCCC of its
// part, so the result is two digits for any input.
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

// Why `documento` is not a Spanish tax number, in the user's words ("la
// letra de control (A) no corresponde al número"); the empty text when it
// is one. Only its letters and digits count, letters in either case, and a
// shorter text counts with zeros in front up to the nine characters of
// every form, as it goes into a SEPA creditor identifier:
//   - a person's NIF: eight digits and the letter of CalcularLetraNIF
//     («12345678Z»); with K, L or M in front of seven digits, the letter of
//     those seven;
//   - a foreign resident's NIE: X, Y or Z, seven digits and the letter of
//     CalcularLetraNIFTexto («X1234567L»);
//   - an entity's NIF (formerly CIF): one of the letters ABCDEFGHJNPQRSUVW,
//     seven digits and their control character: a digit after A, B, E and
//     H, a letter of «JABCDEFGHI» after N, P, Q, R, S and W, either after
//     the others («B12345674», «Q2826000H»).
wxString MotivoNifNoValido(const wxString& documento);

// Characters taken out of tax-document numbers before they are stored.
extern const wxString kSeparadoresDocumento;  // "-/_,. "
