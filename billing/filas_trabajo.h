#pragma once
// What the windows over the rows of the work table (the client's receipt
// history, the review of a run) share: standing on a row by its number, and
// the check before the window shows. Their row of buttons is in
// boton_fila.h.
#include <wx/string.h>

#include "platform/mensajes.h"

class CEmisionReciboSet;

// Stands `recibos` on row k (from 0) of its `nFilas` rows and gives it. A
// row that is not there raises the database's "no current row".
CEmisionReciboSet* SituarEnFila(CEmisionReciboSet* recibos, bool abierta, long k, long nFilas);

// True when the window has rows to show. Otherwise the user is told why (no
// set: the error that kept it closed, or that there is no database; no
// rows: nothing for this selection), the set is closed and false comes back.
template <class Filas>
bool HayFilasQueMostrar(Filas& filas) {
  wxString aviso;
  if (!filas.Abierta())
    aviso = filas.Error().empty() ? wxString("No hay base abierta") : filas.Error();
  else if (filas.NumFilas() == 0)
    aviso = wxString::FromUTF8("No existen recibos para esta selección.");
  if (aviso.empty()) return true;
  AfxMessageBox(aviso);
  filas.Cerrar();
  return false;
}
