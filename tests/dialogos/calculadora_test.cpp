// The calculator's keys, alone and through its dialog.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "dialogos/calculadora.h"
#include "dialogos/calculadora_estado.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

namespace {

// Presses keys written as a text: digits, ".", operators, "=" and "B" for Borrar.
// Returns the first refusal message met, if any.
wxString Teclear(CEstadoCalculadora& calc, const std::string& teclas) {
  wxString primerMensaje;
  for (char t : teclas) {
    wxString mensaje;
    if (t >= '0' && t <= '9')
      mensaje = calc.PulsarDigito(t - '0');
    else if (t == '.')
      mensaje = calc.PulsarPunto();
    else if (t == '=')
      mensaje = calc.PulsarIgual();
    else if (t == 'B')
      calc.PulsarBorrar();
    else
      mensaje = calc.PulsarOperador(t);
    if (primerMensaje.empty()) primerMensaje = mensaje;
  }
  return primerMensaje;
}

struct Secuencia {
  const char* teclas;
  const char* pantalla;
};

// The keys read out as the case's name: "2+3=" is "2_mas_3_igual".
std::string NombreDeTeclas(const std::string& teclas) {
  std::string nombre;
  bool enCifras = false;
  for (char t : teclas) {
    const bool cifra = t >= '0' && t <= '9';
    if (!nombre.empty() && !(cifra && enCifras)) nombre += '_';
    enCifras = cifra;
    switch (t) {
      case '.': nombre += "punto"; break;
      case '+': nombre += "mas"; break;
      case '-': nombre += "menos"; break;
      case '*': nombre += "por"; break;
      case '/': nombre += "entre"; break;
      case '=': nombre += "igual"; break;
      case 'B': nombre += "borrar"; break;
      default: nombre += t; break;
    }
  }
  return nombre;
}

class CalculadoraSecuencias : public ::testing::TestWithParam<Secuencia> {};

TEST_P(CalculadoraSecuencias, MuestraLoEsperado) {
  CEstadoCalculadora calc;
  EXPECT_TRUE(Teclear(calc, GetParam().teclas).empty());
  EXPECT_EQ(calc.m_strPantalla.utf8_string(), GetParam().pantalla) << GetParam().teclas;
}

INSTANTIATE_TEST_SUITE_P(
    Teclas, CalculadoraSecuencias,
    ::testing::Values(Secuencia{"123", "123"},
                      Secuencia{"1.5+2=", "3.5"},
                      Secuencia{"2+3=", "5"},
                      Secuencia{"2+3=*4=", "20"},          // chains through the accumulator
                      Secuencia{"5+B4=", "4"},             // Borrar keeps the pending "+"
                      Secuencia{"9-12=", "-3"},
                      Secuencia{"7/2=", "3.5"},
                      Secuencia{"9/0=", "inf"},            // division by zero in doubles
                      Secuencia{"0.25*4=", "1"},
                      Secuencia{"1.", "1."},               // a trailing point stays as typed
                      Secuencia{"12=", "12"},              // "=" with nothing pending
                      Secuencia{"3+", "0"},
                      Secuencia{"9999999", "9999999"},
                      Secuencia{"1.5=2", "1.52"},   // "=" with nothing pending keeps the point
                      Secuencia{"2+3=4", "54"},     // after a result, digits go on from it
                      Secuencia{"1.5+.5=", "2"},    // a point after an operator starts "0."
                      Secuencia{"4/3=", "1.33333333333333"}),
    [](const ::testing::TestParamInfo<Secuencia>& info) { return NombreDeTeclas(info.param.teclas); });

TEST(Calculadora, DespuesDelPuntoLosDigitosSeAnadenAlTexto) {
  CEstadoCalculadora calc;
  Teclear(calc, "1.05");
  EXPECT_EQ(calc.m_strPantalla, "1.05");
  EXPECT_TRUE(calc.m_bDecimal);
  Teclear(calc, "+");
  EXPECT_FALSE(calc.m_bDecimal);
  EXPECT_DOUBLE_EQ(calc.m_dAcumulador, 1.05);
  EXPECT_EQ(calc.m_cOperador, '+');
  Teclear(calc, "1=");
  EXPECT_EQ(calc.m_strPantalla, "2.05");
  EXPECT_EQ(calc.m_cOperador, 0);
  EXPECT_DOUBLE_EQ(calc.m_dAcumulador, 2.05);
}

TEST(Calculadora, UnValorFueraDeRangoSeRechazaAlLeerLaPantalla) {
  CEstadoCalculadora calc;
  // The eighth digit is still shown; the next read of the display refuses it.
  EXPECT_TRUE(Teclear(calc, "99999999").empty());
  EXPECT_EQ(calc.m_strPantalla, "99999999");
  wxString mensaje = calc.PulsarOperador('+');
  EXPECT_EQ(mensaje, wxString(L"Introduzca un número entre -9999999 y 9999999."));
  // Nothing changed: no operator pending, the display as it was.
  EXPECT_EQ(calc.m_cOperador, 0);
  EXPECT_EQ(calc.m_strPantalla, "99999999");
}

TEST(Calculadora, UnTextoQueNoEsNumeroSeRechaza) {
  struct Caso {
    const char* pantalla;
    bool aceptado;
  };
  const std::vector<Caso> casos = {{"abc", false}, {"", false}, {"1.5.", false},
                                   {"1,5", false}, {" 12 ", true}, {"-3", true},
                                   {"inf", false}, {"-9999999", true}};
  for (const auto& c : casos) {
    CEstadoCalculadora calc;
    calc.m_strPantalla = c.pantalla;
    EXPECT_EQ(calc.PulsarIgual().empty(), c.aceptado) << c.pantalla;
  }
}

// The dialog moves the display's text through the same keys; a refused value
// shows its message and keeps the dialog open.
TEST(CalculadoraDlg, LasTeclasDelDialogoCalculanYUnValorEnormeSeAvisa) {
  REQUIERE_PANTALLA();
  CCalculadoraDlg dlg;
  int resultado = 0;
  wxTEST_DIALOG(
      resultado = dlg.DoModal(),
      ExpectGuion<CCalculadoraDlg>([](CCalculadoraDlg* d) {
        // Enter presses "=".
        ASSERT_TRUE(d->GetDefaultItem());
        EXPECT_EQ(d->GetDefaultItem()->GetId(), IDC_CALC_IGUAL);
        for (int id : {IDC_CALC_1, IDC_CALC_PUNTO, IDC_CALC_1 + 4, IDC_CALC_SUMAR, IDC_CALC_1 + 1,
                       IDC_CALC_IGUAL})
          PulsarBoton(d, id);
        EXPECT_EQ(d->Pantalla()->GetValue(), "3.5");
        // Typed by the user straight into the display.
        d->Pantalla()->ChangeValue("12345678");
        PulsarBoton(d, IDC_CALC_SUMAR);
        EXPECT_EQ(d->Pantalla()->GetValue(), "12345678");
        PulsarBoton(d, IDC_CALC_BORRAR);
        EXPECT_EQ(d->Pantalla()->GetValue(), "0");
        PulsarBoton(d, wxID_CANCEL);
      }),
      wxExpectModal<wxMessageDialog>(wxOK).Describe("mensaje de rango"));
  EXPECT_EQ(resultado, wxID_CANCEL);
}

}  // namespace
