// The printed listing of a SEPA file, read back from its PDF.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "medidas_pdf.h"
#include "platform/impresion/trabajo_impresion.h"
#include "sepa_prueba.h"

namespace {

using prueba::EurosDecimales;
using prueba::PalabraPdf;

// A writer that has written `n` debits of the same amount.
std::unique_ptr<CReciboBancoXML> EscritorConAdeudos(int n, double importe = 1234.5) {
  const DatosAcreedorSepa a = prueba::Acreedor();
  auto w = std::make_unique<CReciboBancoXML>(
      a.nombre, a.nif, a.banco, a.sucursal, a.dc, a.ccc, a.iban, COleDateTime(2024, 3, 5, 9, 0, 0),
      COleDateTime(2024, 3, 8, 0, 0, 0), 7, a.calle, a.localidad, a.cp, a.bic,
      EurosDecimales(importe) * n, EurosDecimales(0), n, 0);
  for (int i = 1; i <= n; ++i) {
    DatosReciboSepa d = prueba::Recibo(i, wxString::Format("CLIENTE%03d", i), importe);
    d.codref = wxString::Format("MANDATO%03d", i);
    w->EscribirAdeudo(d);
  }
  return w;
}

std::filesystem::path Imprimir(CReciboBancoXML& w, int copias, const char* nombre = "listado.pdf") {
  const auto pdf = prueba::CarpetaTemporal() / nombre;
  wxString error;
  EXPECT_EQ(w.ImprimirListado(copias, DestinoImpresion::Pdf(wxString::FromUTF8(pdf.string())), &error),
            ResultadoImpresion::Impreso)
      << error.utf8_string();
  return pdf;
}

std::vector<PalabraPdf> Buscar(const std::vector<PalabraPdf>& palabras, const std::string& texto) {
  std::vector<PalabraPdf> r;
  for (const PalabraPdf& p : palabras)
    if (p.texto == texto) r.push_back(p);
  return r;
}

// Rows of debits per page (each row begins with its mandate code).
std::map<int, int> FilasPorPagina(const std::vector<PalabraPdf>& palabras) {
  std::map<int, int> filas;
  for (const PalabraPdf& p : palabras)
    if (p.texto.rfind("MANDATO", 0) == 0) ++filas[p.pagina];
  return filas;
}

// One debit: one page with the header, the row and the totals box.
TEST(ListadoRemesa, UnAdeudo) {
  REQUIERE_PANTALLA();
  auto w = EscritorConAdeudos(1);
  const auto pdf = Imprimir(*w, 1);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  const std::string texto = prueba::PdfATexto(pdf);
  for (const char* esperado :
       {"LUMBRA DE RECIBOS FOLLETO 19 SEPA", "LISTADO DEL FICHERO DEL SOPORTE DE FACTURACIÓN",
        "Presentador: Inmobiliaria O'Brien & Cía", "NIF/Sufijo= B-12345674 / 007",
        "Fecha Presentación 5/3/2024", "Ordenante: Inmobiliaria O'Brien & Cía",
        "Datos Bancarios IBAN: ES9121000418450200051332", "Fecha Facturación 8/3/2024",
        "Referencia", "Titular del recibo", "Datos bancarios", "Importe",
        "MANDATO001", "CLIENTE001", "ES6000491500051234567892", "1.234,50",
        "REGISTROS TOTALES", "Total Importe del Soporte:", "Total Importe de Ordenantes:",
        "Total Número de Recibos:", "Página 1"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado;

  const auto palabras = prueba::PalabrasPdf(pdf);
  // Both identifier lines carry the suffix of the file.
  EXPECT_EQ(Buscar(palabras, "007").size(), 2u);
  const auto fila = Buscar(palabras, "MANDATO001");
  ASSERT_EQ(fila.size(), 1u);
  EXPECT_GT(fila[0].y0, 610);
  EXPECT_LT(fila[0].y1, 662);
  const auto registros = Buscar(palabras, "REGISTROS");
  ASSERT_EQ(registros.size(), 1u);
  EXPECT_NEAR(registros[0].y0, 760, 12);  // the box runs from y 750 to 1000
  EXPECT_NEAR(registros[0].x0, 560 + 10 * 20.3, 25);
}

// Where the totals box goes as the rows fill the page, and the page numbers.
TEST(ListadoRemesa, PaginasSegunLasFilas) {
  REQUIERE_PANTALLA();
  struct Caso {
    int adeudos;
    int paginas;
    std::map<int, int> filas;
    int paginaTotales;
    double yTotales;  // top of the "REGISTROS TOTALES" text
  };
  const Caso casos[] = {
      {33, 1, {{1, 33}}, 1, 710 + 50 * 33},
      {34, 2, {{1, 34}}, 2, 710},
      {44, 2, {{1, 44}}, 2, 710},
      {45, 2, {{1, 44}, {2, 1}}, 2, 760},
      {100, 3, {{1, 44}, {2, 44}, {3, 12}}, 3, 710 + 50 * 12},
  };
  for (const Caso& c : casos) {
    auto w = EscritorConAdeudos(c.adeudos);
    const auto pdf = Imprimir(*w, 1, "paginas.pdf");
    EXPECT_EQ(prueba::PaginasPdf(pdf), c.paginas) << c.adeudos;
    const auto palabras = prueba::PalabrasPdf(pdf);
    EXPECT_EQ(FilasPorPagina(palabras), c.filas) << c.adeudos;
    const auto registros = Buscar(palabras, "REGISTROS");
    ASSERT_EQ(registros.size(), 1u) << c.adeudos;
    EXPECT_EQ(registros[0].pagina, c.paginaTotales) << c.adeudos;
    EXPECT_NEAR(registros[0].y0, c.yTotales, 12) << c.adeudos;
    for (int p = 1; p <= c.paginas; ++p) {
      bool numerada = false;
      for (const PalabraPdf& palabra : palabras)
        if (palabra.pagina == p && palabra.texto == std::to_string(p) && palabra.y0 > 2800)
          numerada = true;
      EXPECT_TRUE(numerada) << c.adeudos << " página " << p;
    }
  }
}

// More than the old 500 lines all print, and a total wider than its column
// shows whole.
TEST(ListadoRemesa, SinLimiteDeLineas) {
  REQUIERE_PANTALLA();
  auto w = EscritorConAdeudos(600, 20000);
  EXPECT_EQ(w->NumeroLineasListado(), 600);
  const auto pdf = Imprimir(*w, 1);
  const auto palabras = prueba::PalabrasPdf(pdf);
  int filas = 0;
  for (const auto& [pagina, n] : FilasPorPagina(palabras)) filas += n;
  EXPECT_EQ(filas, 600);
  EXPECT_FALSE(Buscar(palabras, "MANDATO600").empty());
  EXPECT_FALSE(Buscar(palabras, "12.000.000,00").empty());
  EXPECT_FALSE(Buscar(palabras, "600").empty());
}

// Each copy is the whole listing from page 1; no copies, nothing printed.
TEST(ListadoRemesa, Copias) {
  REQUIERE_PANTALLA();
  auto w = EscritorConAdeudos(45);
  const auto pdf = Imprimir(*w, 2);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 4);
  const auto palabras = prueba::PalabrasPdf(pdf);
  EXPECT_EQ(FilasPorPagina(palabras), (std::map<int, int>{{1, 44}, {2, 1}, {3, 44}, {4, 1}}));
  EXPECT_EQ(Buscar(palabras, "REGISTROS").size(), 2u);
  std::vector<int> numeros;
  for (const PalabraPdf& p : palabras)
    if (p.y0 > 2800 && p.texto != "Página") numeros.push_back(std::stoi(p.texto));
  EXPECT_EQ(numeros, (std::vector<int>{1, 2, 1, 2}));

  const auto ninguno = prueba::CarpetaTemporal() / "ninguno.pdf";
  EXPECT_EQ(w->ImprimirListado(0, DestinoImpresion::Pdf(wxString::FromUTF8(ninguno.string()))),
            ResultadoImpresion::Impreso);
  EXPECT_FALSE(std::filesystem::exists(ninguno));
}

}  // namespace
