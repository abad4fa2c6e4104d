// "Imprimir Informe" of the review list: the printed listing of the
// included rows.
#include "billing/facturaciones_comandos_externos.h"
#include "billing/impresion_listado_recibos.h"

void ImprimirInformeRevision(wxWindow*, CDaoDatabase*, int modo, CEmisionReciboSet* recibos,
                             const std::vector<bool>& incluidas) {
  ImprimirListadoRecibos(modo, recibos, &incluidas);
}
