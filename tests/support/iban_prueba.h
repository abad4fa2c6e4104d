#pragma once
// Spanish accounts for the tests of the account (IBAN) field and its dialog.
#include <wx/string.h>

#include "common/bic.h"
#include "common/identificadores.h"

namespace prueba {

// A right Spanish IBAN (no separators) of the given bank, branch and account.
inline wxString IBANValido(const wxString& entidad, const wxString& oficina, const wxString& cuenta) {
  const wxString dc = CalcularDigitosControlCuenta(entidad, oficina, cuenta);
  return CalcularPrefijoIBAN(entidad, oficina, dc, cuenta) + entidad + oficina + dc + cuenta;
}

// An account of a bank in the BIC table, one of a bank not in it, and the
// first bank's BIC.
inline const wxString kDeutsche = IBANValido("0019", "0020", "4610000001");
inline const wxString kDesconocido = IBANValido("9999", "0001", "0000000001");
inline const wxString kBICDeutsche = BuscarBIC("0019");

// The IBAN in groups of four, as it is usually written.
inline wxString ConEspacios(const wxString& iban) {
  wxString s;
  for (size_t i = 0; i < iban.length(); ++i) s << (i && i % 4 == 0 ? " " : "") << iban[i];
  return s;
}

}  // namespace prueba
