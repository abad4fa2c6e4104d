// The receipt listings' lines, compared character by character with the
// lines the layouts give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "billing/listado_recibos.h"
#include "listado_recibos_prueba.h"
#include "valores_prueba.h"

namespace {

using namespace prueba;

TEST(ListadoRecibos, LineasDeLosTresListados) {
  for (const CasoListado& c : CasosListado()) {
    SCOPED_TRACE(c.nombre);
    CompararLineas(GenerarListadoRecibos(c.modo, c.filas), c.lineas);
  }
}

// A sum beyond what an amount can hold is shown as such, never as a wrong
// number or an empty cell.
TEST(ListadoRecibos, UnaSumaDesbordadaSeMarca) {
  std::vector<FilaListado> filas(2, ReciboListado("2024-01-01", 1, "X", 0, 0, 0, 0));
  filas[0].renta = COleCurrency::DesdeDiezmilesimas(INT64_MAX - 5);
  filas[1].renta = COleCurrency::DesdeDiezmilesimas(INT64_MAX - 5);
  const auto lineas = GenerarListadoRecibos(3, filas);
  const std::string totales = lineas.back().utf8_string();
  EXPECT_NE(totales.find("TOTAL"), std::string::npos);
  EXPECT_EQ(totales.substr(totales.size() - 12), "############");
}

TEST(ListadoRecibos, TituloDeCadaListado) {
  EXPECT_EQ(TituloListadoRecibos().utf8_string(), "Informe Facturación");
}

}  // namespace
