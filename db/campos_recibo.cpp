/*
 * Ties each receipt column to its member through one list of DFX calls, made in the order in which
 * the struct declares the members. The pFX handed in decides what a call does with its member,
 * such as loading it from the row or storing it, so the same list serves both directions. The two
 * tables are bound through this one list, so a change to a name, a type or the order here reaches
 * both sets.
 */
#include "db/campos_recibo.h"

// The number of calls has to stay equal to kNumeroCampos, 44 for 44: a new column needs its
// member, its DFX call and the count changed together.
void CamposRecibo::IntercambiarCamposRecibo(CDaoFieldExchange* pFX) {
  DFX_Long(pFX, "[ref]", m_ref);
  DFX_Long(pFX, "[ref_inmueble]", m_ref_inmueble);
  DFX_Text(pFX, "[codref]", m_codref);
  DFX_Text(pFX, "[direccion]", m_direccion);
  DFX_Text(pFX, "[piso]", m_piso);
  DFX_Text(pFX, "[localidad]", m_localidad);
  DFX_Text(pFX, "[arrendador]", m_arrendador);
  DFX_Text(pFX, "[nom_arrendatario]", m_nom_arrendatario);
  DFX_Text(pFX, "[doc_arrendatario_tipo]", m_doc_arrendatario_tipo);
  DFX_Text(pFX, "[doc_arrendatario_num]", m_doc_arrendatario_num);
  DFX_DateTime(pFX, "[fecha_facturacion]", m_fecha_facturacion);
  DFX_DateTime(pFX, "[fecha_cobro]", m_fecha_cobro);
  DFX_Currency(pFX, "[renta]", m_renta);
  DFX_Currency(pFX, "[iva]", m_iva);
  DFX_Currency(pFX, "[irpf]", m_irpf);
  DFX_Currency(pFX, "[otro_importe1]", m_otro_importe1);
  DFX_Currency(pFX, "[otro_importe2]", m_otro_importe2);
  DFX_Currency(pFX, "[otro_importe3]", m_otro_importe3);
  DFX_Text(pFX, "[concepto]", m_concepto);
  DFX_Text(pFX, "[otro_concepto1]", m_otro_concepto1);
  DFX_Text(pFX, "[otro_concepto2]", m_otro_concepto2);
  DFX_Text(pFX, "[otro_concepto3]", m_otro_concepto3);
  DFX_Text(pFX, "[impuesto1]", m_impuesto1);
  DFX_Text(pFX, "[impuesto2]", m_impuesto2);
  DFX_Bool(pFX, "[is_recibo_banco]", m_is_recibo_banco);
  DFX_Bool(pFX, "[is_recibo_fisico]", m_is_recibo_fisico);
  DFX_Bool(pFX, "[is_recibo_numerar]", m_is_recibo_numerar);
  DFX_Bool(pFX, "[is_recibo_seleccionado]", m_is_recibo_seleccionado);
  DFX_Text(pFX, "[banco]", m_banco);
  DFX_Text(pFX, "[sucursal]", m_sucursal);
  DFX_Text(pFX, "[dc]", m_dc);
  DFX_Text(pFX, "[ccc]", m_ccc);
  DFX_Text(pFX, "[notas]", m_notas);
  DFX_Long(pFX, "[numero_recibo]", m_numero_recibo);
  DFX_Long(pFX, "[estado]", m_estado);
  DFX_Text(pFX, "[nota_recibo]", m_nota_recibo);
  DFX_Text(pFX, "[iban]", m_iban);
  DFX_Text(pFX, "[cp]", m_cp);
  DFX_Text(pFX, "[bic]", m_bic);
  // The one flag that starts true; the four is_recibo flags above start false.
  DFX_Bool(pFX, "[iSPrimero]", m_iSPrimero);
  DFX_Long(pFX, "[tipoPersona]", m_tipoPersona);
  DFX_DateTime(pFX, "[fecha_FirmaSEPA]", m_fecha_FirmaSEPA);
  DFX_Text(pFX, "[localidadinquilino]", m_localidadinquilino);
  DFX_Text(pFX, "[cpinquilino]", m_cpinquilino);
}
