// The IBAN formats of the SEPA countries: their lengths and national check
// digits, tried on the published example accounts of each country and on
// the same accounts with two digits swapped (a usual typo) and the ISO
// check digits worked out again, so that only the national ones can tell.
#include <gtest/gtest.h>

#include <string>

#include "common/formato_iban.h"
#include "common/identificadores.h"

namespace {

// The ISO 7064 MOD 97-10 check of an IBAN.
bool CuadraIso(const std::string& iban) {
  return RestoMod97Ascii(iban.substr(0, 4), RestoMod97Ascii(iban.substr(4))) == 1;
}

struct Caso {
  const char* bueno;
  const char* malo;  // the same account with two digits swapped
};

// Countries whose format defines national check digits.
const Caso kConDigitos[] = {
    {"ES9121000418450200051332", "ES8821000418450200053132"},
    {"CZ6508000000192000145399", "CZ3508000000192000145939"},
    {"CZ9455000000001011038930", "CZ2755000000001011038390"},
    {"SK3112000000198742637541", "SK3612000000198742637451"},
    {"SK8975000000000012345671", "SK8475000000000012345761"},
    {"BE68539007547034", "BE53539007547304"},
    {"BE71096123456769", "BE76096123456679"},
    {"BE43068999999501", "BE68068999999051"},
    {"FR1420041010050500013M02606", "FR4420041010050500013M02066"},
    {"FR7630006000011234567890189", "FR4130006000011234567890819"},
    {"FR7630004000031234567890143", "FR6130004000031234567890413"},
    {"MC5811222000010123456789030", "MC4311222000010123456789300"},
    {"IT60X0542811101000000123456", "IT55X0542811101000000123546"},
    {"SM86U0322509800000000270100", "SM91U0322509800000000270010"},
    {"SM76P0854009812123456789123", "SM71P0854009812123456789213"},
    {"PT50000201231234567890154", "PT30000201231234567890514"},
    {"PT50002700000001234567833", "PT75002700000001234567383"},
    {"FI2112345600000785", "FI1612345600000875"},
    {"FI1410093000123458", "FI0910093000123548"},
    {"NO9386011117947", "NO2186011117497"},
    {"HU42117730161111101800000000", "HU55117730161111101080000000"},
    {"HU93116000060000000012345676", "HU88116000060000000012345766"},
    {"PL61109010140000071219812874", "PL54109010104000071219812874"},
    {"PL27114020040000300201355387", "PL20114020004000300201355387"},
    {"HR1210010051863000160", "HR8410010051863000610"},
    {"HR1723600001101234565", "HR1223600001101234655"},
    {"SI56263300012039086", "SI16263300012039806"},
    {"SI56191000000123438", "SI61191000000123348"},
    {"RS35260005601001611379", "RS15260005601001611739"},
    {"ME25505000012345678951", "ME45505000012345678591"},
    {"MK07250120000058984", "MK12250120000058894"},
    {"MK07300000000042425", "MK17300000000042245"},
};

TEST(FormatoIban, DigitosNacionalesDeCadaPais) {
  for (const Caso& c : kConDigitos) {
    SCOPED_TRACE(c.bueno);
    ASSERT_TRUE(CuadraIso(c.bueno));
    ASSERT_TRUE(CuadraIso(c.malo)) << c.malo;
    EXPECT_EQ(static_cast<size_t>(LargoIbanPais(std::string(c.bueno, 2))), std::string(c.bueno).size());
    EXPECT_TRUE(DigitosNacionalesValidos(c.bueno));
    EXPECT_FALSE(DigitosNacionalesValidos(c.malo)) << c.malo;
  }
}

// Where the rule varies by bank, or the format leaves it open, nothing is
// refused: the example accounts and the same ones typed wrong alike. A
// country the table does not hold, or an IBAN of another length than its
// country's, is not judged here either.
TEST(FormatoIban, SinReglaNacionalNadaSeRechaza) {
  for (const char* iban :
       {"DE89370400440532013000", "DE89370400440532031000", "NL91ABNA0417164300", "NL91ABNA0417146300",
        "AT611904300234573201", "GB29NWBK60161331926819", "IE29AIBK93115212345678", "EE382200221020145685",
        "AL47212110090000000235698741", "DK5000400440116243", "IS140159260076545510730339",
        "SE4550000000058398257466", "CH9300762011623852957", "LU280019400644750000", "MT84MALT011000012345MTLCAST001S",
        "GR1601101250000000012300695", "RO49AAAA1B31007593840000", "VA59001123000012345678",
        "MD24AG000225100013104168", "AD1200012030200359100100", "SA0380000000608010167519",
        // Norway's registration number 0000 keeps a rule of its own.
        "NO9800001117947",
        // Lengths other than the country's.
        "CZ09080000001920001453991", "BE6853900754703"})
    EXPECT_TRUE(DigitosNacionalesValidos(iban)) << iban;
}

TEST(FormatoIban, LargoPorPais) {
  const struct {
    const char* pais;
    int largo;
  } casos[] = {{"ES", 24}, {"DE", 22}, {"FR", 27}, {"MT", 31}, {"NO", 15}, {"BE", 16}, {"RS", 22},
               {"GB", 22}, {"CH", 21}, {"AL", 28}, {"GP", 0},  {"SA", 0},  {"es", 0},  {"", 0}};
  for (const auto& c : casos) EXPECT_EQ(LargoIbanPais(c.pais), c.largo) << c.pais;
}

}  // namespace
