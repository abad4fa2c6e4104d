// The paper prints of the review list ("Factura A4") and of the receipt
// editor ("Imprimir Recibo", "Imprimir Factura Tamaño A4").
#include <set>

#include "billing/facturaciones_comandos_externos.h"
#include "billing/impresion_facturacion.h"
#include "common/numeros.h"
#include "db/emision_recibo_set.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/impresion/impresion.h"
#include "printing/recibo.h"

namespace {

// The receipt as the editor prints it: the values on screen, its number
// also when it is 0, and neither the bank line, the issuer's telephone, the
// receipt's note nor the client's street line.
void LlenarReciboEditado(CRecibo& recibo, const CEmisionReciboSet& fila, const CPropietarioSet& emisor) {
  LlenarReciboEmision(recibo, fila, emisor);
  recibo.m_numero_recibo = EnteroATextoMiles(static_cast<int>(fila.m_numero_recibo), 1, 10);
  recibo.m_domiciliacion.clear();
  recibo.m_telefono_emisor.clear();
  recibo.m_nota_recibo.clear();
  recibo.m_direccion_cliente.clear();
}

}  // namespace

void ImprimirFacturasRevision(wxWindow* padre, CDaoDatabase* pDB, CEmisionReciboSet* recibos,
                              const std::vector<bool>& incluidas) {
  if (!recibos || !recibos->IsOpen()) return;
  // The rows are known to the printing by their keys.
  std::set<long> refs;
  const bool hecho = EjecutarMostrandoError([&] {
    recibos->MoveFirst();
    for (size_t k = 0; !recibos->IsEOF(); ++k, recibos->MoveNext())
      if (k < incluidas.size() && incluidas[k]) refs.insert(recibos->m_ref);
  });
  if (!hecho) return;
  ImprimirFacturasEmision(pDB, [&refs](long ref) { return refs.count(ref) > 0; },
                          DestinoImpresion::Impresora(padre));
}

void ImprimirReciboEditado(wxWindow* padre, CDaoDatabase* pDB, const CEmisionReciboSet& recibo,
                           const CPropietarioSet& emisor) {
  CRecibo impreso(pDB);
  LlenarReciboEditado(impreso, recibo, emisor);
  impreso.Imprimir(DestinoImpresion::Impresora(padre));
}

void ImprimirFacturaEditada(wxWindow* padre, CDaoDatabase* pDB, const CEmisionReciboSet& recibo,
                            const CPropietarioSet& emisor) {
  CRecibo impreso(pDB);
  LlenarReciboEditado(impreso, recibo, emisor);
  impreso.m_tipo_documento = 2;
  // The same job as the review's invoices: its name, and no notice about
  // black and white, which only matters for the receipt's coloured box.
  TrabajoDePaginas trabajo(wxString::FromUTF8("Impresión recibos"), 1,
                           [&impreso](Lienzo& lienzo, int) { impreso.DibujarFactura(lienzo); });
  ImprimirTrabajoRecibos(trabajo, DestinoImpresion::Impresora(padre), false);
}
