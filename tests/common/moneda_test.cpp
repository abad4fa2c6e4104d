// Money texts, rounding to cents, amounts in words and the VAT summary, with
// the tax and currency settings read from the test's own settings file.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/impuestos.h"
#include "common/moneda.h"
#include "valores_prueba.h"

namespace {

using prueba::A8;
using prueba::U;

// With four decimals held in an integer, 10000 is 1,00 and 100 is one cent, so the tests can state
// exact sub-cent values.
COleCurrency D(std::int64_t diezmilesimas) { return COleCurrency::DesdeDiezmilesimas(diezmilesimas); }

// Gives an amount whose status alone matters, for the cases where there is no number to show.
COleCurrency ConEstado(COleCurrency::CurrencyStatus estado) {
  COleCurrency c;
  c.SetStatus(estado);
  return c;
}

}  // namespace

// Cents are steps of 100 in the raw value, and a half goes away from zero on both sides: 12350
// gives 12400 and -12350 gives -12400, while 12349 falls to 12300.
TEST(Moneda, RedondeoACentimos) {
  struct Caso {
    std::int64_t valor, esperado;
  };
  const Caso casos[] = {
      {12350, 12400},   {-12350, -12400}, {19950, 20000}, {-19950, -20000},
      {12349, 12300},   {-50, -100},      {49, 0},        {-9950, -10000},
      {0, 0},           {1234567, 1234600},
  };
  for (const Caso& c : casos) EXPECT_EQ(RedondearCentimos(D(c.valor)).m_cur, c.esperado) << c.valor;
  EXPECT_EQ(RedondearCentimos(ConEstado(COleCurrency::null)).GetStatus(), COleCurrency::null);
  // The extremes of the type round without overflowing.
  EXPECT_EQ(RedondearCentimos(D(INT64_MAX)).m_cur, 9223372036854775800LL);
  // The extremes end in 07 and 08, so both round towards zero and the result fits. Adding or
  // subtracting the half cent before dividing would overflow.
  EXPECT_EQ(RedondearCentimos(D(INT64_MIN)).m_cur, -9223372036854775800LL);
}

