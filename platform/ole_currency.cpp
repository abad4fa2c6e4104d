/*
 * Does exact money arithmetic on a 64-bit count of ten-thousandths, and converts it to and from
 * text with a decimal comma. Sums, products and quotients are worked out with a check for overflow
 * and come back either through DesdeDiezmilesimas as valid values or through Invalido. The
 * compound operators rest on the plain ones, so the status rules stand in one place. Parsing
 * builds an unsigned magnitude and applies the sign last.
 */
#include "platform/ole_currency.h"

#include <string>

namespace {

constexpr std::int64_t kEscala = 10000;

COleCurrency Invalido() {
  COleCurrency r;
  r.m_status = COleCurrency::invalid;
  return r;
}

COleCurrency Nulo() {
  COleCurrency r;
  r.m_status = COleCurrency::null;
  return r;
}

}  // namespace

COleCurrency::COleCurrency(std::int64_t nUnits, long nFractionalUnits) {
  SetCurrency(nUnits, nFractionalUnits);
}

COleCurrency COleCurrency::DesdeDiezmilesimas(std::int64_t diezmilesimas) {
  COleCurrency r;
  r.m_cur = diezmilesimas;
  return r;
}

// The fraction is added with its own sign: (3, -2500) gives 30000 - 2500 = 27500, that is 2,75. A
// negative amount therefore needs both parts negative: -3,25 is (-3, -2500).
void COleCurrency::SetCurrency(std::int64_t nUnits, long nFractionalUnits) {
  std::int64_t producto = 0;
  std::int64_t suma = 0;
  if (__builtin_mul_overflow(nUnits, kEscala, &producto) ||
      __builtin_add_overflow(producto, static_cast<std::int64_t>(nFractionalUnits), &suma)) {
    m_cur = 0;
    m_status = invalid;
    return;
  }
  m_cur = suma;
  m_status = valid;
}

COleCurrency COleCurrency::operator+(const COleCurrency& otro) const {
  // Null is tested before invalid, so null plus invalid is null.
  if (m_status == null || otro.m_status == null) return Nulo();
  if (m_status != valid || otro.m_status != valid) return Invalido();
  std::int64_t suma = 0;
  if (__builtin_add_overflow(m_cur, otro.m_cur, &suma)) return Invalido();
  return DesdeDiezmilesimas(suma);
}

COleCurrency COleCurrency::operator-(const COleCurrency& otro) const {
  if (m_status == null || otro.m_status == null) return Nulo();
  if (m_status != valid || otro.m_status != valid) return Invalido();
  std::int64_t resta = 0;
  if (__builtin_sub_overflow(m_cur, otro.m_cur, &resta)) return Invalido();
  return DesdeDiezmilesimas(resta);
}

COleCurrency& COleCurrency::operator+=(const COleCurrency& otro) {
  *this = *this + otro;
  return *this;
}

COleCurrency& COleCurrency::operator-=(const COleCurrency& otro) {
  *this = *this - otro;
  return *this;
}

COleCurrency COleCurrency::operator-() const {
  // A null or invalid operand passes through with its status unchanged; multiplication and
  // division do the same.
  if (m_status != valid) return *this;
  std::int64_t negado = 0;
  // Fails for INT64_MIN alone, whose positive counterpart does not fit in 64 bits.
  if (__builtin_sub_overflow(std::int64_t{0}, m_cur, &negado)) return Invalido();
  return DesdeDiezmilesimas(negado);
}

COleCurrency COleCurrency::operator*(long factor) const {
  if (m_status != valid) return *this;
  std::int64_t producto = 0;
  if (__builtin_mul_overflow(m_cur, static_cast<std::int64_t>(factor), &producto)) return Invalido();
  return DesdeDiezmilesimas(producto);
}

COleCurrency COleCurrency::operator/(long divisor) const {
  if (m_status != valid) return *this;
  const std::int64_t d = divisor;
  if (d == 0) return Invalido();
  // The one quotient that does not fit in 64 bits.
  if (d == -1 && m_cur == INT64_MIN) return Invalido();
  // Integer division drops the remainder toward zero: 1 divided by 3 is 10000 / 3 = 3333, or
  // 0,3333, and -1 divided by 3 is -0,3333.
  return DesdeDiezmilesimas(m_cur / d);
}

