#pragma once
// What the issuer form's tests share, with and without its window: a right
// account and a file whose issuer the form changes.
#include <wx/string.h>

#include "base_clientes_prueba.h"
#include "common/identificadores.h"

// A right Spanish IBAN, without separators.
inline wxString IBANValido(const wxString& entidad, const wxString& oficina, const wxString& cuenta) {
  const wxString dc = CalcularDigitosControlCuenta(entidad, oficina, cuenta);
  return CalcularPrefijoIBAN(entidad, oficina, dc, cuenta) + entidad + oficina + dc + cuenta;
}

inline const wxString kCuenta = IBANValido("0019", "0020", "4610000001");  // a bank of the BIC table

inline wxString EnGrupos(const wxString& iban) {
  wxString s;
  for (size_t i = 0; i < iban.length(); ++i) s << (i && i % 4 == 0 ? " " : "") << iban[i];
  return s;
}

// A file whose issuer "Viejo Emisor" has a wrong account, two clients and
// three receipts naming it, and two rows in the receipt work table.
inline void Rellenar(BaseClientes& base) {
  base.Sql(
      "INSERT INTO propietario (nombre, documento_numero, iban, banco, sucursal, dc, ccc, bic, "
      "numero_recibo) VALUES ('Viejo Emisor', '12.345.678-Z', 'ES00', '2100', '0001', '00', "
      "'1234567890', 'CAIXESBBXXX', 40)");
  for (const char* cliente : {"Ana", "Bea"})
    base.Sql("INSERT INTO inmueble (nom_arrendatario, arrendador) VALUES (?, 'Viejo Emisor')",
             {COleVariant(wxString(cliente))});
  for (int i = 0; i < 3; ++i)
    base.Sql("INSERT INTO recibo (ref_inmueble, arrendador) VALUES (1, 'Viejo Emisor')");
  for (long i = 1; i <= 2; ++i)
    base.Sql("INSERT INTO emision_recibo (ref, arrendador) VALUES (?, 'Viejo Emisor')",
             {COleVariant(i)});
}

// How many clients and receipts name that issuer.
inline long Nombrados(BaseClientes& base, const wxString& emisor) {
  return base.Valor("SELECT (SELECT count(*) FROM inmueble WHERE arrendador = ?) + "
                    "(SELECT count(*) FROM recibo WHERE arrendador = ?)",
                    {COleVariant(emisor), COleVariant(emisor)})
      .ComoLong();
}
