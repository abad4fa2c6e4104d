// "Ver en Hoja de Calculo" of the client's receipt history: the client's
// receipts as a spreadsheet. Belongs to the spreadsheet-export part, which
// fills it.
#include "billing/facturaciones_comandos_externos.h"

void EjecutarHojaCalculoHistorial(wxWindow* padre, CDaoDatabase* pDB) {
  (void)padre;
  (void)pDB;
}
