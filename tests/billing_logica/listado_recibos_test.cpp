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

// The title names the month of the receipts listed, or the first and the
// last of several (in any order); rows left out count, undated ones not.
TEST(ListadoRecibos, TituloConSuMes) {
  auto fila = [](const char* fecha, bool listada = true) {
    FilaListado f = ReciboListado(fecha, 1, "X", 100, 0, 0, 0);
    f.listada = listada;
    return f;
  };
  FilaListado sinFecha = fila("2024-03-01");
  sinFecha.fechaFacturacion = COleDateTime();
  sinFecha.fechaFacturacion.SetStatus(COleDateTime::null);
  const struct {
    std::vector<FilaListado> filas;
    const char* titulo;
  } casos[] = {
      {{}, "Informe Facturación"},
      {{sinFecha}, "Informe Facturación"},
      {{fila("2024-03-01"), fila("2024-03-01", false), sinFecha}, "Informe Facturación de marzo de 2024"},
      {{fila("2024-03-01"), fila("2023-12-01"), fila("2024-01-01", false)},
       "Informe Facturación de diciembre de 2023 a marzo de 2024"},
  };
  for (const auto& c : casos) EXPECT_EQ(TituloListadoRecibos(c.filas).utf8_string(), c.titulo);
}

}  // namespace
