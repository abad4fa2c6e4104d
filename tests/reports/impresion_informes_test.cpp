// The reports on paper, read back from real PDF files: the billing report's
// pages and the report window's grid.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base_informes.h"
#include "db/informe_inmueble_set.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "reports/impresion_informe_facturacion.h"
#include "reports/impresion_rejilla.h"
#include "reports/informe_clientes.h"
#include "reports/listados.h"
#include "valores_prueba.h"

namespace {

using prueba::PalabraPdf;

std::filesystem::path Pdf(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }
using prueba::W;

// The words of a file by text: every place each stands.
std::multimap<std::string, PalabraPdf> PorTexto(const std::vector<PalabraPdf>& palabras) {
  std::multimap<std::string, PalabraPdf> r;
  for (const auto& p : palabras) r.emplace(p.texto, p);
  return r;
}

}  // namespace

TEST(ImpresionInformeFacturacion, LineasPorPaginaSegunElAlto) {
  struct Caso {
    int alto, pie, lineas;
  };
  // A4 whole and with a printer's margins; A5; a strip too short for any.
  for (const Caso& c : {Caso{2970, 2700, 45}, Caso{2870, 2700, 45}, Caso{2100, 2050, 33}, Caso{300, 250, 1}}) {
    EXPECT_EQ(PiePaginaInformeFacturacion(c.alto), c.pie) << c.alto;
    EXPECT_EQ(LineasPorPaginaInformeFacturacion(c.alto), c.lineas) << c.alto;
    // Every body line ends above the footer band.
    if (c.lineas > 1) {
      EXPECT_LE(53 * (c.lineas + 5), c.pie) << c.alto;
    }
  }
}

// 100 lines on A4: pages of 45, 45 and 10, each with the three headings in
// their bands and its number in the footer; every line once, in order, in
// its band, above the footer.
TEST(ImpresionInformeFacturacion, PaginasDeCuarentaYCincoLineas) {
  REQUIERE_PANTALLA();
  CListaLineas lista;
  for (int i = 1; i <= 100; ++i) lista.Anadir(wxString::Format("linea%03d", i));
  const wxString titulo = wxString::FromUTF8("INFORME FACTURACIÓN");
  const auto pdf = Pdf("informe.pdf");
  ASSERT_TRUE(ImprimirInformeFacturacion(titulo, "SUBTITULO", "CABECERA", lista, DestinoImpresion::Pdf(W(pdf))));
  ASSERT_EQ(prueba::PaginasPdf(pdf), 3);
  EXPECT_EQ(prueba::TituloPdf(pdf), "Informe");

  const auto palabras = PorTexto(prueba::PalabrasPdf(pdf));
  for (int pagina = 1; pagina <= 3; ++pagina) {
    int cabeceras = 0;
    for (const auto& [texto, y] : {std::pair{"FACTURACIÓN", 100}, std::pair{"SUBTITULO", 150},
                                   std::pair{"CABECERA", 200}}) {
      auto [a, b] = palabras.equal_range(texto);
      for (auto it = a; it != b; ++it) {
        if (it->second.pagina != pagina) continue;
        ++cabeceras;
        EXPECT_GE(it->second.y0, y - 2) << texto;
        EXPECT_LE(it->second.y1, y + 50) << texto;
        EXPECT_NEAR((it->second.x0 + it->second.x1) / 2, 1025, 200) << texto;  // centred in 50..2000
      }
    }
    EXPECT_EQ(cabeceras, 3) << pagina;
  }
  std::map<int, int> porPagina;
  for (int i = 1; i <= 100; ++i) {
    const auto [a, b] = palabras.equal_range(wxString::Format("linea%03d", i).utf8_string());
    ASSERT_EQ(std::distance(a, b), 1) << i;
    const PalabraPdf& p = a->second;
    const int k = (i - 1) % 45 + 1;  // its row on the page
    EXPECT_EQ(p.pagina, (i - 1) / 45 + 1) << i;
    EXPECT_GE(p.y0, 53 * (k + 4) - 2) << i;
    EXPECT_LE(p.y1, 53 * (k + 5) + 2) << i;
    EXPECT_LT(p.y1, 2700) << i;
    EXPECT_NEAR(p.x0, 50, 4) << i;
    ++porPagina[p.pagina];
  }
  EXPECT_EQ(porPagina, (std::map<int, int>{{1, 45}, {2, 45}, {3, 10}}));
  auto [a, b] = palabras.equal_range("Página");
  std::set<int> pies;
  for (auto it = a; it != b; ++it) {
    pies.insert(it->second.pagina);
    EXPECT_GE(it->second.y0, 2700 - 2);
    EXPECT_LE(it->second.y1, 2750 + 2);
  }
  EXPECT_EQ(pies, (std::set<int>{1, 2, 3}));
}

// A list that ends with its page starts no empty page.
TEST(ImpresionInformeFacturacion, SinPaginaVacia) {
  REQUIERE_PANTALLA();
  CListaLineas lista;
  for (int i = 1; i <= 45; ++i) lista.Anadir(wxString::Format("linea%03d", i));
  const auto pdf = Pdf("justo.pdf");
  ASSERT_TRUE(ImprimirInformeFacturacion("T", "S", "C", lista, DestinoImpresion::Pdf(W(pdf))));
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
}

