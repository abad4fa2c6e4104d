// The print layer measured on paper: everything is printed to a real PDF file
// and read back as words with their boxes or as a picture at 0.1 mm a pixel.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"

namespace {

using DibujoPagina = std::function<void(Lienzo&)>;

// A job made of the given page drawings; records the pages drawn for real.
class TrabajoDePrueba : public TrabajoImpresion {
 public:
  explicit TrabajoDePrueba(std::vector<DibujoPagina> paginas, wxString nombre = "Prueba")
      : m_paginas(std::move(paginas)), m_nombre(std::move(nombre)) {}
  wxString Nombre() const override { return m_nombre; }
  // A new run begins at the first drawing. The same job is run again when an earlier page is
  // wanted, and without this reset QuedanPaginas would still report the end of the previous run.
  void Comenzar(Lienzo&) override { m_siguiente = 0; ++comienzos; }
  bool QuedanPaginas() const override { return m_siguiente < m_paginas.size(); }
  // The drawing is picked by m_siguiente, not by pagina, so pages have to be run in sequence and
  // QuedanPaginas must be true before the call. Measuring passes run the drawing and advance the
  // index too, but leave no entry in dibujadas.
  void DibujarPagina(Lienzo& lienzo, int pagina) override {
    if (!lienzo.SoloMide()) dibujadas.push_back(pagina);
    m_paginas[m_siguiente++](lienzo);
  }
  std::vector<int> dibujadas;
  int comienzos = 0;

