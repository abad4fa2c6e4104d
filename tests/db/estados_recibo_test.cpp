#include <gtest/gtest.h>

#include "db/estados_recibo.h"

namespace {

TEST(EstadosRecibo, NombrePorCodigo) {
  const struct {
    int codigo;
    const char* nombre;
  } casos[] = {
      {0, "SIN ESPECIFICAR"}, {1, "COBRADO"},         {2, "ENVIADO AL COBRO"},
      {3, "DEVUELTO"},        {4, "PENDIENTE COBRO"}, {5, "DUDOSO COBRO"},
      {6, "SIN ESPECIFICAR"}, {-1, "SIN ESPECIFICAR"}, {-2147483647 - 1, "SIN ESPECIFICAR"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ObtenerNombreEstadoRecibo(c.codigo), wxString(c.nombre)) << c.codigo;
  EXPECT_EQ(UltimoEstadoRecibo, 5);
}

}  // namespace
