/*
 * Works out the collection date a bank run proposes and the texts that warn about or refuse a
 * chosen one. ProponerFechaCobro takes a day of the month from CalcularDiaCobro, moves it off
 * closed days and, if that leaves no date after today, starts again from tomorrow. CierreTarget2
 * is the closing calendar that the moving and the warnings share; an empty text from it means no
 * closing. Weekdays count from 1, Sunday, to 7, Saturday.
 */
#include "billing/dia_cobro.h"

#include "billing/vencimiento_recibos.h"
#include "platform/registro.h"

int CalcularDiaCobro(int diaSemanaPrimero) {
  // The stored day comes back unchecked: 0, or a 31 in April, can come out, and ProponerFechaCobro
  // tests the date built from it.
  if (LeerRegistroEntero("Recibo", "Vencimiento_Tipo", 0) == VENCIMIENTO_DIA_DEL_MES)
    return LeerRegistroEntero("Recibo", "Vencimiento_Dia", 0);
  // The 8th falls on the weekday of the 1st, so just three starts need a shift: in a month that
  // begins on Friday the 8th is a Friday too, and the next Monday is the 11th.
  switch (diaSemanaPrimero) {
    case 1: return 9;   // Sunday
    case 6: return 11;  // Friday
    case 7: return 10;  // Saturday
    default: return 8;  // Monday to Thursday
  }
}

namespace {

COleDateTime Dia(const COleDateTime& fecha) {
  COleDateTime d;
  d.SetDate(fecha.GetYear(), fecha.GetMonth(), fecha.GetDay());
  return d;
}

// Easter Sunday of the year (Gregorian calendar).
COleDateTime DomingoDePascua(int anio) {
  const int a = anio % 19, b = anio / 100, c = anio % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
  // For 2024 h is 4, l is 5 and m is 0, so n is 123; 123 / 31 gives month 3 and 123 % 31 + 1 gives
  // day 31: Easter on 31 March.
  const int n = h + l - 7 * m + 114;
  COleDateTime pascua;
  pascua.SetDate(anio, n / 31, n % 31 + 1);
  return pascua;
}

bool FinDeSemana(const COleDateTime& fecha) {
  const int dia = fecha.GetDayOfWeek();
  return dia == 1 || dia == 7;
}

// Monday to Thursday, and the payment system open: the days a proposal
// takes, so that a day the bank moves a collection to is never the next
// month's nor a weekend.
COleDateTime LunesAJuevesAbierto(COleDateTime fecha) {
  while (fecha.GetDayOfWeek() < 2 || fecha.GetDayOfWeek() > 5 || !CierreTarget2(fecha).empty()) fecha += 1;
  // From Good Friday 29/03/2024 the walk passes the weekend and Easter Monday and stops on Tuesday
  // 02/04/2024.
  return fecha;
}

wxString NombreDiaSemana(const COleDateTime& fecha) {
  static const char* const kDias[] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
  const int dia = fecha.GetDayOfWeek();
  return dia >= 1 && dia <= 7 ? wxString::FromUTF8(kDias[dia - 1]) : wxString();
}

// «lunes 11/03/2024».
wxString DiaConNombre(const COleDateTime& fecha) {
  return wxString::Format("%s %02d/%02d/%04d", NombreDiaSemana(fecha), fecha.GetDay(), fecha.GetMonth(),
                          fecha.GetYear());
}

}  // namespace

