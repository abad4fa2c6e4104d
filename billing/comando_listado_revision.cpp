// "Imprimir Informe" of the review list: the printed listing of the
// included rows. Belongs to the receipt-listings part, which fills it.
#include "billing/facturaciones_comandos_externos.h"

void ImprimirInformeRevision(wxWindow* padre, CDaoDatabase* pDB, int modo,
                             CEmisionReciboSet* recibos, const std::vector<bool>& incluidas) {
  (void)padre;
  (void)pDB;
  (void)modo;
  (void)recibos;
  (void)incluidas;
}
