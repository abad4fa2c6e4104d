// Numbers in Spanish words, as printed on receipts, contracts and letters.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/letras.h"
#include "valores_prueba.h"

using prueba::A8;

// Every expected text begins with a space, part of what NumeroALetras returns. The sign is not
// spoken: -21 reads the same as 21, so a caller that needs "menos" must add it.
TEST(Letras, FormaApocopadaYCompleta) {
  struct Caso {
    std::int64_t valor;
    // Decides how a final one is written: 1 gives "un", "uno" or "una".
    int forma;
    const char* esperado;
  };
  // The form applies to the end of the number, but a count before "mil" stays short even in the
  // complete form: 21000 gives "veintiún mil", not "veintiuno mil". A single thousand has no count
  // word, while a single million keeps its "un".
  const Caso casos[] = {
      {0, kFormaApocopada, " cero"},
      {1, kFormaApocopada, " un"},
      {1, kFormaCompleta, " uno"},
      {1, kFormaFemenina, " una"},
      {16, kFormaApocopada, " dieciséis"},
      {21, kFormaApocopada, " veintiún"},
      {21, kFormaCompleta, " veintiuno"},
      {21, kFormaFemenina, " veintiuna"},
      {22, kFormaApocopada, " veintidós"},
      {23, kFormaApocopada, " veintitrés"},
      {26, kFormaApocopada, " veintiséis"},
      {31, kFormaApocopada, " treinta y un"},
      {31, kFormaCompleta, " treinta y uno"},
      {40, kFormaApocopada, " cuarenta"},
      {100, kFormaApocopada, " cien"},
      {101, kFormaApocopada, " ciento un"},
      {115, kFormaApocopada, " ciento quince"},
      {1000, kFormaApocopada, " mil"},
      {1999, kFormaApocopada, " mil novecientos noventa y nueve"},
      {2016, kFormaCompleta, " dos mil dieciséis"},
      {2010, kFormaCompleta, " dos mil diez"},
      {2021, kFormaCompleta, " dos mil veintiuno"},
      {21000, kFormaApocopada, " veintiún mil"},
      {21000, kFormaCompleta, " veintiún mil"},
      {31000, kFormaCompleta, " treinta y un mil"},
      {100000, kFormaApocopada, " cien mil"},
      {100100, kFormaApocopada, " cien mil cien"},
      {101000, kFormaApocopada, " ciento un mil"},
      {1000000, kFormaApocopada, " un millón"},
      {1001000, kFormaApocopada, " un millón mil"},
      {1001500, kFormaApocopada, " un millón mil quinientos"},
      {2500000, kFormaApocopada, " dos millones quinientos mil"},
      {21000000, kFormaCompleta, " veintiún millones"},
      {1000000000, kFormaApocopada, " mil millones"},
      {-21, kFormaApocopada, " veintiún"},
      {-1999, kFormaCompleta, " mil novecientos noventa y nueve"},
      // Feminine: hundreds and ones agree, the millions count does not.
      {200, kFormaFemenina, " doscientas"},
      {521, kFormaFemenina, " quinientas veintiuna"},
      {201000, kFormaFemenina, " doscientas una mil"},
      {200000000, kFormaFemenina, " doscientos millones"},
  };
  // The form goes into the failure message because values such as 1, 21 and 31 appear in several
  // rows.
  for (const Caso& caso : casos)
    EXPECT_EQ(A8(NumeroALetras(caso.valor, caso.forma)), caso.esperado)
        << caso.valor << " forma " << caso.forma;
  // The default is the short form in lower case.
  EXPECT_EQ(A8(NumeroALetras(21)), " veintiún");
  EXPECT_EQ(A8(EnteroALetras(2016, kFormaCompleta)), " dos mil dieciséis");
  // Written as a subtraction because 2147483648 does not fit a 32-bit int. The magnitude spelled
  // out here does not fit one either, so the sign has to be dropped in a wider type.
  EXPECT_EQ(A8(EnteroALetras(-2147483647 - 1)),
            " dos mil ciento cuarenta y siete millones cuatrocientos ochenta y tres mil "
            "seiscientos cuarenta y ocho");
  // The lowest 64-bit value has no positive counterpart, so plain negation would overflow. Only a
  // non-empty text is required here, not its wording.
  EXPECT_FALSE(NumeroALetras(INT64_MIN).empty());
}

// The third argument sets the case. In capitals the accented letters must change too, as in
// "VEINTIÚN".
TEST(Letras, MayusculasYComoSeEscribe) {
  EXPECT_EQ(A8(NumeroALetras(21, kFormaApocopada, kLetrasMayusculas)), " VEINTIÚN");
  EXPECT_EQ(A8(NumeroALetras(1026, kFormaApocopada, kLetrasMayusculas)), " MIL VEINTISÉIS");
  EXPECT_EQ(A8(NumeroALetras(1000000, kFormaApocopada, kLetrasMayusculas)), " UN MILLÓN");
  // Mode 2 keeps the capital that starts each word.
  EXPECT_EQ(A8(NumeroALetras(322, kFormaApocopada, 2)), " Trescientos Veintidós");
  // Counts of millions and thousands are lower case inside a text left as written.
  EXPECT_EQ(A8(NumeroALetras(2500000, kFormaApocopada, 2)), " dos Millones quinientos Mil");
  // A count of one differs from the counts above: "Un" keeps its capital before "Millón".
  EXPECT_EQ(A8(NumeroALetras(1001000, kFormaApocopada, 2)), " Un Millón Mil");
}
