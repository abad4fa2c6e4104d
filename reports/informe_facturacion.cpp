/*
 * Takes the billing report from the dialog's options to finished lines. The matching receipts are
 * copied into emision_recibo, read back in order of client and date, and passed one at a time to
 * an accumulator that makes the lines and sums. The copy replaces the previous selection, so the
 * row check and the walk must come after it. Messages that stop the report travel in one list and
 * database errors met during the walk in another.
 */
#include "reports/informe_facturacion.h"

#include <vector>

#include "db/precondiciones.h"
#include "db/tabla_trabajo.h"
#include "db/emision_recibo_set.h"
#include "db/esquema.h"
#include "db/recordset_tipado.h"
#include "db/sql.h"
#include "db/transaccion.h"
#include "common/textos.h"
#include "platform/dao/dao.h"
#include "reports/datos_informe.h"

namespace {

// The order the walk needs: by client name, the way the program sorts
// names, then by billing date.
const char kOrdenInforme[] = " ORDER BY nom_arrendatario COLLATE TEXTO, fecha_facturacion";

}  // namespace

void ActualizarTablasInforme(CDaoDatabase* pDB, const OpcionesInformeFacturacion& o, ErroresBase& avisos) {
  COleDateTime primera, ultima;
  // A range the selection refuses is not worth an upgrade.
  if (!pDB || !FechasInformeFacturacion(o, primera, ultima)) return;
  ActualizarTablas(pDB, avisos);
}

bool SeleccionarRecibosInforme(CDaoDatabase* pDB, const OpcionesInformeFacturacion& o, Avisos& avisos) {
  COleDateTime primera, ultima;
  if (!FechasInformeFacturacion(o, primera, ultima)) {
    avisos.push_back(wxString::FromUTF8("Fecha errónea"));
    return false;
  }
  if (!pDB) return false;
  std::vector<COleVariant> parametros{ValorFechaSQL(primera), ValorFechaSQL(ultima)};
  wxString condicion = "recibo.fecha_facturacion BETWEEN ? AND ?";
  // The ? marks are filled by position, so the client's condition and its value are both appended
  // after the two dates.
  if (!TodosLosClientes(o.cliente)) {
    // Names compare as everywhere in the program: letter case ignored.
    condicion += " AND recibo.nom_arrendatario = ? COLLATE TEXTO";
    parametros.emplace_back(o.cliente);
  }
  // The statement is built before the transaction opens, which then covers just the emptying and
  // the copy.
  const wxString copia = SqlLlenarTablaTrabajo(pDB, condicion + kOrdenInforme);
  Transaccion transaccion(pDB);
  VaciarTablaTrabajo(pDB);
  pDB->Execute(copia, parametros, dbFailOnError);
  transaccion.Confirmar();
  return true;
}

std::unique_ptr<CListaLineas> GenerarInforme(CDaoDatabase* pDB, const OpcionesInformeFacturacion& o,
                                             wxString& titulo, wxString& subtitulo, wxString& cabecera,
                                             Avisos& avisos, ErroresBase& errores) {
  COleDateTime primera, ultima;
  if (FechasInformeFacturacion(o, primera, ultima)) {
    titulo = TituloInformeFacturacion();
    subtitulo = SubtituloInformeFacturacion(primera, ultima);
    cabecera = CabeceraInformeFacturacion();
  }
  // The headings may already be filled in when this returns null, so callers must test the list
  // and not the titles.
  if (!SeleccionarRecibosInforme(pDB, o, avisos)) return nullptr;
  // This check looks at the work table, so it has to follow the selection; earlier it would judge
  // the rows of the previous report.
  if (const wxString falta = MensajePrecondiciones(NIVEL_EMISION, pDB); !falta.empty()) {
    avisos.push_back(falta);
    return nullptr;
  }

  CEmisionReciboSet rs(pDB, wxString("SELECT * FROM emision_recibo") + kOrdenInforme + ";");
  // A set that could not open has told why.
  if (!rs.IsOpen()) return nullptr;
  return LineasInformeFacturacion(rs, o, errores);
}

std::unique_ptr<CListaLineas> LineasInformeFacturacion(CEmisionReciboSet& recibos,
                                                       const OpcionesInformeFacturacion& o, ErroresBase& errores) {
  // Each receipt goes into the lines as it is read: only the lines and the
  // sums are kept, never the receipts.
  LineasInformeEnCurso lineas(o);
  try {
    // MoveFirst raises an error on an empty DAO set, where both flags are true, so such a set
    // skips the walk.
    if (!(recibos.IsBOF() && recibos.IsEOF()))
      for (recibos.MoveFirst(); !recibos.IsEOF(); recibos.MoveNext()) lineas.Anadir(recibos);
  } catch (const CDaoException& e) {
    errores.push_back(e);
  }
  // Also reached after a caught error, so the receipts added before it still make a report.
  return lineas.Terminar();
}

OpcionesInformeFacturacion OpcionesInicialesInformeFacturacion(const COleDateTime& hoy) {
  OpcionesInformeFacturacion o;
  const int mes = hoy.GetMonth();
  const int anio = hoy.GetYear();
  // In January 2024 the range is December 2023 to February 2024; in December 2024 it is November
  // 2024 to January 2025. Each year moves only when its own month wraps.
  o.mesDesde = NumeroAMes(mes == 1 ? 12 : mes - 1);
  o.anioDesde = mes == 1 ? anio - 1 : anio;
  o.mesHasta = NumeroAMes(mes == 12 ? 1 : mes + 1);
  o.anioHasta = mes == 12 ? anio + 1 : anio;
  o.cliente = "TODOS";
  return o;
}

std::unique_ptr<LineasConsulta> NombresClientesInforme(CDaoDatabase* pDB) {
  return std::make_unique<LineasConsulta>(pDB, "SELECT nom_arrendatario FROM inmueble", "TODOS",
                                          LineasConsulta::AlPrincipio);
}
