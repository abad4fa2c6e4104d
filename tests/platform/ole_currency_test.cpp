// Money value: construction, arithmetic with status rules, overflow, text.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/ole_currency.h"

namespace {

// Builds a value from its raw count of ten-thousandths, so Con(12345) stands for 1.2345. The
// status is set last and may mark the amount null or invalid.
COleCurrency Con(std::int64_t diezmilesimas, COleCurrency::CurrencyStatus estado = COleCurrency::valid) {
  COleCurrency c = COleCurrency::DesdeDiezmilesimas(diezmilesimas);
  c.SetStatus(estado);
  return c;
}

}  // namespace

TEST(COleCurrency, ConstruccionYPartes) {
  struct Caso {
    std::int64_t unidades;
    long fraccion;
    std::int64_t valor;
    std::int64_t unidadesLeidas;
    long fraccionLeida;
  };
  // The stored value is units * 10000 + fraction: 12 and 3456 give 123456, -3 and -2500 give
  // -32500. Reading back splits toward zero, so -5000 gives 0 units and -5000, and the sign
  // survives in the fraction alone.
  const Caso casos[] = {
      {0, 0, 0, 0, 0},
      {12, 3456, 123456, 12, 3456},
      {-3, -2500, -32500, -3, -2500},
      {0, -5000, -5000, 0, -5000},
      {1, -1, 9999, 0, 9999},  // each part keeps its own sign
      {-12, 0, -120000, -12, 0},
  };
  for (const auto& c : casos) {
    const COleCurrency v(c.unidades, c.fraccion);
    EXPECT_EQ(v.GetStatus(), COleCurrency::valid);
    EXPECT_EQ(v.m_cur, c.valor) << c.unidades << " " << c.fraccion;
    EXPECT_EQ(v.GetUnits(), c.unidadesLeidas);
    EXPECT_EQ(v.GetFractionalUnits(), c.fraccionLeida);
  }
  const COleCurrency porDefecto;
  EXPECT_EQ(porDefecto.m_cur, 0);
  EXPECT_EQ(porDefecto.GetStatus(), COleCurrency::valid);

  // One unit more than INT64_MAX / 10000 no longer fits once scaled by 10000, so the value becomes
  // invalid instead of wrapping. The state is not permanent: a later SetCurrency that fits makes
  // it valid again.
  COleCurrency demasiado(INT64_MAX / 10000 + 1, 0);
  EXPECT_EQ(demasiado.GetStatus(), COleCurrency::invalid);
  demasiado.SetCurrency(5, 0);
  EXPECT_EQ(demasiado.GetStatus(), COleCurrency::valid);
  EXPECT_EQ(demasiado.m_cur, 50000);
}

TEST(COleCurrency, SumaYRestaSiguenLasReglasDeEstado) {
  using S = COleCurrency::CurrencyStatus;
  struct Caso {
    COleCurrency a, b;
    S estadoSuma;
    std::int64_t suma;
    S estadoResta;
    std::int64_t resta;
  };
  // Null wins over invalid, and invalid over valid, whichever side it is on. Results past the
  // 64-bit range turn invalid: INT64_MAX + 1 does, while INT64_MAX - 1 is fine. 0 - INT64_MIN
  // fails because its opposite would be INT64_MAX + 1.
  const Caso casos[] = {
      {Con(15000), Con(2500), COleCurrency::valid, 17500, COleCurrency::valid, 12500},
      {Con(-15000), Con(2500), COleCurrency::valid, -12500, COleCurrency::valid, -17500},
      {Con(1, COleCurrency::null), Con(2), COleCurrency::null, 0, COleCurrency::null, 0},
      {Con(1, COleCurrency::invalid), Con(2, COleCurrency::null), COleCurrency::null, 0, COleCurrency::null, 0},
      {Con(1), Con(2, COleCurrency::invalid), COleCurrency::invalid, 0, COleCurrency::invalid, 0},
      {Con(INT64_MAX), Con(1), COleCurrency::invalid, 0, COleCurrency::valid, INT64_MAX - 1},
      {Con(INT64_MIN), Con(1), COleCurrency::valid, INT64_MIN + 1, COleCurrency::invalid, 0},
      {Con(0), Con(INT64_MIN), COleCurrency::valid, INT64_MIN, COleCurrency::invalid, 0},
  };
  for (const auto& c : casos) {
    const COleCurrency suma = c.a + c.b;
    EXPECT_EQ(suma.GetStatus(), c.estadoSuma) << c.a.m_cur << " + " << c.b.m_cur;
    // The amount is compared just for valid results; the zeros in the other rows are fillers, not
    // promises about m_cur.
    if (c.estadoSuma == COleCurrency::valid) {
      EXPECT_EQ(suma.m_cur, c.suma);
    }
    const COleCurrency resta = c.a - c.b;
    EXPECT_EQ(resta.GetStatus(), c.estadoResta) << c.a.m_cur << " - " << c.b.m_cur;
    if (c.estadoResta == COleCurrency::valid) {
      EXPECT_EQ(resta.m_cur, c.resta);
    }

    // The compound operators must agree with the binary ones in status too, so a null or
    // overflowing row is compared as well. acumulado goes back to a before the subtraction.
    COleCurrency acumulado = c.a;
    acumulado += c.b;
    EXPECT_EQ(acumulado, suma);
    acumulado = c.a;
    acumulado -= c.b;
    EXPECT_EQ(acumulado, resta);
  }
}

