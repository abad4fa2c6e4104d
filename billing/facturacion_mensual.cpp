#include "billing/facturacion_mensual.h"

#include <map>

#include "billing/tabla_trabajo.h"
#include "billing/transaccion.h"
#include "common/impuestos.h"
#include "db/facturacion_set.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "db/recibo_set.h"
#include "platform/dao/dao.h"

const wxString kMensajeFacturacionAnterior =
    "No se pueden hacer facturaciones generales de anteriores a una ya realizada, para hacer "
    "facturaciones individuales anteriores, vaya a la ficha del Cliente.";
const wxString kMensajeEmisorNoEncontrado = "propietario erroneo no encontrado = ";

namespace {

// Months compare as month + 100 x year; a date that is not valid reads -1
// for both and so comes before any real month.
int ValorMes(const COleDateTime& fecha) { return fecha.GetMonth() + 100 * fecha.GetYear(); }

COleDateTime PrimerDiaMesSiguiente(const COleDateTime& fecha) {
  if (fecha.GetMonth() == 12) return COleDateTime(fecha.GetYear() + 1, 1, 1, 0, 0, 0);
  return COleDateTime(fecha.GetYear(), fecha.GetMonth() + 1, 1, 0, 0, 0);
}

bool FacturadoEnMes(const CamposInmueble& c, int mes) {
  const bool meses[12] = {c.m_is_fac_1, c.m_is_fac_2, c.m_is_fac_3,  c.m_is_fac_4,
                          c.m_is_fac_5, c.m_is_fac_6, c.m_is_fac_7,  c.m_is_fac_8,
                          c.m_is_fac_9, c.m_is_fac_10, c.m_is_fac_11, c.m_is_fac_12};
  return mes >= 1 && mes <= 12 && meses[mes - 1];
}

// The sum of the six amounts is exactly zero (an empty amount counts 0), so
// that amounts that cancel out bill nothing.
bool SumaCero(const CamposInmueble& c) {
  return c.m_renta.m_cur + c.m_iva.m_cur + c.m_irpf.m_cur + c.m_otro_importe1.m_cur +
             c.m_otro_importe2.m_cur + c.m_otro_importe3.m_cur ==
         0;
}

// An issuer as the run uses it: its row and its receipt counter as the run
// has left it so far.
struct Emisor {
  long ref = 0;
  long numero = 0;
  bool cambiado = false;
};

void LlenarRecibo(CReciboSet& r, const CInmuebleSet& c, const COleDateTime& fecha,
                  const wxString& notas, const wxString& impuesto1, const wxString& impuesto2) {
  r.m_ref_inmueble = c.m_ref;
  r.m_codref = c.m_codref;
  r.m_direccion = c.m_direccion;
  r.m_piso = c.m_piso;
  r.m_localidad = c.m_localidad;
  r.m_cp = c.m_cp;
  r.m_arrendador = c.m_arrendador;
  r.m_nom_arrendatario = c.m_nom_arrendatario;
  r.m_doc_arrendatario_tipo = c.m_doc_arrendatario_tipo;
  r.m_doc_arrendatario_num = c.m_doc_arrendatario_num;
  r.m_fecha_facturacion = fecha;
  r.m_renta = c.m_renta;
  r.m_iva = c.m_iva;
  r.m_irpf = c.m_irpf;
  r.m_otro_importe1 = c.m_otro_importe1;
  r.m_otro_importe2 = c.m_otro_importe2;
  r.m_otro_importe3 = c.m_otro_importe3;
  r.m_concepto = c.m_concepto;
  r.m_otro_concepto1 = c.m_otro_concepto1;
  r.m_otro_concepto2 = c.m_otro_concepto2;
  r.m_otro_concepto3 = c.m_otro_concepto3;
  r.m_impuesto1 = impuesto1;
  r.m_impuesto2 = impuesto2;
  r.m_is_recibo_banco = c.m_is_recibo_banco;
  r.m_is_recibo_fisico = c.m_is_recibo_fisico;
  r.m_is_recibo_numerar = c.m_is_recibo_numerar;
  r.m_is_recibo_seleccionado = false;
  r.m_banco = c.m_banco;
  r.m_sucursal = c.m_sucursal;
  r.m_dc = c.m_dc;
  r.m_ccc = c.m_ccc;
  r.m_notas = notas;
  r.m_numero_recibo = 0;
  r.m_estado = 0;
  r.m_iSPrimero = c.m_iSPrimero;
  r.m_tipoPersona = 0;
  // Left as a new row has them: the collection date and the mandate date
  // empty, and the note, IBAN, BIC and second address empty texts.
  r.m_nota_recibo.clear();
  r.m_iban.clear();
  r.m_bic.clear();
  r.m_localidadinquilino.clear();
  r.m_cpinquilino.clear();
}

void ComprobarAbierto(const CDaoRecordset& rs, const char* tabla) {
  if (!rs.IsOpen())
    throw CDaoException(DAO_ERROR_OBJETO_CERRADO, wxString::Format("Error en tabla %s", tabla));
}

// A stop that is not a database error: nothing of the run may stay.
struct Parada {
  wxString mensaje;
};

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
    r.mensaje = "Fecha Erronea";
    return r;
  }
  const COleDateTime dia1 = PrimerDiaDelMes(fecha);
  const int mes = dia1.GetMonth();
  // The tax names as they stand at the time of the run, read once.
  const wxString impuesto1 = LeerNombreImpuesto1();
  const wxString impuesto2 = LeerNombreImpuesto2();
  long creados = 0;
  try {
    EnTransaccion(pDB, [&] {
      CFacturacionSet facturaciones(pDB);
      ComprobarAbierto(facturaciones, "facturacion");
      facturaciones.AddNew();
      facturaciones.m_fecha = dia1;
      facturaciones.m_notas = notas;
      facturaciones.Update();

      // The issuers by exact name, each with its counter. Nothing else
      // writes them while the run lasts, and the counters are stored inside
      // the same transaction, so what is stored is what a row-by-row update
      // would have left.
      std::map<wxString, Emisor> emisores;
      {
        CPropietarioSet propietarios(pDB);
        ComprobarAbierto(propietarios, "propietario");
        while (!propietarios.IsEOF()) {
          emisores.emplace(propietarios.m_nombre,
                           Emisor{propietarios.m_ref, propietarios.m_numero_recibo, false});
          propietarios.MoveNext();
        }
      }

      CInmuebleSet clientes(pDB, wxString());
      ComprobarAbierto(clientes, "inmueble");
      CReciboSet recibos(pDB, wxString());
      ComprobarAbierto(recibos, "recibo");
      for (; !clientes.IsEOF(); clientes.MoveNext()) {
        if (!FacturadoEnMes(clientes, mes) || SumaCero(clientes)) continue;
        auto emisor = emisores.find(clientes.m_arrendador);
        if (emisor == emisores.end()) throw Parada{kMensajeEmisorNoEncontrado + clientes.m_arrendador};
        recibos.AddNew();
        LlenarRecibo(recibos, clientes, dia1, notas, impuesto1, impuesto2);
        if (clientes.m_is_recibo_numerar) {
          emisor->second.numero += 1;
          emisor->second.cambiado = true;
          recibos.m_numero_recibo = emisor->second.numero;
        }
        recibos.Update();
        ++creados;
      }
      for (const auto& [nombre, e] : emisores)
        if (e.cambiado)
          pDB->Execute("UPDATE propietario SET numero_recibo=? WHERE ref=?;",
                       {COleVariant(e.numero), COleVariant(e.ref)});
    });
  } catch (const Parada& p) {
    r.estado = ResultadoFacturacion::Detenida;
    r.mensaje = p.mensaje;
    return r;
  } catch (const CDaoException& e) {
    r.estado = ResultadoFacturacion::Detenida;
    r.mensaje = e.GetDescription();
    return r;
  }
  r.recibos = creados;
  return r;
}
