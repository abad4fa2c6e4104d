// The receipt listings as printed: the pages a listing takes, and each
// line in its row and columns of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "billing/listado_recibos.h"
#include "entorno_prueba.h"
#include "listado_recibos_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "reports/informe_imp.h"
#include "valores_prueba.h"

namespace {

using namespace prueba;

// Each listed receipt is one line, however many: 120 receipts give 122
// lines whose sums are those of every row.
TEST(ListadoRecibos, UnaLineaPorReciboYLasSumasDeTodos) {
  std::vector<FilaListado> filas;
  for (int i = 0; i < 120; ++i) filas.push_back(ReciboListado("2024-01-01", i + 1, "CLIENTE", 1234, 0, 0, -34));
  const auto lineas = GenerarListadoRecibos(1, filas);
  ASSERT_EQ(lineas.size(), 122u);
  EXPECT_EQ(lineas[120].utf8_string().substr(0, 21), "01/01/2024        120");
  EXPECT_EQ(lineas[121].utf8_string().substr(57),
            "   1.480,80        0,00        0,00      -40,80    1.440,00");
  EXPECT_EQ(CInformeImp::PaginasNecesarias(static_cast<int>(lineas.size())), 3);
  // 50 receipts and their totals line are 51 body lines: the totals go to a
  // second page.
  filas.resize(50);
  EXPECT_EQ(CInformeImp::PaginasNecesarias(static_cast<int>(GenerarListadoRecibos(1, filas).size())), 2);
}

// Printed, each line of a listing is one row of the page whose words stand
// in the columns of the line: the fixed-pitch face keeps the layout.
TEST(ListadoRecibos, ImpresoEnPdfCadaLineaEnSuFilaYSusColumnas) {
  REQUIERE_PANTALLA();
  for (const CasoListado& c : CasosListado()) {
    SCOPED_TRACE(c.nombre);
    const std::vector<wxString> lineas = GenerarListadoRecibos(c.modo, c.filas);
    const auto pdf = prueba::CarpetaTemporal() / "listado.pdf";
    CInformeImp informe(lineas.data(), static_cast<int>(lineas.size()), TituloListadoRecibos(c.filas));
    ASSERT_TRUE(informe.Imprimir(1, DestinoImpresion::Pdf(pdf.string())));

    // The rows of the page by their bottom: the header band, then the body.
    std::map<int, std::vector<prueba::PalabraPdf>> filas;
    for (const auto& p : prueba::PalabrasPdf(pdf))
      if (p.y0 > 200 && p.y1 < 2800) filas[static_cast<int>(std::lround(p.y1 / 10.0))].push_back(p);
    ASSERT_EQ(filas.size(), lineas.size());
    for (auto& [y, palabras] : filas)
      std::sort(palabras.begin(), palabras.end(),
                [](const prueba::PalabraPdf& a, const prueba::PalabraPdf& b) { return a.x0 < b.x0; });

    // One character's width, from the header line's first and last words.
    const auto& cabecera = filas.begin()->second;
    const std::string primera = lineas[0].utf8_string();
    const double inicio = static_cast<double>(primera.find_first_not_of(' '));
    const double fin = static_cast<double>(lineas[0].find_last_not_of(' ') + 1);
    const double ancho = (cabecera.back().x1 - cabecera.front().x0) / (fin - inicio);
    EXPECT_NEAR(ancho, 15.4, 0.5);  // 2.9 mm high, fixed pitch

    size_t i = 0;
    for (const auto& [y, palabras] : filas) {
      const wxString& linea = lineas[i++];
      // The words of the line with the column each starts at.
      std::vector<std::pair<std::string, size_t>> esperadas;
      for (size_t col = 0; col < linea.length();) {
        if (linea[col] == ' ') {
          ++col;
          continue;
        }
        size_t finPalabra = linea.find(' ', col);
        if (finPalabra == wxString::npos) finPalabra = linea.length();
        esperadas.emplace_back(linea.substr(col, finPalabra - col).utf8_string(), col);
        col = finPalabra;
      }
      ASSERT_EQ(palabras.size(), esperadas.size()) << linea.utf8_string();
      for (size_t k = 0; k < esperadas.size(); ++k) {
        EXPECT_EQ(palabras[k].texto, esperadas[k].first);
        EXPECT_NEAR(palabras[k].x0, 60 + esperadas[k].second * ancho, 4) << esperadas[k].first;
      }
    }
  }
}

}  // namespace
