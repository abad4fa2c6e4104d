#include "billing/facturacion_mensual.h"

#include "db/tabla_trabajo.h"
#include "db/transaccion.h"
#include "common/impuestos.h"
#include "common/moneda.h"
#include "db/facturacion_set.h"
#include "platform/dao/dao.h"

const wxString kMensajeFacturacionAnterior =
    "No se pueden hacer facturaciones generales anteriores a una ya realizada; para hacer "
    "facturaciones individuales anteriores, vaya a la ficha del Cliente.";
const wxString kMensajeFacturacionSinEmisor = L"propietario erróneo no encontrado = ";

namespace {

// Months compare as month + 100 x year; a date that is not valid reads -1
// for both and so comes before any real month.
int ValorMes(const COleDateTime& fecha) { return fecha.GetMonth() + 100 * fecha.GetYear(); }

COleDateTime PrimerDiaMesSiguiente(const COleDateTime& fecha) {
  if (fecha.GetMonth() == 12) return COleDateTime(fecha.GetYear() + 1, 1, 1, 0, 0, 0);
  return COleDateTime(fecha.GetYear(), fecha.GetMonth() + 1, 1, 0, 0, 0);
}

// The clients due in the month `mes`, in the table's stored order: the
// month's flag set and the six amounts not adding up to exactly zero (an
// empty amount counts 0), so that amounts that cancel out bill nothing.
wxString CondicionDebidos(int mes) {
  return wxString::Format(
      "i.is_fac_%d<>0 AND (coalesce(i.renta,0)+coalesce(i.iva,0)+coalesce(i.irpf,0)"
      "+coalesce(i.otro_importe1,0)+coalesce(i.otro_importe2,0)+coalesce(i.otro_importe3,0))<>0",
      mes);
}

// The issuer of a client is the issuer row whose name equals the client's
// `arrendador` exactly, letter case and blanks included.
const char* const kMismoEmisor = "p.nombre = i.arrendador COLLATE BINARY";

// One receipt per due client, in the clients' order, as a new receipt row
// filled from its client; texts left empty are stored as the record sets
// store them (no value). The client's mandate (IBAN prefix, BIC, signature
// date, person type) goes with its account parts, as it stands at the run:
// the bank file is written from the receipt. A numbered client's receipt takes its issuer's
// counter plus the count of numbered receipts of that issuer up to it.
// Parameters: run date, notes, tax name 1, tax name 2.
wxString SqlCrearRecibos(int mes) {
  return "INSERT INTO recibo (ref_inmueble, codref, direccion, piso, localidad, cp, arrendador, "
         "nom_arrendatario, doc_arrendatario_tipo, doc_arrendatario_num, fecha_facturacion, renta, iva, "
         "irpf, otro_importe1, otro_importe2, otro_importe3, concepto, otro_concepto1, otro_concepto2, "
         "otro_concepto3, impuesto1, impuesto2, is_recibo_banco, is_recibo_fisico, is_recibo_numerar, "
         "is_recibo_seleccionado, banco, sucursal, dc, ccc, notas, numero_recibo, estado, iSPrimero, "
         "tipoPersona, iban, bic, fecha_FirmaSEPA) "
         "SELECT i.ref, nullif(i.codref,''), nullif(i.direccion,''), nullif(i.piso,''), "
         "nullif(i.localidad,''), nullif(i.cp,''), nullif(i.arrendador,''), nullif(i.nom_arrendatario,''), "
         "nullif(i.doc_arrendatario_tipo,''), nullif(i.doc_arrendatario_num,''), ?1, i.renta, i.iva, "
         "i.irpf, i.otro_importe1, i.otro_importe2, i.otro_importe3, nullif(i.concepto,''), "
         "nullif(i.otro_concepto1,''), nullif(i.otro_concepto2,''), nullif(i.otro_concepto3,''), "
         "nullif(?3,''), nullif(?4,''), coalesce(i.is_recibo_banco<>0,0), "
         "coalesce(i.is_recibo_fisico<>0,0), coalesce(i.is_recibo_numerar<>0,0), 0, nullif(i.banco,''), "
         "nullif(i.sucursal,''), nullif(i.dc,''), nullif(i.ccc,''), nullif(?2,''), "
         "CASE WHEN i.is_recibo_numerar<>0 THEN coalesce(p.numero_recibo,0) + n.k ELSE 0 END, 0, "
         "coalesce(i.iSPrimero<>0,0), coalesce(i.tipoPersona,0), nullif(i.iban,''), nullif(i.bic,''), "
         "i.fecha_FirmaSEPA "
         "FROM inmueble i JOIN propietario p ON " +
         wxString(kMismoEmisor) +
         " JOIN (SELECT i.rowid AS r, sum(i.is_recibo_numerar<>0) OVER (PARTITION BY i.arrendador "
         "COLLATE BINARY ORDER BY i.rowid ROWS UNBOUNDED PRECEDING) AS k FROM inmueble i WHERE " +
         CondicionDebidos(mes) + ") n ON n.r = i.rowid WHERE " + CondicionDebidos(mes) +
         " ORDER BY i.rowid;";
}

void ComprobarAbierto(const CDaoRecordset& rs, const char* tabla) {
  if (!rs.IsOpen())
    throw CDaoException(DAO_ERROR_OBJETO_CERRADO, wxString::Format("Error en tabla %s", tabla));
}

// The first value of a query's first row; null when it gives no row.
COleVariant Consultar(CDaoDatabase* pDB, const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
  CDaoRecordset rs(pDB);
  rs.Open(dbOpenSnapshot, sql, parametros);
  return rs.IsEOF() ? COleVariant() : rs.GetFieldValue(0);
}

}  // namespace

