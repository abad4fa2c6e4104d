// What a bank checks, checked before a SEPA file is written.
#include <gtest/gtest.h>

#include <string>

#include "common/identificadores.h"
#include "sepa_prueba.h"

namespace {

using prueba::Cuenta;
using prueba::EurosDecimales;

// The valid samples take in two Spanish accounts, a German one of 22 characters and a British one
// with letters in the account part, so the check cannot be tied to Spanish lengths or to digits.
TEST(ComprobacionSepa, Iban) {
  for (const char* bueno : {"ES9121000418450200051332", "ES6000491500051234567892",
                            "DE89370400440532013000", "GB29NWBK60161331926819"})
    EXPECT_TRUE(ValidarIban(bueno)) << bueno;
  // In order: a check digit raised by one, a digit missing, a small-letter country, blanks between
  // groups, no text, a country alone, a character too many, and digits without a country.
  for (const char* malo : {"ES9221000418450200051332", "ES912100041845020005133", "es9121000418450200051332",
                           "ES91 2100 0418 4502 0005 1332", "", "ES", "ES9121000418450200051332X",
                           "1234"})
    EXPECT_FALSE(ValidarIban(malo)) << malo;
}

// The check agrees with the account helpers: an account made with them
// passes, and one whose CCC control digits are wrong fails even when the
// IBAN's own check digits are worked out for it. Characters outside ASCII,
// small letters and letters inside the account code are refused.
TEST(ComprobacionSepa, IbanEspanolComoLasCuentas) {
  // The multipliers spread the digits over the ranges: i = 1 gives 0037, 7919 and 0982451653, and
  // i = 0 gives an account of zeros. The LL suffix matters, since 499 * 982451653 does not fit in
  // 32 bits.
  for (int i = 0; i < 500; ++i) {
    const wxString entidad = wxString::Format("%04d", (i * 37) % 10000);
    const wxString oficina = wxString::Format("%04d", (i * 7919) % 10000);
    const wxString cuenta = wxString::Format("%010lld", (i * 982451653LL) % 10000000000LL);
    // The control digits come first because the IBAN prefix is worked out over them too.
    const wxString dc = CalcularDigitosControlCuenta(entidad, oficina, cuenta);
    const wxString bueno = CalcularPrefijoIBAN(entidad, oficina, dc, cuenta) + entidad + oficina + dc + cuenta;
    EXPECT_TRUE(ValidarIban(bueno)) << bueno;
    // The next control digits are wrong for this account: 45 becomes 46, and 99 wraps to 00 so
    // that the text stays two digits long. The prefix is then worked out again, leaving the
    // control digits as the one thing at fault.
    const wxString dcMalo = wxString::Format("%02d", (std::stoi(dc.ToStdString()) + 1) % 100);
    const wxString malo =
        CalcularPrefijoIBAN(entidad, oficina, dcMalo, cuenta) + entidad + oficina + dcMalo + cuenta;
    EXPECT_FALSE(ValidarIban(malo)) << malo;
  }
  // The first four have the 24 characters of a Spanish IBAN, so their length alone does not refuse
  // them. The last is a valid German IBAN with a letter added.
  for (const wxString& malo :
       {wxString::FromUTF8("ES91210004184502000513ñ2"), wxString::FromUTF8("ES912100041845020005133€"),
        wxString("ES9121000418450200051a32"), wxString("ES91A1000418450200051332"),
        wxString::FromUTF8("DE89370400440532013000ü")})
    EXPECT_FALSE(ValidarIban(malo)) << malo;
}

TEST(ComprobacionSepa, Bic) {
  for (const char* bueno : {"CAIXESBBXXX", "BSCHESMM", "BBVAESMMXXX", "DEUTDEFF500"})
    EXPECT_TRUE(ValidarBic(bueno)) << bueno;
  // Lengths 7 and 10 fail, as a BIC has 8 or 11 characters. The others fail on small letters, a
  // digit in the country, a 1 or a letter O in the two characters after it, and a hyphen in the
  // branch.
  for (const char* malo : {"", "CAIXESB", "CAIXESBBXX", "caixesbbxxx", "CAIX3SBBXXX", "CAIXES1BXXX",
                           "CAIXESBOXXX", "CAIXESBB-XX"})
    EXPECT_FALSE(ValidarBic(malo)) << malo;
}

TEST(ComprobacionSepa, IdentificadorDeAcreedor) {
  // The check digits come from the NIF and the country with 00, letters turned into numbers:
  // B12345678ES00 becomes 1112345678142800, which leaves 1 when divided by 97, and 98 - 1 = 97.
  EXPECT_TRUE(ValidarIdentificadorAcreedor("ES97000B12345678"));
  EXPECT_TRUE(ValidarIdentificadorAcreedor("ES97123B12345678"));  // the business code does not count
  EXPECT_TRUE(ValidarIdentificadorAcreedor("ES5800112345678Z"));
  EXPECT_FALSE(ValidarIdentificadorAcreedor("ES98000B12345678"));
  EXPECT_FALSE(ValidarIdentificadorAcreedor("ES97000B1234567-"));
  EXPECT_FALSE(ValidarIdentificadorAcreedor("ES97000"));
}

TEST(ComprobacionSepa, Importes) {
  EXPECT_TRUE(ImporteSepaValido(EurosDecimales(0.01)));
  EXPECT_TRUE(ImporteSepaValido(COleCurrency::DesdeDiezmilesimas(50)));  // 0.005 rounds to 0.01
  // This is the highest amount accepted; the next line is one cent more.
  EXPECT_TRUE(ImporteSepaValido(EurosDecimales(999999999.99)));
  EXPECT_FALSE(ImporteSepaValido(EurosDecimales(1000000000)));
  // 0.0049 rounds to 0.00, so it counts as zero: the amount is judged after rounding to cents.
  EXPECT_FALSE(ImporteSepaValido(COleCurrency::DesdeDiezmilesimas(49)));
  EXPECT_FALSE(ImporteSepaValido(EurosDecimales(0)));
  EXPECT_FALSE(ImporteSepaValido(EurosDecimales(-3)));
  COleCurrency invalido;
  invalido.SetStatus(COleCurrency::invalid);
  EXPECT_FALSE(ImporteSepaValido(invalido));
}

// Each reason a receipt stays out of the file.
TEST(ComprobacionSepa, MotivosDeExclusion) {
  // One change made to a good receipt, and the exact reason expected for it; an empty reason means
  // that the receipt goes into the file.
  struct Caso {
    const char* nombre;
    std::function<void(DatosReciboSepa&)> cambio;
    const char* motivo;
  };
  // The amount judged is the receipt's total: an irpf of -200 against a rent of 50 makes it
  // negative, and one invalid part makes the whole invalid. A name made of "&<>" alone counts as
  // no name. A missing BIC is accepted, but one that is present must be well formed and fit the
  // account's country, with Guadeloupe (GP) fitting a French account.
  const Caso casos[] = {
      {"bueno", [](DatosReciboSepa&) {}, ""},
      {"cero", [](DatosReciboSepa& d) { d.renta = EurosDecimales(0); }, "el importe es cero o negativo"},
      {"negativo", [](DatosReciboSepa& d) { d.irpf = EurosDecimales(-200); },
       "el importe es cero o negativo"},
      {"medio centimo", [](DatosReciboSepa& d) { d.renta = COleCurrency::DesdeDiezmilesimas(49); },
       "el importe es cero o negativo"},
      {"enorme", [](DatosReciboSepa& d) { d.renta = EurosDecimales(1e9); },
       "el importe supera 999.999.999,99"},
      {"invalido", [](DatosReciboSepa& d) { d.iva.SetStatus(COleCurrency::invalid); },
       "el importe no es válido"},
      {"sin nombre", [](DatosReciboSepa& d) { d.nom_arrendatario = "&<>"; }, "no tiene nombre del titular"},
      {"sin mandato", [](DatosReciboSepa& d) { d.codref = ""; }, "no tiene referencia de mandato"},
      {"mandato con barras", [](DatosReciboSepa& d) { d.codref = "A//B"; },
       "la referencia de mandato no puede empezar ni acabar en \"/\" ni contener \"//\""},
      {"cuenta mala", [](DatosReciboSepa& d) { d.dc = "06"; }, "la cuenta bancaria (IBAN) no es correcta"},
      {"prefijo malo", [](DatosReciboSepa& d) { d.iban = "ES00"; }, "la cuenta bancaria (IBAN) no es correcta"},
      {"cuenta con blancos", [](DatosReciboSepa& d) { d.ccc = "12345 7892"; },
       "la cuenta bancaria (IBAN) no es correcta"},
      {"bic malo", [](DatosReciboSepa& d) { d.bic = "XX"; }, "el BIC no es correcto"},
      {"sin bic", [](DatosReciboSepa& d) { d.bic = ""; }, ""},
      {"bic de 8", [](DatosReciboSepa& d) { d.bic = "BBVAESMM"; }, ""},
      // Direct debits reach the accounts of SEPA countries only.
      {"fuera de sepa", [](DatosReciboSepa& d) { Cuenta(d, "SA0380000000608010167519", ""); },
       "la cuenta es de un país fuera de la zona SEPA (SA)"},
      {"andorra sin bic", [](DatosReciboSepa& d) { Cuenta(d, "AD5900032030200359100100", ""); }, ""},
      {"andorra con su bic", [](DatosReciboSepa& d) { Cuenta(d, "AD5900032030200359100100", "BACAADADXXX"); },
       ""},
      {"bic de otro pais", [](DatosReciboSepa& d) { d.bic = "DEUTDEFFXXX"; },
       "el BIC es de otro país (DE) que la cuenta (ES)"},
      {"bic espanol de una cuenta andorrana",
       [](DatosReciboSepa& d) { Cuenta(d, "AD5900032030200359100100", "BDEPESM1XXX"); },
       "el BIC es de otro país (ES) que la cuenta (AD)"},
      // A territory whose banks give French accounts.
      {"bic de guadalupe", [](DatosReciboSepa& d) { Cuenta(d, "FR1420041010050500013M02606", "BNPAGPGPXXX"); },
       ""},
      // The mandate must be signed by the collection date (20 March 2014).
      {"firmado despues del cobro", [](DatosReciboSepa& d) { d.fecha_FirmaSEPA = COleDateTime(2014, 3, 21, 0, 0, 0); },
       "el mandato se firmó el 21/03/2014, después de la fecha de cobro"},
      {"firmado en el futuro", [](DatosReciboSepa& d) { d.fecha_FirmaSEPA = COleDateTime(2031, 5, 1, 0, 0, 0); },
       "el mandato se firmó el 01/05/2031, después de la fecha de cobro"},
      {"firmado el dia del cobro", [](DatosReciboSepa& d) { d.fecha_FirmaSEPA = COleDateTime(2014, 3, 20, 23, 0, 0); },
       ""},
  };
  // The collection date is at midnight, while one case signs at 23:00 of the same day and is
  // accepted, so the dates have to be compared by day and not by hour.
  const COleDateTime cobro(2014, 3, 20, 0, 0, 0);
  for (const Caso& c : casos) {
    // A new receipt for each case keeps one change from reaching the next.
    DatosReciboSepa d = prueba::Recibo(1, "ANA", 50);
    c.cambio(d);
    EXPECT_EQ(MotivoExclusion(d, cobro).utf8_string(), c.motivo) << c.nombre;
  }
}

TEST(ComprobacionSepa, Acreedor) {
  EXPECT_TRUE(ComprobarAcreedor(prueba::Acreedor()).empty());
  // Five fields are changed but four faults are expected: the prefix ES91 belongs to control
  // digits 45, so dc and iban together make a single wrong IBAN. A NIF of blanks and hyphens
  // counts as missing.
  DatosAcreedorSepa a = prueba::Acreedor();
  a.nombre = "&";
  a.nif = " -";
  a.dc = "46";
  a.iban = "ES91";
  a.bic = "CAIXE";
  const std::vector<wxString> fallos = ComprobarAcreedor(a);
  // The size must hold before the elements are read by index.
  ASSERT_EQ(fallos.size(), 4u);
  EXPECT_EQ(fallos[0], "El emisor no tiene nombre.");
  EXPECT_EQ(fallos[1], "El emisor no tiene NIF: hace falta para el identificador de acreedor.");
  EXPECT_EQ(fallos[2], "La cuenta bancaria (IBAN) del emisor no es correcta.");
  EXPECT_EQ(fallos[3], "El BIC del emisor no es correcto.");
}

TEST(ComprobacionSepa, ListaPorCliente) {
  // Given in reverse order of name, so the text below shows that the list is sorted by client.
  std::vector<ReciboExcluido> excluidos = {
      {1, "ZURITA", EurosDecimales(10), "el importe es cero o negativo"},
      {2, "ABAD", EurosDecimales(12.5), "el BIC no es correcto"},
  };
  EXPECT_EQ(TextoRecibosExcluidos(excluidos),
            "ABAD (12,50): el BIC no es correcto.\nZURITA (10,00): el importe es cero o negativo.\n");
  // The second argument limits the receipts written out; the closing line counts those left over,
  // here 2 - 1 = 1.
  EXPECT_EQ(TextoRecibosExcluidos(excluidos, 1).utf8_string(),
            "ABAD (12,50): el BIC no es correcto.\n… y 1 recibos más.\n");
}

}  // namespace
