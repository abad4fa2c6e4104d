/*
 * Holds one value under a type tag, `m_vt`, and converts it on request. Integers, booleans and
 * currency share `m_entero`, doubles and dates share `m_real`, and text has `m_texto`, so a stored
 * field means nothing until the tag is read. Constructors set the tag, and the Como methods switch
 * on it and return a fallback when a value does not convert. ComoEntero64 is the base on which
 * ComoLong and parts of ComoBool and ComoMoneda rest.
 */
#include "platform/dao/ole_variant.h"

#include <string>

#include <algorithm>
#include <cmath>
#include <limits>

COleVariant::COleVariant() = default;

COleVariant::COleVariant(std::int32_t valor) : m_vt(VT_I4), m_entero(valor) {}

COleVariant::COleVariant(long valor) : COleVariant(static_cast<long long>(valor)) {}

// The tag follows the size of the value, not the C++ type passed: 5 is VT_I4 and 3000000000 is
// VT_I8. Equal integers thus get equal tags, which operator== relies on.
COleVariant::COleVariant(long long valor) : m_entero(valor) {
  m_vt = (valor >= std::numeric_limits<std::int32_t>::min() &&
          valor <= std::numeric_limits<std::int32_t>::max())
             ? VT_I4
             : VT_I8;
}

COleVariant::COleVariant(unsigned valor) : COleVariant(static_cast<long long>(valor)) {}

// Capped before the cast, since a value above the signed maximum would otherwise turn negative.
COleVariant::COleVariant(unsigned long valor)
    : COleVariant(static_cast<long long>(
          std::min<unsigned long>(valor, static_cast<unsigned long>(std::numeric_limits<long long>::max())))) {}

COleVariant::COleVariant(bool valor) : m_vt(VT_BOOL), m_entero(valor ? 1 : 0) {}

COleVariant::COleVariant(double valor) : m_vt(VT_R8), m_real(valor) {}

COleVariant::COleVariant(const wxString& valor) : m_vt(VT_BSTR), m_texto(valor) {}

// Clears both numeric fields, so nothing of the previous value stays behind the new tag.
void COleVariant::PonerTexto(const wxString& valor) {
  m_vt = VT_BSTR;
  m_entero = 0;
  m_real = 0;
  m_texto = valor;
}

// A null pointer gives empty text, still tagged VT_BSTR, not a null variant.
COleVariant::COleVariant(const char* valor)
    : m_vt(VT_BSTR), m_texto(wxString::FromUTF8(valor ? valor : "")) {}

COleVariant::COleVariant(const wchar_t* valor) : m_vt(VT_BSTR), m_texto(valor ? valor : L"") {}

// A currency that is null or invalid leaves the variant as the default constructor makes it; its
// status is not kept.
COleVariant::COleVariant(const COleCurrency& valor) {
  if (valor.GetStatus() == COleCurrency::valid) {
    m_vt = VT_CY;
    m_entero = valor.m_cur;
  }
}

COleVariant::COleVariant(const COleDateTime& valor) {
  if (valor.GetStatus() == COleDateTime::valid) {
    m_vt = VT_DATE;
    m_real = valor.m_dt;
  }
}

