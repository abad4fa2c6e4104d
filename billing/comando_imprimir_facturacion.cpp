// "Imprimir" of the billing-run list: the paper receipts of the selected
// run's month. Belongs to the receipt-printing part, which fills it.
#include "billing/facturaciones_comandos_externos.h"

void EjecutarImprimirFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                                 const wxString& lineaSeleccionada) {
  (void)padre;
  (void)pDB;
  (void)lineaSeleccionada;
}