 private:
  std::vector<DibujoPagina> m_paginas;
  wxString m_nombre;
  // Index of the next drawing to run. It reaches m_paginas.size() after the last page, which is
  // what QuedanPaginas tests.
  std::size_t m_siguiente = 0;
};

std::filesystem::path RutaPdf(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }

// Returns void because ASSERT_EQ demands it. A failure leaves just this helper, so the calling
// test goes on, with the job's own error text already in the report.
void ImprimirEnPdf(TrabajoImpresion& trabajo, const std::filesystem::path& ruta) {
  ASSERT_EQ(trabajo.Imprimir(DestinoImpresion::Pdf(ruta.string())), ResultadoImpresion::Impreso)
      << trabajo.UltimoError().utf8_string();
}

// Keeps the order of the input and returns all matches, so the tests check the size before
// indexing. The comparison is exact: a word that was split or cut in the PDF is not found.
std::vector<prueba::PalabraPdf> Buscar(const std::vector<prueba::PalabraPdf>& palabras,
                                       const std::string& texto) {
  std::vector<prueba::PalabraPdf> r;
  for (const auto& p : palabras)
    if (p.texto == texto) r.push_back(p);
  return r;
}

// First dark pixel walking from (x, y) by (dx, dy); -1 when none.
int PrimerOscuro(const prueba::ImagenGris& img, int x, int y, int dx, int dy) {
  // A walk goes along one axis, and the result is the x of the pixel when dx is non-zero,
  // otherwise its y. The bounds are tested before the pixel is read, so a walk that leaves the
  // picture, or starts outside it, ends in -1.
  for (; x >= 0 && y >= 0 && x < img.ancho && y < img.alto; x += dx, y += dy)
    if (img.Oscuro(x, y)) return dx ? x : y;
  return -1;
}

TEST(ImpresionLienzo, RectanguloYTextoCaenDondeSeDibujan) {
  REQUIERE_PANTALLA();
  TrabajoDePrueba trabajo({[](Lienzo& l) {
    // The last two arguments are the opposite corner, not a width and a height.
    l.Rectangulo(100, 100, 1100, 600);  // 100 x 50 mm at 10 mm from the corner
    l.PonerFuente(l.CrearFuente(50, "Liberation Sans"));
    l.Texto("Marca", 300, 800);
  }});
  const auto pdf = RutaPdf("rectangulo.pdf");
  ImprimirEnPdf(trabajo, pdf);

  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  // The checks below use drawing units directly as pixel positions, which works only at this
  // picture size, so a wrong size ends the test here.
  ASSERT_NEAR(img.ancho, 2100, 1);  // A4 at one pixel per 0.1 mm
  ASSERT_NEAR(img.alto, 2970, 1);
  EXPECT_NEAR(PrimerOscuro(img, 0, 350, 1, 0), 100, 2);       // left edge
  EXPECT_NEAR(PrimerOscuro(img, 2099, 350, -1, 0), 1100, 2);  // right edge
  EXPECT_NEAR(PrimerOscuro(img, 600, 0, 0, 1), 100, 2);       // top edge
  EXPECT_NEAR(PrimerOscuro(img, 600, 750, 0, -1), 600, 2);    // bottom edge
  EXPECT_FALSE(img.Oscuro(600, 350));                         // white inside

  const auto marca = Buscar(prueba::PalabrasPdf(pdf), "Marca");
  ASSERT_EQ(marca.size(), 1u);
  EXPECT_EQ(marca[0].pagina, 1);
  // The position given to Texto is the top left corner of the line, and the word's box is as tall
  // as the font's cell, 50 units or 5 mm.
  EXPECT_NEAR(marca[0].x0, 300, 8);
  EXPECT_NEAR(marca[0].y0, 800, 8);
  EXPECT_NEAR(marca[0].y1 - marca[0].y0, 50, 6);
}

TEST(ImpresionLienzo, LaAlturaDeFuenteEsLaDeLaCeldaImpresa) {
  REQUIERE_PANTALLA();
  const struct { int alto; const char* cara; bool negrita; } casos[] = {
      {20, "Liberation Serif", false}, {29, "Liberation Mono", false},
      {50, "Liberation Sans", true},   {100, "Liberation Serif", false},
  };
  std::vector<DibujoPagina> paginas;
  std::vector<int> medidas;
  for (const auto& c : casos) {
    // The drawing runs later, when the job prints, so it keeps its own copy of its case. The list
    // of measurements is captured by reference and outlives the job.
    paginas.push_back([&, c](Lienzo& l) {
      l.PonerFuente(l.CrearFuente(c.alto, c.cara, c.negrita ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL));
      // Measuring passes run this drawing too. Recording there would add entries and break the
      // match by index between medidas and casos below.
      if (!l.SoloMide()) medidas.push_back(l.AltoLinea());
      l.Texto("Altura", 200, 200);
    });
  }
  TrabajoDePrueba trabajo(paginas);
  const auto pdf = RutaPdf("fuentes.pdf");
  ImprimirEnPdf(trabajo, pdf);
  const auto palabras = Buscar(prueba::PalabrasPdf(pdf), "Altura");
  ASSERT_EQ(palabras.size(), std::size(casos));
  ASSERT_EQ(medidas.size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].cara + std::string(" ") + std::to_string(casos[i].alto));
    EXPECT_NEAR(medidas[i], casos[i].alto, 1);
    EXPECT_EQ(palabras[i].pagina, static_cast<int>(i) + 1);
    // The tolerance grows with the font: 20 units allow 3.4 of difference and 100 units allow 13.
    EXPECT_NEAR(palabras[i].y1 - palabras[i].y0, casos[i].alto, casos[i].alto * 0.12 + 1);
    EXPECT_NEAR(palabras[i].y0, 200, casos[i].alto * 0.15 + 2);
  }
}

TEST(ImpresionLienzo, UnaFuenteEnPuntosTieneEseTamanoImpreso) {
  REQUIERE_PANTALLA();
  // Liberation Mono advances 0.6 em per character: 40 characters of 10 points
  // are 240 points wide.
  TrabajoDePrueba trabajo({[](Lienzo& l) {
    l.PonerFuente(l.CrearFuentePuntos(10, "Liberation Mono", wxFONTWEIGHT_NORMAL, false, true));
    l.Texto(wxString('M', 40), 100, 100);
  }});
  const auto pdf = RutaPdf("puntos.pdf");
  ImprimirEnPdf(trabajo, pdf);
  const auto palabras = Buscar(prueba::PalabrasPdf(pdf), std::string(40, 'M'));
  // Forty letters without a blank come back as one word, so its box spans the whole run.
  ASSERT_EQ(palabras.size(), 1u);
  // With 72 points and 254 tenths of a millimetre to the inch, 240 points are 846.7 units. The 12
  // allowed is little more than half a character of 21.2 units, so one character too many or too
  // few would fail.
  EXPECT_NEAR(palabras[0].x1 - palabras[0].x0, 240 * 254.0 / 72.0, 12);
}

