/*
 * Overwrites fields of the caller's receipt in place with fixed values; the invoice layout test
 * expects the texts and sums they give, so both change together.
 */
#pragma once
// A receipt with every text and amount filled, for the layout tests.
#include "printing/recibo.h"

namespace prueba {

inline void LlenarReciboCompleto(CRecibo& r) {
  r.m_arrendador = "ALQUILERES PEREZ SL";
  r.m_documento_emisor = "CIF B12345678";
  r.m_nom_arrendatario = "JUAN GARCIA LOPEZ";
  r.m_documento_cliente = "NIF 12345678Z";
  r.m_localidad = "VALENCIA";
  r.m_direccion = "CALLE MAYOR 5";
  r.m_piso = "2 B";
  r.m_numero_recibo = "1.234";
  r.m_nota_recibo = "Nota del recibo";
  r.m_fecha = COleDateTime(2024, 3, 5, 0, 0, 0);
  r.m_renta = COleCurrency(500, 0);
  r.m_concepto = "ALQUILER MARZO";
  // The second argument counts ten-thousandths: this is 30.50, making the base 500 + 30.50 =
  // 530.50.
  r.m_otro_importe1 = COleCurrency(30, 5000);
  r.m_otro_concepto1 = "COMUNIDAD";
  // With the negative m_irpf the total is 530.50 + 111.305 - 100 = 541.805, printed rounded as
  // 541,81.
  r.m_iva = COleCurrency(111, 3050);
  r.m_impuesto1 = "IVA 21%";
  r.m_irpf = COleCurrency(-100, 0);
  r.m_impuesto2 = "- IRPF";
}

}  // namespace prueba