COleDateTime ProponerFechaCobro(const COleDateTime& fechaFacturacion, const COleDateTime& hoy) {
  const int anio = fechaFacturacion.GetYear(), mes = fechaFacturacion.GetMonth();
  COleDateTime primero;
  primero.SetDate(anio, mes, 1);
  COleDateTime propuesta;
  propuesta.SetDate(anio, mes, CalcularDiaCobro(primero.GetDayOfWeek()));
  if (propuesta.GetStatus() == COleDateTime::valid) {
    // The fixed day of the settings keeps its Fridays; the month's own day
    // is already Monday to Thursday.
    const bool diaFijo = LeerRegistroEntero("Recibo", "Vencimiento_Tipo", 0) == VENCIMIENTO_DIA_DEL_MES;
    propuesta = diaFijo ? DiaDeCobroDelBanco(propuesta) : LunesAJuevesAbierto(propuesta);
  }
  // Without the cut to midnight, a run at 18:30 would reject a proposal for tomorrow. With no
  // fixed day, on 15/03/2024 the proposal of 11/03/2024 is past and tomorrow is a Saturday, so
  // Monday 18/03/2024 is returned.
  const COleDateTime manana = Dia(hoy) + 1;
  if (propuesta.GetStatus() == COleDateTime::valid && propuesta >= manana) return propuesta;
  // Monday to Thursday, as the month's own proposal.
  return LunesAJuevesAbierto(manana);
}

wxString CierreTarget2(const COleDateTime& fecha) {
  if (fecha.GetStatus() != COleDateTime::valid) return wxString();
  const int dia = fecha.GetDay(), mes = fecha.GetMonth();
  if (dia == 1 && mes == 1) return wxString::FromUTF8("Año Nuevo");
  if (dia == 1 && mes == 5) return "Primero de Mayo";
  if (dia == 25 && mes == 12) return "Navidad";
  if (dia == 26 && mes == 12) return "San Esteban";
  // Easter Sunday lies between 22 March and 25 April, so Good Friday and Easter Monday cannot fall
  // outside these two months.
  if (mes == 3 || mes == 4) {
    const COleDateTime pascua = DomingoDePascua(fecha.GetYear());
    const COleDateTime esteDia = Dia(fecha);
    if (esteDia == pascua - 2) return "Viernes Santo";
    if (esteDia == pascua + 1) return "Lunes de Pascua";
  }
  return wxString();
}

COleDateTime DiaDeCobroDelBanco(const COleDateTime& fecha) {
  COleDateTime dia = Dia(fecha);
  if (dia.GetStatus() != COleDateTime::valid) return fecha;
  while (FinDeSemana(dia) || !CierreTarget2(dia).empty()) dia += 1;
  // Fridays are kept here, unlike in LunesAJuevesAbierto: from 25/12/2024 this gives Friday the
  // 27th, where the other would go on to Monday the 30th.
  return dia;
}

wxString AvisoFechaCobro(const COleDateTime& fecha) {
  if (fecha.GetStatus() != COleDateTime::valid) return wxString();
  const COleDateTime cobro = DiaDeCobroDelBanco(fecha);
  if (cobro == Dia(fecha)) return wxString();
  const wxString cierre = CierreTarget2(fecha);
  const wxString porque = cierre.empty() ? wxString::FromUTF8("es fin de semana")
                                         : wxString::FromUTF8("es ") + cierre +
                                               wxString::FromUTF8(" y el sistema de pagos en euros (TARGET2) está "
                                                                  "cerrado");
  return wxString::Format(wxString::FromUTF8("El %s %s: los bancos no cobran adeudos ese día, y el banco cobrará "
                                             "los recibos el %s."),
                          DiaConNombre(fecha), porque, DiaConNombre(cobro));
}

wxString ComprobarFechaCobro(const COleDateTime& fecha, const COleDateTime& hoy) {
  // Tomorrow itself passes, whatever the hour of hoy. Weekends and closings are not refused here;
  // AvisoFechaCobro tells of them.
  const COleDateTime manana = Dia(hoy) + 1;
  if (Dia(fecha) >= manana) return wxString();
  return wxString::Format(
      wxString::FromUTF8("La fecha de cobro no puede ser anterior a mañana (%02d/%02d/%04d): el banco no "
                         "acepta un cobro con fecha de hoy o pasada."),
      manana.GetDay(), manana.GetMonth(), manana.GetYear());
}
