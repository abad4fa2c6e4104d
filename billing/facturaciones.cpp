/*
 * Turns stored billing runs into fixed-width list lines and those lines back into dates, and
 * deletes a run or closes its review in one transaction. The line text carries the run's identity
 * from the list to the commands, so the widths that build it and the ones that cut it up must
 * change together.
 */
#include "billing/facturaciones.h"

#include "db/tabla_trabajo.h"
#include "db/transaccion.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/facturacion_set.h"
#include "db/sql.h"
#include "platform/dao/dao.h"

wxString LineaFacturacion(const COleDateTime& fecha, const wxString& notas) {
  return AlinearIzquierda(NumeroAMes(fecha.GetMonth()), 12) +
         AlinearIzquierda(EnteroATexto(fecha.GetYear()), 6) + notas;
}

std::vector<wxString> LineasFacturaciones(CDaoDatabase* pDB) {
  CFacturacionSet facturaciones(pDB);
  if (!facturaciones.IsOpen())
    throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "Error en la tabla de facturaciones.");
  std::vector<wxString> lineas;
  if (facturaciones.IsEOF()) return lineas;
  // Runs are stored in rising month order, so walking from last to first lists the newest on top.
  facturaciones.MoveLast();
  while (!facturaciones.IsBOF()) {
    lineas.push_back(LineaFacturacion(facturaciones.m_fecha, facturaciones.m_notas));
    facturaciones.MovePrev();
  }
  return lineas;
}

COleDateTime FechaDeLineaFacturacion(const wxString& linea) {
  const wxString cabeza = linea.Left(18);
  const int mes = MesANumero(QuitarEspacios(cabeza.Left(12)));
  const int anio = TextoAEntero(DejarDigitosYEspacios(cabeza.Mid(12, 6)));
  COleDateTime fecha;
  // Month 0 is caught before SetDate is tried.
  if (mes == 0 || fecha.SetDate(anio, mes, 1) != 0) fecha.SetStatus(COleDateTime::invalid);
  return fecha;
}

void EliminarFacturacion(CDaoDatabase* pDB, const COleDateTime& fecha) {
  const COleVariant dia1 = ValorFechaSQL(PrimerDiaDelMes(fecha));
  Transaccion transaccion(pDB);
  VaciarTablaTrabajo(pDB);
  // Must precede the deletes: the rows are copied from the receipts about to go.
  LlenarTablaTrabajoFecha(pDB, fecha);
  MarcarTablaTrabajo(pDB);
  pDB->Execute("DELETE FROM recibo WHERE fecha_facturacion=?;", {dia1});
  pDB->Execute("DELETE FROM facturacion WHERE fecha=?;", {dia1});
  transaccion.Confirmar();
}

void GuardarRevisionFacturacion(CDaoDatabase* pDB, ListaEscritura lista) {
  Transaccion transaccion(pDB);
  // The edits live in the work table, so they are written back before it is emptied.
  EscribirTablaTrabajo(pDB, lista);
  VaciarTablaTrabajo(pDB);
  transaccion.Confirmar();
}
