/*
 * Exercises CFacturacionSet with and without a database: one row is added, read back and its date
 * refused a second time, then the field defaults are checked after construction from a null
 * pointer.
 */
#include <memory>

#include "db/facturacion_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

TEST(FacturacionSet, LasFacturacionesSeAnadenYNoRepitenFecha) {
  BaseRegistros base;
  CFacturacionSet rs(base.Db());
  ASSERT_TRUE(rs.IsOpen());
  EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());
  rs.AddNew();
  rs.m_fecha = COleDateTime(2024, 3, 1, 0, 0, 0);
  rs.m_notas = "Marzo";
  rs.Update();
  rs.MoveFirst();
  EXPECT_EQ(rs.m_fecha.GetMonth(), 3);
  EXPECT_EQ(rs.m_notas, "Marzo");
  EXPECT_GT(rs.m_ref, 0);

  rs.AddNew();
  rs.m_fecha = COleDateTime(2024, 3, 1, 0, 0, 0);
  try {
    rs.Update();
    // Reached only if Update does not throw; ADD_FAILURE lets the test go on, so the row count is
    // still checked.
    ADD_FAILURE() << "una segunda facturación del mismo día se guardó";
  } catch (const CDaoException& e) {
    EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_DUPLICADO);
  }
  EXPECT_EQ(base.Contar("facturacion"), 1);
}

TEST(FacturacionSet, ValoresDeArranqueCuandoNoAbre) {
  // Declared outside the macro so the object outlives it for the checks below.
  std::unique_ptr<CFacturacionSet> rs;
  ESPERAR_MENSAJES(rs = std::make_unique<CFacturacionSet>(nullptr), prueba::MensajeExacto("No hay Base"));
  EXPECT_EQ(rs->m_ref, 0);
  EXPECT_EQ(rs->m_fecha.m_dt, 0.0);
  EXPECT_EQ(rs->m_fecha.GetStatus(), COleDateTime::valid);
  EXPECT_TRUE(rs->m_notas.empty());
}

}  // namespace
