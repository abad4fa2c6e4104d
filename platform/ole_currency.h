#pragma once
// Money value: a signed 64-bit count of ten-thousandths of the currency unit
// with a status. Arithmetic never overflows silently: a result that does not
// fit becomes invalid, and a null operand makes a sum null.
#include <cstdint>

#include <wx/string.h>

class COleCurrency {
 public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

  std::int64_t m_cur = 0;  // signed count of ten-thousandths
  CurrencyStatus m_status = valid;

  COleCurrency() = default;
  COleCurrency(std::int64_t nUnits, long nFractionalUnits);
  static COleCurrency DesdeDiezmilesimas(std::int64_t diezmilesimas);

  CurrencyStatus GetStatus() const { return m_status; }
  void SetStatus(CurrencyStatus status) { m_status = status; }

  // units × 10,000 + fraction, each with its own sign; invalid when it does
  // not fit.
  void SetCurrency(std::int64_t nUnits, long nFractionalUnits);
  std::int64_t GetUnits() const { return m_cur / 10000; }
  long GetFractionalUnits() const { return static_cast<long>(m_cur % 10000); }

  COleCurrency operator+(const COleCurrency& otro) const;
  COleCurrency operator-(const COleCurrency& otro) const;
  COleCurrency& operator+=(const COleCurrency& otro);
  COleCurrency& operator-=(const COleCurrency& otro);
  COleCurrency operator-() const;
  COleCurrency operator*(long factor) const;
  COleCurrency operator/(long divisor) const;
  COleCurrency& operator*=(long factor);
  COleCurrency& operator/=(long divisor);

  // Equality takes the status into account; the order compares the values.
  bool operator==(const COleCurrency& otro) const;
  bool operator!=(const COleCurrency& otro) const { return !(*this == otro); }
  bool operator<(const COleCurrency& otro) const { return m_cur < otro.m_cur; }
  bool operator>(const COleCurrency& otro) const { return m_cur > otro.m_cur; }
  bool operator<=(const COleCurrency& otro) const { return m_cur <= otro.m_cur; }
  bool operator>=(const COleCurrency& otro) const { return m_cur >= otro.m_cur; }

  // Plain text with a decimal comma, no group separators and no trailing
  // decimal zeros: "1234,5", "0", "-3,25". Empty when the value is not valid.
  wxString Format() const;

  // Reads an amount as Format writes it, with "," as decimal separator and
  // "." as thousands separator ("1.234,56"), an optional leading sign and at
  // most four decimals. False and invalid status on anything else.
  bool ParseCurrency(const wxString& texto);
};
