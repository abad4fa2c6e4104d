#pragma once
// Money amounts (COleCurrency, four decimals) read from and written to the
// program's Spanish texts. Amounts are rounded half away from zero to whole
// cents wherever they are typed or shown.
#include <wx/string.h>

#include "platform/ole_currency.h"

// Reads an amount as the user types it into a field, refusing anything that
// could be misread: an optional "-", the units (with "." only between groups
// of three: «1.250»), and optionally "," and one or two decimals. Blanks
// around it are ignored; an empty text is zero. «1.250,5» is 1250.50;
// «12.50», «12,5.3», «1,234», «abc» and units beyond the money type are
// refused. False, and `importe` untouched, when refused.
bool LeerImporteCampo(const wxString& texto, COleCurrency& importe);

// Rounded half away from zero to whole cents (-1.9950 gives -2.00). A value
// that is not valid comes back unchanged; invalid when the rounded value
// does not fit.
COleCurrency RedondearCentimos(const COleCurrency& importe);

// «1.234,56»: "-" for a negative amount (also one that rounds to zero:
// -0.004 gives «-0,00»), grouped units, "," and two cents. The empty text for
// an amount that is not valid (a null column, an overflowed sum).
wxString FormatearImporte(const COleCurrency& importe);
// FormatearImporte, a blank and the first character of the currency symbol
// setting; the amount alone when that setting is empty.
wxString FormatearImporteConSimbolo(const COleCurrency& importe);
// Plain decimal for ISO 20022 files: «1234.56», «-3.00», «0.50».
wxString FormatearImportePunto(const COleCurrency& importe);
// FormatearImporte right-aligned in n characters (its last n when longer).
wxString FormatearImporteDerecha(const COleCurrency& importe, int n);
// The amount in Spanish words with the currency name as stored:
// « ciento cincuenta Euros con cincuenta céntimos», «menos  dos Euros»,
// «cero Euros». The empty text for an amount that is not valid.
wxString ImporteALetras(const COleCurrency& importe);
// The VAT line printed on receipts for a gross amount, at the first tax's
// percentage p from the settings: base = gross × 100 / (100 + p) rounded half
// away from zero to cents, quota = gross - base:
// «IVA: Base 100,00 € | Tipo 21% | Cuota 21,00 €». With a percentage of -100
// or less, which has no base, the whole amount is the base. The empty text
// for an amount that is not valid.
wxString FormatearResumenIVA(const COleCurrency& bruto);
