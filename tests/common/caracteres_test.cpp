// The character classes of codes, accounts and bank files: ASCII only, so
// that no accented letter, letter of another script or other kind of digit
// passes for a letter or a digit.
#include <gtest/gtest.h>

#include "common/caracteres.h"
#include "valores_prueba.h"

using prueba::U;

TEST(Caracteres, SoloLasLetrasYCifrasAscii) {
  struct Caso {
    const char* caracter;  // UTF-8, one character
    bool digito, mayuscula, minuscula;
  };
  const Caso casos[] = {
      {"0", true, false, false},  {"9", true, false, false},   {"A", false, true, false},
      {"Z", false, true, false},  {"a", false, false, true},   {"z", false, false, true},
      // The neighbours of each range.
      {"/", false, false, false}, {":", false, false, false},  {"@", false, false, false},
      {"[", false, false, false}, {"`", false, false, false},  {"{", false, false, false},
      // Letters and digits beyond ASCII.
      {"ñ", false, false, false}, {"Ñ", false, false, false},  {"á", false, false, false},
      {"É", false, false, false}, {"\xef\xbc\x90", false, false, false},  // full-width 0
      {"\xd9\xa1", false, false, false},                                  // Arabic-Indic 1
      {" ", false, false, false},
  };
  for (const Caso& c : casos) {
    const char32_t codigo = U(c.caracter)[0].GetValue();
    EXPECT_EQ(EsDigitoAscii(codigo), c.digito) << c.caracter;
    EXPECT_EQ(EsMayusculaAscii(codigo), c.mayuscula) << c.caracter;
    EXPECT_EQ(EsMinusculaAscii(codigo), c.minuscula) << c.caracter;
    EXPECT_EQ(EsLetraAscii(codigo), c.mayuscula || c.minuscula) << c.caracter;
    EXPECT_EQ(EsAlfanumericoAscii(codigo), c.digito || c.mayuscula || c.minuscula) << c.caracter;
  }
  // A byte beyond ASCII as a signed char is no letter or digit either.
  EXPECT_FALSE(EsAlfanumericoAscii(static_cast<char>('\xc1')));
  EXPECT_FALSE(EsAlfanumericoAscii(static_cast<unsigned char>(0xc1)));
}
