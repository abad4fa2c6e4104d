// Reading and writing the program's Spanish numbers, integer division and
// the digit-string remainder used for check digits.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "common/numeros.h"
#include "entorno_prueba.h"
#include "valores_prueba.h"

using prueba::A8;
using prueba::U;

TEST(Numeros, TextoAEntero) {
  struct Caso {
    const char* texto;
    int esperado;
  };
  const Caso casos[] = {
      {"1.234", 1234},     {"12,75", 12},   {"-3", -3},          {" -3", 3},
      {"3-4", 34},         {"abc", 0},      {"", 0},             {"12,99", 12},
      {"1.000.000", 1000000}, {"-0", 0},    {"ñ5€6", 56},        {"-1.234,9", -1234},
      {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      // A 32-bit count wraps instead of failing.
      {"2147483648", INT_MIN}, {"4294967297", 1},
  };
  for (const Caso& caso : casos) EXPECT_EQ(TextoAEntero(U(caso.texto)), caso.esperado) << caso.texto;
  EXPECT_EQ(NumeroANumero("23", 1), 123);
  EXPECT_EQ(NumeroANumero(",9", 7), 7);
  EXPECT_EQ(NumeroANumero("", 5), 5);
}

TEST(Numeros, TextoADouble) {
  struct Caso {
    const char* texto;
    double esperado;
  };
  const Caso casos[] = {
      {"12,5", 12.5},        {"12,35", 12.35}, {"0,1234567", 0.123456}, {"-7,5", 7.5},
      {"1.234,56", 1.23456}, {",5", 0.5},      {"5,", 5},               {"", 0},
      {"12.5", 12.5},        {"1,2,3", 1.23},  {"ñ3,€25", 3.25},
  };
  for (const Caso& caso : casos)
    EXPECT_DOUBLE_EQ(TextoADouble(U(caso.texto)), caso.esperado) << caso.texto;
}

TEST(Numeros, DoubleATexto) {
  struct Caso {
    double valor;
    const char* esperado;
  };
  const Caso casos[] = {
      {12, "12"},   {12.5, "12,5"},       {0.25, ",25"}, {-3, "3"},
      {0, ""},      {0.5, ",5"},          {0.123456, ",123456"},
      {1e-7, ""},   {1234567.125, "1234567,125"},
      {std::numeric_limits<double>::infinity(), ""}, {std::nan(""), ""},
  };
  for (const Caso& caso : casos) EXPECT_EQ(A8(DoubleATexto(caso.valor)), caso.esperado) << caso.valor;
  // What TextoADouble reads with up to six decimals comes back with its digits.
  for (const char* texto : {"12,50", "12,35", "0,1", "99,999999", "7", "1234,000001", "0,000001"}) {
    wxString esperado = texto;
    if (esperado.Contains(",")) {
      while (esperado.Last() == '0') esperado.RemoveLast();
      if (esperado.Last() == ',') esperado.RemoveLast();
    }
    if (esperado.StartsWith("0,")) esperado = esperado.Mid(1);
    EXPECT_EQ(DoubleATexto(TextoADouble(texto)), esperado) << texto;
  }
}

TEST(Numeros, MilesYEnteros) {
  struct Caso {
    std::int64_t valor;
    const char* esperado;
  };
  const Caso casos[] = {
      {7, "7"},           {999, "999"},          {1000, "1.000"},
      {1234, "1.234"},    {1234567, "1.234.567"}, {-1234, "-1.234"},
      {-1000000, "-1.000.000"}, {0, "0"},         {-7, "-7"},
      {INT_MAX, "2.147.483.647"}, {INT_MIN, "-2.147.483.648"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(A8(EnteroATextoMiles(static_cast<int>(caso.valor))), caso.esperado);
    EXPECT_EQ(A8(EnteroATextoMiles(static_cast<int>(caso.valor), 1, 10)), caso.esperado);
    EXPECT_EQ(A8(Int64ATextoMiles(caso.valor, 1, 10)), caso.esperado);
  }
  EXPECT_EQ(Int64ATextoMiles(123456789012345LL), "123.456.789.012.345");
  EXPECT_EQ(Int64ATextoMiles(INT64_MIN), "-9.223.372.036.854.775.808");
  // Without the no-fill flag the text is padded in front, never cut.
  EXPECT_EQ(EnteroATextoMiles(1234, 0, 8), "   1.234");
  EXPECT_EQ(EnteroATextoMiles(1234567, 0, 4), "1.234.567");

  EXPECT_EQ(EnteroATexto(0), "0");
  EXPECT_EQ(EnteroATexto(1234), "1234");
  EXPECT_EQ(EnteroATexto(2016), "2016");
  EXPECT_EQ(FormatearEntero(-5), "-5");
  EXPECT_EQ(FormatearEntero(1234567), "1234567");
}

TEST(Numeros, Division) {
  struct Caso {
    int a, b, truncado, redondeado, resto;
  };
  const Caso casos[] = {
      {7, 2, 3, 4, 1},    {5, 4, 1, 1, 1},    {-7, 2, -3, -3, -1}, {-7, 3, -2, -2, -1},
      {6, 3, 2, 2, 0},    {2, 3, 0, 1, 2},    {1, 3, 0, 0, 1},     {7, -2, -3, -3, 1},
      // Division by zero is defined rather than a crash.
      {7, 0, 0, 0, 7},
      // The one 32-bit quotient that does not fit wraps.
      {INT_MIN, -1, INT_MIN, INT_MIN, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(DividirTruncado(c.a, c.b), c.truncado) << c.a << "/" << c.b;
    EXPECT_EQ(DividirRedondeado(c.a, c.b), c.redondeado) << c.a << "/" << c.b;
    EXPECT_EQ(RestoDivision(c.a, c.b), c.resto) << c.a << "%" << c.b;
  }
}

TEST(Numeros, ModuloCadena) {
  struct Caso {
    const char* texto;
    int m, inicio, esperado;
  };
  const Caso casos[] = {
      {"123456789", 97, 0, 39},
      {"", 97, 0, 0},
      {"", 97, 42, 42},
      {"", 97, 200, 6},  // a start beyond m is reduced
      {"5", 97, -3, 72},  // (-30 + 5) mod 97, never negative
      // Creditor identifier ES..ZZZB12345678: "B12345678" + "ES00" written
      // as digits is 11 12345678 14 28 00; 98 - (that mod 97) = 97, the
      // check digits of ES97000B12345678 computed by hand with 64-bit
      // arithmetic: 1112345678142800 mod 97 = 1.
      {"1112345678142800", 97, 0, 1},
      // IBAN ES91 2100 0418 4502 0005 1332 (a widely published example):
      // the rearranged digits mod 97 must be 1.
      {"21000418450200051332142891", 97, 0, 1},
      // Non-digits count with their code minus '0' and still give 0..m-1.
      {"A", 97, 0, 17},
      {" ", 97, 0, 81},   // ' ' - '0' = -16, reduced to 81
      {"ñ€", 97, 0, ((((0xF1 - 48) % 97) * 10 + (0x20AC - 48)) % 97 + 97) % 97},
      {"999999999999999999999999", 2147483647, 2147483646, -1},
      {"123", 0, 5, 0},
      {"123", -7, 5, 0},
  };
  for (const Caso& c : casos) {
    const int r = ModuloCadena(U(c.texto), c.m, c.inicio);
    if (c.esperado >= 0) {
      EXPECT_EQ(r, c.esperado) << c.texto;
    }
    if (c.m > 0) {
      EXPECT_GE(r, 0) << c.texto;
      EXPECT_LT(r, c.m) << c.texto;
    }
  }
}

namespace {

// Switches the process to a locale built from the system's sources into the
// test's folder (none may be installed); false when that cannot be done.
bool CambiarALocale(const std::string& nombre) {
  if (!std::filesystem::exists(std::filesystem::path("/usr/share/i18n/locales") / nombre))
    return false;
  const std::filesystem::path carpeta = prueba::CarpetaTemporal() / "locales";
  std::filesystem::create_directories(carpeta);
  int codigo = -1;
  prueba::EjecutarYLeer("localedef", {"-i", nombre, "-f", "UTF-8", (carpeta / (nombre + ".UTF-8")).string()},
                        &codigo);
  if (codigo != 0 && codigo != 1) return false;
  setenv("LOCPATH", carpeta.c_str(), 1);
  return std::setlocale(LC_ALL, (nombre + ".UTF-8").c_str()) != nullptr;
}

}  // namespace

TEST(Numeros, DoubleATextoNoDependeDelLocaleDelProceso) {
  // A Spanish user's locale writes "12,5" with printf; the field text must
  // stay the program's own whatever the process locale says.
  if (!CambiarALocale("es_ES")) GTEST_SKIP() << "sin fuentes de locales";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  struct Caso {
    double valor;
    const char* esperado;
  };
  const Caso casos[] = {
      {12, "12"}, {12.5, "12,5"}, {0.25, ",25"}, {-3, "3"}, {0, ""}, {0.123456, ",123456"},
      {1234567.125, "1234567,125"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(A8(DoubleATexto(caso.valor)), caso.esperado) << caso.valor;
  EXPECT_EQ(DoubleATexto(TextoADouble("12,50")), "12,5");
  std::setlocale(LC_ALL, "C");
}
