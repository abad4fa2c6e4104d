/*
 * Tests the issuer set, above all the bempresa mark, which follows the document number and not
 * what the file or the caller says. It also covers the data protection notice given to new
 * issuers, the refusal of repeated names and the search by name. Saves are checked twice where it
 * matters: in the members, and in the table through SQL.
 */
#include "db/propietario_set.h"
#include <string>
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

TEST(PropietarioSet, BempresaSegunElDocumento) {
  // The first character that is not blank decides: a digit or an X in either case gives 1,
  // anything else or nothing gives 0. So " 12345678Z" skips its blank, meets 1 and gives 1, while
  // "y1234567L" gives 0.
  const struct {
    const char* documento;
    long bempresa;
  } casos[] = {
      {" 12345678Z", 1}, {"x1234567L", 1}, {"X1234567L", 1}, {"B12345678", 0},
      {"", 0},           {"   ", 0},      {"0", 1},         {"y1234567L", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(CalcularBempresa(c.documento), c.bempresa) << c.documento;
}

TEST(PropietarioSet, BempresaSigueAlDocumentoAlLeerYAlGuardar) {
  BaseRegistros base;
  // The file holds a bempresa that contradicts the document number.
  base.Ejecutar("INSERT INTO propietario (nombre, documento_numero, bempresa) "
                "VALUES ('EMPRESA SL', 'B12345678', 1)");
  CPropietarioSet rs(base.Db());
  ASSERT_TRUE(rs.IsOpen());
  // The mark is worked out again on reading, so the stored 1 becomes 0 for a number that starts
  // with B.
  EXPECT_EQ(rs.m_bempresa, 0);
  rs.Edit();
  rs.m_bempresa = 1;  // set by hand: the document number wins
  ASSERT_TRUE(rs.GuardarRegistro());
  // The save works it out once more, which is why the 1 set by hand does not reach the table.
  EXPECT_EQ(base.Valor("SELECT bempresa FROM propietario").ComoLong(), 0);

  rs.Edit();
  rs.m_documento_numero = " 12345678z";
  ASSERT_TRUE(rs.GuardarRegistro());
  // The member is up to date after the save, without reading the row again.
  EXPECT_EQ(rs.m_bempresa, 1);
  EXPECT_EQ(base.Valor("SELECT bempresa FROM propietario").ComoLong(), 1);
  // The number itself is stored as typed.
  EXPECT_EQ(base.Valor("SELECT documento_numero FROM propietario").ComoTexto(), " 12345678z");
}

TEST(PropietarioSet, UnEmisorNuevoLlevaElAvisoYQuedaActual) {
  BaseRegistros base;
  base.InsertarPropietario("Otro Emisor");
  CPropietarioSet rs(base.Db());
  rs.NuevoRegistro();
  // Taken while the row is pending, to prove later that the set stands on this row and not on the
  // other issuer's.
  const long clave = rs.GetFieldValue("ref").ComoLong();
  rs.m_nombre = "Emisor Nuevo";
  rs.m_documento_numero = "B11111111";
  ASSERT_TRUE(rs.GuardarRegistro());
  EXPECT_EQ(rs.m_nombre, "Emisor Nuevo");
  EXPECT_EQ(rs.m_ref, clave);
  EXPECT_EQ(rs.m_notas_recibo, kAvisoProteccionDatos);
  // The law in force, and the rights it gives, in a text the issuer form's
  // field holds whole.
  EXPECT_LE(kAvisoProteccionDatos.length(), 500u);
  // The quotations below are UTF-8 literals, so the notice is searched as UTF-8 bytes too.
  const std::string aviso = kAvisoProteccionDatos.utf8_string();
  for (const char* cita : {"Reglamento (UE) 2016/679", "Ley Orgánica 3/2018", "oposición", "supresión"})
    EXPECT_NE(aviso.find(cita), std::string::npos) << cita;
  // The repealed law and the wording that went with it must be gone.
  for (const char* derogado : {"15/1999", "reposición", "cancelación"})
    EXPECT_EQ(aviso.find(derogado), std::string::npos) << derogado;
  const std::vector<COleVariant> p{COleVariant(clave)};
  EXPECT_EQ(base.Valor("SELECT notas_recibo FROM propietario WHERE ref = ?", p).ComoTexto(),
            kAvisoProteccionDatos);
  for (const char* col : {"numero_recibo", "sufijo", "tipo_formato_sepa", "bempresa"}) {
    const COleVariant v = base.Valor(wxString("SELECT ") + col + " FROM propietario WHERE ref = ?", p);
    // Checked apart from the value, so that a NULL cannot pass for a stored 0.
    EXPECT_FALSE(v.EsNulo()) << col;
    EXPECT_EQ(v.ComoLong(), 0) << col;
  }
}

TEST(PropietarioSet, UnNombreRepetidoNoSeGuardaYLaFilaSiguePendiente) {
  BaseRegistros base;
  base.InsertarPropietario("Emisor Uno");
  CPropietarioSet rs(base.Db());
  rs.NuevoRegistro();
  rs.m_nombre = "Emisor Uno";
  bool guardado = true;
  ESPERAR_MENSAJES(guardado = rs.GuardarRegistro(), prueba::MensajeDeError());
  EXPECT_FALSE(guardado);
  // The refused row stays pending, so a new name is all that the second save needs.
  EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
  EXPECT_EQ(base.Contar("propietario"), 1);
  rs.m_nombre = "Emisor Dos";
  EXPECT_TRUE(rs.GuardarRegistro());
  EXPECT_EQ(base.Contar("propietario"), 2);
}

TEST(PropietarioSet, BuscarPorNombreCompararExactamente) {
  // No message may come, not even on the empty table (the test harness fails any).
  BaseRegistros base;
  {
    CPropietarioSet vacio(base.Db());
    EXPECT_FALSE(vacio.BuscarPorNombre("Emisor Uno"));
  }
  base.InsertarPropietario("Emisor Uno");
  base.InsertarPropietario("Emisor Dos");
  CPropietarioSet rs(base.Db());
  EXPECT_TRUE(rs.BuscarPorNombre("Emisor Dos"));
  EXPECT_EQ(rs.m_nombre, "Emisor Dos");
  // The letter case counts, and a failed search leaves the set at the end with its members
  // cleared, not on the row found before.
  EXPECT_FALSE(rs.BuscarPorNombre("EMISOR UNO"));
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_TRUE(rs.m_nombre.empty());
}

}  // namespace