COleCurrency& COleCurrency::operator*=(long factor) {
  *this = *this * factor;
  return *this;
}

COleCurrency& COleCurrency::operator/=(long divisor) {
  *this = *this / divisor;
  return *this;
}

bool COleCurrency::operator==(const COleCurrency& otro) const {
  return m_status == otro.m_status && m_cur == otro.m_cur;
}

wxString COleCurrency::Format() const {
  if (m_status != valid) return wxString();
  const bool negativo = m_cur < 0;
  // Work on the magnitude as unsigned so that the lowest value has one too.
  const std::uint64_t magnitud =
      negativo ? std::uint64_t{0} - static_cast<std::uint64_t>(m_cur) : static_cast<std::uint64_t>(m_cur);
  const std::uint64_t unidades = magnitud / kEscala;
  std::uint64_t fraccion = magnitud % kEscala;
  wxString texto;
  if (negativo) texto << '-';
  std::string cifras = std::to_string(unidades);
  if (fraccion != 0) {
    // Four decimal places, trailing zeros dropped.
    std::string decimales = std::to_string(fraccion);
    // Restores the leading zeros that to_string leaves out: for 0,05 the fraction 500 becomes
    // "0500", then "05" once the trailing zeros go. The fraction is not zero here, so the trimming
    // loop stops before the string is empty.
    decimales.insert(0, 4 - decimales.size(), '0');
    while (decimales.back() == '0') decimales.pop_back();
    cifras += ',';
    cifras += decimales;
  }
  texto << wxString::FromAscii(cifras.c_str());
  return texto;
}

bool COleCurrency::ParseCurrency(const wxString& texto) {
  wxString t = texto;
  t.Trim(true).Trim(false);
  bool negativo = false;
  size_t i = 0;
  if (i < t.length() && (t[i] == '-' || t[i] == '+')) {
    negativo = t[i] == '-';
    ++i;
  }
  std::uint64_t unidades = 0;
  std::uint64_t fraccion = 0;
  int digitosEnteros = 0;
  int digitosFraccion = 0;
  bool separador = false;
  // Each break below leaves i short of the end of the text, and the test after the loop takes that
  // as failure.
  for (; i < t.length(); ++i) {
    const wxUniChar c = t[i];
    if (c == ',') {
      if (separador) break;
      separador = true;
      continue;
    }
    // "." groups thousands, as in "1.234,56"; it has no place among decimals.
    if (c == '.') {
      if (separador) break;
      continue;
    }
    if (c < '0' || c > '9') break;
    const unsigned d = static_cast<unsigned>(c.GetValue() - '0');
    if (separador) {
      // A fifth decimal is refused, not rounded, even when it is a zero.
      if (++digitosFraccion > 4) break;
      fraccion = fraccion * 10 + d;
    } else {
      if (__builtin_mul_overflow(unidades, 10u, &unidades) || __builtin_add_overflow(unidades, d, &unidades)) {
        break;
      }
      ++digitosEnteros;
    }
  }
  // One digit on either side of the comma is enough: ",5" and "5," are read, while "-" and ","
  // fail.
  if (i != t.length() || (digitosEnteros == 0 && digitosFraccion == 0)) {
    *this = Invalido();
    return false;
  }
  // Brings the decimals to ten-thousandths: in "1234,5" the 5 becomes 5000, for a total of
  // 12345000.
  for (int k = digitosFraccion; k < 4; ++k) fraccion *= 10;
  std::uint64_t total = 0;
  if (__builtin_mul_overflow(unidades, static_cast<std::uint64_t>(kEscala), &total) ||
      __builtin_add_overflow(total, fraccion, &total) ||
      total > (negativo ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1)) {
    *this = Invalido();
    return false;
  }
  // The sign is applied in unsigned arithmetic because a magnitude of 2^63, allowed for negatives
  // alone, has no positive signed form.
  m_cur = negativo ? static_cast<std::int64_t>(std::uint64_t{0} - total) : static_cast<std::int64_t>(total);
  m_status = valid;
  return true;
}
