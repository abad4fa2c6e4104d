// The list of drawing operations itself: where a point of a turned or
// scaled drawing lands on the page, and what moving a list moves.
#include <gtest/gtest.h>

#include "dibujo_prueba.h"
#include "printing/lista_dibujo.h"

namespace {

TEST(ListaDibujo, CadaPuntoCaeDondeLoLlevaLaTransformacion) {
  const TransformacionDibujo identidad;
  const TransformacionDibujo cuartoDeVuelta{.m11 = 0, .m12 = 1, .m21 = -1, .m22 = 0, .tx = 990, .ty = 70};
  const TransformacionDibujo mitad{.m11 = 0.5, .m22 = 0.5};
  const struct {
    const char* nombre;
    TransformacionDibujo t;
    PuntoDibujo punto, pagina;
  } casos[] = {
      {"identidad", identidad, {-7, 12}, {-7, 12}},
      {"cuarto de vuelta", cuartoDeVuelta, {840, 520}, {470, 910}},
      // Halves round away from zero on both sides of the origin.
      {"mitad positiva", mitad, {5, 3}, {3, 2}},
      {"mitad negativa", mitad, {-5, -3}, {-3, -2}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ListaDibujo d;
    d.Transformar(c.t);
    EXPECT_EQ(d.EnPagina(c.punto), c.pagina);
    EXPECT_EQ(d.Transformacion().EsIdentidad(), c.nombre == std::string("identidad"));
  }
}

// Moving a list moves every operation, lines by both ends, and leaves the
// transformation alone.
TEST(ListaDibujo, DesplazarMueveCadaOperacionYNoLaTransformacion) {
  ListaDibujo d;
  d.Rectangulo(ListaDibujo::Caja(10, 20, 110, 70));
  d.Linea(100, 50, 40, 90);
  d.Texto("A", ListaDibujo::Caja(0, 0, 30, 40), {}, kTextoIzquierda);
  d.ImagenEstirada("foto.jpg", false, {5, 5, 50, 60});
  d.Transformar({.tx = 3});
  d.Desplazar(-10, 100);

  const std::vector<RectanguloDibujo> esperados = {
      {0, 120, 100, 50}, {90, 150, -60, 40}, {-10, 100, 30, 40}, {-5, 105, 50, 60}};
  ASSERT_EQ(d.Operaciones().size(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i) EXPECT_EQ(d.Operaciones()[i].rect, esperados[i]) << i;
  const RectanguloDibujo& linea = d.Operaciones()[1].rect;
  EXPECT_EQ((PuntoDibujo{linea.Derecha(), linea.Abajo()}), (PuntoDibujo{30, 190}));
  EXPECT_TRUE(d.Operaciones()[3].estirada);
  EXPECT_EQ(d.Transformacion(), (TransformacionDibujo{.tx = 3}));
}

}  // namespace
