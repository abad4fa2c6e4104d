// The two one-column look-up sets: towns and streets.
#include "db/direccion_set.h"
#include "db/localidad_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

TEST(LocalidadSet, RecorreLasLocalidadesDeLaTabla) {
  BaseRegistros base;
  base.Ejecutar(wxString::FromUTF8("INSERT INTO localidad (localidad) VALUES ('SORIA'), ('ÁVILA')"));
  CLocalidadSet rs(base.Db());
  ASSERT_TRUE(rs.IsOpen());
  std::vector<wxString> vistas;
  // MoveNext reloads the member, so each name has to be copied before moving on.
  for (; !rs.IsEOF(); rs.MoveNext()) vistas.push_back(rs.m_localidad);
  ASSERT_EQ(vistas.size(), 2u);
  // Rows come in the order they were inserted, not sorted by name.
  EXPECT_EQ(vistas[0], "SORIA");
  EXPECT_EQ(vistas[1], wxString::FromUTF8("ÁVILA"));
  // Moving past the last row clears the member instead of leaving the last town in it.
  EXPECT_TRUE(rs.m_localidad.empty());
}

TEST(DireccionSet, LeeYEscribeLaTablaDeDirecciones) {
  BaseRegistros base;
  CDireccionSet rs(base.Db());
  ASSERT_TRUE(rs.IsOpen());
  EXPECT_TRUE(rs.IsEOF());
  rs.AddNew();
  rs.m_direccion = "MAYOR 1";
  rs.Update();
  // Loads the stored row again, so the next check does not see just the text assigned above.
  rs.MoveFirst();
  EXPECT_EQ(rs.m_direccion, "MAYOR 1");
  EXPECT_EQ(base.Valor("SELECT direccion FROM direccion").ComoTexto(), "MAYOR 1");
}

}  // namespace
