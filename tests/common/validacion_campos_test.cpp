// How the dialogs read numbers and texts out of their fields.
#include <gtest/gtest.h>

#include <limits>

#include "common/validacion_campos.h"
#include "platform/ole_currency.h"

namespace {

using namespace validacion;

// Blanks around the number are accepted, but anything else left over refuses the whole text, as in
// "12a" or "1 2". The last row has only digits and is refused because it does not fit in an int.
TEST(ValidacionCampos, Enteros) {
  struct Caso {
    const char* texto;
    bool numero;
    int valor;
  };
  const Caso casos[] = {{"12", true, 12},      {" -19 ", true, -19}, {"+5", true, 5},
                        {"", false, 0},        {"  ", false, 0},     {"12a", false, 0},
                        {"1.5", false, 0},     {"1 2", false, 0},    {"-", false, 0},
                        {"99999999999", false, 0}};
  for (const auto& c : casos) {
    // 777 is no row's value, so it shows that a refused text leaves the variable untouched.
    // Starting from 0 would hide a stray write of 0.
    int valor = 777;
    EXPECT_EQ(TextoAEnteroEstricto(c.texto, valor), c.numero) << c.texto;
    EXPECT_EQ(valor, c.numero ? c.valor : 777) << c.texto;
  }
}

// ComprobarEntero returns the message to show, and an empty one means accepted.
TEST(ValidacionCampos, EnterosConRango) {
  int valor = 0;
  EXPECT_EQ(ComprobarEntero("1975", 1975, 2100, valor), "");
  EXPECT_EQ(valor, 1975);
  // Out of range: refused, but the number read is given for stepping from it.
  EXPECT_EQ(ComprobarEntero("1974", 1975, 2100, valor),
            wxString(L"Introduzca un número entero entre 1975 y 2100."));
  EXPECT_EQ(valor, 1974);
  // Unlike a number out of range, a text that is no number must leave the previous value, here 5.
  valor = 5;
  EXPECT_EQ(ComprobarEntero("x", 1975, 2100, valor), wxString(L"Introduzca un número entero."));
  EXPECT_EQ(valor, 5);
  // Both limits belong to the range: -99 passes and -100 does not.
  EXPECT_EQ(ComprobarEntero("-99", -99, 99, valor), "");
  EXPECT_NE(ComprobarEntero("-100", -99, 99, valor), "");
}

TEST(ValidacionCampos, NumerosConDecimales) {
  struct Caso {
    const char* texto;
    bool aceptado;
    double valor;
  };
  // The decimal mark is the point here, so "3,5" is refused. "nan" needs its own row because a NaN
  // compares as neither below the minimum nor above the maximum.
  const Caso casos[] = {{"3.5", true, 3.5},         {"1.", true, 1},   {".5", true, 0.5},
                        {"-9999999", true, -9999999}, {"9999999", true, 9999999},
                        {"10000000", false, 0},     {"3,5", false, 0}, {"", false, 0},
                        {"nan", false, 0},          {"1e3", true, 1000}};
  for (const auto& c : casos) {
    double valor = -1;
    EXPECT_EQ(ComprobarDouble(c.texto, -9999999, 9999999, valor).empty(), c.aceptado) << c.texto;
    // The value is checked only for accepted texts; what a refusal leaves in it is not fixed by
    // this test.
    if (c.aceptado) {
      EXPECT_DOUBLE_EQ(valor, c.valor) << c.texto;
    }
  }
}

TEST(ValidacionCampos, TextoDeUnNumero) {
  EXPECT_EQ(FormatearDouble(0), "0");
  EXPECT_EQ(FormatearDouble(123), "123");
  EXPECT_EQ(FormatearDouble(3.5), "3.5");
  EXPECT_EQ(FormatearDouble(-9999999), "-9999999");
  // In binary the sum is about 0.30000000000000004, and the excess lies beyond the digits shown.
  EXPECT_EQ(FormatearDouble(0.1 + 0.2), "0.3");  // 15 significant digits
  EXPECT_EQ(FormatearDouble(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(FormatearDouble(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(FormatearDouble(-std::numeric_limits<double>::infinity()), "-inf");
  // 1e20 has 21 integer digits, more than the 15 available, so it takes the exponent form.
  EXPECT_EQ(FormatearDouble(1e20), "1e+20");
}

// The limit itself is allowed: 20 characters pass and 21 do not. The message uses the singular for
// a limit of 1.
TEST(ValidacionCampos, LongitudEnCaracteres) {
  EXPECT_EQ(ComprobarLongitud(wxString::FromUTF8("€"), 1), "");  // one character, three bytes
  EXPECT_EQ(ComprobarLongitud("$$", 1), wxString(L"Introduzca como máximo 1 carácter."));
  EXPECT_EQ(ComprobarLongitud(wxString(21, 'a'), 20),
            wxString(L"Introduzca como máximo 20 caracteres."));
  EXPECT_EQ(ComprobarLongitud(wxString(20, 'a'), 20), "");
}

// An amount refused names the field the user knows it by and shows the
// form it expects; one accepted gives its value, one refused keeps the old.
TEST(ValidacionCampos, ImporteRechazadoNombraElCampoYLaForma) {
  // Every refusal ends with this same text, so the rows below give only the beginning.
  const wxString forma =
      wxString::FromUTF8(": escríbalo con coma decimal, por ejemplo 12,50 (el punto solo separa los miles, "
                         "como en 1.250,00).");
  const struct {
    const char* texto;
    const char* campo;
    const char* mensaje;  // empty: accepted
    long long valor;      // ten-thousandths after the check
  } casos[] = {
      {"12.50", "IVA 21%", "Importe no válido en «IVA 21%»", 7},
      {"abc", "Importe 2", "Importe no válido en «Importe 2»", 7},
      {"12,5.3", "", "Importe no válido", 7},
      {"1.250,5", "Importe 1", "", 12505000},
      {" -12,30 ", "Importe 1", "", -123000},
      {"", "Importe 1", "", 0},
  };
  for (const auto& c : casos) {
    COleCurrency valor;
    // 7 is a marker: it survives a refusal, while an empty text is accepted and replaces it with
    // 0. "1.250,5" stores 1250.5 times 10000, that is 12505000.
    valor.m_cur = 7;
    const wxString mensaje = ComprobarImporte(c.texto, valor, wxString::FromUTF8(c.campo));
    // An empty expected message stands for acceptance, and then the advice on the form must not
    // appear either.
    EXPECT_EQ(mensaje, *c.mensaje ? wxString::FromUTF8(c.mensaje) + forma : wxString()) << c.texto;
    EXPECT_EQ(valor.m_cur, c.valor) << c.texto;
  }
  EXPECT_EQ(MensajeImporte(), wxString::FromUTF8("Importe no válido") + forma);
}

}  // namespace
