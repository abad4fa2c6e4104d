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

// A bank file marks as sent a receipt with no state, sent, pending or
// doubtful; never one collected or returned, nor one of an unknown code.
TEST(EstadosRecibo, LoQueUnFicheroDelBancoPuedeMarcar) {
  const struct {
    long codigo;
    bool marcable;
  } casos[] = {{kEstadoSinEspecificar, true}, {kEstadoCobrado, false},        {kEstadoEnviadoAlCobro, true},
               {kEstadoDevuelto, false},      {kEstadoPendienteCobro, true}, {kEstadoDudosoCobro, true},
               {6, false},                    {-1, false},                   {4294967298L, false}};
  for (const auto& c : casos) EXPECT_EQ(EstadoMarcableComoEnviado(c.codigo), c.marcable) << c.codigo;
  EXPECT_EQ(SqlEstadoMarcableComoEnviado("recibo.estado"), "coalesce(recibo.estado,0) IN (0,2,4,5)");
  EXPECT_EQ(SqlEstadosYaRemesados(), "(1,2,3)");
}

}  // namespace
