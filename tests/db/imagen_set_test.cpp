/*
 * Exercises the image set against a temporary database: what a new row holds once saved, and what
 * a refused save leaves behind. The first test saves through the set and reads the row back with
 * separate SQL, so it checks the file and not the set's own members.
 */
#include <cmath>

#include "db/imagen_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

TEST(ImagenSet, UnaImagenNuevaSeGuardaConSusValoresYLaSiguienteClave) {
  BaseRegistros base;
  CImagenSet rs(base.Db());
  ASSERT_TRUE(rs.IsOpen());
  long anterior = 0;
  for (int i = 0; i < 2; ++i) {
    const COleDateTime antes = COleDateTime::GetCurrentTime();
    rs.NuevoRegistro();
    const long clave = rs.GetFieldValue("ref").ComoLong();
    // The key exists before the save and grows from one row to the next.
    EXPECT_GT(clave, anterior);
    anterior = clave;
    EXPECT_TRUE(rs.GuardarRegistro());
    const std::vector<COleVariant> p{COleVariant(clave)};
    auto valor = [&](const char* col) {
      return base.Valor(wxString("SELECT ") + col + " FROM imagen WHERE ref = ?", p);
    };
    for (const char* col : {"codref", "titulo", "descripcion", "notas"})
      EXPECT_TRUE(valor(col).ComoTexto().empty()) << col;
    EXPECT_EQ(valor("is_modificado").ComoLong(), 0);
    // Rules out NULL, so the 0 above is a stored number.
    EXPECT_FALSE(valor("is_modificado").EsNulo());
    const COleDateTime fecha = valor("fecha").ComoFecha();
    ASSERT_EQ(fecha.GetStatus(), COleDateTime::valid);
    // Date differences are in days; 86400 turns them into seconds, with five allowed.
    EXPECT_LE(std::fabs((fecha - antes) * 86400.0), 5.0);
  }
  EXPECT_EQ(base.Contar("imagen"), 2);
}

TEST(ImagenSet, UnGuardadoFallidoDevuelveFalsoYLoMuestra) {
  BaseRegistros base;
  CImagenSet rs(base.Db());
  rs.NuevoRegistro();
  rs.m_titulo = wxString('T', 51);  // one more than the column holds
  bool guardado = true;
  ESPERAR_MENSAJES(guardado = rs.GuardarRegistro(), prueba::MensajeDeError());
  EXPECT_FALSE(guardado);
  EXPECT_EQ(base.Contar("imagen"), 0);
  // The refused row is still pending, so shortening the title is enough to save it without another
  // NuevoRegistro.
  rs.m_titulo = "Fachada";
  EXPECT_TRUE(rs.GuardarRegistro());
  EXPECT_EQ(base.Valor("SELECT titulo FROM imagen").ComoTexto(), "Fachada");
}

}  // namespace
