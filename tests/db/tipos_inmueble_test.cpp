/*
 * Checks the table of property types from index to name, from name to index, and there and back.
 */
#include <gtest/gtest.h>

#include "db/tipos_inmueble.h"

namespace {

struct CasoNombre {
  int indice;
  const char* nombre;
};

TEST(TiposInmueble, NombrePorIndice) {
  // Index 20, the empty end entry, reads as itself; 21, -1 and 1000 fall back to entry 0's name.
  const CasoNombre casos[] = {
      {0, "SIN ESPECIFICAR"}, {1, "PISO"},           {11, "PLAZA GARAJE"},
      {18, "FINCA RÚSTICA"},  {19, "OTROS"},          {20, ""},
      {21, "SIN ESPECIFICAR"}, {-1, "SIN ESPECIFICAR"}, {1000, "SIN ESPECIFICAR"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ObtenerNombreTipoInmueble(c.indice), wxString::FromUTF8(c.nombre)) << c.indice;
}

TEST(TiposInmueble, IndicePorNombre) {
  // Matching is exact: "otros" or a trailing blank gives 0, just as the real entry 0 does.
  const CasoNombre casos[] = {
      {19, "OTROS"}, {0, "otros"}, {0, ""}, {0, "SIN ESPECIFICAR"},
      {6, "CHALET ADOSADO"}, {0, "CHALET ADOSADO "}, {0, "CASTILLO"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ObtenerIndiceTipoInmueble(c.nombre), c.indice) << c.nombre;
}

TEST(TiposInmueble, LaListaAcabaEnLaEntradaVaciaYCadaNombreVuelveASuIndice) {
  EXPECT_EQ(NumeroTiposInmueble, 20);
  EXPECT_TRUE(NombresTipoInmueble[NumeroTiposInmueble].empty());
  for (int i = 0; i < NumeroTiposInmueble; ++i) {
    EXPECT_FALSE(NombresTipoInmueble[i].empty()) << i;
    // A name used twice would fail here, as it cannot give back both indices.
    EXPECT_EQ(ObtenerIndiceTipoInmueble(ObtenerNombreTipoInmueble(i)), i);
  }
}

}  // namespace
