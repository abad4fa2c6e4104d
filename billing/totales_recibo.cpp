/*
 * ImportesDeCampos gathers the amounts first; its result does the adding.
 */
#include "billing/totales_recibo.h"

#include "db/campos_recibo.h"

COleCurrency OtrosImportesRecibo(const CamposRecibo& r) { return ImportesDeCampos(r).Otros(); }

COleCurrency TotalRecibo(const CamposRecibo& r) { return ImportesDeCampos(r).Total(); }