TEST(ImpresionLienzo, DosPaginasSonDosPaginasConSuContenido) {
  REQUIERE_PANTALLA();
  // Builds a page drawing around a text. It keeps the pointer and not a copy, which is enough for
  // string literals, as they live as long as the program.
  auto escribir = [](const char* texto) {
    return [texto](Lienzo& l) {
      l.PonerFuente(l.CrearFuente(40, "Liberation Sans"));
      l.Texto(texto, 100, 100);
    };
  };
  TrabajoDePrueba trabajo({escribir("Primera"), escribir("Segunda")}, "Trabajo de dos");
  const auto pdf = RutaPdf("dos.pdf");
  ImprimirEnPdf(trabajo, pdf);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 2);
  // The job's name ends up as the title of the PDF document.
  EXPECT_EQ(prueba::TituloPdf(pdf), "Trabajo de dos");
  const auto palabras = prueba::PalabrasPdf(pdf);
  // Two words in the whole file: a page printed twice, or a measuring pass that left ink, would
  // add more.
  ASSERT_EQ(palabras.size(), 2u);
  EXPECT_EQ(palabras[0].texto, "Primera");
  EXPECT_EQ(palabras[0].pagina, 1);
  EXPECT_EQ(palabras[1].texto, "Segunda");
  EXPECT_EQ(palabras[1].pagina, 2);
  EXPECT_EQ(trabajo.dibujadas, (std::vector<int>{1, 2}));
}

TEST(ImpresionLienzo, UnTrabajoDePaginasDibujaCadaPaginaConSuNumero) {
  REQUIERE_PANTALLA();
  std::vector<int> vistas;
  // One function serves the three pages and tells them apart by the number it is given, counted
  // from 1. Measuring passes are left out of vistas so that a page is listed once.
  TrabajoDePaginas trabajo("Hojas", 3, [&](Lienzo& l, int pagina) {
    if (!l.SoloMide()) vistas.push_back(pagina);
    l.PonerFuente(l.CrearFuente(40, "Liberation Sans"));
    l.Texto(wxString::Format("Hoja%d", pagina), 100, 100);
  });
  const auto pdf = RutaPdf("hojas.pdf");
  ImprimirEnPdf(trabajo, pdf);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 3);
  EXPECT_EQ(vistas, (std::vector<int>{1, 2, 3}));
  const auto palabras = prueba::PalabrasPdf(pdf);
  ASSERT_EQ(palabras.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(palabras[i].texto, "Hoja" + std::to_string(i + 1));
    EXPECT_EQ(palabras[i].pagina, i + 1);
  }
}

