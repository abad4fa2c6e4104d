/*
 * Spells a whole number in Spanish by peeling off millions, thousands, hundreds, tens and units in
 * turn, each step leaving the remainder to the next. Palabras calls itself for the count of
 * millions and of thousands, and the word tables cover what lies below a thousand. Every word
 * brings its own leading blank, so the pieces are simply appended; letter case is settled last, on
 * the whole text.
 */
#include "common/letras.h"

#include "common/caracteres.h"
#include "common/textos.h"

namespace {

// Indexed by v - 1, so 2 finds " Dos" at index 1. The first place is empty because the word for
// one depends on the form and comes from Uno.
const char* const kUnidades[] = {"",      " Dos",   " Tres", " Cuatro", " Cinco",
                                 " Seis", " Siete", " Ocho", " Nueve"};

// Indexed by v - 10. The empty place is 21, whose word depends on the form and comes from
// Veintiuno.
const char* const kDiezAVeintinueve[] = {
    " Diez",        " Once",         " Doce",          " Trece",        " Catorce",
    " Quince",      " Dieciséis",    " Diecisiete",    " Dieciocho",    " Diecinueve",
    " Veinte",      "",              " Veintidós",     " Veintitrés",   " Veinticuatro",
    " Veinticinco", " Veintiséis",   " Veintisiete",   " Veintiocho",   " Veintinueve"};

const char* const kDecenas[] = {"", "", "", " Treinta", " Cuarenta", " Cincuenta",
                                " Sesenta", " Setenta", " Ochenta", " Noventa"};

// Indexed by the hundreds digit. " Ciento" serves 101 to 199; exactly 100 is " Cien", chosen in
// Palabras.
const char* const kCentenas[] = {"",           " Ciento",      " Doscientos",
                                 " Trescientos", " Cuatrocientos", " Quinientos",
                                 " Seiscientos", " Setecientos", " Ochocientos",
                                 " Novecientos"};

const char* const kCentenasFemeninas[] = {"",            " Ciento",       " Doscientas",
                                          " Trescientas",  " Cuatrocientas", " Quinientas",
                                          " Seiscientas",  " Setecientas",   " Ochocientas",
                                          " Novecientas"};

// Accented words must pass through here, since a plain char literal would be decoded by the
// process locale.
wxString Texto(const char* utf8) { return wxString::FromUTF8(utf8); }

wxString Uno(int forma) {
  if (forma == kFormaFemenina) return " Una";
  if (forma == kFormaCompleta) return " Uno";
  return " Un";
}

wxString Veintiuno(int forma) {
  if (forma == kFormaFemenina) return " Veintiuna";
  if (forma == kFormaCompleta) return " Veintiuno";
  return Texto(" Veintiún");
}

// Lower case for the capitals that the word tables hold (ASCII only), so
// that the result does not depend on the process locale.
wxString Minusculas(const wxString& texto) {
  wxString resultado;
  resultado.reserve(texto.length());
  for (wxUniChar c : texto)
    resultado += EsMayusculaAscii(c.GetValue()) ? wxUniChar(c.GetValue() - 'A' + 'a') : c;
  return resultado;
}

// Words of a magnitude below one thousand million million; counts of
// millions and thousands come in lower case.
wxString Palabras(std::uint64_t v, int forma) {
  // Reached only for a number that is zero as a whole: the recursive calls get counts of at least
  // 2, and zero remainders add no word.
  if (v == 0) return " Cero";
  wxString texto;
  if (v >= 1000000) {
    const std::uint64_t millones = v / 1000000;
    if (millones == 1)
      texto += Texto(" Un Millón");
    else
      texto += Minusculas(Palabras(millones, kFormaApocopada)) + " Millones";
    v %= 1000000;
  }
  if (v >= 1000) {
    const std::uint64_t miles = v / 1000;
    if (miles == 1) {
      texto += " Mil";
    } else {
      // "uno" is never said before "mil": the full form is cut there.
      const int formaMiles = forma == kFormaCompleta ? kFormaApocopada : forma;
      texto += Minusculas(Palabras(miles, formaMiles)) + " Mil";
    }
    v %= 1000;
  }
  if (v >= 100) {
    if (v == 100)
      texto += " Cien";
    else
      texto += (forma == kFormaFemenina ? kCentenasFemeninas : kCentenas)[v / 100];
    v %= 100;
  }
  if (v >= 30) {
    texto += kDecenas[v / 10];
    // 31 gives " Treinta", " y" and then " Uno" in the full form; 30 stops at " Treinta".
    if (v % 10 != 0) texto += " y";
    v %= 10;
  }
  if (v >= 10) {
    texto += v == 21 ? Veintiuno(forma) : Texto(kDiezAVeintinueve[v - 10]);
    // The word already includes the unit, so 15 must not go on to add " Cinco".
    v = 0;
  }
  if (v == 1)
    texto += Uno(forma);
  else if (v >= 2)
    texto += kUnidades[v - 1];
  return texto;
}

}  // namespace

wxString NumeroALetras(std::int64_t valor, int forma, int caso) {
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the signed
  // type.
  const std::uint64_t magnitud =
      valor < 0 ? 0u - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
  const wxString texto = Palabras(magnitud, forma);
  if (caso == kLetrasMayusculas) return ConvertirMayusculas(texto);
  if (caso == kLetrasMinusculas) return Minusculas(texto);
  return texto;
}

wxString EnteroALetras(int valor, int forma, int caso) {
  return NumeroALetras(valor, forma, caso);
}
