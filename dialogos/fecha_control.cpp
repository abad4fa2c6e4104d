/*
 * Converts dates both ways, carrying a missing or invalid date across as the other type's empty
 * value.
 */
#include "dialogos/fecha_control.h"

wxDateTime AFechaControl(const COleDateTime& fecha) {
  if (fecha.GetStatus() != COleDateTime::valid) return wxInvalidDateTime;
  // COleDateTime counts months from 1 and wxDateTime from 0, so March goes from 3 to 2; the way
  // back adds 1.
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(fecha.GetDay()),
                    static_cast<wxDateTime::Month>(fecha.GetMonth() - 1), fecha.GetYear());
}

COleDateTime DesdeFechaControl(const wxDateTime& fecha) {
  COleDateTime resultado;
  if (!fecha.IsValid()) {
    resultado.SetStatus(COleDateTime::null);
    return resultado;
  }
  resultado.SetDate(fecha.GetYear(), fecha.GetMonth() + 1, fecha.GetDay());
  return resultado;
}
