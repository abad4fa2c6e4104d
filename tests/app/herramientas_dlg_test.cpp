// The NIF and CCC tools dialog.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "app/herramientas_dlg.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

namespace {

TEST(HerramientasDlg, CalcularDaLosDigitosDeControlYLaLetra) {
  REQUIERE_PANTALLA();
  struct Caso {
    const char *entidad, *oficina, *cuenta, *numero;
    const char *dc, *letra;
  };
  // For the first row, the bank and branch digits give a weighted sum of 231, a multiple of 11,
  // hence 0; the account gives 285, remainder 10, hence 11 - 10 = 1. 12345678 leaves 14 when
  // divided by 23, which is the letter Z.
  const Caso casos[] = {
      {"1234", "5678", "0123456789", "12345678", "01", "Z"},
      {"0049", "1500", "0512345678", "00000000", "", "T"},
      {"", "", "", "", "00", "T"},  // empty fields count as zeros
  };
  CHerramientasDlg dlg;
  int r = 0;
  // DoModal blocks until the dialog closes, so the checks run inside the hook, which must end by
  // pressing a closing button.
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CHerramientasDlg>([&](CHerramientasDlg* d) {
                  EXPECT_TRUE(d->DC()->IsEditable() == false);
                  EXPECT_TRUE(d->LetraNIF()->IsEditable() == false);
                  for (const auto& c : casos) {
                    d->Entidad()->ChangeValue(c.entidad);
                    d->Oficina()->ChangeValue(c.oficina);
                    d->Cuenta()->ChangeValue(c.cuenta);
                    d->NumeroNIF()->ChangeValue(c.numero);
                    PulsarBoton(d, IDC_HERR_CALCULAR);
                    // An empty dc means that only the length of the result is checked.
                    if (*c.dc) {
                      EXPECT_EQ(d->DC()->GetValue(), c.dc) << c.cuenta;
                    }
                    EXPECT_EQ(d->DC()->GetValue().length(), 2u);
                    EXPECT_EQ(d->LetraNIF()->GetValue(), c.letra) << c.numero;
                  }
                  PulsarBoton(d, wxID_OK);  // "Salir"
                }));
  EXPECT_EQ(r, wxID_OK);
  // After closing, the members still hold the last row's results.
  EXPECT_EQ(dlg.m_strLetraNIF, "T");
  EXPECT_EQ(dlg.m_strDC, "00");
}

}  // namespace
