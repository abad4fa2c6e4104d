// "Ver en Hoja de Calculo" of the billing-run list: the month's receipts as
// a spreadsheet. Belongs to the spreadsheet-export part, which fills it.
#include "billing/facturaciones_comandos_externos.h"

void EjecutarHojaCalculoFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                                    const wxString& lineaSeleccionada) {
  (void)padre;
  (void)pDB;
  (void)lineaSeleccionada;
}
