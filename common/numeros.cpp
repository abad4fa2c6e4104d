/*
 * Converts between numbers and Spanish-style texts and does integer division that has a defined
 * result for every input. The text readers do not fail: they pick out the digits and pass over
 * what they do not know, so checking the input is up to the caller. Integer results too large for
 * 32 bits wrap around, and a zero divisor gives a fixed answer. The writers avoid the process
 * locale, so the same number gives the same text everywhere.
 */
#include "common/numeros.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "common/caracteres.h"

namespace {

// Two's-complement wrap of a 64-bit value into 32 bits, without the
// undefined behaviour of a signed overflow.
int Envolver32(std::int64_t valor) {
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(valor)));
}

// Digits of the magnitude with a "." before every group of three.
wxString AgruparMiles(std::uint64_t magnitud) {
  const std::string digitos = std::to_string(magnitud);
  std::string resultado;
  const size_t n = digitos.size();
  resultado.reserve(n + n / 3);
  for (size_t i = 0; i < n; ++i) {
    // A mark goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5.
    if (i > 0 && (n - i) % 3 == 0) resultado += '.';
    resultado += digitos[i];
  }
  return wxString::FromAscii(resultado.c_str());
}

}  // namespace

// Appends the digits to acumulador, so 5 and «12» give 512. Everything from the first "," on is
// ignored and other characters are skipped: «12.345,67» gives 12345.
int NumeroANumero(const wxString& texto, int acumulador) {
  // Unsigned arithmetic wraps like the 32-bit integers the program counts in.
  std::uint32_t acc = static_cast<std::uint32_t>(acumulador);
  for (wxUniChar c : texto) {
    if (c == ',') break;
    if (EsDigitoAscii(c.GetValue())) acc = acc * 10u + static_cast<std::uint32_t>(c.GetValue() - '0');
  }
  return static_cast<int>(acc);
}

int TextoAEntero(const wxString& texto) {
  if (texto.empty()) return 0;
  const int valor = NumeroANumero(texto, 0);
  // Only a "-" in the very first place counts; after a blank it is skipped like any other
  // character.
  if (texto[0] == '-') return static_cast<int>(0u - static_cast<std::uint32_t>(valor));
  return valor;
}

double TextoADouble(const wxString& texto) {
  wxString enteros;
  wxString decimales;
  bool enFraccion = false;
  for (wxUniChar c : texto) {
    // The first "." or "," starts the fraction and later ones are skipped, so a thousands mark is
    // not recognised: «1.234,5» reads as 1.2345.
    if (!enFraccion && (c == '.' || c == ',')) {
      enFraccion = true;
    } else if (EsDigitoAscii(c.GetValue())) {
      (enFraccion ? decimales : enteros) += c;
    }
  }
  const double parteEntera = TextoAEntero(enteros);
  // Guarantees the six digits the loop below reads, from the last to the first; digits after the
  // sixth have no effect.
  decimales += "000000";
  double fraccion = 0;
  for (int i = 5; i >= 0; --i) fraccion = (fraccion + (decimales[i].GetValue() - '0')) / 10.0;
  return parteEntera + fraccion;
}

wxString DoubleATexto(double valor) {
  // The sign is dropped. Zero, and a value that rounds to zero at six decimals, gives the empty
  // text.
  valor = std::fabs(valor);
  if (valor == 0 || !std::isfinite(valor)) return wxString();
  // to_chars writes a "." whatever the process locale is; printf would
  // follow LC_NUMERIC and write "12,500000" for a Spanish user.
  char buffer[400];
  const std::to_chars_result fin =
      std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 6);
  if (fin.ec != std::errc()) return wxString();
  wxString texto = wxString::FromAscii(buffer, static_cast<size_t>(fin.ptr - buffer));
  wxString enteros = texto.BeforeFirst('.');
  wxString decimales = texto.AfterFirst('.');
  while (!decimales.empty() && decimales.Last() == '0') decimales.RemoveLast();
  // 0.5 is written «,5», which TextoADouble reads back as 0.5.
  if (enteros == "0") enteros.clear();
  if (decimales.empty()) return enteros;
  return enteros + "," + decimales;
}

wxString Int64ATextoMiles(std::int64_t valor, int noRellenar, int ancho) {
  const std::uint64_t magnitud =
      valor < 0 ? 0u - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
  wxString texto = AgruparMiles(magnitud);
  if (valor < 0) texto.Prepend("-");
  if (noRellenar == 0 && ancho > 0 && texto.length() < static_cast<size_t>(ancho))
    texto.Prepend(wxString(' ', static_cast<size_t>(ancho) - texto.length()));
  return texto;
}

wxString EnteroATextoMiles(int valor, int noRellenar, int ancho) {
  return Int64ATextoMiles(valor, noRellenar, ancho);
}

wxString EnteroATexto(int valor) { return wxString::FromAscii(std::to_string(valor).c_str()); }

wxString FormatearEntero(int valor) { return wxString::FromAscii(std::to_string(valor).c_str()); }

int DividirTruncado(int a, int b) {
  if (b == 0) return 0;
  // Divided in 64 bits because -2147483648 / -1 does not fit in 32; it wraps back to -2147483648.
  return Envolver32(static_cast<std::int64_t>(a) / b);
}

int DividirRedondeado(int a, int b) {
  if (b == 0) return 0;
  // Every 32-bit quotient is exact in a double.
  const double cociente = static_cast<double>(a) / b;
  double truncado = std::trunc(cociente);
  // Rounds up from a half for positive quotients, 7 / 2 giving 4; a negative one keeps its
  // truncated value.
  if (cociente - truncado >= 0.5) truncado += 1;
  return Envolver32(static_cast<std::int64_t>(truncado));
}

int RestoDivision(int a, int b) {
  // Matches DividirTruncado, whose quotient is then 0, so quotient × b + remainder is still a.
  if (b == 0) return a;
  return Envolver32(static_cast<std::int64_t>(a) % b);
}

int ModuloCadena(const wxString& texto, int m, int inicio) {
  if (m <= 0) return 0;
  const std::int64_t modulo = m;
  // Brings a negative start into 0 to m - 1, which the loop then maintains.
  std::int64_t acc = ((static_cast<std::int64_t>(inicio) % modulo) + modulo) % modulo;
  for (wxUniChar c : texto) {
    // acc < 2^31 and a code point < 2^21, so this stays far inside 64 bits.
    const std::int64_t cifra = static_cast<std::int64_t>(c.GetValue()) - '0';
    // Long division, one character at a time: «123» mod 7 goes 1, 5, 4. No character is skipped,
    // and one below '0' counts as negative, hence the second addition of the modulus.
    acc = ((acc * 10 + cifra) % modulo + modulo) % modulo;
  }
  return static_cast<int>(acc);
}
