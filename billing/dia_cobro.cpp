#include "billing/dia_cobro.h"

#include "billing/vencimiento_recibos.h"
#include "platform/registro.h"

int CalcularDiaCobro(int diaSemanaPrimero) {
  if (LeerRegistroEntero("Recibo", "Vencimiento_Tipo", 0) == VENCIMIENTO_DIA_DEL_MES)
    return LeerRegistroEntero("Recibo", "Vencimiento_Dia", 0);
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

}  // namespace

COleDateTime ProponerFechaCobro(const COleDateTime& fechaFacturacion, const COleDateTime& hoy) {
  const int anio = fechaFacturacion.GetYear(), mes = fechaFacturacion.GetMonth();
  COleDateTime primero;
  primero.SetDate(anio, mes, 1);
  COleDateTime propuesta;
  propuesta.SetDate(anio, mes, CalcularDiaCobro(primero.GetDayOfWeek()));
  const COleDateTime manana = Dia(hoy) + 1;
  if (propuesta.GetStatus() == COleDateTime::valid && propuesta >= manana) return propuesta;
  propuesta = manana;
  // Monday to Thursday, as the month's own proposal.
  while (propuesta.GetDayOfWeek() < 2 || propuesta.GetDayOfWeek() > 5) propuesta += 1;
  return propuesta;
}

wxString ComprobarFechaCobro(const COleDateTime& fecha, const COleDateTime& hoy) {
  const COleDateTime manana = Dia(hoy) + 1;
  if (Dia(fecha) >= manana) return wxString();
  return wxString::Format(
      wxString::FromUTF8("La fecha de cobro no puede ser anterior a mañana (%02d/%02d/%04d): el banco no "
                         "acepta un cobro con fecha de hoy o pasada."),
      manana.GetDay(), manana.GetMonth(), manana.GetYear());
}