TEST(ImpresionRejilla, RepartirColumnas) {
  using Bandas = std::vector<std::pair<int, int>>;
  EXPECT_EQ(RepartirColumnas({100, 200, 300}, 1000), (Bandas{{0, 2}}));
  EXPECT_EQ(RepartirColumnas({400, 400, 400, 100}, 1000), (Bandas{{0, 1}, {2, 3}}));
  // A column wider than the page stands alone.
  EXPECT_EQ(RepartirColumnas({300, 1500, 300}, 1000), (Bandas{{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_EQ(RepartirColumnas({}, 1000), Bandas{});
}

// The clients' grid is wider than a sheet: its columns go on over pages,
// each page with the captions of its own columns over its cells; every
// cell's text is printed once.
TEST(ImpresionRejilla, ColumnasEnVariasPaginas) {
  REQUIERE_PANTALLA();
  prueba::NegocioPrueba negocio;
  ASSERT_TRUE(RellenarInformeInmueble(negocio.Db()));
  std::vector<CamposInmueble> filas;
  {
    CInformeInmuebleSet rs(negocio.Db());
    LeerFilasInforme<CamposInmueble>(rs, filas);
  }
  DatosInforme datos = ConstruirInformeClientes(filas);
  const auto pdf = Pdf("rejilla.pdf");
  TrabajoRejilla trabajo(datos);
  ASSERT_EQ(trabajo.Imprimir(DestinoImpresion::Pdf(W(pdf))), ResultadoImpresion::Impreso);
  const int paginas = prueba::PaginasPdf(pdf);
  EXPECT_GE(paginas, 2);
  EXPECT_EQ(trabajo.Paginas(), paginas);

  const auto palabras = PorTexto(prueba::PalabrasPdf(pdf));
  auto una = [&](const std::string& texto) -> PalabraPdf {
    const auto [a, b] = palabras.equal_range(texto);
    EXPECT_EQ(std::distance(a, b), 1) << texto;
    return a == b ? PalabraPdf{} : a->second;
  };
  const PalabraPdf cliente = una("Servicios");
  const PalabraPdf c01 = una("C-01"), c03 = una("C-03");
  const PalabraPdf correo = una("ana.pena@correo.es");
  const PalabraPdf cuenta = una("0200051332");
  EXPECT_EQ(c01.pagina, 1);
  EXPECT_EQ(cliente.pagina, 1);
  EXPECT_GT(correo.pagina, 1);
  EXPECT_EQ(cuenta.pagina, correo.pagina);
  // Rows go down in the report's order under the caption row; the e-mail
  // stands on ANA's row of its page.
  EXPECT_LT(cliente.y1, c01.y0);
  EXPECT_LT(c01.y1, c03.y0);
  EXPECT_NEAR(correo.y0, c01.y0, 3);
  // The sum of the totals under its caption.
  const PalabraPdf total = una("1.234.740,40");
  EXPECT_GT(total.y0, c03.y0);
  int rotulos = 0;
  for (auto [a, b] = palabras.equal_range("Total"); a != b; ++a) {
    // The caption over the column and the label of the sums row.
    if (a->second.y1 < c01.y0) {
      ++rotulos;
      EXPECT_EQ(a->second.pagina, total.pagina);
      // The caption centred over its column, which is as wide as the sum.
      EXPECT_NEAR((a->second.x0 + a->second.x1) / 2, (total.x0 + total.x1) / 2, 6);
    }
  }
  EXPECT_EQ(rotulos, 1);
  for (int p = 1; p <= paginas; ++p) {
    auto [a, b] = palabras.equal_range("Página");
    EXPECT_EQ(std::count_if(a, b, [p](const auto& par) { return par.second.pagina == p; }), 1) << p;
  }
}

// Many rows: the caption row on every page, the rows in order, each once,
// the month's title over each page.
TEST(ImpresionRejilla, FilasEnVariasPaginas) {
  REQUIERE_PANTALLA();
  std::vector<CamposRecibo> recibos(150);
  for (int i = 0; i < 150; ++i) {
    recibos[static_cast<size_t>(i)].m_numero_recibo = 1000 + i;
    recibos[static_cast<size_t>(i)].m_nom_arrendatario = wxString::Format("CLIENTE%03d", i);
    recibos[static_cast<size_t>(i)].m_fecha_facturacion = prueba::Dia(2026, 5, 1);
  }
  DatosInforme datos = ConstruirInformeFacturacion(recibos, prueba::Dia(2026, 5, 1));
  const auto pdf = Pdf("filas.pdf");
  TrabajoRejilla trabajo(datos);
  ASSERT_EQ(trabajo.Imprimir(DestinoImpresion::Pdf(W(pdf))), ResultadoImpresion::Impreso);
  const int paginas = prueba::PaginasPdf(pdf);
  ASSERT_GE(paginas, 2);
  const auto lista = prueba::PalabrasPdf(pdf);
  const auto palabras = PorTexto(lista);
  std::set<int> conCabecera, conTitulo;
  for (auto [a, b] = palabras.equal_range("Documento"); a != b; ++a) conCabecera.insert(a->second.pagina);
  for (auto [a, b] = palabras.equal_range("MAYO"); a != b; ++a) conTitulo.insert(a->second.pagina);
  EXPECT_EQ(static_cast<int>(conCabecera.size()), paginas);
  EXPECT_EQ(static_cast<int>(conTitulo.size()), paginas);
  int pagina = 1;
  double y = 0;
  for (int i = 0; i < 150; ++i) {
    const auto [a, b] = palabras.equal_range(wxString::Format("CLIENTE%03d", i).utf8_string());
    ASSERT_EQ(std::distance(a, b), 1) << i;
    const PalabraPdf& p = a->second;
    if (p.pagina != pagina) {
      EXPECT_EQ(p.pagina, pagina + 1) << i;
      pagina = p.pagina;
    } else {
      EXPECT_GT(p.y0, y) << i;
    }
    y = p.y0;
    EXPECT_LT(p.y1, 2970 - 100) << i;
  }
  EXPECT_EQ(pagina, paginas);
}
