// The numbers a new row of the program's record sets starts with are
// stored as numbers: statements that look for a state 0 or add up counters
// find them, not NULL.
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "db/recibo_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

}  // namespace

TEST(RegistroNuevo, LosNumerosQuePoneA0SeGuardanComoNumeros) {
  BaseRegistros base;
  const struct {
    const char* tabla;
    std::vector<const char*> columnas;
  } casos[] = {
      {"recibo", {"ref_inmueble", "numero_recibo", "estado", "tipoPersona"}},
      {"inmueble",
       {"ref_arrendador", "metros", "habitaciones", "cocina_ind", "tipo_inmueble", "tipoPersona", "cuota"}},
      {"propietario", {"sufijo", "numero_recibo", "tipo_formato_sepa", "bempresa"}},
  };
  {
    CReciboSet rs(base.Db(), "");
    rs.NuevoRegistro();
    rs.GuardarRegistro();
  }
  {
    CInmuebleSet rs(base.Db(), "");
    rs.NuevoRegistro();
    rs.m_nom_arrendatario = "ANA";
    ASSERT_TRUE(rs.GuardarRegistro());
  }
  {
    CPropietarioSet rs(base.Db());
    rs.NuevoRegistro();
    rs.m_nombre = "ALFA";
    ASSERT_TRUE(rs.GuardarRegistro());
  }
  for (const auto& c : casos)
    for (const char* columna : c.columnas)
      EXPECT_EQ(base.Valor(wxString::Format("SELECT typeof(%s) || ':' || %s FROM %s", columna, columna, c.tabla))
                    .ComoTexto(),
                wxString(columna) == "cuota" ? "real:0.0" : "integer:0")
          << c.tabla << "." << columna;
  EXPECT_EQ(base.Contar("recibo", "estado = 0"), 1);
}
