/*
 * Turns month numbers into names for the lists, and a named month back into a date.
 */
#include "dialogos/fecha_view_logica.h"

#include "common/textos.h"

wxArrayString ListaNombresMeses() {
  wxArrayString meses;
  for (int m = 1; m <= 12; ++m) meses.Add(NumeroAMes(m));
  return meses;
}

bool ConstruirFecha(const wxString& strMes, int nAnio, int nDia, COleDateTime& fecha) {
  COleDateTime nueva;
  // SetDate returns 0 for a date that exists; building in a local keeps the caller's date on
  // failure.
  if (nueva.SetDate(nAnio, MesANumero(strMes), nDia) != 0) return false;
  fecha = nueva;
  return true;
}
