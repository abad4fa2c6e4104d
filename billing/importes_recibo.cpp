/*
 * Each amount passes through ImporteOCero before it is added, so a null column counts as zero,
 * while an invalid amount goes through unchanged into the sum.
 */
#include "billing/importes_recibo.h"

#include "db/campos_recibo.h"

COleCurrency ImporteOCero(const COleCurrency& importe) {
  return importe.GetStatus() == COleCurrency::null ? COleCurrency() : importe;
}

COleCurrency OtrosImportesRecibo(const CamposRecibo& r) {
  return ImporteOCero(r.m_otro_importe1) + ImporteOCero(r.m_otro_importe2) +
         ImporteOCero(r.m_otro_importe3);
}

COleCurrency TotalRecibo(const CamposRecibo& r) {
  return ImporteOCero(r.m_renta) + ImporteOCero(r.m_iva) + ImporteOCero(r.m_irpf) +
         OtrosImportesRecibo(r);
}
