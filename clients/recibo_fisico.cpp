/*
 * Copies one client row and the issuer row, field by field, into a receipt for printing, then adds
 * the tax names, which come from the settings rather than from either row.
 */
#include "clients/recibo_fisico.h"

#include "common/impuestos.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "printing/recibo.h"

void RellenarReciboFisico(CRecibo& r, const CInmuebleSet& c, const CPropietarioSet& emisor,
                          const COleDateTime& fecha, int tipoDocumento) {
  r.m_documento_emisor = emisor.m_documento_tipo + " " + emisor.m_documento_numero;
  r.m_notas_recibo = emisor.m_notas_recibo;
  // Anything other than 2 becomes 1, so a value such as 0 or 3 prints as a receipt.
  r.m_tipo_documento = tipoDocumento == 2 ? 2 : 1;
  // Taken from the client row, not from emisor: ConfirmarEmisor writes the issuer's name into
  // every client.
  r.m_arrendador = c.m_arrendador;
  r.m_direccion = c.m_direccion;
  r.m_piso = c.m_piso;
  r.m_localidad = c.m_localidad;
  r.m_nom_arrendatario = c.m_nom_arrendatario;
  r.m_documento_cliente = c.m_doc_arrendatario_tipo + " " + c.m_doc_arrendatario_num;
  r.m_fecha = fecha;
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
  r.m_refcatastral = c.m_refcatastral;
  r.m_nota_recibo = c.m_nota_recibo;
  r.m_ref_inmueble = static_cast<int>(c.m_ref);
  // A tax amount printed without its name would say nothing of what it is.
  r.m_impuesto1 = LeerNombreImpuesto1();
  r.m_impuesto2 = LeerNombreImpuesto2();
}
