#pragma once
// A small tagged value: what a column of a row holds, or what a statement
// parameter carries. Kinds follow the declared kinds of the columns. A
// computed query column (SUM(renta), COUNT(*)) has no declared kind and
// reads as the number it is: a sum of amounts comes as ten-thousandths in a
// VT_I4/VT_I8, to be read with COleCurrency::DesdeDiezmilesimas(ComoEntero64()).
#include <cstdint>
#include <variant>

#include <wx/string.h>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

enum VARENUM {
  VT_NULL = 1,
  VT_I4 = 3,     // 32-bit integer (counter, LONG, INTEGER)
  VT_R8 = 5,     // 64-bit float (DOUBLE)
  VT_CY = 6,     // currency
  VT_DATE = 7,   // date and time
  VT_BSTR = 8,   // text
  VT_BOOL = 11,  // yes/no
  VT_I8 = 20,    // 64-bit integer (only from computed query columns)
};

class COleVariant {
 public:
  COleVariant();                        // null
  COleVariant(std::int32_t valor);      // NOLINT: implicit on purpose
  COleVariant(long valor);              // stored as 32-bit when it fits, else 64-bit
  COleVariant(long long valor);
  COleVariant(unsigned valor);
  COleVariant(unsigned long valor);             // saturates above the 64-bit signed range
  COleVariant(bool valor);
  COleVariant(double valor);
  COleVariant(const wxString& valor);
  COleVariant(const char* valor);       // UTF-8
  COleVariant(const wchar_t* valor);
  COleVariant(const COleCurrency& valor);  // status null -> null value
  COleVariant(const COleDateTime& valor);  // status null -> null value

  static COleVariant Nulo() { return COleVariant(); }

  // Takes `valor` as its text, reusing the room its text had: a value noted
  // again and again (each row a set writes) costs no allocation.
  void PonerTexto(const wxString& valor);

  VARENUM Tipo() const { return m_vt; }
  bool EsNulo() const { return m_vt == VT_NULL; }

  // Conversions; a null value reads as 0, empty text, FALSE, a currency or
  // date whose status is null.
  std::int32_t ComoLong() const;
  std::int64_t ComoEntero64() const;
  double ComoDouble() const;
  bool ComoBool() const;
  wxString ComoTexto() const;
  // The text of a text value as held, without a copy; empty for other kinds.
  const wxString& TextoGuardado() const { return m_texto; }
  COleCurrency ComoMoneda() const;
  COleDateTime ComoFecha() const;

  bool operator==(const COleVariant& otro) const;
  bool operator!=(const COleVariant& otro) const { return !(*this == otro); }

 private:
  VARENUM m_vt = VT_NULL;
  std::int64_t m_entero = 0;  // VT_I4, VT_I8, VT_BOOL (0/1), VT_CY (ten-thousandths)
  double m_real = 0;          // VT_R8, VT_DATE
  wxString m_texto;           // VT_BSTR
};
