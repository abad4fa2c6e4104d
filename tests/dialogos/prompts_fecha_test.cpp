// The date, month and text prompts.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "dialogos/fecha_view.h"
#include "dialogos/fecha_view_logica.h"
#include "dialogos/introducir_texto.h"
#include "dialogos/select_mes_dlg.h"
#include "common/textos.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

namespace {

// The function returns whether the day exists and hands the date back through its last argument.
// The cases cover February in a common and in a leap year, a 31st in a month of 30 days, and month
// names that are not in the list.
TEST(ConstruirFecha, SoloDiasQueExisten) {
  struct Caso {
    const char* mes;
    int anio, dia;
    bool existe;
  };
  const Caso casos[] = {{"FEBRERO", 2023, 29, false}, {"FEBRERO", 2024, 29, true},
                        {"ABRIL", 2024, 31, false},   {"MARZO", 2024, 31, true},
                        {"DICIEMBRE", 2025, 1, true}, {"ERROR", 2024, 1, false},
                        {"", 2024, 1, false},         {"ENERO", 1975, 1, true}};
  for (const auto& c : casos) {
    // 123.5 is a mark that no case can produce: its half day is noon. A refused date must leave it
    // untouched, and an accepted one must replace it whole, time included, which the checks for
    // hour and minute 0 confirm.
    COleDateTime fecha(123.5);
    EXPECT_EQ(ConstruirFecha(c.mes, c.anio, c.dia, fecha), c.existe) << c.mes << " " << c.dia;
    if (c.existe) {
      EXPECT_EQ(fecha.GetYear(), c.anio);
      EXPECT_EQ(fecha.GetMonth(), MesANumero(c.mes));
      EXPECT_EQ(fecha.GetDay(), c.dia);
      EXPECT_EQ(fecha.GetHour(), 0);
      EXPECT_EQ(fecha.GetMinute(), 0);
    } else {
      EXPECT_EQ(fecha.m_dt, 123.5);  // untouched
    }
  }
  // The list runs in calendar order, so a month's number is its index plus one.
  EXPECT_EQ(ListaNombresMeses().size(), 12u);
  EXPECT_EQ(ListaNombresMeses()[0], "ENERO");
  EXPECT_EQ(ListaNombresMeses()[11], "DICIEMBRE");
}

// The constructor alone sets day 1 and the current month and year, and OK without edits turns them
// into a date at midnight. The size choice is hidden unless asked for, and its result then stays
// 0.
TEST(FechaView, PorDefectoDaElDiaUnoDelMesEnCursoSinTamano) {
  REQUIERE_PANTALLA();
  COleDateTime ahora = COleDateTime::GetCurrentTime();
  CFechaView dlg;
  EXPECT_EQ(dlg.m_nDia, 1);
  EXPECT_EQ(dlg.m_strMes, NumeroAMes(ahora.GetMonth()));
  EXPECT_EQ(dlg.m_nAnio, ahora.GetYear());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CFechaView>([&](CFechaView* d) {
                  ComprobarBotonesConTexto(d);
                  EXPECT_FALSE(d->ReciboNormal()->IsShown());
                  EXPECT_FALSE(d->ReciboFolio()->IsShown());
                  EXPECT_EQ(d->Dia()->GetValue(), "1");
                  EXPECT_EQ(d->Mes()->GetStringSelection(), NumeroAMes(ahora.GetMonth()));
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_Fecha, COleDateTime(ahora.GetYear(), ahora.GetMonth(), 1, 0, 0, 0));
  EXPECT_EQ(dlg.m_nTamanoRecibo, 0);
}

TEST(FechaView, UnDiaQueNoExisteSeAvisaYElDialogoSigueAbierto) {
  REQUIERE_PANTALLA();
  CFechaView dlg;
  // This has to be set before DoModal for the two size buttons to be shown.
  dlg.m_bMostrarTamano = 1;
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CFechaView>([](CFechaView* d) {
                  EXPECT_TRUE(d->ReciboFolio()->IsShown());
                  // Day 29 and year 2023 are each within the limits of their own field, so no
                  // range message appears; it is the combination that does not exist. Changing
                  // only the year to 2024, a leap year, is enough to mend it.
                  d->Dia()->ChangeValue("29");
                  d->Mes()->SetStringSelection("FEBRERO");
                  d->Anio()->ChangeValue("2023");
                  PulsarBoton(d, wxID_OK);  // "Fecha errónea"
                  ASSERT_TRUE(d->IsShown());
                  EXPECT_EQ(d->Dia()->GetValue(), "29");  // typed values kept
                  d->Anio()->ChangeValue("2024");
                  d->ReciboFolio()->SetValue(true);
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(L"Fecha errónea"));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_Fecha, COleDateTime(2024, 2, 29, 0, 0, 0));
  // 1 is the folio size chosen in the script.
  EXPECT_EQ(dlg.m_nTamanoRecibo, 1);
}

// "-" at 1975 gives 1974 without complaint; reading the field then refuses
// it. Values out of range or not numbers keep the dialog open; "Salir"
// leaves every member as it was.
TEST(FechaView, LimitesDeAnioYDiaYSalir) {
  REQUIERE_PANTALLA();
  CFechaView dlg;
  dlg.m_nAnio = 1975;
  dlg.m_nDia = 12;
  dlg.m_strMes = "MAYO";
  // The starting date is kept to compare with at the end, so the test does not depend on what the
  // constructor puts there.
  const COleDateTime fechaInicial = dlg.m_Fecha;
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CFechaView>([](CFechaView* d) {
                  // The button checks the year it reads, not the one it writes: 1975 is accepted
                  // and 1974 goes into the field. The next OK reads 1974 and raises the first
                  // message.
                  PulsarBoton(d, IDC_FECHA_ANIO_MENOS);
                  EXPECT_EQ(d->Anio()->GetValue(), "1974");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  // Here the year read is 1974, so the second message appears, but the step is
                  // still taken; otherwise the button could not bring the field back into range.
                  PulsarBoton(d, IDC_FECHA_ANIO_MAS);  // reports 1974, steps on
                  EXPECT_EQ(d->Anio()->GetValue(), "1975");
                  // 32 is a number out of range and "x" is no number, so each has its own message,
                  // the third and the fourth of the list.
                  d->Dia()->ChangeValue("32");
                  PulsarBoton(d, wxID_OK);
                  d->Dia()->ChangeValue("x");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensaje(L"Introduzca un número entero entre 1975 y 2100."),
                ExpectMensaje(L"Introduzca un número entero entre 1975 y 2100."),
                ExpectMensaje(L"Introduzca un número entero entre 1 y 31."),
                ExpectMensaje(L"Introduzca un número entero."));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(dlg.m_nAnio, 1975);
  EXPECT_EQ(dlg.m_nDia, 12);
  EXPECT_EQ(dlg.m_strMes, "MAYO");
  EXPECT_EQ(dlg.m_Fecha, fechaInicial);
}

// Month and year are filled in at construction, while m_Fecha stays at 0 until OK builds it as day
// 1 of the chosen month.
TEST(SelectMesDlg, DevuelveElPrimerDiaDelMesYRespetaSuRango) {
  REQUIERE_PANTALLA();
  CSelectMesDlg dlg;
  COleDateTime ahora = COleDateTime::GetCurrentTime();
  EXPECT_EQ(dlg.m_strMes, NumeroAMes(ahora.GetMonth()));
  EXPECT_EQ(dlg.m_nAnio, ahora.GetYear());
  EXPECT_EQ(dlg.m_Fecha.m_dt, 0.0);
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(),
                ExpectGuion<CSelectMesDlg>([](CSelectMesDlg* d) {
                  ComprobarBotonesConTexto(d);
                  d->Mes()->SetStringSelection("DICIEMBRE");
                  d->Anio()->ChangeValue("2099");
                  // As in the date prompt, the step checks only the value it starts from: 2099 is
                  // the last valid year here, yet the field goes to 2100 and OK then refuses it.
                  PulsarBoton(d, IDC_SELMES_ANIO_MAS);
                  EXPECT_EQ(d->Anio()->GetValue(), "2100");
                  PulsarBoton(d, wxID_OK);
                  ASSERT_TRUE(d->IsShown());
                  // This click brings the second message, for the 2100 it reads, and still steps
                  // down to 2099.
                  PulsarBoton(d, IDC_SELMES_ANIO_MENOS);  // reports 2100, steps on
                  EXPECT_EQ(d->Anio()->GetValue(), "2099");
                  d->Anio()->ChangeValue("2025");
                  PulsarBoton(d, wxID_OK);
                }),
                ExpectMensaje(L"Introduzca un número entero entre 1990 y 2099."),
                ExpectMensaje(L"Introduzca un número entero entre 1990 y 2099."));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_strMes, "DICIEMBRE");
  EXPECT_EQ(dlg.m_nAnio, 2025);
  EXPECT_EQ(dlg.m_Fecha, COleDateTime(2025, 12, 1, 0, 0, 0));
}

TEST(CIntroducirTexto, DevuelveLaRespuestaTalCual) {
  REQUIERE_PANTALLA();
  // The outer blanks and accented letters show that the answer is neither trimmed nor converted.
  // The empty answer must replace "previa" and still count as accepted with OK.
  const wxString respuestas[] = {wxString::FromUTF8("  brindel_9001 ñú.exe "), wxString()};
  for (const wxString& respuesta : respuestas) {
    CCIntroducirTexto dlg;
    dlg.m_strPregunta = "Nombre del fichero";
    dlg.m_strRespuesta = "previa";
    int r = 0;
    wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CCIntroducirTexto>([&](CCIntroducirTexto* d) {
                    EXPECT_EQ(d->Pregunta()->GetValue(), "Nombre del fichero");
                    EXPECT_EQ(d->Respuesta()->GetValue(), "previa");
                    d->Respuesta()->ChangeValue(respuesta);
                    PulsarBoton(d, wxID_OK);
                  }));
    EXPECT_EQ(r, wxID_OK);
    EXPECT_EQ(dlg.m_strRespuesta, respuesta);
  }
  CCIntroducirTexto cancelado;
  wxTEST_DIALOG(cancelado.DoModal(), ExpectGuion<CCIntroducirTexto>([](CCIntroducirTexto* d) {
                  d->Respuesta()->ChangeValue("algo");
                  PulsarBoton(d, wxID_CANCEL);
                }));
  // The member was never set, so it keeps its initial empty text and "algo" is lost with the
  // dialog.
  EXPECT_EQ(cancelado.m_strRespuesta, "");
}

// A prompt of two lines (the update prompt is one) shows as two lines.
TEST(CIntroducirTexto, UnaPreguntaDeDosLineasSeVeEnDosLineas) {
  REQUIERE_PANTALLA();
  CCIntroducirTexto dlg;
  dlg.m_strPregunta = wxString::FromUTF8(
      "Introducir nombre del fichero de actualización\n"
      "En caso de no conocerlo deje el campo en blanco.");
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CCIntroducirTexto>([](CCIntroducirTexto* d) {
                  EXPECT_FALSE(d->Pregunta()->IsEditable());
                  ASSERT_EQ(d->Pregunta()->GetNumberOfLines(), 2);
                  EXPECT_EQ(d->Pregunta()->GetLineText(0),
                            wxString::FromUTF8("Introducir nombre del fichero de actualización"));
                  EXPECT_EQ(d->Pregunta()->GetLineText(1),
                            "En caso de no conocerlo deje el campo en blanco.");
                  // The question is read-only and the answer starts empty, so the keystrokes alone
                  // make up the result.
                  Teclear(d->Respuesta(), "nuevo");
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(r, wxID_OK);
  EXPECT_EQ(dlg.m_strRespuesta, "nuevo");
}

}  // namespace
