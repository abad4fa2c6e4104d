#pragma once
// Receipt rows and the lines the receipt listings give for them, compared
// character by character; shared by the tests of the lines and of their
// print.
#include <string>
#include <vector>

#include <wx/string.h>

#include "billing/listado_recibos.h"

namespace prueba {

// A row of the receipt table: billing date (ISO), number, client and the
// amounts in cents (the further amounts split over two columns).
FilaListado ReciboListado(const char* fecha, long numero, const char* nombre, long long renta,
                          long long otros, long long iva, long long irpf, bool listada = true);

// A row of the bank and billing listings, whose receipt total is `total` cents.
FilaListado DomicilioListado(const char* direccion, const char* piso, const char* nombre,
                             const char* documento, const char* banco, const char* sucursal,
                             const char* dc, const char* ccc, long long total);

// Each line equal to its expected text, character for character.
void CompararLineas(const std::vector<wxString>& obtenidas, const std::vector<std::string>& esperadas);

struct CasoListado {
  const char* nombre;
  int modo;
  std::vector<FilaListado> filas;
  std::vector<std::string> lineas;
};

// Rows of each of the three layouts and the lines they give.
std::vector<CasoListado> CasosListado();

}  // namespace prueba
