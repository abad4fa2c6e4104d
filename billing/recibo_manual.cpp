#include "billing/recibo_manual.h"

#include <ctime>

#include "common/impuestos.h"
#include "printing/recibo.h"

ReciboManual::ReciboManual()
    : impuesto1(LeerNombreImpuesto1()), impuesto2(LeerNombreImpuesto2()) {
  const std::time_t origen = 0;
  std::tm local{};
  localtime_r(&origen, &local);
  fecha = COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
}

void ReciboManual::LlenarRecibo(CRecibo& r) const {
  r.m_numero_recibo = numero;
  r.m_arrendador = nombreEmisor;
  r.m_documento_emisor = documentoEmisor;
  r.m_direccion = direccion;
  r.m_piso = piso;
  // The receipt's address line is the client's postal street; with no
  // database to find the client in, it is the street and floor typed here.
  if (!direccion.empty() || !piso.empty()) r.m_direccion_cliente = direccion + " " + piso;
  r.m_localidad = localidad;
  r.m_nom_arrendatario = nombreCliente;
  r.m_documento_cliente = documentoCliente;
  r.m_otro_concepto1 = concepto1;
  r.m_otro_concepto2 = concepto2;
  r.m_otro_concepto3 = concepto3;
  r.m_fecha = fecha;
  r.m_renta = renta;
  r.m_iva = iva;
  r.m_irpf = irpf;
  r.m_otro_importe1 = importe1;
  r.m_otro_importe2 = importe2;
  r.m_otro_importe3 = importe3;
}
