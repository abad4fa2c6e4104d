// The report printer read back from real PDF files: what each page holds
// and where.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/fechas.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "reports/informe_imp.h"

namespace {

using prueba::PalabraPdf;

std::filesystem::path Pdf(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }

std::vector<wxString> Lineas(int n) {
  std::vector<wxString> lineas;
  lineas.push_back(wxString::FromUTF8("CABECERA AÑO"));
  for (int i = 1; i < n; ++i) lineas.push_back(wxString::Format("linea%04d", i));
  return lineas;
}

std::vector<PalabraPdf> ImprimirYLeer(const std::vector<wxString>& lineas, const char* nombre) {
  const auto pdf = Pdf(nombre);
  CInformeImp informe(lineas.data(), static_cast<int>(lineas.size()),
                      wxString::FromUTF8("Informe Facturación"));
  EXPECT_TRUE(informe.Imprimir(1, DestinoImpresion::Pdf(pdf.string())));
  EXPECT_EQ(prueba::TituloPdf(pdf), "Informe");
  return prueba::PalabrasPdf(pdf);
}

// The words of one page, by text.
std::multimap<std::string, PalabraPdf> Pagina(const std::vector<PalabraPdf>& palabras, int pagina) {
  std::multimap<std::string, PalabraPdf> r;
  for (const auto& p : palabras)
    if (p.pagina == pagina) r.emplace(p.texto, p);
  return r;
}

const PalabraPdf& Una(const std::multimap<std::string, PalabraPdf>& pagina, const std::string& texto) {
  static const PalabraPdf nada;
  const auto it = pagina.find(texto);
  EXPECT_NE(it, pagina.end()) << "falta " << texto;
  return it == pagina.end() ? nada : it->second;
}

// Every page carries the date, the title, the header line and its number,
// each in its band; body line i sits on the bottom of its 5 mm row.
TEST(InformeImp, CadaPaginaConFechaTituloCabeceraYNumero) {
  REQUIERE_PANTALLA();
  const auto lineas = Lineas(52);
  const auto palabras = ImprimirYLeer(lineas, "dos.pdf");
  ASSERT_EQ(prueba::PaginasPdf(Pdf("dos.pdf")), 2);
  const std::string hoy = FechaATexto(COleDateTime::GetCurrentTime()).utf8_string();

  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("página " + std::to_string(n));
    const auto pagina = Pagina(palabras, n);
    const PalabraPdf& fecha = Una(pagina, "Fecha");
    EXPECT_NEAR(fecha.x0, 50, 4);
    EXPECT_NEAR((fecha.y0 + fecha.y1) / 2, 75, 8);
    EXPECT_NEAR(Una(pagina, hoy).y0, fecha.y0, 2);
    const PalabraPdf& informe = Una(pagina, "Informe");
    const PalabraPdf& facturacion = Una(pagina, "Facturación");
    EXPECT_NEAR((informe.x0 + facturacion.x1) / 2, 1000, 6);  // centred between 50 and 1950
    EXPECT_GT(informe.y0, 98);
    EXPECT_LT(informe.y1, 156);
    EXPECT_GT(informe.y1 - informe.y0, 35);  // the 5 mm face
    const PalabraPdf& cabecera = Una(pagina, "CABECERA");
    EXPECT_NEAR(cabecera.x0, 60, 4);
    EXPECT_NEAR((cabecera.y0 + cabecera.y1) / 2, 250, 8);
    EXPECT_EQ(Una(pagina, "AÑO").y0, cabecera.y0);
    const PalabraPdf& pie = Una(pagina, std::to_string(n));
    EXPECT_NEAR((Una(pagina, "Página").x0 + pie.x1) / 2, 1050, 6);
    EXPECT_NEAR((pie.y0 + pie.y1) / 2, 2850, 8);
  }

  // Page 1 holds body lines 1 to 50, page 2 line 51 alone in the first row.
  const auto uno = Pagina(palabras, 1);
  for (int i = 0; i < 50; ++i) {
    const PalabraPdf& p = Una(uno, wxString::Format("linea%04d", i + 1).utf8_string());
    EXPECT_NEAR(p.x0, 60, 4);
    EXPECT_LE(p.y1, 350 + 50 * i + 2) << i;
    EXPECT_GT(p.y1, 350 + 50 * i - 12) << i;
    EXPECT_GT(p.y1 - p.y0, 20);  // 2.9 mm high
  }
  EXPECT_EQ(uno.count("linea0051"), 0u);
  const auto dos = Pagina(palabras, 2);
  EXPECT_NEAR(Una(dos, "linea0051").y1, 350, 12);
  EXPECT_EQ(std::count_if(palabras.begin(), palabras.end(),
                          [](const PalabraPdf& p) { return p.texto.rfind("linea", 0) == 0; }),
            51);
}