PropuestaFacturacion ProponerFechaFacturacion(CDaoDatabase* pDB, const COleDateTime& hoy) {
  CFacturacionSet facturaciones(pDB);
  ComprobarAbierto(facturaciones, "facturacion");
  PropuestaFacturacion p;
  try {
    facturaciones.MoveFirst();
  } catch (const CDaoException&) {
    // An empty table has no first row: this is the first run.
  }
  if (facturaciones.IsEOF()) {
    p.primera = true;
    p.fecha = hoy.GetDay() <= 15 ? PrimerDiaDelMes(hoy) : PrimerDiaMesSiguiente(hoy);
    return p;
  }
  // Runs are only ever added in rising month order: the last is the latest.
  facturaciones.MoveLast();
  p.primera = false;
  p.fecha = PrimerDiaMesSiguiente(facturaciones.m_fecha);
  return p;
}

ResultadoFacturacion GenerarFacturacionMensual(CDaoDatabase* pDB, const COleDateTime& fecha,
                                               const wxString& notas,
                                               const COleDateTime& fechaPropuesta, bool primera) {
  ResultadoFacturacion r;
  if (!primera && ValorMes(fecha) < ValorMes(fechaPropuesta)) {
    r.estado = ResultadoFacturacion::Rechazada;
    r.mensaje = kMensajeFacturacionAnterior;
    return r;
  }
  if (fecha.GetStatus() != COleDateTime::valid) {
    // Only a first run gets here: no month to bill.
    r.estado = ResultadoFacturacion::Rechazada;
    r.mensaje = L"Fecha errónea";
    return r;
  }
  const COleDateTime dia1 = PrimerDiaDelMes(fecha);
  const int mes = dia1.GetMonth();
  // The tax names as they stand at the time of the run, read once.
  const wxString impuesto1 = LeerNombreImpuesto1();
  const wxString impuesto2 = LeerNombreImpuesto2();
  long creados = 0;
  COleCurrency total;
  try {
    Transaccion transaccion(pDB);
    CFacturacionSet facturaciones(pDB);
    ComprobarAbierto(facturaciones, "facturacion");
    facturaciones.AddNew();
    facturaciones.m_fecha = dia1;
    facturaciones.m_notas = notas;
    facturaciones.Update();
    facturaciones.Close();

    // Every due client must find its issuer: when fewer receipts were
    // made than clients are due, the first client (in the clients'
    // order) whose issuer does not exist stops the run, and nothing of it
    // stays.
    // Keys are never reused: the run's receipts are those after the last one.
    const std::int64_t ultimoAntes =
        Consultar(pDB, "SELECT coalesce(max(ref),0) FROM recibo;").ComoEntero64();
    pDB->Execute(SqlCrearRecibos(mes), {COleVariant(dia1), notas, impuesto1, impuesto2});
    creados = pDB->GetRecordsAffected();
    total = COleCurrency::DesdeDiezmilesimas(
        Consultar(pDB,
                  "SELECT coalesce(sum(coalesce(renta,0)+coalesce(iva,0)+coalesce(irpf,0)+"
                  "coalesce(otro_importe1,0)+coalesce(otro_importe2,0)+coalesce(otro_importe3,0)),0) "
                  "FROM recibo WHERE ref > ?1;",
                  {COleVariant(static_cast<long long>(ultimoAntes))})
            .ComoEntero64());
    const wxString debidos = "FROM inmueble i WHERE " + CondicionDebidos(mes);
    if (creados != Consultar(pDB, "SELECT count(*) " + debidos + ";").ComoEntero64()) {
      const COleVariant huerfano = Consultar(
          pDB, "SELECT coalesce(i.arrendador,'') " + debidos +
                   " AND NOT EXISTS (SELECT 1 FROM propietario p WHERE " + kMismoEmisor +
                   ") ORDER BY i.rowid LIMIT 1;");
      // Leaving undoes the whole run.
      r.estado = ResultadoFacturacion::Detenida;
      r.mensaje = kMensajeFacturacionSinEmisor + huerfano.ComoTexto();
      return r;
    }

    // Each issuer's counter goes on from its last numbered receipt.
    pDB->Execute(
        "UPDATE propietario AS p SET numero_recibo = coalesce(p.numero_recibo,0) + (SELECT count(*) FROM "
        "inmueble i WHERE " + CondicionDebidos(mes) + " AND i.is_recibo_numerar<>0 AND " +
        kMismoEmisor + ") WHERE EXISTS (SELECT 1 FROM inmueble i WHERE " + CondicionDebidos(mes) +
        " AND i.is_recibo_numerar<>0 AND " + kMismoEmisor + ");");
    transaccion.Confirmar();
  } catch (const CDaoException& e) {
    r.estado = ResultadoFacturacion::Detenida;
    r.mensaje = e.GetDescription();
    return r;
  }
  r.recibos = creados;
  r.total = total;
  return r;
}

wxString MensajeFacturacionCreada(const ResultadoFacturacion& r) {
  if (r.recibos == 0)
    return wxString::FromUTF8("Facturación creada sin recibos: ningún cliente se factura en ese mes.");
  return wxString::FromUTF8("Facturación creada: ") +
         wxString::Format(r.recibos == 1 ? "%ld recibo" : "%ld recibos", r.recibos) + " por un total de " +
         FormatearImporteConSimbolo(r.total) + ".";
}
