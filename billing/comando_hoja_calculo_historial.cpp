// "Ver en Hoja de Cálculo" of the client's receipt history: the client's
// receipts opened in the user's spreadsheet program.
#include <wx/window.h>

#include "bank/hoja_calculo_temporal.h"
#include "billing/facturaciones_comandos_externos.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

void EjecutarHojaCalculoHistorial(wxWindow* padre, CDaoDatabase* pDB) {
  (void)padre;
  // A set of its own over the work table, so the history's rows stay where
  // they are. An empty table, or one that cannot be read, opens nothing and
  // says nothing; of a workbook that could not be written the user is told
  // why.
  Avisos avisos;
  EjecutarMostrandoError([&] { VerTablaTrabajoEnHojaCalculo(pDB, avisos, AvisarConCaja); });
  MostrarAvisos(avisos);
}
