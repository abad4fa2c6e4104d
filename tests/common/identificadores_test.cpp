// Check digits of Spanish accounts (CCC), IBAN and NIF/NIE letters, and the
// BIC look-up. Expected values marked "by hand" were worked out apart from
// this code with the published algorithms (CCC weights 1,2,4,8,5,10,9,7,3,6;
// ISO 7064 mod 97-10; DNI letter table).
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "common/bic.h"
#include "common/identificadores.h"
#include "valores_prueba.h"

using prueba::A8;
using prueba::U;

TEST(Identificadores, DigitosDeControlCCC) {
  struct Caso {
    const char *entidad, *oficina, *cuenta, *dc;
  };
  const Caso casos[] = {
      {"1234", "5678", "0123456789", "01"},
      // ES91 2100 0418 4502 0005 1332, the account most often given as example.
      {"2100", "0418", "0200051332", "45"},
      {"0049", "1500", "2511223344", "05"},  // by hand
      {"0182", "0000", "0000000000", "90"},  // by hand
      // Remainder 1 gives digit 1 (11 - 1 = 10), remainder 0 gives 0.
      {"0014", "0000", "0", "10"},
      {"0015", "0000", "0", "00"},
      // Short parts are zero-padded, long ones keep their last digits.
      {"182", "0", "", "90"},
      {"99990182", "00000000", "990000000000", "90"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(A8(CalcularDigitosControlCuenta(c.entidad, c.oficina, c.cuenta)), c.dc)
        << c.entidad << " " << c.oficina << " " << c.cuenta;
  // Any text gives two digits.
  for (const char* raro : {"ñ€", "ABCD", "----------", "\xff"}) {
    const wxString dc = CalcularDigitosControlCuenta(U(raro), U(raro), U(raro));
    ASSERT_EQ(dc.length(), 2u) << raro;
    EXPECT_TRUE(dc[0] >= '0' && dc[0] <= '9' && dc[1] >= '0' && dc[1] <= '9') << raro;
  }
}

TEST(Identificadores, ValidarCCC) {
  EXPECT_TRUE(ValidarCCC("1234", "5678", "01", "0123456789"));
  EXPECT_TRUE(ValidarCCC("1234", "5678", "1", "0123456789"));
  EXPECT_FALSE(ValidarCCC("1234", "5678", "10", "0123456789"));
  EXPECT_FALSE(ValidarCCC("1234", "5678", "", "0123456789"));
  EXPECT_TRUE(ValidarCCC("2100", "0418", "45", "0200051332"));
  EXPECT_FALSE(ValidarCCC("2100", "0418", "45", "0200051333"));
}

TEST(Identificadores, PrefijoIBAN) {
  struct Caso {
    const char *entidad, *oficina, *dc, *cuenta, *prefijo;
  };
  const Caso casos[] = {
      {"1234", "5678", "01", "0123456789", "ES58"},
      {"2100", "0418", "45", "0200051332", "ES91"},
      {"0049", "1500", "05", "2511223344", "ES47"},  // by hand
      {"0182", "0000", "90", "0000000000", "ES40"},  // by hand
      // An empty DC does not stop it; an empty entidad, oficina or cuenta does.
      {"1234", "5678", "", "0123456789", "ES"},
      {"", "5678", "01", "0123456789", ""},
      {"1234", "", "01", "0123456789", ""},
      {"1234", "5678", "01", "", ""},
  };
  for (const Caso& c : casos) {
    const wxString prefijo = CalcularPrefijoIBAN(c.entidad, c.oficina, c.dc, c.cuenta);
    if (std::string(c.prefijo) == "ES") {
      EXPECT_TRUE(prefijo.StartsWith("ES") && prefijo.length() == 4) << A8(prefijo);
    } else {
      EXPECT_EQ(A8(prefijo), c.prefijo) << c.entidad << c.oficina << c.dc << c.cuenta;
    }
  }
  // Always "ES" and two digits, whatever the parts hold.
  const wxString raro = CalcularPrefijoIBAN("-1", U("ñ"), "x", "-99999999999");
  ASSERT_EQ(raro.length(), 4u);
  EXPECT_TRUE(raro.StartsWith("ES"));
}

// The one CCC control digit under the account helpers and the IBAN check of
// the bank files: by text and by bytes alike, zeros in front of a short
// text, the last ten characters of a long one, and any character counted.
TEST(Identificadores, DigitoControlCCC) {
  struct Caso {
    const char* texto;  // UTF-8; the bytes overload is handed the same bytes
    int digito;
  };
  const Caso casos[] = {
      {"12345678", 0},   {"0123456789", 1},  // the account «1234 5678 01 0123456789»
      {"21000418", 4},   {"0200051332", 5},  // ES91 2100 0418 45 0200051332
      {"00491500", 0},   {"2511223344", 5},  // by hand
      // Zeros in front do not change it; a longer text counts its last ten.
      {"01820000", 9},   {"1820000", 9},     {"99990200051332", 5},
      // Remainder 1 gives 1 (11 - 1 = 10), remainder 0 gives 0; the empty
      // text sums 0.
      {"00140000", 1},   {"00150000", 0},    {"", 0},
      // Characters that are not digits count with their code minus '0'.
      {"A", 8},          {" ", 8},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(DigitoControlCCC(U(c.texto)), c.digito) << c.texto;
    EXPECT_EQ(DigitoControlCCCAscii(c.texto), c.digito) << c.texto;
  }
  // A wrong digit is told apart: one changed digit of the account changes it.
  EXPECT_NE(DigitoControlCCC("0200051333"), 5);
  EXPECT_NE(DigitoControlCCC("21000419"), 4);
  // A character beyond ASCII counts by its code point, the same as its byte.
  EXPECT_EQ(DigitoControlCCC(U("\xc3\xbf")), 1);  // ÿ, U+00FF
  EXPECT_EQ(DigitoControlCCCAscii("\xff"), 1);
}

// The one ISO 7064 MOD 97-10 check under the IBAN prefix, the IBAN check and
// the creditor identifier: published IBANs pass and the same with one
// character changed fail, by text and by bytes, whole or read on from the
// remainder of what stands before.
TEST(Identificadores, RestoMod97) {
  struct Caso {
    const char* iban;
    int resto;  // of the IBAN with its first four characters moved to its end
  };
  const Caso casos[] = {
      {"ES9121000418450200051332", 1},
      {"DE89370400440532013000", 1},
      {"GB29NWBK60161331926819", 1},
      {"FR1420041010050500013M02606", 1},
      {"NL91ABNA0417164300", 1},
      {"BE68539007547034", 1},
      {"gb29nwbk60161331926819", 1},  // small letters count as capitals
      {"ES9221000418450200051332", 2},
      {"GB29NWBK60161331926818", 71},
      {"DE89370400440532031000", 31},  // two digits swapped
      {"FR1420041010050500013M02607", 28},
      {"NL91ABNA0417164301", 28},
  };
  for (const Caso& c : casos) {
    const std::string iban = c.iban;
    const std::string girado = iban.substr(4) + iban.substr(0, 4);
    EXPECT_EQ(RestoMod97(girado), c.resto) << iban;
    EXPECT_EQ(RestoMod97Ascii(girado), c.resto) << iban;
    EXPECT_EQ(RestoMod97Ascii(iban.substr(0, 4), RestoMod97Ascii(iban.substr(4))), c.resto) << iban;
    EXPECT_EQ(RestoMod97(wxString(iban.substr(0, 4)), RestoMod97(wxString(iban.substr(4)))), c.resto) << iban;
  }
  // Creditor identifiers: the national part, then country and check digits.
  EXPECT_EQ(RestoMod97("B12345678ES97"), 1);
  EXPECT_EQ(RestoMod97("12345678ZES58"), 1);
  EXPECT_EQ(RestoMod97("B12345678ES98"), 2);
  EXPECT_EQ(98 - RestoMod97("B12345678ES00"), 97);
  // Digits alone are the number they write; anything else counts as 0.
  EXPECT_EQ(RestoMod97("123456789"), 39);
  EXPECT_EQ(RestoMod97("1-"), 10);
  EXPECT_EQ(RestoMod97(U("1ñ")), 10);
  EXPECT_EQ(RestoMod97Ascii("1\xc3"), 10);
  // The start is reduced to 0..96, and the empty text gives it back.
  EXPECT_EQ(RestoMod97("", 42), 42);
  EXPECT_EQ(RestoMod97("", 200), 6);
  EXPECT_EQ(RestoMod97Ascii("", -1), 96);

  struct Valor {
    const char* caracter;
    int valor;
  };
  for (const Valor& v : {Valor{"0", 0}, Valor{"9", 9}, Valor{"A", 10}, Valor{"Z", 35}, Valor{"a", 10},
                         Valor{"z", 35}, Valor{"-", 0}, Valor{" ", 0}, Valor{"ñ", 0}, Valor{"Á", 0},
                         Valor{"\xef\xbc\x90", 0}})  // a full-width zero
    EXPECT_EQ(ValorMod97(U(v.caracter)[0].GetValue()), v.valor) << v.caracter;
}

TEST(Identificadores, LetraNIFYNIE) {
  struct Caso {
    const char* texto;
    const char* letra;
  };
  const Caso casos[] = {
      {"12345678", "Z"},  {"12.345.678", "Z"}, {"12345678Z", "Z"}, {"0", "T"},
      {"", "T"},          {"99999999", "R"},
      // NIE: X, Y and Z stand for 0, 1 and 2 (Y1234567X and Z1234567R are
      // the usual published examples).
      {"X1234567", "L"},  {"x-1234567", "L"}, {"Y1234567", "X"}, {"Z1234567", "R"},
      {"  y 1234567", "X"},
      // A letter that is not X, Y or Z is only skipped.
      {"A12345678", "Z"},
      // No letter exists for a negative number.
      {"-5", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(A8(CalcularLetraNIFTexto(c.texto)), c.letra) << c.texto;
  EXPECT_EQ(CalcularLetraNIF(12345678), "Z");
  EXPECT_EQ(CalcularLetraNIF(22), "E");
  EXPECT_EQ(CalcularLetraNIF(23), "T");
  EXPECT_EQ(CalcularLetraNIF(-1), "");
}

// Spanish tax numbers of persons, foreign residents and entities: the
// right ones pass written as users write them; a wrong control character,
// a foreign number and other texts say why not.
TEST(Identificadores, NifNieYCif) {
  struct Caso {
    const char* documento;
    const char* motivo;  // empty: a valid one
  };
  const Caso casos[] = {
      {"12345678Z", ""},
      {"12.345.678-z", ""},
      {"1234567L", ""},  // 01234567L: zeros in front, as in the creditor identifier
      {"X1234567L", ""},
      {"Y1234567X", ""},
      {"Z1234567R", ""},
      {"K1234567L", ""},  // K, L and M: the letter of the seven digits
      {"M1234567L", ""},
      {"B12345674", ""},
      {"B-12345674", ""},
      {"A58818501", ""},
      {"Q2826000H", ""},  // a letter after Q
      {"G28123453", ""},
      {"G2812345C", ""},  // either after G
      {"12345678A", "la letra de control (A) no corresponde al número"},
      {"X1234567A", "la letra de control (A) no corresponde al número"},
      {"M1234567Z", "la letra de control (Z) no corresponde al número"},
      {"B12345678", "el carácter de control (8) no corresponde al número"},
      {"B1234567D", "el carácter de control (D) no corresponde al número"},  // a digit after B
      {"Q28260008", "el carácter de control (8) no corresponde al número"},  // a letter after Q
      {"FR12345678901", "tiene 13 letras y cifras, y un NIF, NIE o CIF español tiene 9"},
      {"123456789", "no tiene la forma de un NIF, NIE o CIF español"},
      {"I12345674", "no tiene la forma de un NIF, NIE o CIF español"},
      {"B1234A674", "no tiene la forma de un NIF, NIE o CIF español"},
      {"B1234567", "no tiene la forma de un NIF, NIE o CIF español"},
      {" - ", "está vacío"},
  };
  for (const Caso& c : casos) EXPECT_EQ(MotivoNifNoValido(c.documento).utf8_string(), c.motivo) << c.documento;
}

TEST(BIC, BusquedaEnLasTablasIncorporadas) {
  struct Caso {
    const char* codigo;
    const char* bic;
  };
  const Caso casos[] = {
      {"0003", "BDEPESM1XXX"}, {"0019", "DEUTESBBXXX"}, {"0049", "BSCHESMMXXX"},
      {"0182", "BBVAESMMXXX"}, {"2100", "CAIXESBBXXX"}, {"3082", "CCRIES2AXXX"},
      {"9999", ""},            {"19", ""},              {"", ""},
      {" 0049", ""},           {"0049 ", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(A8(BuscarBIC(c.codigo)), c.bic) << c.codigo;
  // Both tables are in use and every BIC comes back as 11 capitals.
  ASSERT_NE(kTablaBICPrimera[0].codigo[0], '\0');
  ASSERT_NE(kTablaBICSegunda[0].codigo[0], '\0');
  for (const FilaBIC* tabla : {kTablaBICPrimera, kTablaBICSegunda}) {
    for (const FilaBIC* fila = tabla; fila->codigo[0] != '\0'; ++fila) {
      const wxString bic = BuscarBIC(fila->codigo);
      EXPECT_EQ(bic.length(), 11u) << fila->codigo;
      EXPECT_EQ(bic, bic.Upper()) << fila->codigo;
    }
  }
}

TEST(BIC, LaPrimeraTablaGanaYSeDevuelveEnMayusculas) {
  const FilaBIC primera[] = {{"AAAAESMMXXX", "A", "0001"}, {"", "", ""}};
  const FilaBIC segunda[] = {{"bbbbesmmxxx", "B", "0001"},
                             {"Bcoeesmm082", "C", "3082"},
                             {"DDDDESMMXXX", "D", "3082"},
                             {"", "", ""}};
  EXPECT_EQ(BuscarBICEnTablas("0001", primera, segunda), "AAAAESMMXXX");
  EXPECT_EQ(BuscarBICEnTablas("3082", primera, segunda), "BCOEESMM082");
  EXPECT_EQ(BuscarBICEnTablas("0001", segunda, primera), "BBBBESMMXXX");
  EXPECT_EQ(BuscarBICEnTablas("0002", primera, segunda), "");
}

// One form of each BIC, the 11 characters: one of 8 names the main office.
TEST(BIC, UnaSolaForma) {
  EXPECT_EQ(CompletarBIC("CAIXESBB"), "CAIXESBBXXX");
  EXPECT_EQ(CompletarBIC("CAIXESBBXXX"), "CAIXESBBXXX");
  EXPECT_EQ(CompletarBIC("DEUTDEFF500"), "DEUTDEFF500");
  EXPECT_EQ(CompletarBIC(""), "");
  EXPECT_EQ(CompletarBIC("CAIXE"), "CAIXE");
  // A register whose row holds the 8 gives the 11 all the same.
  const FilaBIC tabla[] = {{"eeeeesmm", "E", "0005"}, {"", "", ""}};
  EXPECT_EQ(BuscarBICEnTablas("0005", tabla, nullptr), "EEEEESMMXXX");
}

TEST(BIC, LasTablasRecogenTodoElRegistroDeBancos) {
  // The built-in tables are generated from this register; every code in it
  // must give its BIC, so a stale table shows up here.
  std::ifstream registro(std::string(BRINDEL_DATA_DIR) + "/bancos_es.csv");
  ASSERT_TRUE(registro.good());
  std::string linea;
  std::getline(registro, linea);  // header
  int filas = 0;
  while (std::getline(registro, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.empty()) continue;
    const size_t a = linea.find(';');
    const size_t b = linea.find(';', a + 1);
    ASSERT_NE(b, std::string::npos) << linea;
    const std::string codigo = linea.substr(0, a);
    std::string bic = linea.substr(a + 1, b - a - 1);
    if (bic.size() == 8) bic += "XXX";
    for (char& c : bic) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(A8(BuscarBIC(codigo)), bic) << codigo;
    ++filas;
  }
  int enTablas = 0;
  for (const FilaBIC* tabla : {kTablaBICPrimera, kTablaBICSegunda})
    for (const FilaBIC* fila = tabla; fila->codigo[0] != '\0'; ++fila) ++enTablas;
  EXPECT_EQ(enTablas, filas);
  EXPECT_GT(filas, 300);
}