std::int32_t COleVariant::ComoLong() const {
  const std::int64_t v = ComoEntero64();
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

std::int64_t COleVariant::ComoEntero64() const {
  switch (m_vt) {
    case VT_I4: case VT_I8: case VT_BOOL: return m_entero;
    // Integer division drops the decimals: 1.9999 is held as 19999 and gives 1, whereas a double
    // of 1.9999 rounds to 2.
    case VT_CY: return m_entero / 10000;
    case VT_R8: case VT_DATE:
      // NaN and infinity have no integer form and give 0. The 9.2e18 limits sit just inside the
      // 64-bit range, so llround can't overflow.
      if (!std::isfinite(m_real)) return 0;
      if (m_real >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
      if (m_real <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
      return static_cast<std::int64_t>(std::llround(m_real));
    case VT_BSTR: {
      long long v = 0;
      // The whole text must be an integer: "12" gives 12, but "12.5" gives 0.
      return m_texto.ToLongLong(&v) ? v : 0;
    }
    default: return 0;
  }
}

double COleVariant::ComoDouble() const {
  switch (m_vt) {
    case VT_I4: case VT_I8: case VT_BOOL: return static_cast<double>(m_entero);
    case VT_CY: return static_cast<double>(m_entero) / 10000.0;
    case VT_R8: case VT_DATE: return m_real;
    case VT_BSTR: {
      double v = 0;
      // Reads a decimal point whatever the user's locale, matching what ComoTexto writes for a
      // double.
      return m_texto.ToCDouble(&v) ? v : 0;
    }
    default: return 0;
  }
}

bool COleVariant::ComoBool() const {
  switch (m_vt) {
    case VT_R8: case VT_DATE: return m_real != 0;
    case VT_BSTR: return ComoEntero64() != 0;
    case VT_NULL: return false;
    // Tests the raw field, so a currency of 0.0001, held as 1, is true although ComoEntero64 gives
    // 0 for it.
    default: return m_entero != 0;
  }
}

wxString COleVariant::ComoTexto() const {
  switch (m_vt) {
    case VT_BSTR: return m_texto;
    case VT_I4: case VT_I8: return wxString::FromAscii(std::to_string(static_cast<long long>(m_entero)).c_str());
    case VT_BOOL: return m_entero ? "1" : "0";
    case VT_R8: return wxString::FromCDouble(m_real);
    case VT_CY: return ComoMoneda().Format();
    case VT_DATE: return ComoFecha().FormatoIso();
    default: return wxString();
  }
}

COleCurrency COleVariant::ComoMoneda() const {
  switch (m_vt) {
    case VT_CY: return COleCurrency::DesdeDiezmilesimas(m_entero);
    case VT_NULL: {
      COleCurrency c;
      c.SetStatus(COleCurrency::null);
      return c;
    }
    case VT_R8: case VT_DATE: {
      // Scales to ten-thousandths and rounds: 1.25 becomes 12500. The range is checked before the
      // cast, which is undefined for NaN or a value that does not fit.
      const double d = std::round(m_real * 10000.0);
      if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) {
        COleCurrency c;
        c.SetStatus(COleCurrency::invalid);
        return c;
      }
      return COleCurrency::DesdeDiezmilesimas(static_cast<std::int64_t>(d));
    }
    default: {
      const std::int64_t v = ComoEntero64();
      // Whole units are multiplied by 10000, so 12 becomes 120000. Dividing the limits first
      // avoids a signed overflow; beyond them the result is marked invalid.
      if (v > std::numeric_limits<std::int64_t>::max() / 10000 ||
          v < std::numeric_limits<std::int64_t>::min() / 10000) {
        COleCurrency c;
        c.SetStatus(COleCurrency::invalid);
        return c;
      }
      return COleCurrency::DesdeDiezmilesimas(v * 10000);
    }
  }
}

COleDateTime COleVariant::ComoFecha() const {
  COleDateTime f;
  switch (m_vt) {
    case VT_DATE: case VT_R8: return COleDateTime(m_real);
    case VT_BSTR:
      // The failure shows in the status, which callers must check before using the date.
      if (!f.LeerIso(m_texto)) f.SetStatus(COleDateTime::invalid);
      return f;
    case VT_NULL: f.SetStatus(COleDateTime::null); return f;
    default: return COleDateTime(static_cast<double>(m_entero));
  }
}

// Compares without converting: an integer 1 and a double 1.0 differ because their tags do. Two
// nulls are equal, unlike in SQL.
bool COleVariant::operator==(const COleVariant& otro) const {
  if (m_vt != otro.m_vt) return false;
  switch (m_vt) {
    case VT_NULL: return true;
    case VT_BSTR: return m_texto == otro.m_texto;
    case VT_R8: case VT_DATE: return m_real == otro.m_real;
    default: return m_entero == otro.m_entero;
  }
}