TEST(ImpresionLienzo, TextoEnRectanguloSeAlineaYSeRecorta) {
  REQUIERE_PANTALLA();
  const wxRect caja(200, 200, 1000, 100);  // x 200..1200, y 200..300
  TrabajoDePrueba trabajo({[&](Lienzo& l) {
    l.PonerFuente(l.CrearFuente(40, "Liberation Sans"));
    // Centred in y 200..300, the word has its middle at 250, and its right end touches the side of
    // the box at 1200.
    l.DibujarTexto("Derecha", caja, kTextoDerecha | kTextoUnaLinea | kTextoCentroVertical);
    // The middle of x 200..1200 is 700, and aligning to the bottom puts the end of the line at 400
    // + 100 = 500.
    l.DibujarTexto("Centro", wxRect(200, 400, 1000, 100), kTextoCentro | kTextoUnaLinea | kTextoAbajo);
    // The pair \r\n is a single break: the second line starts one line height lower, at about 640.
    // Two breaks would put it near 680.
    l.DibujarTexto("Uno\r\nDos", wxRect(200, 600, 1000, 200), kTextoIzquierda);
    // A long line of capitals cut at x 700.
    l.DibujarTexto(wxString('H', 200), wxRect(200, 900, 500, 100), kTextoIzquierda | kTextoUnaLinea);
  }});
  const auto pdf = RutaPdf("texto.pdf");
  ImprimirEnPdf(trabajo, pdf);
  const auto palabras = prueba::PalabrasPdf(pdf);

  const auto derecha = Buscar(palabras, "Derecha");
  ASSERT_EQ(derecha.size(), 1u);
  EXPECT_NEAR(derecha[0].x1, 1200, 8);
  EXPECT_NEAR((derecha[0].y0 + derecha[0].y1) / 2, 250, 8);

  const auto centro = Buscar(palabras, "Centro");
  ASSERT_EQ(centro.size(), 1u);
  EXPECT_NEAR((centro[0].x0 + centro[0].x1) / 2, 700, 8);
  EXPECT_NEAR(centro[0].y1, 500, 8);

  const auto uno = Buscar(palabras, "Uno"), dos = Buscar(palabras, "Dos");
  ASSERT_EQ(uno.size(), 1u);
  ASSERT_EQ(dos.size(), 1u);
  EXPECT_NEAR(uno[0].y0, 600, 8);
  EXPECT_NEAR(dos[0].y0 - uno[0].y0, 40, 3);

  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  ASSERT_GT(img.ancho, 0);
  EXPECT_NEAR(PrimerOscuro(img, 2099, 920, -1, 0), 700, 3);  // ink stops at the clip
  // Walking up from the bottom of the box at x 650 must meet ink inside the box. The -1 for no ink
  // would fail here as well.
  EXPECT_GE(PrimerOscuro(img, 650, 1000, 0, -1), 900);
}

TEST(ImpresionLienzo, RecortarLimitaElDibujoHastaQuitarlo) {
  REQUIERE_PANTALLA();
  TrabajoDePrueba trabajo({[](Lienzo& l) {
    // The rectangle below is larger than the overlap of the clips, so with a solid brush the edges
    // of the ink are the edges of that overlap.
    l.DC().SetBrush(*wxBLACK_BRUSH);
    l.Recortar(wxRect(100, 100, 200, 200));
    l.Recortar(wxRect(200, 0, 1000, 1000));  // within the first: 200..300 x 100..300
    l.Rectangulo(0, 0, 1000, 1000);
    // One call removes both clips. If the first one stayed in force, the square at 1500 would lie
    // outside it and not be printed.
    l.QuitarRecorte();
    l.Rectangulo(1500, 1500, 1600, 1600);
  }});
  const auto pdf = RutaPdf("recorte.pdf");
  ImprimirEnPdf(trabajo, pdf);
  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  ASSERT_GT(img.ancho, 0);
  EXPECT_NEAR(PrimerOscuro(img, 0, 200, 1, 0), 200, 2);
  EXPECT_NEAR(PrimerOscuro(img, 2099, 200, -1, 0), 300, 2);
  EXPECT_NEAR(PrimerOscuro(img, 250, 0, 0, 1), 100, 2);
  EXPECT_NEAR(PrimerOscuro(img, 1550, 2969, 0, -1), 1600, 2);  // the later square
}

