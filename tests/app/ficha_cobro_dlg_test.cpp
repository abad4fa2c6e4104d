// The collection card.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/fecha_view.h"
#include "app/ficha_cobro_dlg.h"
#include "dialogo_prueba.h"
#include "entorno_prueba.h"

namespace {

// The state buttons follow the receipt states in order; "Fecha Cobro" puts
// the chosen day, without time, into the date field; OK gives both back.
TEST(FichaCobroDlg, EstadoYFechaDeCobro) {
  REQUIERE_PANTALLA();
  CFichaCobroDlg dlg;
  EXPECT_EQ(dlg.m_nEstado, 0);
  dlg.m_nEstado = 3;
  // The time of 10:30 is there so the test can tell the stored value, shown with its time, from a
  // day picked later, shown without one.
  dlg.m_FechaCobro = COleDateTime(2024, 5, 6, 10, 30, 0);
  int r = 0;
  // The expectations are used up in order: the card comes first, and the date prompt second
  // because the card opens it from inside its own script.
  wxTEST_DIALOG(
      r = dlg.DoModal(),
      ExpectGuion<CFichaCobroDlg>([](CFichaCobroDlg* d) {
        EXPECT_TRUE(d->Estado(3)->GetValue());
        EXPECT_EQ(d->Estado(3)->GetLabel(), "Devuelto");
        EXPECT_EQ(d->Fecha()->GetValue(), COleDateTime(2024, 5, 6, 10, 30, 0).Format());
        // This call returns only after the nested date prompt has closed, so the next check
        // already sees 31 July 2025 in the field.
        PulsarBoton(d, IDC_COBRO_BOTON_FECHA);
        EXPECT_EQ(d->Fecha()->GetValue(),
                  COleDateTime(2025, 7, 31, 0, 0, 0).Format(VAR_DATEVALUEONLY));
        d->Estado(1)->SetValue(true);
        PulsarBoton(d, wxID_OK);
      }),
      ExpectGuion<CFechaView>([](CFechaView* f) {
        EXPECT_FALSE(f->ReciboNormal()->IsShown());
        f->Dia()->ChangeValue("31");
        f->Mes()->SetStringSelection("JULIO");
        f->Anio()->ChangeValue("2025");
        PulsarBoton(f, wxID_OK);
      }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_nEstado, 1);
  EXPECT_EQ(dlg.m_FechaCobro, COleDateTime(2025, 7, 31, 0, 0, 0));
}

TEST(FichaCobroDlg, UnaFechaIlegibleNoCierraYCancelarNoCambiaNada) {
  REQUIERE_PANTALLA();
  CFichaCobroDlg dlg;
  // State 5 differs from the default 0 and from the 2 picked below, so a reset or a leaked choice
  // would both show after the cancel.
  dlg.m_nEstado = 5;
  dlg.m_FechaCobro = COleDateTime(2024, 1, 2, 0, 0, 0);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CFichaCobroDlg>([](CFichaCobroDlg* d) {
                  d->Estado(2)->SetValue(true);
                  // Each text uses up one of the two expected messages below, so another text here
                  // needs another ExpectMensaje, placed before the date prompt's expectation.
                  for (const char* texto : {"no es fecha", ""}) {
                    d->Fecha()->ChangeValue(texto);
                    PulsarBoton(d, wxID_OK);
                    ASSERT_TRUE(d->IsShown());
                  }
                  PulsarBoton(d, IDC_COBRO_BOTON_FECHA);  // the date prompt is left
                  // The field is still empty from the loop's last pass, which shows that a
                  // cancelled prompt writes nothing into it.
                  EXPECT_EQ(d->Fecha()->GetValue(), "");
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(L"Introduzca una fecha válida."),
                ExpectMensaje(L"Introduzca una fecha válida."),
                wxExpectDismissableModal<CFechaView>(wxID_CANCEL));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(dlg.m_nEstado, 5);
  EXPECT_EQ(dlg.m_FechaCobro, COleDateTime(2024, 1, 2, 0, 0, 0));
}

}  // namespace
