// "Ver en Hoja de Cálculo" of the billing-run list: the month's receipts
// opened in the user's spreadsheet program.
#include <wx/window.h>

#include "bank/hoja_calculo_temporal.h"
#include "billing/facturaciones.h"
#include "billing/facturaciones_comandos_externos.h"
#include "billing/facturaciones_dlg.h"
#include "db/emision_recibo_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

void EjecutarHojaCalculoFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                                    const wxString& lineaSeleccionada) {
  (void)padre;
  // The month's receipts, all selected, in the work table; nothing goes
  // back into the receipts afterwards. A line that names no run selects
  // nothing, which the check of the work table then tells.
  if (!PrepararMesFacturacion(pDB, FechaDeLineaFacturacion(lineaSeleccionada))) return;
  CEmisionReciboSet recibos(pDB, wxString());
  if (!recibos.IsOpen()) return;
  if (recibos.IsBOF() && recibos.IsEOF()) {
    AfxMessageBox("No existen recibos o facturas emitidas para el mes seleccionado.");
    return;
  }
  // Of a workbook that could not be written the user is told why; the
  // month then has nothing to show.
  bool visto = false;
  Avisos avisos;
  EjecutarMostrandoError([&] { visto = VerFacturacionEnHojaCalculo(&recibos, avisos, AvisarConCaja); });
  MostrarAvisos(avisos);
  if (!visto) AfxMessageBox("No hay datos para mostrar en este mes");
}