// A quarter turn clockwise about (1000, 500): a point (x, y) lands at
// (1000 - y, 500 + x). Text, pictures and clipping turn with the drawing;
// once the transformation is removed, drawing is straight again, and the
// next page starts straight whatever the last one left.
TEST(ImpresionLienzo, UnDibujoGiradoGiraTextosImagenesYRecortes) {
  REQUIERE_PANTALLA();
  wxAffineMatrix2D giro;
  // The values are m11, m12, m21 and m22, and x' = x * m11 + y * m21 + 1000, y' = x * m12 + y *
  // m22 + 500. The text placed at (100, 0) therefore has its top left corner at (1000, 600).
  giro.Set(wxMatrix2D(0, 1, -1, 0), wxPoint2DDouble(1000, 500));
  wxImage imagen(200, 100);
  imagen.SetRGB(wxRect(0, 0, 200, 100), 0, 0, 0);
  bool girado = false;
  TrabajoDePrueba trabajo({[&](Lienzo& l) {
                             girado = l.Transformar(giro);
                             EXPECT_TRUE(l.Transformado());
                             l.PonerFuente(l.CrearFuente(50, "Liberation Sans"));
                             l.Texto("Girado", 100, 0);
                             l.Imagen(imagen, 300, 100, 200, 100);
                             l.DC().SetBrush(*wxBLACK_BRUSH);
                             l.Recortar(wxRect(600, 0, 100, 100));
                             l.Rectangulo(0, 0, 2000, 2000);  // only 600..700 x 0..100 shows
                             l.QuitarTransformacion();
                             // Removing the transformation drops the clip set under it too. That
                             // clip covers x 900..1000, y 1100..1200 on paper, and would hide the
                             // next text at (100, 2000).
                             EXPECT_FALSE(l.HayRecorte());
                             l.Texto("Recto", 100, 2000);
                             // Still in force when the page ends; the second page must
                             // nevertheless find none.
                             l.Transformar(giro);
                           },
                           [](Lienzo& l) {
                             EXPECT_FALSE(l.Transformado());
                             l.PonerFuente(l.CrearFuente(50, "Liberation Sans"));
                             l.Texto("Segunda", 100, 100);
                           }});
  const auto pdf = RutaPdf("girado.pdf");
  ImprimirEnPdf(trabajo, pdf);
  EXPECT_TRUE(girado);
  const auto palabras = prueba::PalabrasPdf(pdf);
  const auto girada = Buscar(palabras, "Girado");
  ASSERT_EQ(girada.size(), 1u);
  EXPECT_NEAR(girada[0].x1, 1000, 8);  // the line's top, now on its right
  // The line covers y 0..50 before the turn, which lands at x 1000 - 50 = 950 up to 1000.
  EXPECT_NEAR(girada[0].x0, 950, 8);
  EXPECT_NEAR(girada[0].y0, 600, 8);  // it runs downwards
  // The word's length has become the height of its box, so it is well above the 50 units of the
  // font.
  EXPECT_GT(girada[0].y1 - girada[0].y0, 100);
  const auto recta = Buscar(palabras, "Recto");
  ASSERT_EQ(recta.size(), 1u);
  EXPECT_NEAR(recta[0].x0, 100, 8);
  EXPECT_NEAR(recta[0].y0, 2000, 8);
  const auto segunda = Buscar(palabras, "Segunda");
  ASSERT_EQ(segunda.size(), 1u);
  EXPECT_NEAR(segunda[0].x0, 100, 8);
  EXPECT_NEAR(segunda[0].y0, 100, 8);

  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  ASSERT_GT(img.ancho, 0);
  // The picture (300, 100)-(500, 200) turned: x 800..900, y 800..1000.
  EXPECT_NEAR(PrimerOscuro(img, 500, 900, 1, 0), 800, 2);
  // The picture ends at y 1000, but pixels count from 0, so the last dark one is 999.
  EXPECT_NEAR(PrimerOscuro(img, 850, 2969, 0, -1), 999, 2);
  EXPECT_NEAR(PrimerOscuro(img, 850, 700, 0, 1), 800, 2);
  // The clipped square (600, 0)-(700, 100) turned: x 900..1000, y 1100..1200.
  EXPECT_NEAR(PrimerOscuro(img, 950, 1000, 0, 1), 1100, 2);
  EXPECT_NEAR(PrimerOscuro(img, 1300, 1150, -1, 0), 999, 2);
  // This point is inside the turned rectangle, which reaches from y 500 to 2500, but below the
  // clip's end at 1200. Ink here would mean that the clip was lost.
  EXPECT_FALSE(img.Oscuro(950, 1300));
}

