// The due-date rule and the bank-file suffix, driven as a user would from
// the options menu of the document.
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/merovan_doc.h"
#include "billing/sufijo_dlg.h"
#include "billing/vencimiento_recibos_dlg.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "platform/registro.h"

namespace {

// The document's command opens the dialog only once a file holds receipts;
// the dialog itself is what this drives.
int EjecutarVencimiento(std::function<void(CDlgVencimientoRecibos*)> guion) {
  // The dialog is a local with no parent, so it is gone by the time this returns, and what a
  // caller then reads from the settings is what was stored. The result is DoModal's value, and
  // stays 0 if the modal call never gets to assign it.
  CDlgVencimientoRecibos dlg(nullptr);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CDlgVencimientoRecibos>(guion));
  return r;
}

TEST(VencimientoRecibos, SinAjustesMuestraALaVistaYGuardaLoQueMuestra) {
  REQUIERE_PANTALLA();
  EXPECT_EQ(EjecutarVencimiento([](CDlgVencimientoRecibos* d) {
              EXPECT_EQ(d->GetTitle(), "Vencimiento Recibos");
              EXPECT_TRUE(d->Regla(VENCIMIENTO_A_LA_VISTA)->GetValue());
              EXPECT_EQ(d->Regla(VENCIMIENTO_A_LA_VISTA)->GetLabel(), "A LA VISTA");
              EXPECT_EQ(d->Regla(VENCIMIENTO_DIA_DEL_MES)->GetLabel(), wxString::FromUTF8("Día"));
              EXPECT_EQ(d->Dia()->GetValue(), "6");
              EXPECT_EQ(d->Otro()->GetValue(), "");
              // This text has 33 characters; the 20 that are kept end inside the word "MAS", which
              // is why "...ALGO MA" is expected below.
              Teclear(d->Otro(), "FIN DE MES Y ALGO MAS QUE NO CABE");
              PulsarBoton(d, wxID_OK);
            }),
            wxID_OK);
  // "A LA VISTA" still stores the day and the text shown (cut at 20).
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Vencimiento_Tipo", -1), 0);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Vencimiento_Dia", -1), 6);
  // The fallback "x" differs from both the expected text and an empty one, so a value that was
  // never written cannot pass as stored. The -1 in the integer reads does the same job.
  EXPECT_EQ(LeerRegistroCadena("Recibo", "Vencimiento_Otro", "x"), "FIN DE MES Y ALGO MA");
}

TEST(VencimientoRecibos, UnDiaFueraDeRangoNoGuardaNada) {
  REQUIERE_PANTALLA();
  int r = 0;
  CDlgVencimientoRecibos dlg(nullptr);
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CDlgVencimientoRecibos>([](CDlgVencimientoRecibos* d) {
                  d->Regla(VENCIMIENTO_DIA_DEL_MES)->SetValue(true);
                  // 28 is one above the upper limit, 0 one below the lower, and 31 a real day of
                  // some months that the rule still refuses. "seis" is not a number, so it gets a
                  // message of its own. The expected messages below must stay in this order.
                  for (const char* dia : {"28", "0", "31", "seis"}) {
                    d->Dia()->ChangeValue(dia);
                    PulsarBoton(d, wxID_OK);
                    // A refused value has to leave the dialog open for the next one. ASSERT_TRUE
                    // returns from the lambda alone, not from the test, so the checks after the
                    // dialog still run.
                    ASSERT_TRUE(d->IsShown()) << dia;
                  }
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(L"Introduzca un número entero entre 1 y 27."),
                ExpectMensaje(L"Introduzca un número entero entre 1 y 27."),
                ExpectMensaje(L"Introduzca un número entero entre 1 y 27."),
                ExpectMensaje(L"Introduzca un número entero."));
  EXPECT_EQ(r, wxID_CANCEL);
  // Reading back the -1 fallback means that the key does not exist. This holds only if the test
  // starts with no stored due-date settings.
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Vencimiento_Tipo", -1), -1);
  EXPECT_EQ(LeerRegistroEntero("Recibo", "Vencimiento_Dia", -1), -1);
}

TEST(VencimientoRecibos, MuestraLoGuardadoYGuardaLaReglaElegida) {
  REQUIERE_PANTALLA();
  GuardarAjustesVencimiento({VENCIMIENTO_TEXTO, 12, "30 DIAS"});
  EXPECT_EQ(EjecutarVencimiento([](CDlgVencimientoRecibos* d) {
              EXPECT_TRUE(d->Regla(VENCIMIENTO_TEXTO)->GetValue());
              EXPECT_EQ(d->Dia()->GetValue(), "12");
              EXPECT_EQ(d->Otro()->GetValue(), "30 DIAS");
              d->Regla(VENCIMIENTO_DIA_DEL_MES)->SetValue(true);
              // 27 is the highest day accepted, the other side of the limit that 28 crosses in the
              // test above.
              d->Dia()->ChangeValue("27");
              PulsarBoton(d, wxID_OK);
            }),
            wxID_OK);
  const AjustesVencimiento a = LeerAjustesVencimiento();
  EXPECT_EQ(a.tipo, VENCIMIENTO_DIA_DEL_MES);
  EXPECT_EQ(a.dia, 27);
  // The free text outlives a change to another rule: all three settings are stored together,
  // whichever of them is in force.
  EXPECT_EQ(a.otro, "30 DIAS");
}

// The options menu's "Sufijo Recibo Banco": the document stores the suffix
// after OK only; a stored suffix outside 0..999 shows as 1.
TEST(SufijoReciboBanco, ElDocumentoGuardaElSufijoTrasAceptar) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Recibo", "iSufijo", 1500);
  CMerovanDoc doc;
  wxTEST_DIALOG(doc.MostrarSufijoRecibo(), ExpectGuion<CDlgSufijo>([](CDlgSufijo* d) {
                  EXPECT_EQ(d->GetTitle(), "Sufijo Recibo Banco");
                  EXPECT_EQ(d->Sufijo()->GetValue(), "1");
                  PulsarBoton(d, wxID_OK);
                }));
  // Pressing OK without touching the field replaces the stored 1500 with the 1 that was shown.
  EXPECT_EQ(LeerRegistroEntero("Recibo", "iSufijo", -1), 1);

  wxTEST_DIALOG(doc.MostrarSufijoRecibo(), ExpectGuion<CDlgSufijo>([](CDlgSufijo* d) {
                  // 1000 is one past the upper limit and gets the range message; an empty field is
                  // no integer and gets the other one.
                  for (const char* malo : {"1000", ""}) {
                    d->Sufijo()->ChangeValue(malo);
                    PulsarBoton(d, wxID_OK);
                    ASSERT_TRUE(d->IsShown());
                  }
                  // 7 would be accepted, so the unchanged 1 read after this dialog is due to
                  // Cancel and not to a refused value.
                  d->Sufijo()->ChangeValue("7");
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(L"Introduzca un número entero entre 0 y 999."),
                ExpectMensaje(L"Introduzca un número entero."));
  EXPECT_EQ(LeerRegistroEntero("Recibo", "iSufijo", -1), 1);

  wxTEST_DIALOG(doc.MostrarSufijoRecibo(), ExpectGuion<CDlgSufijo>([](CDlgSufijo* d) {
                  // 0 is the lower limit and a valid suffix. The -1 fallback in the read below
                  // tells a stored 0 from a missing value.
                  d->Sufijo()->ChangeValue("0");
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(LeerRegistroEntero("Recibo", "iSufijo", -1), 0);
}

}  // namespace
