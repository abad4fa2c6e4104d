/*
 * Reads the rows and builds the lines and the title in one guarded step, and prints only when all
 * of it succeeded; a null set lists no rows, which still prints header and totals.
 */
#include "billing/impresion_listado_recibos.h"

#include "db/emision_recibo_set.h"
#include "db/recordset_tipado.h"
#include "reports/informe_imp.h"

void ImprimirListadoRecibos(int modo, CEmisionReciboSet* recibos, const std::vector<bool>* listadas) {
  std::vector<wxString> lineas;
  wxString titulo;
  const bool hecho = EjecutarMostrandoError([&] {
    std::vector<FilaListado> filas;
    if (recibos) filas = LeerFilasListado(*recibos, listadas);
    lineas = GenerarListadoRecibos(modo, filas);
    titulo = TituloListadoRecibos(filas);
  });
  if (!hecho) return;
  CInformeImp informe(lineas.data(), static_cast<int>(lineas.size()), titulo);
  informe.Imprimir(1);
}
