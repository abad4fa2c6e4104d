// The one rule that adds up a receipt's amounts: empty amounts count as
// zero, an amount that is not valid or a total that does not fit makes the
// result invalid (shown empty), and cents are rounded only when shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/importes_recibo.h"
#include "common/moneda.h"
#include "valores_prueba.h"

using prueba::A8;

namespace {

constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinimo = std::numeric_limits<std::int64_t>::min();

// An amount in ten-thousandths.
COleCurrency D(std::int64_t diezmilesimas) { return COleCurrency::DesdeDiezmilesimas(diezmilesimas); }

COleCurrency ConEstado(COleCurrency::CurrencyStatus estado) {
  COleCurrency c;
  c.SetStatus(estado);
  return c;
}

const COleCurrency kVacio = ConEstado(COleCurrency::null);
const COleCurrency kInvalido = ConEstado(COleCurrency::invalid);

// What a result is shown as: its text, "" for one that is not valid.
std::string Texto(const COleCurrency& importe) {
  if (importe.GetStatus() != COleCurrency::valid) return "";
  return A8(FormatearImporte(importe));
}

}  // namespace

TEST(ImportesRecibo, UnaReglaParaElTotalLaBaseYLosOtros) {
  struct Caso {
    const char* nombre;
    ImportesRecibo importes;  // renta, iva, irpf, otro1, otro2, otro3
    const char* otros;
    const char* base;
    const char* total;
    bool algunoVacio;
  };
  const Caso casos[] = {
      {"sin importes", {}, "0,00", "0,00", "0,00", false},
      {"todos vacios", {kVacio, kVacio, kVacio, kVacio, kVacio, kVacio}, "0,00", "0,00", "0,00", true},
      {"recibo corriente",
       {D(5000000), D(1050000), D(-950000), D(100000), D(200000), D(300000)},
       "60,00", "560,00", "570,00", false},
      {"un vacio cuenta cero",
       {D(1000000), kVacio, D(-190000), kVacio, D(50000), D(0)},
       "5,00", "105,00", "86,00", true},
      {"negativos", {D(-1000000), D(0), D(0), D(-25000), D(0), D(0)}, "-2,50", "-102,50", "-102,50", false},
      {"iva no valido", {D(1000000), kInvalido, D(0), D(0), D(0), D(0)}, "0,00", "100,00", "", false},
      {"otro no valido", {D(1000000), D(210000), D(0), D(0), kInvalido, D(0)}, "", "", "", false},
      {"no valido y vacio", {kVacio, D(0), kInvalido, D(0), D(0), D(0)}, "0,00", "0,00", "", true},
      // Sub-cent amounts add exactly and are rounded once, when shown.
      {"centimos al mostrar", {D(40), D(0), D(0), D(40), D(40), D(0)}, "0,01", "0,01", "0,01", false},
      {"medio centimo", {D(25), D(0), D(0), D(0), D(0), D(25)}, "0,00", "0,01", "0,01", false},
      {"medio centimo negativo", {D(-25), D(-25), D(0), D(0), D(0), D(0)}, "0,00", "-0,00", "-0,01", false},
      {"importes grandes",
       {D(9999999999990000), D(2099999999997900), D(-1899999999998100), D(0), D(0), D(0)},
       "0,00", "999.999.999.999,00", "1.019.999.999.998,98", false},
      // Only the exact total must fit, whatever the order of the amounts.
      {"el total cabe", {D(kMaximo), D(10000), D(-10000), D(0), D(0), D(0)},
       "0,00", "922.337.203.685.477,58", "922.337.203.685.477,58", false},
      {"el total no cabe", {D(kMaximo), D(1), D(0), D(0), D(0), D(0)}, "0,00", "922.337.203.685.477,58", "",
       false},
      {"el total no cabe por abajo", {D(kMinimo + 1), D(0), D(-2), D(0), D(0), D(0)}, "0,00",
       "-922.337.203.685.477,58", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Texto(c.importes.Otros()), c.otros);
    EXPECT_EQ(Texto(c.importes.Base()), c.base);
    EXPECT_EQ(Texto(c.importes.Total()), c.total);
    EXPECT_EQ(c.importes.AlgunoVacio(), c.algunoVacio);
    // An empty amount never makes a result empty; only an invalid one does.
    EXPECT_NE(c.importes.Total().GetStatus(), COleCurrency::null);
    // Except for the total that shows nothing when an amount is missing.
    if (c.algunoVacio)
      EXPECT_EQ(c.importes.TotalSinVacios().GetStatus(), COleCurrency::null);
    else
      EXPECT_EQ(c.importes.TotalSinVacios(), c.importes.Total());
  }
}

TEST(ImportesRecibo, ExactoALaDiezmilesima) {
  const ImportesRecibo i{D(40), D(40), D(40), D(0), D(0), D(0)};
  EXPECT_EQ(i.Total(), D(120));
  EXPECT_EQ(Texto(i.renta), "0,00");
  EXPECT_EQ(Texto(i.Total()), "0,01");
}

TEST(ImportesRecibo, DeLasColumnasDeUnaFila) {
  struct Fila {
    COleCurrency m_renta = D(1000000), m_iva = D(210000), m_irpf = D(-190000);
    COleCurrency m_otro_importe1 = D(10000), m_otro_importe2 = kVacio, m_otro_importe3 = D(30000);
  } fila;
  const ImportesRecibo i = ImportesDeCampos(fila);
  EXPECT_EQ(i.otro2.GetStatus(), COleCurrency::null);  // taken as it stands
  EXPECT_EQ(Texto(i.Total()), "106,00");
  EXPECT_EQ(ImporteOCero(kVacio), D(0));
  EXPECT_EQ(ImporteOCero(kInvalido).GetStatus(), COleCurrency::invalid);
  EXPECT_EQ(ImporteOCero(D(-5)), D(-5));
}