TEST(ImpresionLienzo, UnaImagenOcupaUnPixelPorUnidad) {
  REQUIERE_PANTALLA();
  wxImage imagen(200, 100);
  imagen.SetRGB(wxRect(0, 0, 200, 100), 0, 0, 0);
  // The target size equals the picture's own size in pixels, 200 x 100, so nothing is enlarged or
  // reduced.
  TrabajoDePrueba trabajo({[&](Lienzo& l) { l.Imagen(imagen, 500, 400, 200, 100); }});
  const auto pdf = RutaPdf("imagen.pdf");
  ImprimirEnPdf(trabajo, pdf);
  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  ASSERT_GT(img.ancho, 0);
  EXPECT_NEAR(PrimerOscuro(img, 0, 450, 1, 0), 500, 2);
  // The picture covers 500 up to but not including 700, so the walk from the right meets 699
  // first, and the one from below 499.
  EXPECT_NEAR(PrimerOscuro(img, 2099, 450, -1, 0), 699, 2);
  EXPECT_NEAR(PrimerOscuro(img, 600, 0, 0, 1), 400, 2);
  EXPECT_NEAR(PrimerOscuro(img, 600, 2969, 0, -1), 499, 2);
}

TEST(ImpresionLienzo, LineasYGrosoresDeLapizEnUnidades) {
  REQUIERE_PANTALLA();
  TrabajoDePrueba trabajo({[](Lienzo& l) {
    l.Linea(100, 1000, 1100, 1000);                       // standing pen: thin
    l.DC().SetPen(wxPen(*wxBLACK, 20));                   // 2 mm
    l.Linea(100, 1500, 1100, 1500);
    l.DC().SetPen(*wxBLACK_PEN);
    l.Polilinea({{1500, 100}, {1500, 600}, {1900, 600}});  // down, then right
  }});
  const auto pdf = RutaPdf("lineas.pdf");
  ImprimirEnPdf(trabajo, pdf);
  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  ASSERT_GT(img.ancho, 0);
  // Counts the dark pixels of one column. That is a line's thickness only for a horizontal line
  // with no other ink between desde and hasta.
  auto grosor = [&](int x, int desde, int hasta) {
    int n = 0;
    for (int y = desde; y < hasta; ++y) n += img.Oscuro(x, y);
    return n;
  };
  EXPECT_NEAR(PrimerOscuro(img, 600, 900, 0, 1), 1000, 2);
  // A missing line would pass this upper limit too; the check before it is what shows that the
  // line is there.
  EXPECT_LE(grosor(600, 900, 1100), 2);
  EXPECT_NEAR(grosor(600, 1400, 1600), 20, 2);
  // The line starts at x 100, but a cap can reach half the pen's width, 10 units, further out. Ink
  // may thus begin near 90, which the tolerance of 12 covers.
  EXPECT_NEAR(PrimerOscuro(img, 0, 1500, 1, 0), 100, 12);  // ends with the pen's cap
  EXPECT_NEAR(PrimerOscuro(img, 1300, 300, 1, 0), 1500, 2);
  // Coming from below at x 1700, the walk meets the second stretch of the polyline at y 600; the
  // check before it finds the first stretch at x 1500.
  EXPECT_NEAR(PrimerOscuro(img, 1700, 1000, 0, -1), 600, 2);
}

// The receipts' background: a hatch of lines with bare paper between them, or
// a solid colour; no outline with the null pen.
TEST(ImpresionLienzo, PincelesRayadoYMacizo) {
  REQUIERE_PANTALLA();
  TrabajoDePrueba trabajo({[](Lienzo& l) {
    l.DC().SetPen(*wxTRANSPARENT_PEN);
    l.DC().SetBrush(wxBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_CROSSDIAG_HATCH));
    l.Rectangulo(100, 100, 1100, 600);
    l.DC().SetBrush(wxBrush(wxColour(0, 0, 0)));
    l.Rectangulo(100, 1000, 1100, 1500);
  }});
  const auto pdf = RutaPdf("pinceles.pdf");
  ImprimirEnPdf(trabajo, pdf);
  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  ASSERT_GT(img.ancho, 0);
  // Gives the dark share of an area, from 0 for bare paper to 1 for solid ink. The two areas
  // measured inside the drawn rectangles lie 100 units in from the sides, so the edges do not
  // affect the share.
  auto oscuros = [&](const wxRect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) n += img.Oscuro(x, y);
    return double(n) / (r.width * r.height);
  };
  const double rayado = oscuros(wxRect(200, 200, 800, 300));
  // The bounds are wide because they ask just for ink and bare paper together: a solid fill would
  // exceed 0.8 and an empty one would stay at 0.
  EXPECT_GT(rayado, 0.02);
  EXPECT_LT(rayado, 0.8);
  EXPECT_GT(oscuros(wxRect(200, 1100, 800, 300)), 0.99);
  EXPECT_EQ(oscuros(wxRect(100, 700, 1000, 200)), 0.0);  // nothing between them
}

