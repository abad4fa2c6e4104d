/*
 * Checks the set over the report's copies of the clients, first with a copied row and then with no
 * database at all. The first test fills inmueble, copies it to informe_inmueble and reads the copy
 * through the members; the second looks at the values the constructor leaves when nothing can be
 * opened.
 */
#include <memory>

#include "db/informe_inmueble_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

TEST(InformeInmuebleSet, LeeLasCopiasDeLosClientes) {
  BaseRegistros base;
  const long ref = base.InsertarInmueble("ANA");
  base.Ejecutar("UPDATE inmueble SET renta = 5000000, is_fac_3 = 0, is_fac_4 = 1, ref_arrendador = 7, tipo_inmueble = 4, "
                "fecha = '2023-05-06 00:00:00' WHERE ref = ?",
                {COleVariant(ref)});
  // SELECT * pairs columns by position, so both tables must keep the same columns in the same
  // order.
  base.Ejecutar("INSERT INTO informe_inmueble SELECT * FROM inmueble");
  CInformeInmuebleSet rs(base.Db());
  ASSERT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetType(), dbOpenTable);
  EXPECT_EQ(rs.m_ref, ref);
  EXPECT_EQ(rs.m_nom_arrendatario, "ANA");
  EXPECT_EQ(rs.m_renta.m_cur, 5000000);
  EXPECT_FALSE(rs.m_is_fac_3);
  EXPECT_TRUE(rs.m_is_fac_4);
  EXPECT_EQ(rs.m_ref_arrendador, 7);
  EXPECT_EQ(rs.m_tipo_inmueble, 4);
  EXPECT_EQ(rs.m_fecha.GetYear(), 2023);
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
}

TEST(InformeInmuebleSet, ValoresDeArranqueCuandoNoAbre) {
  std::unique_ptr<CInformeInmuebleSet> rs;
  // The constructor shows its box and still yields a usable object, which stays closed.
  ESPERAR_MENSAJES(rs = std::make_unique<CInformeInmuebleSet>(nullptr), prueba::MensajeExacto("No hay Base"));
  EXPECT_EQ(rs->m_nFields, 58);
  EXPECT_EQ(rs->m_fecha.m_dt, 0.0);
  EXPECT_EQ(rs->m_fecha.GetStatus(), COleDateTime::valid);
  EXPECT_TRUE(rs->m_is_fac_1 && rs->m_is_fac_12);
  EXPECT_FALSE(rs->m_is_recibo_banco || rs->m_is_recibo_fisico || rs->m_is_seleccionado);
  EXPECT_EQ(rs->m_ref_arrendador, 0);
  EXPECT_EQ(rs->m_irpf.m_cur, 0);
}

}  // namespace
