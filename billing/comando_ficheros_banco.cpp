// "Ficheros Banco" of the billing-run list: the bank-file run of the
// selected run (ficheros_banco.h).
#include "billing/facturaciones.h"
#include "billing/facturaciones_comandos_externos.h"
#include "billing/ficheros_banco.h"

void EjecutarFicherosBanco(wxWindow* padre, CDaoDatabase* pDB, const wxString& lineaSeleccionada) {
  FicherosBanco run(padre, pDB);
  run.Ejecutar(FechaDeLineaFacturacion(lineaSeleccionada));
}
