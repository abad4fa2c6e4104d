// The collection card.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "dialogos/fecha_view.h"
#include "dialogos/ficha_cobro_dlg.h"
#include "common/validacion_campos.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

namespace {

// The state buttons follow the receipt states in order; "Fecha Cobro" puts
// the chosen day, without time, into the date field; OK gives both back.
TEST(FichaCobroDlg, EstadoYFechaDeCobro) {
  REQUIERE_PANTALLA();
  CFichaCobroDlg dlg;
  EXPECT_EQ(dlg.m_nEstado, 0);
  // Members set before DoModal are what the controls show when the script starts, so 3 must select
  // the button labelled "Devuelto".
  dlg.m_nEstado = 3;
  // The time of 10:30 is there to be dropped: the field shows only the day.
  dlg.m_FechaCobro = COleDateTime(2024, 5, 6, 10, 30, 0);
  int r = 0;
  wxTEST_DIALOG(
      r = dlg.DoModal(),
      ExpectGuion<CFichaCobroDlg>([](CFichaCobroDlg* d) {
        EXPECT_TRUE(d->Estado(3)->GetValue());
        EXPECT_EQ(d->Estado(3)->GetLabel(), "Devuelto");
        EXPECT_EQ(d->Fecha()->GetValue(), "06/05/2024") << "the day only, day first";
        // This click opens the date prompt modally, so the second script below runs to its end
        // before the next line reads the field.
        PulsarBoton(d, IDC_COBRO_BOTON_FECHA);
        EXPECT_EQ(d->Fecha()->GetValue(), "31/07/2025");
        d->Estado(1)->SetValue(true);
        PulsarBoton(d, wxID_OK);
      }),
      ExpectGuion<CFechaView>([](CFechaView* f) {
        // Opened from the card, the prompt keeps its receipt size choice hidden.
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

// Five texts are refused, so five messages are expected, followed by the date prompt. The list
// follows the order of the clicks: a text added to the loop needs one more message before the
// CFechaView entry.
TEST(FichaCobroDlg, UnaFechaIlegibleNoCierraYCancelarNoCambiaNada) {
  REQUIERE_PANTALLA();
  CFichaCobroDlg dlg;
  dlg.m_nEstado = 5;
  dlg.m_FechaCobro = COleDateTime(2024, 1, 2, 0, 0, 0);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CFichaCobroDlg>([](CFichaCobroDlg* d) {
                  d->Estado(2)->SetValue(true);
                  // Impossible days and month-first texts are refused, kept
                  // as typed with the focus on them.
                  for (const char* texto : {"no es fecha", "", "31/02/2026", "11/31/2026", "05/11/26"}) {
                    // Read day first, "11/31/2026" asks for month 31; "05/11/26" is refused
                    // although only its year is short.
                    d->Fecha()->ChangeValue(texto);
                    PulsarBoton(d, wxID_OK);
                    ASSERT_TRUE(d->IsShown());
                    EXPECT_EQ(d->Fecha()->GetValue(), texto);
                    EXPECT_TRUE(TieneFoco(d->Fecha())) << texto;
                  }
                  PulsarBoton(d, IDC_COBRO_BOTON_FECHA);  // the date prompt is left
                  // Leaving the prompt writes nothing, so the last refused text is still in the
                  // field.
                  EXPECT_EQ(d->Fecha()->GetValue(), "05/11/26");
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(validacion::MensajeFecha()), ExpectMensaje(validacion::MensajeFecha()),
                ExpectMensaje(validacion::MensajeFecha()), ExpectMensaje(validacion::MensajeFecha()),
                ExpectMensaje(validacion::MensajeFecha()),
                wxExpectDismissableModal<CFechaView>(wxID_CANCEL));
  EXPECT_EQ(r, wxID_CANCEL);
  // State 2 was selected on screen, yet the member keeps 5: a cancelled dialog copies none of its
  // controls back.
  EXPECT_EQ(dlg.m_nEstado, 5);
  EXPECT_EQ(dlg.m_FechaCobro, COleDateTime(2024, 1, 2, 0, 0, 0));
}

}  // namespace