// Null sticks to a running total: 1 + null + 1 stays null and does not end up as 2, so a missing
// amount cannot pass for a complete sum.
TEST(COleCurrency, UnTotalConUnSumandoNuloQuedaNulo) {
  COleCurrency total;
  total += Con(10000);
  total += Con(0, COleCurrency::null);
  total += Con(10000);
  EXPECT_EQ(total.GetStatus(), COleCurrency::null);
}

TEST(COleCurrency, NegacionProductoYCociente) {
  EXPECT_EQ((-Con(32500)).m_cur, -32500);
  // The 64-bit range has one more negative number than positive ones, so INT64_MIN has no
  // opposite.
  EXPECT_EQ((-Con(INT64_MIN)).GetStatus(), COleCurrency::invalid);
  const COleCurrency nulo = Con(7, COleCurrency::null);
  EXPECT_EQ(-nulo, nulo);  // not valid: unchanged

  // The factor is a plain number, not scaled by 10000: 1.2345 * 3 is 3.7035, stored as 37035.
  EXPECT_EQ((Con(12345) * 3).m_cur, 37035);
  EXPECT_EQ((Con(12345) * -2).m_cur, -24690);
  // INT64_MAX / 2 + 1 is 2^62, and twice that is 2^63, just one past the largest value.
  EXPECT_EQ((Con(INT64_MAX / 2 + 1) * 2).GetStatus(), COleCurrency::invalid);
  EXPECT_EQ((Con(INT64_MIN) * -1).GetStatus(), COleCurrency::invalid);
  EXPECT_EQ(Con(5, COleCurrency::invalid) * 2, Con(5, COleCurrency::invalid));

  // Truncated toward zero.
  EXPECT_EQ((Con(1000000) / 121).m_cur, 8264);
  // -3.5 becomes -3; rounding down would give -4.
  EXPECT_EQ((Con(-7) / 2).m_cur, -3);
  EXPECT_EQ((Con(7) / 0).GetStatus(), COleCurrency::invalid);
  // This quotient does not fit in 64 bits, and the plain integer division would be undefined
  // behaviour, so it has to be caught before dividing.
  EXPECT_EQ((Con(INT64_MIN) / -1).GetStatus(), COleCurrency::invalid);
  // The status is looked at before the divisor: a null value divided by zero stays null, while a
  // valid one turns invalid.
  EXPECT_EQ(nulo / 0, nulo);
  COleCurrency c = Con(100);
  c *= 3;
  c /= 4;
  EXPECT_EQ(c.m_cur, 75);
}

// Equality needs the same status as well as the same amount, so a valid 5 differs from a null 5.
// The ordering operators are checked here on valid values.
TEST(COleCurrency, ComparacionesTienenEnCuentaElEstado) {
  EXPECT_EQ(Con(5), Con(5));
  EXPECT_NE(Con(5), Con(5, COleCurrency::null));
  EXPECT_NE(Con(5), Con(6));
  EXPECT_LT(Con(-1), Con(0));
  EXPECT_GT(Con(10), Con(9));
  EXPECT_GE(Con(10), Con(10));
  EXPECT_LE(Con(INT64_MIN), Con(INT64_MAX));
}

// Four decimals are written and their final zeros dropped, and the comma too when none remain:
// 12345000 is 1234,5000 and shows as 1234,5. The -5000 row needs its sign taken from the whole
// value, since its units are 0. INT64_MIN cannot be made positive in 64 bits first.
TEST(COleCurrency, TextoConComaSinSeparadoresNiCerosFinales) {
  const struct {
    std::int64_t valor;
    const char* texto;
  } casos[] = {
      {12345000, "1234,5"}, {0, "0"},           {-32500, "-3,25"},
      {1, "0,0001"},        {-5000, "-0,5"},    {10000000000, "1000000"},
      {123456, "12,3456"},  {INT64_MIN, "-922337203685477,5808"},
  };
  for (const auto& c : casos) EXPECT_EQ(Con(c.valor).Format(), wxString::FromUTF8(c.texto));
  // Null and invalid both give an empty text, which keeps them apart from a real zero, written as
  // 0.
  EXPECT_EQ(Con(5, COleCurrency::null).Format(), "");
  EXPECT_EQ(Con(5, COleCurrency::invalid).Format(), "");
}

TEST(COleCurrency, LeeElTextoQueEscribe) {
  const struct {
    const char* texto;
    bool bien;
    std::int64_t valor;
  } casos[] = {
      {"1234,5", true, 12345000}, {"-3,25", true, -32500}, {"0", true, 0},        {" 7.5 ", true, 750000}, {"1.234,56", true, 12345600}, {"1,2.3", false, 0},
      {",5", true, 5000},          {"12,3456", true, 123456}, {"1,23456", false, 0}, {"", false, 0},
      {"abc", false, 0},           {"1,2,3", false, 0},       {"-", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& c : casos) {
    // A new value starts out valid, so the invalid status checked below must come from
    // ParseCurrency itself.
    COleCurrency v;
    EXPECT_EQ(v.ParseCurrency(c.texto), c.bien) << c.texto;
    if (c.bien) {
      EXPECT_EQ(v.m_cur, c.valor) << c.texto;
      EXPECT_EQ(v.GetStatus(), COleCurrency::valid);
    } else {
      EXPECT_EQ(v.GetStatus(), COleCurrency::invalid) << c.texto;
    }
  }
}
