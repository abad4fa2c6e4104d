// The bank-account dialog, driven as a user would.
#include <gtest/gtest.h>
#include <wx/calctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/campo_fecha.h"
#include "dialogos/iban_dlg.h"
#include "common/iban.h"
#include "common/validacion_campos.h"
#include "common/bic.h"
#include "common/identificadores.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "iban_prueba.h"

namespace {

using namespace prueba;

// Typing shows the status at each change and fills the BIC of a known bank;
// "Aceptar" with an empty BIC closes with the BIC found and hands the account
// back with the chosen mandate date.
TEST(IBANDlg, EscribirUnIBANRellenaElBICYAceptarLoDevuelve) {
  REQUIERE_PANTALLA();
  CBanco cuenta;
  CIBANDlg dlg(nullptr, &cuenta);
  EXPECT_EQ(dlg.m_strIBAN, "");
  EXPECT_EQ(dlg.m_strEstado, "");
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CIBANDlg>([](CIBANDlg* d) {
                  Teclear(d->IBAN(), "ES00");
                  EXPECT_TRUE(d->m_strEstado.StartsWith("Error en Cuenta: faltan 20 cifras")) << d->m_strEstado;
                  d->IBAN()->SetValue("");
                  EXPECT_EQ(d->Estado()->GetLabel(), "");
                  d->BIC()->ChangeValue("XXXXXXXXXXX");
                  d->IBAN()->SetValue(ConEspacios(kDesconocido));
                  EXPECT_EQ(d->Estado()->GetLabel(), L"Cuenta Válida");
                  EXPECT_EQ(d->BIC()->GetValue(), "");  // unknown bank: emptied
                  d->IBAN()->SetValue(kDeutsche);
                  EXPECT_EQ(d->BIC()->GetValue(), kBICDeutsche);
                  d->BIC()->ChangeValue("");
                  Teclear(d->Fecha()->Texto(), "15/6/2021");
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_TRUE(cuenta.EsValida());
  EXPECT_EQ(cuenta.ObtenerIBANFormateado(""), kDeutsche);
  EXPECT_EQ(cuenta.ObtenerBIC(), kBICDeutsche);
  EXPECT_EQ(cuenta.ObtenerFechaMandato(), COleDateTime(2021, 6, 15, 0, 0, 0));
}

// Refusals keep the dialog open with their message; "Cancelar" afterwards,
// or after "Borrar", leaves the caller's account exactly as it was.
TEST(IBANDlg, RechazosYCancelarDejanLaCuentaDelLlamador) {
  REQUIERE_PANTALLA();
  CBanco cuenta;
  cuenta.DescomponerCuenta(kDeutsche);
  cuenta.AsignarBIC("DEUTESBBASS");
  cuenta.AsignarFechaMandato(COleDateTime(2019, 1, 2, 0, 0, 0));
  const wxString ibanOriginal = cuenta.ObtenerIBANFormateado("");

  CIBANDlg dlg(nullptr, &cuenta);
  EXPECT_EQ(dlg.m_strIBAN, kDeutsche);
  EXPECT_EQ(dlg.m_strEstado, L"Cuenta Válida");
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CIBANDlg>([](CIBANDlg* d) {
                  EXPECT_EQ(d->IBAN()->GetValue(), kDeutsche);
                  EXPECT_EQ(d->BIC()->GetValue(), "DEUTESBBASS");
                  EXPECT_EQ(d->Fecha()->Texto()->GetValue(), "02/01/2019");
                  d->IBAN()->SetValue("ES00 1234");
                  PulsarBoton(d, wxID_OK);
                  d->IBAN()->SetValue(kDesconocido);
                  PulsarBoton(d, wxID_OK);
                  d->BIC()->ChangeValue("ABCDESMMXX");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  PulsarBoton(d, IDC_IBAN_BORRAR);
                  EXPECT_EQ(d->IBAN()->GetValue(), "");
                  EXPECT_EQ(d->BIC()->GetValue(), "");
                  EXPECT_EQ(d->Estado()->GetLabel(), "");
                  EXPECT_EQ(d->Fecha()->Texto()->GetValue(), "");
                  ASSERT_TRUE(d->IsShown());
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(iban::kMensajeIBANMalo), ExpectMensaje(iban::kMensajeSinBIC),
                ExpectMensaje(iban::kMensajeBICLargo));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(cuenta.ObtenerIBANFormateado(""), ibanOriginal);
  EXPECT_EQ(cuenta.ObtenerBIC(), "DEUTESBBASS");
  EXPECT_EQ(cuenta.ObtenerFechaMandato(), COleDateTime(2019, 1, 2, 0, 0, 0));
}

// What a bank would not debit is refused with its reason, and the field to
// mend keeps its text and the focus: an account of a country outside SEPA,
// a BIC of another country than the account's, a mandate signed after
// today. A BIC of 8 characters is taken, completed with "XXX".
TEST(IBANDlg, LoQueUnBancoNoCargaSeCorrigeEnSuCampo) {
  REQUIERE_PANTALLA();
  CBanco cuenta;
  CIBANDlg dlg(nullptr, &cuenta, COleDateTime(2026, 12, 18, 9, 0, 0));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CIBANDlg>([](CIBANDlg* d) {
                  d->IBAN()->SetValue("SA0380000000608010167519");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  EXPECT_TRUE(TieneFoco(d->IBAN()));
                  EXPECT_EQ(d->IBAN()->GetValue(), "SA0380000000608010167519");
                  d->IBAN()->SetValue(kDeutsche);
                  d->BIC()->ChangeValue("DEUTDEFFXXX");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  EXPECT_TRUE(TieneFoco(d->BIC()));
                  EXPECT_EQ(d->BIC()->GetValue(), "DEUTDEFFXXX");
                  d->BIC()->ChangeValue("CAIXESBB");
                  d->Fecha()->Texto()->SetValue("01/05/2031");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  EXPECT_TRUE(TieneFoco(d->Fecha()->Texto()));
                  EXPECT_EQ(d->Fecha()->Texto()->GetValue(), "01/05/2031");
                  d->Fecha()->Texto()->SetValue("18/12/2026");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(iban::MensajeFueraDeSepa("SA")),
                ExpectMensaje(iban::MensajeBICDeOtroPais("DE", "ES")),
                ExpectMensaje(iban::kMensajeFirmaFutura));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(cuenta.ObtenerIBANFormateado(""), kDeutsche);
  EXPECT_EQ(cuenta.ObtenerBIC(), "CAIXESBBXXX");
  EXPECT_EQ(cuenta.ObtenerFechaMandato(), COleDateTime(2026, 12, 18, 0, 0, 0));
}

// A wrong account's status says, under the field, which part is wrong and
// what a right account looks like, whole in sight; a right account of
// another SEPA country is told, and refused by "Aceptar", as one the
// program does not keep.
TEST(IBANDlg, ElEstadoDiceQueParteEstaMal) {
  REQUIERE_PANTALLA();
  wxString otro = kDeutsche;
  otro[9] = 'B';
  const struct {
    wxString texto;
    const char* parte;
  } casos[] = {
      {otro, "la oficina (4 cifras tras la entidad) lleva solo cifras"},
      {"ES00" + kDeutsche.Mid(4),
       "los dígitos de control del IBAN (las dos cifras tras ES) no cuadran con el resto de la cuenta"},
      {"PT50 0002 0123 1234 5678 9015 4",
       "es una cuenta de otro país (PT): el programa solo guarda cuentas españolas, las que empiezan por ES"},
  };
  CBanco cuenta;
  CIBANDlg dlg(nullptr, &cuenta);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CIBANDlg>([&](CIBANDlg* d) {
                  for (const auto& c : casos) {
                    d->IBAN()->SetValue(c.texto);
                    EXPECT_EQ(d->m_strEstado, "Error en Cuenta: " + wxString::FromUTF8(c.parte) + ".\n" +
                                                  iban::kCuentaCorrecta);
                    // Every line of it fits in the room under the field.
                    wxString visto = d->Estado()->GetLabel();
                    visto.Replace("\n", " ");
                    wxString dicho = d->m_strEstado;
                    dicho.Replace("\n", " ");
                    EXPECT_EQ(visto, dicho);
                    const wxSize hace = d->Estado()->GetTextExtent("X");
                    int lineas = 1;
                    for (wxUniChar ch : d->Estado()->GetLabel()) lineas += ch == '\n';
                    EXPECT_LE(lineas * hace.GetHeight(), d->Estado()->GetSize().GetHeight()) << c.texto;
                  }
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(iban::MensajeCuentaExtranjera("PT")));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(cuenta.ObtenerEntidad(), "");
}

// "Borrar" then "Aceptar" clears the caller's bank data.
TEST(IBANDlg, BorrarYAceptarVaciaLaCuenta) {
  REQUIERE_PANTALLA();
  CBanco cuenta;
  cuenta.DescomponerCuenta(kDeutsche);
  cuenta.AsignarBIC("DEUTESBBASS");
  cuenta.AsignarFechaMandato(COleDateTime(2019, 1, 2, 0, 0, 0));
  CIBANDlg dlg(nullptr, &cuenta);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CIBANDlg>([](CIBANDlg* d) {
                  PulsarBoton(d, IDC_IBAN_BORRAR);
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(cuenta.ObtenerEntidad(), "");
  EXPECT_EQ(cuenta.ObtenerPrefijoIBAN(), "");
  EXPECT_EQ(cuenta.ObtenerBIC(), "");
  EXPECT_NE(cuenta.ObtenerFechaMandato().GetStatus(), COleDateTime::valid);
}

}  // namespace

// The mandate date is read day first whatever the locale; a day the calendar
// does not have, or a text that is no date, is refused with a message and
// kept in the field with the focus, and the account is not touched until
// the date is mended.
TEST(IBANDlg, FechaDelMandatoDiaPrimeroYRechazada) {
  REQUIERE_PANTALLA();
  const struct {
    const char* texto;
    bool leida;
    COleDateTime fecha;
  } casos[] = {
      {"05/11/2026", true, COleDateTime(2026, 11, 5, 0, 0, 0)},
      {"15/11/2026", true, COleDateTime(2026, 11, 15, 0, 0, 0)},
      {" 1/2/2024 ", true, COleDateTime(2024, 2, 1, 0, 0, 0)},
      {"29/02/2024", true, COleDateTime(2024, 2, 29, 0, 0, 0)},
      {"31/02/2026", false, {}},
      {"29/02/2025", false, {}},
      {"11/31/2026", false, {}},
      {"05/11/26", false, {}},
      {"2026-11-05", false, {}},
      {"ayer", false, {}},
  };
  for (const auto& c : casos) {
    CBanco cuenta;
    cuenta.AsignarFechaMandato(COleDateTime(2019, 1, 2, 0, 0, 0));
    CIBANDlg dlg(nullptr, &cuenta);
    int r = 0;
    if (c.leida) {
      wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CIBANDlg>([&](CIBANDlg* d) {
                      d->IBAN()->SetValue(kDeutsche);
                      d->Fecha()->Texto()->SetValue(c.texto);
                      PulsarBoton(d, wxID_OK);
                    }));
      EXPECT_EQ(r, wxID_OK) << c.texto;
      EXPECT_EQ(cuenta.ObtenerFechaMandato(), c.fecha) << c.texto;
      continue;
    }
    wxTEST_DIALOG(r = dlg.DoModal(),
                  ExpectGuion<CIBANDlg>([&](CIBANDlg* d) {
                    d->IBAN()->SetValue(kDeutsche);
                    d->Fecha()->Texto()->SetValue(c.texto);
                    PulsarBoton(d, wxID_OK);
                    ASSERT_TRUE(d->IsShown()) << c.texto;
                    EXPECT_EQ(d->Fecha()->Texto()->GetValue(), c.texto) << "never emptied";
                    EXPECT_TRUE(TieneFoco(d->Fecha()->Texto())) << c.texto;
                    EXPECT_EQ(d->IBAN()->GetValue(), kDeutsche);
                    d->Fecha()->Texto()->SetValue("05/11/2026");
                    PulsarBoton(d, wxID_OK);
                  }),
                  ExpectMensaje(validacion::MensajeFecha()));
    EXPECT_EQ(r, wxID_OK) << c.texto;
    EXPECT_EQ(cuenta.ObtenerFechaMandato(), COleDateTime(2026, 11, 5, 0, 0, 0)) << c.texto;
  }
}

// The calendar opens on the date typed; Esc closes the calendar alone: the
// IBAN dialog stays open with what was typed. A day picked in the calendar
// is written day first.
TEST(IBANDlg, CalendarioEscSoloCierraElCalendario) {
  REQUIERE_PANTALLA();
  CBanco cuenta;
  // The day picked must not be after "today".
  CIBANDlg dlg(nullptr, &cuenta, COleDateTime(2027, 12, 31, 0, 0, 0));
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CIBANDlg>([](CIBANDlg* d) {
                  d->IBAN()->SetValue(kDeutsche);
                  d->Fecha()->Texto()->SetValue("05/11/2026");
                  EXPECT_EQ(d->Fecha()->BotonCalendario()->GetLabel(), "Calendario");
                  PulsarBoton(d->Fecha(), d->Fecha()->BotonCalendario()->GetId());
                  ASSERT_TRUE(d->IsShown()) << "Esc on the calendar left the dialog open";
                  EXPECT_EQ(d->IBAN()->GetValue(), kDeutsche);
                  EXPECT_EQ(d->Fecha()->Texto()->GetValue(), "05/11/2026");
                  PulsarBoton(d->Fecha(), d->Fecha()->BotonCalendario()->GetId());
                  EXPECT_EQ(d->Fecha()->Texto()->GetValue(), "09/03/2027");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectGuion<CCalendarioDlg>([](CCalendarioDlg* c) {
                  EXPECT_EQ(c->Calendario()->GetDate(), wxDateTime(5, wxDateTime::Nov, 2026));
                  // Esc as the keyboard gives it to the focused calendar.
                  wxKeyEvent esc(wxEVT_CHAR_HOOK);
                  esc.m_keyCode = WXK_ESCAPE;
                  esc.SetEventObject(c->Calendario());
                  c->Calendario()->HandleWindowEvent(esc);
                  prueba::ProcesarEventos();
                  EXPECT_FALSE(c->IsShown());
                  EXPECT_EQ(c->GetReturnCode(), wxID_CANCEL);
                }),
                ExpectGuion<CCalendarioDlg>([](CCalendarioDlg* c) {
                  c->Calendario()->SetDate(wxDateTime(9, wxDateTime::Mar, 2027));
                  PulsarBoton(c, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(cuenta.ObtenerFechaMandato(), COleDateTime(2027, 3, 9, 0, 0, 0));
  EXPECT_EQ(cuenta.ObtenerIBANFormateado(""), kDeutsche);
}