// Each value goes through both writers: one uses a decimal comma and groups thousands with points,
// the other a decimal point and no grouping.
TEST(Moneda, Textos) {
  struct Caso {
    std::int64_t valor;
    const char *coma, *punto;
  };
  // Rounding must come before grouping: 9999950 is 999,995, which becomes 1.000,00 and needs a
  // separator that 999 lacks. A negative amount that rounds to zero keeps its sign, so -40 shows
  // as "-0,00".
  const Caso casos[] = {
      {12345600, "1.234,56", "1234.56"},
      {500, "0,05", "0.05"},
      {70000, "7,00", "7.00"},
      {-12345000, "-1.234,50", "-1234.50"},
      {19950, "2,00", "2.00"},
      {-19950, "-2,00", "-2.00"},
      {12345678910, "1.234.567,89", "1234567.89"},
      {-40, "-0,00", "-0.00"},
      {9999950, "1.000,00", "1000.00"},
      {-9999950, "-1.000,00", "-1000.00"},
      {99950, "10,00", "10.00"},
      {-9950, "-1,00", "-1.00"},
      {0, "0,00", "0.00"},
      {5000, "0,50", "0.50"},
      {-30000, "-3,00", "-3.00"},
      {10000000000LL, "1.000.000,00", "1000000.00"},
      {INT64_MAX, "922.337.203.685.477,58", "922337203685477.58"},
      {INT64_MIN, "-922.337.203.685.477,58", "-922337203685477.58"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(A8(FormatearImporte(D(c.valor))), c.coma) << c.valor;
    EXPECT_EQ(A8(FormatearImportePunto(D(c.valor))), c.punto) << c.valor;
  }
  // The second argument is a width: the text has eight characters, so ten puts two spaces in
  // front.
  EXPECT_EQ(FormatearImporteDerecha(D(12345600), 10), "  1.234,56");
  // A width that is too small keeps the rightmost characters and loses the leading digits, so
  // callers must leave room for the largest amount.
  EXPECT_EQ(FormatearImporteDerecha(D(12345600), 4), "4,56");
  // An amount without a valid value gives an empty text, which keeps it distinct from a real zero.
  EXPECT_EQ(FormatearImporte(ConEstado(COleCurrency::null)), "");
  EXPECT_EQ(FormatearImportePunto(ConEstado(COleCurrency::invalid)), "");
}

// The first check relies on the default symbol, so it has to come before any write.
TEST(Moneda, ConSimboloSegunAjuste) {
  EXPECT_EQ(A8(FormatearImporteConSimbolo(D(12345600))), "1.234,56 €");
  // Only the first character of a longer symbol is shown.
  EscribirSimboloMoneda("EUR");
  EXPECT_EQ(A8(FormatearImporteConSimbolo(D(12345600))), "1.234,56 E");
  // Without a symbol the space that separates it goes as well.
  EscribirSimboloMoneda("");
  EXPECT_EQ(A8(FormatearImporteConSimbolo(D(12345600))), "1.234,56");
  EscribirSimboloMoneda(U("£"));
  EXPECT_EQ(A8(FormatearImporteConSimbolo(D(-10000))), "-1,00 £");
}

// The number words bring their own leading space, hence " un Euros" and the double space in "menos
// dos Euros". Zero has none. The currency name is used as set, with no singular form, and is left
// out when there are only cents.
TEST(Moneda, ImporteEnLetras) {
  struct Caso {
    std::int64_t valor;
    const char* esperado;
  };
  // The amount is rounded before it is split into units and cents: 19950 is 1,995 and reads as
  // two, not as one and some cents. For the same reason -40 becomes plain zero and loses its
  // "menos".
  const Caso casos[] = {
      {1505000, " ciento cincuenta Euros con cincuenta céntimos"},
      {10000, " un Euros"},
      {210100, " veintiún Euros con un céntimos"},
      {5000, " cincuenta céntimos"},
      {0, "cero Euros"},
      {-20000, "menos  dos Euros"},
      {10000000000LL, " un millón Euros"},
      {1000000, " cien Euros"},
      {100, " un céntimos"},
      {20010000000LL, " dos millones mil Euros"},
      {19950, " dos Euros"},
      {-40, "cero Euros"},
      {-5000, "menos  cincuenta céntimos"},
      {2160000, " doscientos dieciséis Euros"},
  };
  for (const Caso& c : casos) EXPECT_EQ(A8(ImporteALetras(D(c.valor))), c.esperado) << c.valor;
  // The name is read again at each call, so the change shows at once.
  EscribirNombreMoneda("Pesetas");
  EXPECT_EQ(A8(ImporteALetras(D(0))), "cero Pesetas");
  EXPECT_EQ(A8(ImporteALetras(D(220000))), " veintidós Pesetas");
  EXPECT_EQ(ImporteALetras(ConEstado(COleCurrency::null)), "");
}

// The gross amount includes the tax. The base is gross * 100 / (100 + percentage), rounded to
// cents, and the tax is what remains. For 100,00 at 21% the base is 82,64 and the tax 17,36;
// taking 21% of the rounded base would give 17,35 and the two would not add up.
TEST(Moneda, ResumenIVA) {
  struct Caso {
    std::int64_t bruto;
    const char* esperado;
  };
  // Default percentage 21.
  const Caso casos21[] = {
      {1210000, "IVA: Base 100,00 € | Tipo 21% | Cuota 21,00 €"},
      {1000000, "IVA: Base 82,64 € | Tipo 21% | Cuota 17,36 €"},
      // 1.00 / 1.21 = 0.8264...: rounded to 0.83, not cut to 0.82.
      {10000, "IVA: Base 0,83 € | Tipo 21% | Cuota 0,17 €"},
      {0, "IVA: Base 0,00 € | Tipo 21% | Cuota 0,00 €"},
      // 0.50 / 1.21 = 0.41322 -> 0.41; 1.50 / 1.21 = 1.2396 -> 1.24.
      {5000, "IVA: Base 0,41 € | Tipo 21% | Cuota 0,09 €"},
      {15000, "IVA: Base 1,24 € | Tipo 21% | Cuota 0,26 €"},
      // Half a cent goes away from zero: 6.05 / 1.21 = 5.00, 0.0605 / 1.21 = 0.05.
      {605, "IVA: Base 0,05 € | Tipo 21% | Cuota 0,01 €"},
      {-10000, "IVA: Base -0,83 € | Tipo 21% | Cuota -0,17 €"},
  };
  for (const Caso& c : casos21) EXPECT_EQ(A8(FormatearResumenIVA(D(c.bruto))), c.esperado) << c.bruto;

  EscribirPorcentajeImpuesto1(10);
  EXPECT_EQ(A8(FormatearResumenIVA(D(1100000))), "IVA: Base 100,00 € | Tipo 10% | Cuota 10,00 €");
  EscribirPorcentajeImpuesto1(4);
  EXPECT_EQ(A8(FormatearResumenIVA(D(10000))), "IVA: Base 0,96 € | Tipo 4% | Cuota 0,04 €");
  EscribirPorcentajeImpuesto1(0);
  EXPECT_EQ(A8(FormatearResumenIVA(D(10000))), "IVA: Base 1,00 € | Tipo 0% | Cuota 0,00 €");
  // Here 100 + percentage is zero, so the division cannot be done; the whole gross is expected as
  // base and the tax as zero.
  EscribirPorcentajeImpuesto1(-100);
  EXPECT_EQ(A8(FormatearResumenIVA(D(10000))), "IVA: Base 1,00 € | Tipo -100% | Cuota 0,00 €");
  // The divisor is now 1, which makes the base a hundred times the gross. That exceeds the money
  // type, and the result must be empty rather than a wrapped amount.
  EscribirPorcentajeImpuesto1(-99);
  EXPECT_EQ(FormatearResumenIVA(D(INT64_MAX / 2)), "");
  EXPECT_EQ(FormatearResumenIVA(ConEstado(COleCurrency::null)), "");
}

// The defaults can be seen only before the first write, so these reads must stay ahead of the
// writes below.
TEST(Moneda, AjustesDeImpuestosYMoneda) {
  // Never written: the defaults.
  EXPECT_EQ(LeerNombreImpuesto1(), "IVA 21%");
  EXPECT_EQ(LeerPorcentajeImpuesto1(), 21);
  EXPECT_EQ(LeerNombreImpuesto2(), "- IRPF");
  // The second tax carries its sign in the percentage itself, negative for a withholding.
  EXPECT_EQ(LeerPorcentajeImpuesto2(), -19);
  EXPECT_EQ(LeerNombreMoneda(), "Euros");
  EXPECT_EQ(A8(LeerSimboloMoneda()), "€");

  // All six settings are written before any is read back, so two that shared a stored value would
  // show up.
  EscribirNombreImpuesto1(U("IVA 10% reducido"));
  EscribirPorcentajeImpuesto1(10);
  EscribirNombreImpuesto2(U("- Retención"));
  EscribirPorcentajeImpuesto2(-15);
  EscribirNombreMoneda("Dólares");
  EscribirSimboloMoneda("$");
  EXPECT_EQ(A8(LeerNombreImpuesto1()), "IVA 10% reducido");
  EXPECT_EQ(LeerPorcentajeImpuesto1(), 10);
  EXPECT_EQ(A8(LeerNombreImpuesto2()), "- Retención");
  EXPECT_EQ(LeerPorcentajeImpuesto2(), -15);
  EXPECT_EQ(LeerNombreMoneda(), "Dólares");
  EXPECT_EQ(LeerSimboloMoneda(), "$");
}

TEST(Moneda, ImporteDeCampo) {
  // What a user types into an amount field: read only when it cannot be
  // misread; a refused text leaves the value as it was.
  const COleCurrency antes = D(777);
  struct Caso {
    const char* texto;
    bool leido;
    // Compared only when the text is accepted.
    std::int64_t esperado;
  };
  // Points must split the units into groups of three, and a comma needs one or two digits after
  // it. An empty field reads as zero. The largest accepted text gives 9223372036854775800, just
  // under the 64-bit limit; 922337203685478 units times 10000 would pass it.
  const Caso casos[] = {
      {"1.250,5", true, 12505000},
      {"1.234,56", true, 12345600},
      {"1234,56", true, 12345600},
      {"12,5", true, 125000},
      {"12", true, 120000},
      {"0,05", true, 500},
      {"-1.234,50", true, -12345000},
      {"-0,00", true, 0},
      {"  7,10 ", true, 71000},
      {"", true, 0},
      {"   ", true, 0},
      {"1.000.000", true, 10000000000},
      {"922.337.203.685.477,58", true, 9223372036854775800},
      {"12.50", false, 0},     // a decimal point, not a thousands mark
      {"12,5.3", false, 0},
      {"abc", false, 0},
      {"1,234", false, 0},     // three decimals
      {"1.2345", false, 0},
      {"1234.567", false, 0},  // groups of three only after the first
      {".250", false, 0},
      {"1..250", false, 0},
      {"1.250.", false, 0},
      {"12,", false, 0},
      {",5", false, 0},
      {"-", false, 0},
      {"--5", false, 0},
      {"5-", false, 0},
      {"(12,50)", false, 0},
      {"12 50", false, 0},
      {"12,5 €", false, 0},
      {"1e3", false, 0},
      {"922337203685478", false, 0},  // units beyond the money type
      {"99999999999999999999", false, 0},
  };
  for (const Caso& c : casos) {
    // Each row starts again from 777, a value no accepted row gives, so a refused text that wrote
    // even a zero would be noticed.
    COleCurrency importe = antes;
    EXPECT_EQ(LeerImporteCampo(U(c.texto), importe), c.leido) << c.texto;
    // The status stays valid in both cases: an empty text gives a valid zero, not a null amount.
    EXPECT_EQ(importe.GetStatus(), COleCurrency::valid) << c.texto;
    EXPECT_EQ(importe.m_cur, c.leido ? c.esperado : antes.m_cur) << c.texto;
  }
  // What the program writes is read back as the same amount.
  for (std::int64_t valor : {0LL, 500LL, 12345600LL, -12345000LL, 10000000000LL}) {
    // The round trip holds for whole cents, as these values are. 19950 would be written "2,00" and
    // come back as 20000.
    COleCurrency leido;
    ASSERT_TRUE(LeerImporteCampo(FormatearImporte(D(valor)), leido)) << valor;
    EXPECT_EQ(leido.m_cur, valor);
  }
}
