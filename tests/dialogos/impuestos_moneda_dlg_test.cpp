// The tax and currency settings dialogs, on the test's own settings file.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "dialogos/config_moneda_dlg.h"
#include "dialogos/impuestos_dlg.h"
#include "common/impuestos.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "platform/registro.h"

namespace {

// Passed as the default when reading a setting, this text comes back only if the entry is missing,
// which tells "never stored" apart from a stored value. For the percentages 1000 does the same
// work, being outside the accepted -99 to 99.
const wxString kNoEsta = "<no está>";

// OK without changes writes the four values back and shows notice 16.
TEST(ImpuestosDlg3, AceptarSinCambiosGuardaLosCuatroYMuestraElAviso) {
  REQUIERE_PANTALLA();
  CImpuestosDlg3 dlg;
  // Nothing has been stored yet, so these are the built-in defaults that the dialog loads when it
  // is constructed.
  EXPECT_EQ(dlg.m_strNombreImpuesto1, "IVA 21%");
  EXPECT_EQ(dlg.m_nPorcentajeImpuesto1, 21);
  EXPECT_EQ(dlg.m_strNombreImpuesto2, "- IRPF");
  EXPECT_EQ(dlg.m_nPorcentajeImpuesto2, -19);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CImpuestosDlg3>([](CImpuestosDlg3* d) {
                  EXPECT_EQ(d->Porcentaje2()->GetValue(), "-19");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectGuion<CAvisos>([](CAvisos* a) {
                  // The notice opens in answer to the OK click above, so its script comes second
                  // in the list.
                  EXPECT_EQ(a->m_nAviso, 16);
                  PulsarBoton(a, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  // Reading with kNoEsta and 1000 proves that OK wrote the entries; the ordinary readers would
  // return the same defaults even with nothing stored.
  EXPECT_EQ(LeerRegistroCadena("Impuesto_1", "Name", kNoEsta), "IVA 21%");
  EXPECT_EQ(LeerRegistroEntero("Impuesto_1", "Porcentage", 1000), 21);
  EXPECT_EQ(LeerRegistroCadena("Impuesto_2", "Name", kNoEsta), "- IRPF");
  EXPECT_EQ(LeerRegistroEntero("Impuesto_2", "Porcentage", 1000), -19);
}

// Percentages outside -99..99 or not whole numbers are refused and nothing is
// stored; once fixed, OK stores the new values. With notice 16 switched off
// no notice appears.
TEST(ImpuestosDlg3, PorcentajesFueraDeRangoSeRechazan) {
  REQUIERE_PANTALLA();
  // A 1 stored under the notice's key switches it off. No CAvisos script is listed below, so a
  // notice appearing here would fail the test.
  EscribirRegistroEntero("Avisos", CAvisos::ObtenerClave(16), 1);
  CImpuestosDlg3 dlg;
  int r = 0;
  const wxString rango = wxString(L"Introduzca un número entero entre -99 y 99.");
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CImpuestosDlg3>([](CImpuestosDlg3* d) {
                  d->Nombre1()->ChangeValue("IVA 10%");
                  d->Nombre2()->ChangeValue(wxString::FromUTF8("Retención"));
                  // The first two are whole numbers just past each limit and bring the range
                  // message; "2,5" and the empty text are not whole numbers and bring the other
                  // one. The messages are listed below in this same order.
                  for (const char* malo : {"100", "-100", "2,5", ""}) {
                    d->Porcentaje1()->ChangeValue(malo);
                    PulsarBoton(d, wxID_OK);
                    ASSERT_TRUE(d->IsShown()) << malo;
                    // Name 1 was already changed to a valid text, but it must not reach the
                    // settings while a percentage is refused: a failed OK may not leave half of
                    // the values stored.
                    EXPECT_EQ(LeerRegistroCadena("Impuesto_1", "Name", kNoEsta), kNoEsta);
                  }
                  // Both limits belong to the range, so 99 and -99 are accepted.
                  d->Porcentaje1()->ChangeValue("99");
                  d->Porcentaje2()->ChangeValue("-99");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(rango), ExpectMensaje(rango),
                ExpectMensaje(L"Introduzca un número entero."),
                ExpectMensaje(L"Introduzca un número entero."));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(LeerNombreImpuesto1(), "IVA 10%");
  EXPECT_EQ(LeerPorcentajeImpuesto1(), 99);
  EXPECT_EQ(LeerNombreImpuesto2(), wxString::FromUTF8("Retención"));
  EXPECT_EQ(LeerPorcentajeImpuesto2(), -99);
}

// Cancel must leave the entries missing, not merely unchanged, hence the reads with defaults that
// no stored value matches. The notice belongs to OK alone, so no script is listed for it.
TEST(ImpuestosDlg3, CancelarNoGuardaNadaNiMuestraAviso) {
  REQUIERE_PANTALLA();
  CImpuestosDlg3 dlg;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CImpuestosDlg3>([](CImpuestosDlg3* d) {
                  d->Porcentaje1()->ChangeValue("10");
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(LeerRegistroEntero("Impuesto_1", "Porcentage", 1000), 1000);
  EXPECT_EQ(LeerRegistroCadena("Impuesto_2", "Name", kNoEsta), kNoEsta);
}

TEST(ImpuestosDlg3, UnNombreDeMasDeVeinteCaracteresNoEntra) {
  REQUIERE_PANTALLA();
  CImpuestosDlg3 dlg;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CImpuestosDlg3>([](CImpuestosDlg3* d) {
                  d->Nombre1()->ChangeValue("");
                  // The text is entered as keystrokes because the length limit acts on typing. Of
                  // the 25 characters the first 20 stay: the "ñ", counted as one character, and 19
                  // digits.
                  Teclear(d->Nombre1(), wxString::FromUTF8("ñ123456789012345678901234"));
                  EXPECT_EQ(d->Nombre1()->GetValue(), wxString::FromUTF8("ñ1234567890123456789"));
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

TEST(ConfigMonedaDlg, GuardaNombreYUnSoloCaracterDeSimbolo) {
  REQUIERE_PANTALLA();
  CConfigMonedaDlg dlg;
  EXPECT_EQ(dlg.m_strNombreMoneda, "Euros");
  EXPECT_EQ(dlg.m_strSimboloMoneda, wxString::FromUTF8("€"));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CConfigMonedaDlg>([](CConfigMonedaDlg* d) {
                  EXPECT_EQ(d->Simbolo()->GetValue(), wxString::FromUTF8("€"));
                  d->Nombre()->ChangeValue(wxString::FromUTF8("Dólares"));
                  d->Simbolo()->ChangeValue("");
                  // The symbol field holds one character, so the second "$" is dropped. The field
                  // is emptied first, since the default symbol would already fill it.
                  Teclear(d->Simbolo(), "$$");
                  EXPECT_EQ(d->Simbolo()->GetValue(), "$");
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(LeerNombreMoneda(), wxString::FromUTF8("Dólares"));
  EXPECT_EQ(LeerSimboloMoneda(), "$");

  // The second dialog works on the settings the first one stored, so after Cancel the name must
  // still be the one saved above.
  CConfigMonedaDlg salir;
  wxTEST_DIALOG(salir.DoModal(), ExpectGuion<CConfigMonedaDlg>([](CConfigMonedaDlg* d) {
                  d->Nombre()->ChangeValue("Pesetas");
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(LeerNombreMoneda(), wxString::FromUTF8("Dólares"));
}

}  // namespace