// The same drawing on another device (here a bitmap at 0.2 mm a pixel, as a
// printer has its own resolution) keeps its sizes in units.
TEST(ImpresionLienzo, OtroDispositivoConservaLasUnidades) {
  REQUIERE_PANTALLA();
  wxBitmap bmp(500, 500, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // The two 5.0 are pixels per millimetre, which makes half a pixel per unit, so the area of 1000
  // x 1000 units fills the bitmap of 500 x 500 pixels.
  Lienzo lienzo(dc, 5.0, 5.0, wxSize(1000, 1000), wxRect(0, 0, 1000, 1000));
  lienzo.DC().SetBrush(*wxBLACK_BRUSH);
  lienzo.Rectangulo(100, 100, 600, 400);
  // A pixel is 2 units here, hence the tolerance of 2: a height of 30 units has just 15 pixels to
  // show it.
  for (int alto : {30, 50, 120}) {
    lienzo.PonerFuente(lienzo.CrearFuente(alto, "Liberation Sans"));
    EXPECT_NEAR(lienzo.AltoLinea(), alto, 2) << alto;
  }
  // The DC is still alive, unlike one closed by a scope, so the bitmap has to be released by hand
  // before it is converted.
  dc.SelectObject(wxNullBitmap);
  const wxImage img = bmp.ConvertToImage();
  // (100, 100)-(600, 400) units are pixels (50, 50)-(300, 200).
  EXPECT_EQ(img.GetRed(100, 47), 255);
  // The samples lie one to three pixels to either side of an expected edge and not on it, since
  // rounding may colour the edge pixel either way.
  EXPECT_EQ(img.GetRed(100, 52), 0);
  EXPECT_EQ(img.GetRed(47, 100), 255);
  EXPECT_EQ(img.GetRed(52, 100), 0);
  EXPECT_EQ(img.GetRed(298, 100), 0);
  EXPECT_EQ(img.GetRed(301, 100), 255);
  EXPECT_EQ(img.GetRed(100, 198), 0);
  EXPECT_EQ(img.GetRed(100, 201), 255);
}

TEST(ImpresionLienzo, ElPapelEsElDeLosAjustesCompartidos) {
  REQUIERE_PANTALLA();
  // PDF page sizes are in points, 72 to the inch: the 210 mm of A4 are 210 / 25.4 * 72 = 595.276,
  // and the 8.5 inches of Letter are 612. Landscape swaps width and height.
  const struct { wxPaperSize papel; wxPrintOrientation orientacion; const char* tamano; } casos[] = {
      {wxPAPER_A4, wxPORTRAIT, "595.276 x 841.89 pts"},
      {wxPAPER_A4, wxLANDSCAPE, "841.89 x 595.276 pts"},
      {wxPAPER_LETTER, wxPORTRAIT, "612 x 792 pts"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamano);
    DatosImpresionCompartidos().SetPaperId(c.papel);
    DatosImpresionCompartidos().SetOrientation(c.orientacion);
    wxSize area;
    TrabajoDePrueba trabajo({[&](Lienzo& l) { area = l.AreaImprimible(); l.Linea(0, 0, 10, 10); }});
    const auto pdf = RutaPdf("papel.pdf");
    ImprimirEnPdf(trabajo, pdf);
    const std::string info = prueba::EjecutarYLeer("pdfinfo", {pdf.string()});
    EXPECT_NE(info.find(c.tamano), std::string::npos) << info;
    // On a PDF the printable area is the whole sheet, with no margin taken off.
    EXPECT_EQ(area, TamanoPapelCompartido());
  }
}

TEST(ImpresionLienzo, UnPdfQueNoSePuedeEscribirFallaSinDejarFichero) {
  REQUIERE_PANTALLA();
  TrabajoDePrueba trabajo({[](Lienzo& l) { l.Linea(0, 0, 100, 100); }});
  // The folder no_existe is not created, so there is nowhere to put the file.
  const auto ruta = prueba::CarpetaTemporal() / "no_existe" / "salida.pdf";
  EXPECT_EQ(trabajo.Imprimir(DestinoImpresion::Pdf(ruta.string())), ResultadoImpresion::Fallo);
  EXPECT_FALSE(trabajo.UltimoError().empty());
  EXPECT_FALSE(std::filesystem::exists(ruta));
  // An empty path is reported as a failure in the same way, on a job that has already failed once.
  EXPECT_EQ(trabajo.Imprimir(DestinoImpresion::Pdf("")), ResultadoImpresion::Fallo);
}

TEST(ImpresionLienzo, UnPdfNuevoSustituyeAlAnteriorEntero) {
  REQUIERE_PANTALLA();
  const auto pdf = RutaPdf("repetido.pdf");
  // Fixes the mask so that the expected permissions are known: 022 takes away writing from group
  // and others but leaves reading. The mask belongs to the whole process, so the old one is put
  // back after printing.
  const mode_t mascara = ::umask(022);
  TrabajoDePrueba tres({[](Lienzo&) {}, [](Lienzo&) {}, [](Lienzo&) {}});
  ImprimirEnPdf(tres, pdf);
  // Shorter than the first PDF, so pages left over from the three would show in the count.
  TrabajoDePrueba una({[](Lienzo& l) { l.Linea(0, 0, 10, 10); }});
  ImprimirEnPdf(una, pdf);
  ::umask(mascara);
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
  const auto permisos = std::filesystem::status(pdf).permissions();
  EXPECT_NE(permisos & std::filesystem::perms::owner_read, std::filesystem::perms::none);
  EXPECT_NE(permisos & std::filesystem::perms::others_read, std::filesystem::perms::none);  // as the umask lets
  std::size_t ficheros = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(prueba::CarpetaTemporal()))
    ++ficheros;
  EXPECT_EQ(ficheros, 4u);  // config, datos, casa and the PDF: no temporary left
}

