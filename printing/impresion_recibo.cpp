// The printing of receipts and invoices: their layouts drawn on a page of a
// print job, a receipt printed alone, and the notices after a job.
#include "dialogos/avisos.h"
#include "platform/impresion/impresion.h"
#include "platform/mensajes.h"
#include "printing/recibo.h"
#include "printing/renderizar_dibujo.h"

namespace {

// Notice that black-and-white printing gives worse receipts than colour.
constexpr int kAvisoImpresionColor = 9;

}  // namespace

void CRecibo::DibujarRecibo(Lienzo& lienzo) {
  RenderizarDibujo(lienzo, DisenoRecibo(PuntoDibujo{0, 0}, LeerAjustesRecibo(), ConsultarRecibo()));
}

void CRecibo::DibujarReciboEnHueco(Lienzo& lienzo) {
  const PuntoDibujo origen{m_margen_izquierdo, m_margen_superior + kPasoHuecoRecibo * m_hueco};
  RenderizarDibujo(lienzo, DisenoRecibo(origen, LeerAjustesRecibo(), ConsultarRecibo()));
}

void CRecibo::DibujarFactura(Lienzo& lienzo) {
  if (m_base_datos != nullptr && !CargarEmisorFactura()) return;
  RenderizarDibujo(lienzo, DisenoFactura(LeerAjustesRecibo(), ConsultarRecibo()));
}

void CRecibo::Imprimir() { Imprimir(DestinoImpresion::Impresora()); }

bool CRecibo::Imprimir(const DestinoImpresion& destino) {
  const bool factura = m_tipo_documento == 2;
  // An invoice whose issuer is missing would come out as a blank page.
  if (factura && m_base_datos != nullptr && !CargarEmisorFactura()) {
    AfxMessageBox("No encontrado = " + m_arrendador);
    return false;
  }
  TrabajoDePaginas trabajo("Trz: Imprimiendo Recibo", 1, [this, factura](Lienzo& lienzo, int) {
    m_color = ImpresionEnColor() ? 1 : 0;
    if (factura)
      DibujarFactura(lienzo);
    else
      DibujarRecibo(lienzo);
  });
  return ImprimirTrabajoRecibos(trabajo, destino, true) == ResultadoImpresion::Impreso;
}

ResultadoImpresion ImprimirTrabajoRecibos(TrabajoImpresion& trabajo, const DestinoImpresion& destino,
                            bool avisarBlancoYNegro) {
  // The notice comes once the job has been handed over: during the job the
  // toolkit's printing is in control of the user interface.
  const ResultadoImpresion resultado = trabajo.Imprimir(destino);
  const bool impreso = InformarResultadoImpresion(trabajo, resultado);
  if (impreso && avisarBlancoYNegro && !ImpresionEnColor()) {
    CAvisos aviso(nullptr, kAvisoImpresionColor);
    aviso.DoModal();
  }
  return resultado;
}
