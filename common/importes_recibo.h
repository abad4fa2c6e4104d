#pragma once
// The six amounts of a receipt or of a client row and the one rule that adds
// them up, for every window, listing, printed receipt, report and bank file.
//
// The rule: an amount left empty (a NULL column, status null) counts as
// zero, so that one missing amount blanks no total and no sum; an amount
// that is not valid makes the result invalid, which every amount text shows
// as empty; so does a sum whose exact value does not fit the money type
// (whatever the order of the amounts). Sums are exact to the ten-thousandth:
// amounts are rounded to cents where they are shown, not before they are
// added.
#include "platform/ole_currency.h"

struct ImportesRecibo {
  COleCurrency renta;
  COleCurrency iva;
  COleCurrency irpf;  // the withholding, with its sign (negative when deducted)
  COleCurrency otro1;
  COleCurrency otro2;
  COleCurrency otro3;

  // otro1 + otro2 + otro3.
  COleCurrency Otros() const;
  // renta + the three others: what the taxes are worked out on.
  COleCurrency Base() const;
  // renta + iva + irpf + the three others.
  COleCurrency Total() const;
  // Whether any of the six amounts is empty (null).
  bool AlgunoVacio() const;
  // Total(), but empty (null) when any amount is empty: for the review list
  // and the receipt editor, which show no total for a receipt that lacks an
  // amount rather than a total that leaves it out. What is printed for the
  // client counts the empty amount as zero (Total).
  COleCurrency TotalSinVacios() const;
};

// The amount, or zero when it is empty (null); any other amount as it is.
COleCurrency ImporteOCero(const COleCurrency& importe);

// The six amounts of a row that names them as the receipt and client columns
// do (m_renta, m_iva, m_irpf, m_otro_importe1..3), as they stand.
template <class Campos>
ImportesRecibo ImportesDeCampos(const Campos& c) {
  return {c.m_renta, c.m_iva, c.m_irpf, c.m_otro_importe1, c.m_otro_importe2, c.m_otro_importe3};
}
