// "Ver" of the billing-run list: the report window of the run's month over
// the work table, which the list has just filled.
#include "billing/facturaciones_comandos_externos.h"
#include "reports/informes_dlg.h"

void MostrarInformeFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                               const COleDateTime& fechaFacturacion) {
  CDlgInformes dlg(padre, pDB, fechaFacturacion, kInformeFacturacionMes);
  dlg.DoModal();
}
