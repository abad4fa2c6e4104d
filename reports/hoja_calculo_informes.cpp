/*
 * Turns the chosen receipts or the clients into a workbook: each command opens its record set,
 * stops early when there is nothing to write, and hands the open set to the function that builds
 * the sheet. The set is a local, so it lives only until the command returns.
 */
#include "reports/hoja_calculo_informes.h"

#include "db/precondiciones.h"
#include "bank/hoja_calculo_temporal.h"
#include "common/textos.h"
#include "db/emision_recibo_set.h"
#include "db/inmueble_set.h"
#include "platform/dao/dao.h"
#include "reports/informe_facturacion.h"

namespace {

// True when the open set has no row.
bool SinFilas(CDaoRecordset& rs) { return rs.IsBOF() && rs.IsEOF(); }

}  // namespace

void HojaCalculoInformeFacturacion(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones, Avisos& avisos,
                                   const AvisoLuego& avisarLuego) {
  // Selecting comes before the check and the opening, which both work on its result; false ends
  // the command here.
  if (!SeleccionarRecibosInforme(pDB, opciones, avisos)) return;
  if (const wxString falta = MensajePrecondiciones(NIVEL_EMISION, pDB); !falta.empty()) {
    avisos.push_back(falta);
    return;
  }
  CEmisionReciboSet recibos(pDB, wxString());
  // A set that did not open ends the command with no message added here.
  if (!recibos.IsOpen()) return;
  if (SinFilas(recibos)) {
    avisos.push_back("No hay recibos con dichas especificaciones.");
    return;
  }
  // A workbook that could not be written has put why in `avisos`.
  VerFacturacionEnHojaCalculo(&recibos, avisos, avisarLuego);
}

void HojaCalculoClientes(CDaoDatabase* pDB, Avisos& avisos, const AvisoLuego& avisarLuego) {
  CInmuebleSet clientes(pDB, wxString());
  if (!clientes.IsOpen()) return;
  if (SinFilas(clientes)) {
    avisos.push_back(ConcatenarTextos("No existen ", "Clientes", ". Introduzca uno primero.", "", "", "", ""));
    return;
  }
  VerClientesEnHojaCalculo(&clientes, avisos, avisarLuego);
}
