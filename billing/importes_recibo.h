#pragma once
// The sums of a receipt's amounts that the lists and listings show. An
// amount column left empty (NULL) counts as zero, so that one missing
// amount does not blank a receipt's total or a listing's sums.
#include "platform/ole_currency.h"

struct CamposRecibo;

// The amount, or zero when it is null.
COleCurrency ImporteOCero(const COleCurrency& importe);
// renta + iva + irpf + otro_importe1 + otro_importe2 + otro_importe3, the
// withholding with its sign. Invalid only when the sum does not fit.
COleCurrency TotalRecibo(const CamposRecibo& recibo);
// otro_importe1 + otro_importe2 + otro_importe3.
COleCurrency OtrosImportesRecibo(const CamposRecibo& recibo);
