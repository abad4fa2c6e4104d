// "Ficheros Banco" of the billing-run list: the bank-file run of the
// selected run. Belongs to the bank-remittance part, which fills it.
#include "billing/facturaciones_comandos_externos.h"

void EjecutarFicherosBanco(wxWindow* padre, CDaoDatabase* pDB, const wxString& lineaSeleccionada) {
  (void)padre;
  (void)pDB;
  (void)lineaSeleccionada;
}
