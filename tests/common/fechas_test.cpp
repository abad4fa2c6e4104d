// Dates written day first, in figures and in Spanish words.
#include <gtest/gtest.h>

#include "common/fechas.h"
#include "valores_prueba.h"

namespace {

using prueba::A8;

// The minutes are fixed at 30, so even a date with the default hour is not midnight and a function
// that forgets to drop the time is caught.
COleDateTime Fecha(int anio, int mes, int dia, int hora = 0) {
  return COleDateTime(anio, mes, dia, hora, 30, 0);
}

// A date that was never given. The status must be set by hand, because a default COleDateTime does
// not start out null.
COleDateTime Nula() {
  COleDateTime fecha;
  fecha.SetStatus(COleDateTime::null);
  return fecha;
}

// 30 February makes SetDate leave the invalid status, which is different from null; the functions
// have to cope with both.
COleDateTime Invalida() {
  COleDateTime fecha;
  fecha.SetDate(2015, 2, 30);
  return fecha;
}

}  // namespace

TEST(Fechas, EnCifras) {
  struct Caso {
    COleDateTime fecha;
    const char *larga, *corta, *xml;
  };
  // 29/12/1899 lies before day zero of the OLE dates, 30/12/1899, where the time is counted away
  // from zero: 00:30 is stored as about -1.02. Rounding that down would give -2, the 28th, so the
  // day must come from truncating.
  const Caso casos[] = {
      {Fecha(2015, 3, 5), "05/03/2015", "05/03/15", "2015-03-05T00:00:00.000"},
      {Fecha(1999, 12, 31, 23), "31/12/1999", "31/12/99", "1999-12-31T00:00:00.000"},
      {Fecha(2000, 1, 1), "01/01/2000", "01/01/00", "2000-01-01T00:00:00.000"},
      {Fecha(2009, 10, 31), "31/10/2009", "31/10/09", "2009-10-31T00:00:00.000"},
      {Fecha(1899, 12, 29), "29/12/1899", "29/12/99", "1899-12-29T00:00:00.000"},
      {Nula(), "", "", ""},
      {Invalida(), "", "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(A8(FechaATexto(c.fecha)), c.larga) << c.larga;
    EXPECT_EQ(A8(FechaATextoCorta(c.fecha)), c.corta) << c.larga;
    EXPECT_EQ(A8(FechaAFormatoXML(c.fecha)), c.xml) << c.larga;
  }
}

TEST(Fechas, MesesEnLetras) {
  const char* meses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                         "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(MesALetras(Fecha(2020, mes, 1)), meses[mes - 1]);
  // A date without a month gives this visible text, not an empty one, and FechaALetras carries it
  // into its own result.
  EXPECT_EQ(MesALetras(Nula()), "--- ERROR EN MES ---");
  EXPECT_EQ(MesALetras(Invalida()), "--- ERROR EN MES ---");
}

TEST(Fechas, EnLetras) {
  struct Caso {
    COleDateTime fecha;
    const char* esperado;
  };
  // Years from 2000 on take "del" and earlier ones "de". A null date is not refused: the day is
  // empty, the month is the error text and the year reads "uno", so a caller has to check the
  // status before printing.
  const Caso casos[] = {
      {Fecha(2016, 3, 15), "quince de marzo del dos mil dieciséis"},
      {Fecha(1999, 12, 31), "treinta y uno de diciembre de mil novecientos noventa y nueve"},
      {Fecha(2021, 1, 1), "uno de enero del dos mil veintiuno"},
      {Fecha(2000, 2, 29), "veintinueve de febrero del dos mil"},
      {Fecha(2010, 3, 15), "quince de marzo del dos mil diez"},
      {Fecha(2022, 6, 16), "dieciséis de junio del dos mil veintidós"},
      {Fecha(2023, 7, 22), "veintidós de julio del dos mil veintitrés"},
      {Fecha(2026, 8, 23), "veintitrés de agosto del dos mil veintiséis"},
      {Fecha(2031, 9, 26), "veintiséis de septiembre del dos mil treinta y uno"},
      {Fecha(2001, 11, 21), "veintiuno de noviembre del dos mil uno"},
      {Nula(), " de --- ERROR EN MES --- de uno"},
  };
  for (const Caso& c : casos) EXPECT_EQ(A8(FechaALetras(c.fecha)), c.esperado);
  // One blank between words, wherever the year's words begin.
  for (const Caso& c : casos) EXPECT_EQ(A8(FechaALetras(c.fecha)).find("  "), std::string::npos) << c.esperado;
}

TEST(Fechas, MesDeAnio) {
  EXPECT_EQ(A8(MesDeAnio(Fecha(2016, 3, 15))), "marzo de 2016");
  EXPECT_EQ(A8(MesDeAnio(Fecha(1999, 12, 31, 23))), "diciembre de 1999");
  // Unlike MesALetras, this one gives an empty text for a date that is null or invalid.
  EXPECT_EQ(A8(MesDeAnio(Nula())), "");
  EXPECT_EQ(A8(MesDeAnio(Invalida())), "");
}

TEST(Fechas, UltimoDiaDelMes) {
  struct Caso {
    COleDateTime fecha;
    int anio, mes, dia;
  };
  // 1900 is not a leap year, being divisible by 100 but not by 400, while 2000 is. December 9999
  // is the last month a COleDateTime can hold, so stepping to the first of the next month and back
  // one day would leave the range.
  const Caso casos[] = {
      {Fecha(2016, 2, 1), 2016, 2, 29},  {Fecha(2016, 2, 29, 18), 2016, 2, 29},
      {Fecha(2015, 2, 10), 2015, 2, 28}, {Fecha(2015, 12, 15), 2015, 12, 31},
      {Fecha(2015, 4, 30), 2015, 4, 30}, {Fecha(1900, 2, 3), 1900, 2, 28},
      {Fecha(2000, 2, 3), 2000, 2, 29},  {Fecha(9999, 12, 3), 9999, 12, 31},
  };
  for (const Caso& c : casos) {
    const COleDateTime ultimo = UltimoDiaDelMes(c.fecha);
    ASSERT_EQ(ultimo.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(ultimo.GetYear(), c.anio);
    EXPECT_EQ(ultimo.GetMonth(), c.mes);
    EXPECT_EQ(ultimo.GetDay(), c.dia);
    EXPECT_EQ(ultimo.GetHour(), 0);
    EXPECT_EQ(ultimo.GetMinute(), 0);
  }
  // Null stays null, so a missing date does not turn into a real one.
  EXPECT_EQ(UltimoDiaDelMes(Nula()).GetStatus(), COleDateTime::null);
}

TEST(Fechas, FechaDeCampo) {
  // Day first always; a day the calendar does not have, a month first text
  // or a two-digit year is refused and the date is left as it was.
  const COleDateTime antes(2000, 1, 1, 0, 0, 0);
  // "05/11/2026" must be 5 November; read month first it would be 11 May. Day and month take one
  // or two figures and the year exactly four, so "005" and "02026" fail, while blanks around the
  // text are allowed. The zeros of refused rows are never compared.
  const struct {
    const char* texto;
    bool leida;
    int anio, mes, dia;
  } casos[] = {
      {"05/11/2026", true, 2026, 11, 5},
      {"15/11/2026", true, 2026, 11, 15},
      {"5/3/2015", true, 2015, 3, 5},
      {" 29/02/2024 ", true, 2024, 2, 29},
      {"31/12/9999", true, 9999, 12, 31},
      {"31/02/2026", false, 0, 0, 0},
      {"29/02/2025", false, 0, 0, 0},
      {"11/31/2026", false, 0, 0, 0},
      {"00/01/2026", false, 0, 0, 0},
      {"05/13/2026", false, 0, 0, 0},
      {"05/11/26", false, 0, 0, 0},
      {"05/11/02026", false, 0, 0, 0},
      {"005/11/2026", false, 0, 0, 0},
      {"05-11-2026", false, 0, 0, 0},
      {"2026-11-05", false, 0, 0, 0},
      {"05/11", false, 0, 0, 0},
      {"05/11/2026/1", false, 0, 0, 0},
      {"05/11/2026 10:00", false, 0, 0, 0},
      {"//2026", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"hoy", false, 0, 0, 0},
  };
  for (const auto& c : casos) {
    // Starts from a known date on each turn, so that a refused text which still changed it would
    // be noticed.
    COleDateTime fecha = antes;
    EXPECT_EQ(LeerFechaCampo(c.texto, fecha), c.leida) << c.texto;
    EXPECT_EQ(fecha, c.leida ? COleDateTime(c.anio, c.mes, c.dia, 0, 0, 0) : antes) << c.texto;
  }
  // What the program writes reads back.
  COleDateTime leida;
  // FechaATexto writes no time, so 14:30 is lost on the way and the date comes back at midnight.
  ASSERT_TRUE(LeerFechaCampo(FechaATexto(COleDateTime(2026, 11, 5, 14, 30, 0)), leida));
  EXPECT_EQ(leida, COleDateTime(2026, 11, 5, 0, 0, 0));
}
