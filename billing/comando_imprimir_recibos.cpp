// The paper prints of the review list ("Factura A4") and of the receipt
// editor ("Imprimir Recibo", "Imprimir Factura Tamaño A4"). They belong to
// the receipt-printing part, which fills them.
#include "billing/facturaciones_comandos_externos.h"

void ImprimirFacturasRevision(wxWindow* padre, CDaoDatabase* pDB, CEmisionReciboSet* recibos,
                              const std::vector<bool>& incluidas) {
  (void)padre;
  (void)pDB;
  (void)recibos;
  (void)incluidas;
}

void ImprimirReciboEditado(wxWindow* padre, CDaoDatabase* pDB, const CEmisionReciboSet& recibo,
                           const CPropietarioSet& emisor) {
  (void)padre;
  (void)pDB;
  (void)recibo;
  (void)emisor;
}

void ImprimirFacturaEditada(wxWindow* padre, CDaoDatabase* pDB, const CEmisionReciboSet& recibo,
                            const CPropietarioSet& emisor) {
  (void)padre;
  (void)pDB;
  (void)recibo;
  (void)emisor;
}