// The printer may ask for pages in any order (reverse order, copies): the job
// is run again from its start when an earlier page is wanted.
TEST(ImpresionLienzo, LasPaginasSePuedenPedirEnCualquierOrden) {
  REQUIERE_PANTALLA();
  wxBitmap bmp(100, 100);
  wxMemoryDC dc(bmp);
  Lienzo lienzo(dc, 1.0, 1.0, wxSize(1000, 1000), wxRect(0, 0, 1000, 1000));
  TrabajoDePrueba trabajo({[](Lienzo&) {}, [](Lienzo&) {}, [](Lienzo&) {}});
  EXPECT_EQ(trabajo.ContarPaginas(lienzo), 3);
  EXPECT_TRUE(trabajo.dibujadas.empty());  // counting draws nothing
  // Going from 3 to 2, from 2 to 1 or from 1 to 1 needs a new start, while 1 to 2 can simply go
  // on. Pages passed over on the way must run in measuring mode, or they would appear in
  // dibujadas.
  for (int p : {3, 2, 1, 1, 2}) trabajo.ImprimirPagina(lienzo, p);
  EXPECT_EQ(trabajo.dibujadas, (std::vector<int>{3, 2, 1, 1, 2}));
  trabajo.ImprimirPagina(lienzo, 4);  // beyond the end: nothing
  EXPECT_EQ(trabajo.dibujadas.size(), 5u);
}

}  // namespace
