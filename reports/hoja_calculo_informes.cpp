#include "reports/hoja_calculo_informes.h"

#include "db/precondiciones.h"
#include "bank/hoja_calculo_temporal.h"
#include "common/textos.h"
#include "db/emision_recibo_set.h"
#include "db/inmueble_set.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"
#include "reports/informe_facturacion.h"

namespace {

// True when the open set has no row.
bool SinFilas(CDaoRecordset& rs) { return rs.IsBOF() && rs.IsEOF(); }

}  // namespace

void HojaCalculoInformeFacturacion(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones) {
  if (!SeleccionarRecibosInforme(pDB, opciones)) return;
  if (!ComprobarPrecondiciones(NIVEL_EMISION, pDB)) return;
  CEmisionReciboSet recibos(pDB, wxString());
  if (!recibos.IsOpen()) return;
  if (SinFilas(recibos)) {
    AfxMessageBox("No hay recibos con dichas especificaciones.");
    return;
  }
  // A workbook that could not be written has said why itself.
  VerFacturacionEnHojaCalculo(&recibos);
}

void HojaCalculoClientes(CDaoDatabase* pDB) {
  CInmuebleSet clientes(pDB, wxString());
  if (!clientes.IsOpen()) return;
  if (SinFilas(clientes)) {
    AfxMessageBox(ConcatenarTextos("No existen ", "Clientes", ". Introduzca uno primero.", "", "", "", ""));
    return;
  }
  VerClientesEnHojaCalculo(&clientes);
}
