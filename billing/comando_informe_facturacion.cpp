// "Ver" of the billing-run list: the report window of the run's month over
// the work table. Belongs to the reports part, which fills it.
#include "billing/facturaciones_comandos_externos.h"

void MostrarInformeFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                               const COleDateTime& fechaFacturacion) {
  (void)padre;
  (void)pDB;
  (void)fechaFacturacion;
}
