// "Imprimir" of the billing-run list: the paper receipts of the selected
// run's month, after a review in which only the receipts meant for paper
// start selected.
#include <wx/window.h>

#include "db/precondiciones.h"
#include "billing/facturaciones.h"
#include "billing/facturaciones_comandos_externos.h"
#include "billing/impresion_facturacion.h"
#include "billing/modificaciones_facturacion_banco_dlg.h"
#include "db/tabla_trabajo.h"
#include "db/transaccion.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/impresion/impresion.h"
#include "platform/mensajes.h"

void EjecutarImprimirFacturacion(wxWindow* padre, CDaoDatabase* pDB,
                                 const wxString& lineaSeleccionada) {
  const COleDateTime fecha = FechaDeLineaFacturacion(lineaSeleccionada);
  if (fecha.GetStatus() != COleDateTime::valid) {
    AfxMessageBox(wxString::FromUTF8("Seleccione una Facturación"));
    return;
  }
  // The month's receipts, all selected but those not meant for paper. A
  // work table that cannot be emptied is filled all the same.
  try {
    VaciarTablaTrabajo(pDB);
  } catch (const CDaoException&) {
  }
  const bool hecho = EjecutarMostrandoError([&] {
    Transaccion transaccion(pDB);
    LlenarTablaTrabajoMes(pDB, fecha);
    MarcarTablaTrabajo(pDB);
    DesmarcarNoFisicos(pDB);
    transaccion.Confirmar();
  });
  if (!hecho) return;
  if (!ComprobarPrecondiciones(NIVEL_EMISION, pDB)) return;

  CModificacionesFacturacionBancoDlg revision(padre, pDB, MODO_LISTADO_FACTURACION,
                                              COleDateTime::GetCurrentTime());
  revision.EsImpresion = true;
  if (revision.DoModal() != wxID_OK) {
    // What the user accepted in the receipt editor is kept all the same,
    // and nothing stays in the work table for another command to store.
    EjecutarMostrandoError([&] { GuardarRevisionFacturacion(pDB); });
    return;
  }

  // The edits go back into the receipts and only the chosen rows stay to be
  // printed; the print goes on with the table as it stands, and a refused
  // write-back is said, since those edits are not kept.
  EjecutarMostrandoError([&] { EscribirTablaTrabajo(pDB, ListaEscritura::A); });
  try {
    QuitarNoSeleccionados(pDB);
  } catch (const CDaoException&) {
  }
  ImprimirRecibosEmision(pDB, fecha, DestinoImpresion::Impresora(padre));
  // The rows were for this print only: left there, a later command would
  // write them over whatever changed in the receipts since.
  try {
    VaciarTablaTrabajo(pDB);
  } catch (const CDaoException&) {
  }
}
