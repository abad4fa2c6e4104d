// A letter printed to PDF and read back: margins, alignment, sizes, wrapping
// and page breaks where the document puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "documents/documento_ex.h"
#include "documents/impresion_documento.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"

namespace {

Parrafo P(const wxString& texto, Alineacion alineacion = Alineacion::Izquierda, int medioPuntos = 24,
          bool negrita = false) {
  Parrafo p;
  p.alineacion = alineacion;
  FormatoCaracter f;
  f.medioPuntos = medioPuntos;
  f.negrita = negrita;
  p.marca = f;
  AnadirTexto(p, texto, f);
  return p;
}

// The words of a PDF by their text (the first occurrence of each).
std::map<std::string, prueba::PalabraPdf> PorTexto(const std::vector<prueba::PalabraPdf>& palabras) {
  std::map<std::string, prueba::PalabraPdf> r;
  for (const auto& p : palabras) r.emplace(p.texto, p);
  return r;
}

}  // namespace

TEST(ImpresionDocumento, MargenesAlineacionTamanosYSaltos) {
  REQUIERE_PANTALLA();
  DocumentoTexto doc;
  doc.parrafos.push_back(P("Izquierda"));
  doc.parrafos.push_back(P("Centrado", Alineacion::Centrado));
  doc.parrafos.push_back(P("Derecha", Alineacion::Derecha));
  doc.parrafos.push_back(P("Grande", Alineacion::Izquierda, 48, true));
  wxString largo;
  for (int i = 0; i < 60; ++i) largo << "palabra" << i << " ";
  doc.parrafos.push_back(P(largo, Alineacion::Justificado));
  doc.parrafos.push_back(P(wxString(kSaltoPagina) + "Segunda"));
  // A page break and an empty paragraph at the end, as a merge leaves them.
  doc.parrafos.push_back(P(wxString(kSaltoPagina)));
  doc.parrafos.push_back(Parrafo());
  Normalizar(doc);

  const auto pdf = prueba::CarpetaTemporal() / "carta.pdf";
  TrabajoDocumento trabajo(doc);
  ASSERT_EQ(trabajo.Imprimir(DestinoImpresion::Pdf(pdf.string())), ResultadoImpresion::Impreso)
      << trabajo.UltimoError().utf8_string();
  EXPECT_EQ(prueba::PaginasPdf(pdf), 2);

  const auto palabras = prueba::PalabrasPdf(pdf);
  const auto w = PorTexto(palabras);
  const double izquierda = TrabajoDocumento::kMargenLateral;
  const double derecha = 2100 - TrabajoDocumento::kMargenLateral;
  ASSERT_TRUE(w.count("Izquierda") && w.count("Centrado") && w.count("Derecha") && w.count("Grande") &&
              w.count("Segunda"));
  EXPECT_NEAR(w.at("Izquierda").x0, izquierda, 5);
  EXPECT_NEAR(w.at("Izquierda").y0, TrabajoDocumento::kMargenVertical, 20);
  EXPECT_NEAR((w.at("Centrado").x0 + w.at("Centrado").x1) / 2, 1050, 5);
  EXPECT_NEAR(w.at("Derecha").x1, derecha, 5);
  const double alto12 = w.at("Izquierda").y1 - w.at("Izquierda").y0;
  const double alto24 = w.at("Grande").y1 - w.at("Grande").y0;
  EXPECT_NEAR(alto24 / alto12, 2.0, 0.15);
  // Lines follow one another downwards.
  EXPECT_LT(w.at("Izquierda").y0, w.at("Centrado").y0);
  EXPECT_LT(w.at("Derecha").y0, w.at("Grande").y0);
  EXPECT_EQ(w.at("Segunda").pagina, 2);
  EXPECT_EQ(w.at("Derecha").pagina, 1);

  // The long paragraph wraps inside the margins; its full lines reach the
  // right margin, its last line does not.
  std::map<int, std::pair<double, double>> lineas;  // y -> (left, right)
  for (const auto& p : palabras) {
    if (p.texto.rfind("palabra", 0) != 0) continue;
    EXPECT_GE(p.x0, izquierda - 2);
    EXPECT_LE(p.x1, derecha + 2);
    auto& l = lineas[static_cast<int>(p.y0)];
    l.first = l.first == 0 ? p.x0 : std::min(l.first, p.x0);
    l.second = std::max(l.second, p.x1);
  }
  ASSERT_GE(lineas.size(), 3u);
  int n = 0;
  for (const auto& [y, l] : lineas) {
    EXPECT_NEAR(l.first, izquierda, 3);
    if (++n < static_cast<int>(lineas.size())) {
      EXPECT_NEAR(l.second, derecha, 3) << y;
    }
  }
  EXPECT_LT(lineas.rbegin()->second.second, derecha - 50);
}

TEST(ImpresionDocumento, UnaCartaPorPaginaTrasCombinar) {
  REQUIERE_PANTALLA();
  // Copies joined as the merge joins them: each after the break of the one
  // before, each on its own page, no blank page at the end.
  DocumentoTexto doc;
  for (int i = 1; i <= 3; ++i) {
    doc.parrafos.push_back(P((i > 1 ? wxString(kSaltoPagina) : wxString()) + wxString::Format("Carta%d", i)));
    doc.parrafos.push_back(P("Saludos"));
  }
  doc.parrafos.push_back(P(wxString(kSaltoPagina)));
  doc.parrafos.push_back(Parrafo());
  const auto pdf = prueba::CarpetaTemporal() / "cartas.pdf";
  TrabajoDocumento trabajo(doc);
  ASSERT_EQ(trabajo.Imprimir(DestinoImpresion::Pdf(pdf.string())), ResultadoImpresion::Impreso);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 3);
  for (const auto& p : prueba::PalabrasPdf(pdf))
    if (p.texto.rfind("Carta", 0) == 0) {
      EXPECT_EQ(p.pagina, p.texto.back() - '0');
      EXPECT_NEAR(p.y0, TrabajoDocumento::kMargenVertical, 20) << "la carta empieza arriba";
    }
}
