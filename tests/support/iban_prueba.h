#pragma once
// Spanish accounts for the tests of the account (IBAN) field and its dialog.
#include <wx/string.h>

#include "common/identificadores.h"

namespace prueba {

// A right Spanish IBAN (no separators) of the given bank, branch and account.
inline wxString IBANValido(const wxString& entidad, const wxString& oficina, const wxString& cuenta) {
  const wxString dc = CalcularDigitosControlCuenta(entidad, oficina, cuenta);
  return CalcularPrefijoIBAN(entidad, oficina, dc, cuenta) + entidad + oficina + dc + cuenta;
}

// The IBAN in groups of four, as it is usually written.
inline wxString ConEspacios(const wxString& iban) {
  wxString s;
  for (size_t i = 0; i < iban.length(); ++i) s << (i && i % 4 == 0 ? " " : "") << iban[i];
  return s;
}

}  // namespace prueba
