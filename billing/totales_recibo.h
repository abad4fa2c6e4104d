#pragma once
// The sums of a receipt's amounts that the lists and listings show, by the
// rule of ImportesRecibo: an empty amount counts as zero.
#include "common/importes_recibo.h"

struct CamposRecibo;

// renta + iva + irpf + otro_importe1 + otro_importe2 + otro_importe3, the
// withholding with its sign. Invalid only when the sum does not fit.
COleCurrency TotalRecibo(const CamposRecibo& recibo);
// otro_importe1 + otro_importe2 + otro_importe3.
COleCurrency OtrosImportesRecibo(const CamposRecibo& recibo);