// The frame, the header band and the rule under every body line are drawn:
// the rendered page is dark on them and light between them.
TEST(InformeImp, MarcoBandaYReglas) {
  REQUIERE_PANTALLA();
  const auto lineas = Lineas(4);
  ImprimirYLeer(lineas, "reglas.pdf");
  const auto imagen = prueba::RenderizarPaginaPdf(Pdf("reglas.pdf"), 1);
  auto oscuro = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      if (imagen.Oscuro(x, y + dy)) return true;
    return false;
  };
  for (int y : {200, 300, 350, 400, 450, 2800}) EXPECT_TRUE(oscuro(1000, y)) << y;
  EXPECT_FALSE(oscuro(1000, 500));  // no rule under a line that is not there
  EXPECT_FALSE(oscuro(1000, 325));
  for (int y : {1000, 2000}) {
    EXPECT_TRUE(imagen.Oscuro(50, y) || imagen.Oscuro(51, y) || imagen.Oscuro(49, y)) << y;
    EXPECT_TRUE(imagen.Oscuro(1950, y) || imagen.Oscuro(1949, y) || imagen.Oscuro(1951, y)) << y;
  }
}

// Only the header line: one page with everything but a body; no line at all
// still prints its page.
TEST(InformeImp, SinLineasDeCuerpoUnaPagina) {
  REQUIERE_PANTALLA();
  const auto palabras = ImprimirYLeer(Lineas(1), "cabecera.pdf");
  EXPECT_EQ(prueba::PaginasPdf(Pdf("cabecera.pdf")), 1);
  const auto pagina = Pagina(palabras, 1);
  EXPECT_EQ(pagina.count("CABECERA"), 1u);
  EXPECT_EQ(pagina.count("1"), 1u);
  EXPECT_EQ(std::count_if(palabras.begin(), palabras.end(),
                          [](const PalabraPdf& p) { return p.texto.rfind("linea", 0) == 0; }),
            0);

  CInformeImp vacio(nullptr, 0, "Nada");
  EXPECT_TRUE(vacio.Imprimir(1, DestinoImpresion::Pdf(Pdf("vacio.pdf").string())));
  EXPECT_EQ(prueba::PaginasPdf(Pdf("vacio.pdf")), 1);
}

TEST(InformeImp, PaginasNecesarias) {
  const std::pair<int, int> casos[] = {{0, 1}, {1, 1}, {2, 1}, {51, 1}, {52, 2}, {101, 2}, {102, 3}};
  for (const auto& [lineas, paginas] : casos) EXPECT_EQ(CInformeImp::PaginasNecesarias(lineas), paginas) << lineas;
}

// A line of the listings' width fits the box; a longer one is cut at its
// right edge, never wrapped onto another row.
TEST(InformeImp, UnaLineaLargaSeCortaEnElBorde) {
  REQUIERE_PANTALLA();
  std::vector<wxString> lineas = {"CABECERA",
                                  wxString('A', 121) + "Z",
                                  wxString('B', 150) + "Y"};
  const auto palabras = ImprimirYLeer(lineas, "largas.pdf");
  const auto pagina = Pagina(palabras, 1);
  const PalabraPdf& cabe = Una(pagina, std::string(121, 'A') + "Z");
  EXPECT_LE(cabe.x1, 1942);
  // The cut line's glyphs stop at the box's edge on paper and take no
  // second row.
  const auto imagen = prueba::RenderizarPaginaPdf(Pdf("largas.pdf"), 1);
  auto tinta = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (imagen.Oscuro(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(tinta(1900, 1938, 365, 398));
  EXPECT_FALSE(tinta(1943, 1947, 365, 398));  // between the box's edge and the frame
  EXPECT_FALSE(tinta(1954, 2100, 365, 398));
  EXPECT_FALSE(tinta(60, 1940, 405, 445));
}

// The printer target: the print dialog's choice is where the job goes (here
// a PDF file standing in for it).
TEST(InformeImp, ImprimeEnLaImpresoraElegida) {
  REQUIERE_PANTALLA();
  const auto pdf = Pdf("impresora.pdf");
  FijarImpresoraPdf(pdf.string());
  const auto lineas = Lineas(3);
  CInformeImp informe(lineas.data(), 3, "Titulo");
  informe.Imprimir(1);
  FijarImpresoraPdf(wxString());
  const auto pagina = Pagina(prueba::PalabrasPdf(pdf), 1);
  EXPECT_EQ(pagina.count("linea0002"), 1u);
  EXPECT_EQ(pagina.count("Titulo"), 1u);
}

}  // namespace
