// Date value: calendar conversion, impossible dates, arithmetic, texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ctime>

#include "entorno_prueba.h"
#include "platform/ole_datetime.h"

// m_dt counts days from 1899-12-30, and weekdays run from 1 for Sunday to 7 for Saturday. Before
// day zero the whole part is the day and the fraction still runs forward, so 18:00 on the 29th is
// -1.75, a lower number than 06:00 at -1.25.
TEST(COleDateTime, FechasConocidasYSusPartes) {
  const struct {
    int y, m, d, h, mi, s;
    double dt;
    int diaSemana, diaAnio;
  } casos[] = {
      {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
      {1899, 12, 30, 6, 0, 0, 0.25, 7, 364},
      {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},  // fraction counts forward from the day
      {1899, 12, 29, 18, 0, 0, -1.75, 6, 363},
      {1900, 1, 1, 0, 0, 0, 2.0, 2, 1},
      {1900, 3, 1, 0, 0, 0, 61.0, 5, 60},
      {2000, 1, 1, 12, 0, 0, 36526.5, 7, 1},
      {2024, 12, 17, 0, 0, 0, 45643.0, 3, 352},
      {1800, 1, 1, 0, 0, 0, -36522.0, 4, 1},
      {1492, 10, 12, 0, 0, 0, -148732.0, 4, 286},
      {100, 1, 1, 0, 0, 0, -657434.0, 6, 1},
      {9999, 12, 31, 0, 0, 0, 2958465.0, 6, 365},
  };
  for (const auto& c : casos) {
    const COleDateTime f(c.y, c.m, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(f.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(f.m_dt, c.dt) << c.y << "-" << c.m << "-" << c.d;
    // Read from the table's number and not from f, so a mistake in writing the date cannot be
    // cancelled by the same mistake in reading it. The 1492 row shows the Gregorian calendar
    // carried back: the day comes out as 4, a Wednesday.
    const COleDateTime leido(c.dt);
    EXPECT_EQ(leido.GetYear(), c.y);
    EXPECT_EQ(leido.GetMonth(), c.m);
    EXPECT_EQ(leido.GetDay(), c.d);
    EXPECT_EQ(leido.GetHour(), c.h);
    EXPECT_EQ(leido.GetMinute(), c.mi);
    EXPECT_EQ(leido.GetSecond(), c.s);
    EXPECT_EQ(leido.GetDayOfWeek(), c.diaSemana) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(leido.GetDayOfYear(), c.diaAnio);
  }
}

// Tries days 1 to 31 in each month and lets SetDateTime sort out which exist. The time is one
// second before midnight, where a small rounding error would tip the value into the next day.
TEST(COleDateTime, CadaDiaDeVariosSiglosIdaYVuelta) {
  COleDateTime anterior(1900, 1, 1, 0, 0, 0);
  for (int y = 1900; y <= 2100; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= 31; ++d) {
        COleDateTime f;
        // A nonzero result means the day does not exist, such as 31 April, and anterior keeps the
        // last real one.
        if (f.SetDateTime(y, m, d, 23, 59, 59) != 0) continue;
        ASSERT_EQ(f.GetYear(), y);
        ASSERT_EQ(f.GetMonth(), m);
        ASSERT_EQ(f.GetDay(), d);
        ASSERT_EQ(f.GetSecond(), 59);
        // The first day has no earlier one to compare with. After it, a real date wrongly refused
        // shows up as a gap: without 2000-02-29, the first of March would be two days after the
        // 28th.
        if (!(y == 1900 && m == 1 && d == 1)) {
          ASSERT_NEAR(f - anterior, 1.0, 1e-6);
        }
        anterior = f;
      }
    }
  }
}

// A failed SetDateTime returns 1, marks the value invalid and makes the getters answer -1. The
// rows cover the century rule (1900 is no leap year), years outside 100 to 9999, and each time
// part just past its limit; second 60 is refused too.
TEST(COleDateTime, FechasImposiblesDejanElValorInvalido) {
  const struct {
    int y, m, d, h, mi, s;
  } casos[] = {
      {2015, 4, 31, 0, 0, 0}, {2015, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2015, 13, 1, 0, 0, 0},
      {2015, 0, 1, 0, 0, 0},  {2015, 1, 0, 0, 0, 0},  {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0},
      {2015, 1, 1, 24, 0, 0}, {2015, 1, 1, 0, 60, 0}, {2015, 1, 1, 0, 0, 60}, {2015, 1, 1, -1, 0, 0},
  };
  for (const auto& c : casos) {
    // Starts from a valid date to show that a failed call does not leave the old one in place.
    COleDateTime f(2020, 5, 5, 0, 0, 0);
    EXPECT_EQ(f.SetDateTime(c.y, c.m, c.d, c.h, c.mi, c.s), 1) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(f.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(f.GetYear(), -1);
    EXPECT_EQ(f.GetMonth(), -1);
    EXPECT_EQ(f.GetDay(), -1);
    EXPECT_EQ(f.GetHour(), -1);
    EXPECT_EQ(f.GetDayOfWeek(), -1);
  }
  COleDateTime bisiesto;
  EXPECT_EQ(bisiesto.SetDate(2016, 2, 29), 0);
  // 2000 divides by 400, so it is a leap year although 1900 is not.
  EXPECT_EQ(bisiesto.SetDate(2000, 2, 29), 0);
  // The number behind is a good date, yet GetDay answers -1: the status decides before the number
  // is looked at.
  COleDateTime nulo(45000.0);
  nulo.SetStatus(COleDateTime::null);
  EXPECT_EQ(nulo.GetDay(), -1);
  // Here no status is set by hand; the number itself lies beyond year 9999, and the getter must
  // notice it.
  EXPECT_EQ(COleDateTime(1e12).GetYear(), -1);  // outside the calendar
}

TEST(COleDateTime, AritmeticaYOrdenCruzando1899) {
  const COleDateTime antes(1899, 12, 29, 18, 0, 0);
  const COleDateTime despues(1899, 12, 30, 6, 0, 0);
  EXPECT_LT(antes, despues);
  // The raw numbers are -1.75 and 0.25, which are 2 apart, though the real gap is half a day. The
  // subtraction has to put both on a straight scale first: -1.75 becomes -1 + 0.75 = -0.25, and
  // 0.25 - (-0.25) is 0.5.
  EXPECT_NEAR(despues - antes, 0.5, 1e-9);
  // Adding to the raw number would give -1.25, which is 06:00 on the 29th. On the straight scale
  // -0.25 + 0.5 is 0.25, 06:00 on the 30th.
  const COleDateTime movido = antes + 0.5;
  EXPECT_EQ(movido.GetDay(), 30);
  EXPECT_EQ(movido.GetHour(), 6);
  COleDateTime f(2016, 2, 28, 0, 0, 0);
  f += 1;
  EXPECT_EQ(f.GetDay(), 29);
  f += 1;
  EXPECT_EQ(f.GetMonth(), 3);
  EXPECT_EQ(f.GetDay(), 1);
  // From 2016-03-01 back over 29 February 2016, a full year is 366 days.
  f -= 366;
  EXPECT_EQ(f.FormatoIso(), "2015-03-01 00:00:00");
  EXPECT_EQ(COleDateTime(2020, 1, 1, 0, 0, 0), COleDateTime(2020, 1, 1, 0, 0, 0));
  // One second is about 0.0000116 days, so equality must not be so loose that it swallows it.
  EXPECT_NE(COleDateTime(2020, 1, 1, 0, 0, 0), COleDateTime(2020, 1, 1, 0, 0, 1));
  COleDateTime invalido;
  invalido.SetStatus(COleDateTime::invalid);
  EXPECT_EQ((invalido + 3).GetStatus(), COleDateTime::invalid);
  // Arithmetic that leaves the calendar gives an invalid date, not one stuck at the last day.
  EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + 1).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, HoraActualEnSegundosEnteros) {
  const std::time_t antes = std::time(nullptr);
  const COleDateTime ahora = COleDateTime::GetCurrentTime();
  ASSERT_EQ(ahora.GetStatus(), COleDateTime::valid);
  const double segundos = ahora.m_dt * 86400;
  // The current time carries no fraction of a second. The tolerance is for the division by 86400,
  // which a double cannot hold exactly.
  EXPECT_NEAR(segundos, std::round(segundos), 1e-3);
  std::tm local{};
  localtime_r(&antes, &local);
  // The comparison is with local time, not UTC. tm_year counts from 1900 and tm_yday from 0, hence
  // the two additions.
  EXPECT_EQ(ahora.GetYear(), local.tm_year + 1900);
  EXPECT_EQ(ahora.GetDayOfYear(), local.tm_yday + 1);
}

// The ISO form is strict: two-digit month and day, four-digit year, and a space rather than a T
// before the time. A date alone means midnight, and the full form is written back. A refused text
// leaves an invalid date, which writes as an empty text.
TEST(COleDateTime, IsoIdaYVuelta) {
  const struct {
    const char* texto;
    bool bien;
    const char* escrito;
  } casos[] = {
      {"2015-03-05 14:07:09", true, "2015-03-05 14:07:09"},
      {"2015-03-05", true, "2015-03-05 00:00:00"},
      {"1899-12-29 06:00:00", true, "1899-12-29 06:00:00"},
      {"0100-01-01", true, "0100-01-01 00:00:00"},
      {"2015-02-29", false, ""},
      {"2015-3-5", false, ""},
      {"2015-03-05T14:07:09", false, ""},
      {"2015-03-05 25:00:00", false, ""},
      {"", false, ""},
      {"05/03/2015", false, ""},
  };
  for (const auto& c : casos) {
    COleDateTime f;
    EXPECT_EQ(f.LeerIso(c.texto), c.bien) << c.texto;
    EXPECT_EQ(f.GetStatus(), c.bien ? COleDateTime::valid : COleDateTime::invalid);
    EXPECT_EQ(f.FormatoIso(), c.escrito);
  }
}

TEST(COleDateTime, TextoDelUsuarioConLocaleC) {
  // The test process runs in the C locale: day first, four-digit year.
  const COleDateTime fecha(2015, 3, 5, 0, 0, 0);
  const COleDateTime fechaHora(2015, 3, 5, 14, 7, 9);
  // Day zero stands for no date, so this value prints as a time alone, just as a date at midnight
  // prints without its time.
  const COleDateTime hora(1899, 12, 30, 8, 30, 0);
  EXPECT_EQ(fecha.Format(), "05/03/2015");
  EXPECT_EQ(fechaHora.Format(), "05/03/2015 14:07:09");
  EXPECT_EQ(fechaHora.Format(VAR_DATEVALUEONLY), "05/03/2015");
  EXPECT_EQ(fechaHora.Format(VAR_TIMEVALUEONLY), "14:07:09");
  EXPECT_EQ(hora.Format(), "08:30:00");
  COleDateTime nulo;
  nulo.SetStatus(COleDateTime::null);
  EXPECT_EQ(nulo.Format(), "");

  // VAR_DATEVALUEONLY drops the time that was read; VAR_TIMEVALUEONLY drops the date and leaves
  // day zero. Two-digit years pick their century: 15 is 2015 and 95 is 1995. Month 13 is not
  // retried as a day, both separators must match, and a bad hour spoils the whole text.
  const struct {
    const char* texto;
    unsigned flags;
    bool bien;
    const char* iso;
  } casos[] = {
      {"05/03/2015", 0, true, "2015-03-05 00:00:00"},
      {"5/3/2015", 0, true, "2015-03-05 00:00:00"},
      {" 05-03-2015 14:07:09 ", 0, true, "2015-03-05 14:07:09"},
      {"05/03/2015 14:07:09", VAR_DATEVALUEONLY, true, "2015-03-05 00:00:00"},
      {"05/03/2015 14:07", VAR_TIMEVALUEONLY, true, "1899-12-30 14:07:00"},
      {"14:07", 0, true, "1899-12-30 14:07:00"},
      {"05.03.15", 0, true, "2015-03-05 00:00:00"},
      {"05/03/95", 0, true, "1995-03-05 00:00:00"},
      {"2015-03-05", 0, true, "2015-03-05 00:00:00"},
      {"31/04/2015", 0, false, ""},
      {"29/02/2015", 0, false, ""},
      {"05/13/2015", 0, false, ""},
      {"05/03", 0, false, ""},
      {"05/03-2015", 0, false, ""},
      {"hoy", 0, false, ""},
      {"", 0, false, ""},
      {"05/03/2015 25:00", 0, false, ""},
  };
  for (const auto& c : casos) {
    COleDateTime f;
    EXPECT_EQ(f.ParseDateTime(c.texto, c.flags), c.bien) << c.texto;
    EXPECT_EQ(f.GetStatus(), c.bien ? COleDateTime::valid : COleDateTime::invalid) << c.texto;
    EXPECT_EQ(f.FormatoIso(), c.iso) << c.texto;
  }
}

// fecha_local takes the locale's patterns as arguments, so other orders can be tried without
// installing a locale.
TEST(COleDateTime, TextoConOtrosPatronesDeLocale) {
  const COleDateTime f(2015, 3, 5, 14, 7, 9);
  EXPECT_EQ(fecha_local::Formatear(f, 0, "%m/%d/%Y", "%I:%M:%S %p"), "03/05/2015 02:07:09 PM");
  // The flag leaves just the date pattern in use; the time pattern is passed but adds nothing.
  EXPECT_EQ(fecha_local::Formatear(f, VAR_DATEVALUEONLY, "%Y-%m-%d", "%H:%M"), "2015-03-05");
  COleDateTime leido;
  // The order comes from the pattern: here 03/05 is 5 March, while the same day is written 05.03
  // under the next one.
  ASSERT_TRUE(fecha_local::Leer(leido, "03/05/2015", 0, "%m/%d/%Y"));
  EXPECT_EQ(leido.GetMonth(), 3);
  EXPECT_EQ(leido.GetDay(), 5);
  ASSERT_TRUE(fecha_local::Leer(leido, "05.03.2015", 0, "%d.%m.%Y"));
  EXPECT_EQ(leido.GetMonth(), 3);

  // Twelve is the special case: 12:30 am is 00:30 and 12:30 PM stays 12:30, while 2 PM adds twelve
  // hours. With a marker the hour cannot be 13, and a marker with no time, or two of them, is
  // refused.
  const struct {
    const char* texto;
    bool bien;
    const char* iso;
  } horas[] = {
      {"03/05/2015 02:07:09 PM", true, "2015-03-05 14:07:09"},
      {"03/05/2015 12:30 am", true, "2015-03-05 00:30:00"},
      {"12:30 PM", true, "1899-12-30 12:30:00"},
      {"03/05/2015 13:00 PM", false, ""},
      {"03/05/2015 PM", false, ""},
      {"1:00 AM PM", false, ""},
  };
  for (const auto& c : horas) {
    COleDateTime f;
    EXPECT_EQ(fecha_local::Leer(f, c.texto, 0, "%m/%d/%Y"), c.bien) << c.texto;
    EXPECT_EQ(f.FormatoIso(), c.iso) << c.texto;
  }
}

TEST(COleDateTime, TextoEnLocalesReales) {
  // Locales built for this test only, in its own folder.
  namespace fs = std::filesystem;
  const fs::path carpeta = prueba::CarpetaTemporal() / "locales";
  fs::create_directories(carpeta);
  const struct {
    const char* locale;
    const char* escrito;
  } casos[] = {
      {"es_ES", "05/03/2015 14:07:09"},  // the locale's two-digit year is written with four
      {"en_US", "03/05/2015 02:07:09 PM"},
  };
  const COleDateTime f(2015, 3, 5, 14, 7, 9);
  for (const auto& c : casos) {
    if (!fs::exists(fs::path("/usr/share/i18n/locales") / c.locale)) GTEST_SKIP() << "sin fuentes de locales";
    const std::string destino = (carpeta / (std::string(c.locale) + ".UTF-8")).string();
    // Starts at -1 so that, if no exit code is ever stored, the test is skipped instead of going
    // on as if localedef had worked.
    int codigo = -1;
    prueba::EjecutarYLeer("localedef", {"-i", c.locale, "-f", "UTF-8", destino}, &codigo);
    // localedef ends with 1 when it gave warnings but still wrote the locale, so that code is
    // accepted along with 0.
    if (codigo != 0 && codigo != 1) GTEST_SKIP() << "localedef no disponible";
    // LOCPATH is where the C library looks for compiled locales, so it must be set before
    // setlocale asks for the new one.
    setenv("LOCPATH", carpeta.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, (std::string(c.locale) + ".UTF-8").c_str()), nullptr) << c.locale;
    EXPECT_EQ(f.Format(), c.escrito) << c.locale;
    COleDateTime leido;
    EXPECT_TRUE(leido.ParseDateTime(c.escrito)) << c.locale;
    EXPECT_EQ(leido.FormatoIso(), "2015-03-05 14:07:09") << c.locale;
    // Cuts at the first space, because the American text has a second one before PM.
    EXPECT_EQ(f.Format(VAR_DATEVALUEONLY), wxString(c.escrito).BeforeFirst(' ')) << c.locale;
    // The locale belongs to the whole process; going back to C keeps the day-first results that
    // the last check and the other tests rely on.
    std::setlocale(LC_ALL, "C");
  }
  EXPECT_EQ(f.Format(), "05/03/2015 14:07:09");
}
