// The SEPA countries and the country of an IBAN and of a BIC.
#include <gtest/gtest.h>

#include "common/paises_sepa.h"

namespace {

TEST(PaisesSepa, DentroYFuera) {
  // Serbia since May 2025.
  for (const char* dentro :
       {"ES", "DE", "FR", "PT", "AD", "MC", "SM", "VA", "CH", "GB", "NO", "IS", "LI", "GI", "RS", "ME", "MK", "AL", "MD"})
    EXPECT_TRUE(EsPaisSepa(dentro)) << dentro;
  for (const char* fuera : {"SA", "US", "TR", "RU", "BR", "MA", "", "E", "ESP", "es"})
    EXPECT_FALSE(EsPaisSepa(fuera)) << fuera;
  EXPECT_TRUE(EsPaisSepa(wxString("AD")));
  EXPECT_FALSE(EsPaisSepa(wxString::FromUTF8("EÑ")));
}

TEST(PaisesSepa, PaisDeIbanYDeBic) {
  EXPECT_EQ(PaisDeIban("es9121000418450200051332"), "ES");
  EXPECT_EQ(PaisDeIban("S"), "");
  EXPECT_EQ(PaisDeBic("deutdeffxxx"), "DE");
  EXPECT_EQ(PaisDeBic("CAIXESBB"), "ES");
  EXPECT_EQ(PaisDeBic("CAIXE"), "");
}

// The BIC's 5th and 6th letters name the account's country; a territory
// whose banks give another country's accounts counts as that country, not
// the other way round.
TEST(PaisesSepa, BicDelPaisDelIban) {
  struct Caso {
    const char* bic;
    const char* iban;
    bool mismo;
  };
  const Caso casos[] = {
      {"CAIXESBBXXX", "ES9121000418450200051332", true},
      {"CAIXESBB", "ES9121000418450200051332", true},
      {"DEUTDEFFXXX", "ES9121000418450200051332", false},
      {"BDEPESM1XXX", "AD5900032030200359100100", false},
      {"BACAADADXXX", "AD5900032030200359100100", true},
      {"BNPAGPGPXXX", "FR1420041010050500013M02606", true},  // Guadeloupe: French accounts
      {"BNPAFRPPXXX", "GP1420041010050500013M02606", false},
      {"RBOSGGSXXXX", "GB29NWBK60161331926819", true},       // Guernsey: British accounts
      {"CAIXE", "ES9121000418450200051332", false},
      {"CAIXESBBXXX", "E", false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(BicDelPaisDelIban(c.bic, c.iban), c.mismo) << c.bic << " " << c.iban;
    EXPECT_EQ(BicDelPaisDelIban(wxString(c.bic), wxString(c.iban)), c.mismo) << c.bic << " " << c.iban;
  }
  EXPECT_TRUE(BicDelPaisDelIban(wxString("caixesbbxxx"), wxString("es91")));
}

}  // namespace
