// The issuer form's rules without its window: how its working copy goes to
// and from the row, the receipt counter's check, and the confirmation that
// makes the row the issuer of the whole file (all or nothing).
#include <gtest/gtest.h>

#include "base_clientes_prueba.h"
#include "clients/propietario_logica.h"
#include "common/bic.h"
#include "common/validacion_campos.h"
#include "db/propietario_set.h"
#include "emisor_prueba.h"
#include "valores_prueba.h"

namespace {

using prueba::U;

TEST(PropietarioLogica, LaFilaSeMuestraConLaCuentaEnUnTextoYElDocumentoLimpio) {
  BaseClientes base;
  Rellenar(base);
  base.Sql("UPDATE propietario SET iban = ?, banco = '0019', sucursal = '0020', dc = ?, "
           "ccc = '4610000001'",
           {COleVariant(kCuenta.Left(4)), COleVariant(kCuenta.Mid(12, 2))});
  CPropietarioSet rs(base.Db());
  DatosPropietario d = LeerDatosPropietario(rs);
  EXPECT_EQ(d.nombre, "Viejo Emisor");
  EXPECT_EQ(d.iban, kCuenta);
  EXPECT_EQ(d.documento_numero, "12345678Z");
  EXPECT_EQ(d.numero_recibo, 40);
  EXPECT_EQ(d.bic, "CAIXESBBXXX");

  // An issuer without account shows an empty box, not a row of marks.
  base.Sql("UPDATE propietario SET iban = NULL, banco = NULL, sucursal = NULL, dc = NULL, "
           "ccc = NULL");
  rs.Requery();
  EXPECT_EQ(LeerDatosPropietario(rs).iban, "");
}

// Only a valid Spanish IBAN replaces the stored account; an empty BIC then
// comes from the bank code, a typed one stays as typed.
TEST(PropietarioLogica, LaCuentaSoloCambiaConUnIBANValido) {
  const wxString bicDeutsche = BuscarBIC("0019");
  ASSERT_EQ(bicDeutsche.length(), 11u);
  struct Caso {
    wxString iban, bic;
    bool cambia;
    wxString bicFinal;
  };
  const Caso casos[] = {
      {EnGrupos(kCuenta).Lower(), "", true, bicDeutsche},
      {kCuenta, "CAIXESBBXXX", true, "CAIXESBBXXX"},
      {kCuenta.Mid(4), "", false, ""},               // a plain account without "ES"
      {"ES00" + kCuenta.Mid(4), "", false, ""},      // wrong IBAN check digits
      {"", "BSCHESMMXXX", false, "BSCHESMMXXX"},     // no account at all
  };
  BaseClientes base;
  Rellenar(base);
  CPropietarioSet rs(base.Db());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iban.utf8_string());
    rs.Edit();  // the stored row again, each time
    DatosPropietario d = LeerDatosPropietario(rs);
    d.iban = c.iban;
    d.bic = c.bic;
    d.documento_numero = "X-1234.567/l";
    EscribirDatosPropietario(d, rs);
    EXPECT_EQ(rs.m_bic, c.bicFinal);
    EXPECT_EQ(rs.m_documento_numero, "X1234567l");
    if (c.cambia) {
      EXPECT_EQ(rs.m_iban, kCuenta.Left(4));
      EXPECT_EQ(rs.m_banco + rs.m_sucursal + rs.m_dc + rs.m_ccc, kCuenta.Mid(4));
    } else {
      EXPECT_EQ(rs.m_iban + rs.m_banco + rs.m_sucursal + rs.m_dc + rs.m_ccc,
                "ES0021000001001234567890");
    }
  }
}

TEST(PropietarioLogica, ElContadorDeRecibosNoSeCorrigeSeRechaza) {
  struct Caso {
    const char* texto;
    wxString mensaje;
    long numero;
  };
  const Caso casos[] = {
      {"0", "", 0},
      {"99999999", "", 99999999},
      {" 123 ", "", 123},
      {"100000000", kMensajeNumeroRecibo, 7},
      {"-1", kMensajeNumeroRecibo, 7},
      {"123456789012345678901234567890", kMensajeNumeroRecibo, 7},
      {"", validacion::MensajeEntero(), 7},
      {"12a", validacion::MensajeEntero(), 7},
  };
  for (const Caso& c : casos) {
    long numero = 7;
    EXPECT_EQ(ComprobarNumeroRecibo(c.texto, numero), c.mensaje) << c.texto;
    EXPECT_EQ(numero, c.numero) << c.texto;
  }
}

// Confirms where the database refuses nothing.
bool Confirmar(BaseClientes& base, CPropietarioSet& rs) {
  ErroresBase errores;
  const bool confirmado = ConfirmarEmisor(base.Db(), rs, errores);
  EXPECT_TRUE(errores.empty());
  return confirmado;
}

// Confirming makes the row the issuer of every client and receipt, a name
// with an apostrophe too, and empties the work table.
TEST(PropietarioLogica, ConfirmarHaceDelEmisorElDeTodoElFichero) {
  BaseClientes base;
  Rellenar(base);
  CPropietarioSet rs(base.Db());
  rs.Edit();
  DatosPropietario d = LeerDatosPropietario(rs);
  d.nombre = U("O'Brien & Cía");
  EscribirDatosPropietario(d, rs);
  ASSERT_TRUE(Confirmar(base, rs));
  EXPECT_EQ(base.Contar("propietario"), 1);
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), U("O'Brien & Cía"));
  EXPECT_EQ(Nombrados(base, U("O'Brien & Cía")), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
  EXPECT_EQ(rs.m_nombre, U("O'Brien & Cía"));  // the stored row is current
  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
}

// When any step fails, nothing of the confirmation is kept: not the row,
// not the names, not the emptied work table. The row waits to be
// confirmed again, and then everything is stored.
TEST(PropietarioLogica, UnFalloNoDejaNadaAMedias) {
  BaseClientes base;
  Rellenar(base);
  base.Sql("CREATE TRIGGER bloqueo BEFORE UPDATE ON inmueble BEGIN "
           "SELECT RAISE(ABORT, 'fichero bloqueado'); END");
  CPropietarioSet rs(base.Db());
  rs.Edit();
  DatosPropietario d = LeerDatosPropietario(rs);
  d.nombre = "Nuevo Nombre";
  d.numero_recibo = 77;
  EscribirDatosPropietario(d, rs);
  ErroresBase errores;
  EXPECT_FALSE(ConfirmarEmisor(base.Db(), rs, errores));
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_TRUE(TextoErrorBase(errores[0]).Contains("fichero bloqueado")) << TextoErrorBase(errores[0]).utf8_string();
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Viejo Emisor");
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 40);
  EXPECT_EQ(Nombrados(base, "Viejo Emisor"), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 2);
  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
  EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);

  base.Sql("DROP TRIGGER bloqueo");
  EscribirDatosPropietario(d, rs);
  ASSERT_TRUE(Confirmar(base, rs));
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Nuevo Nombre");
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 77);
  EXPECT_EQ(Nombrados(base, "Nuevo Nombre"), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// A new issuer whose confirmation fails leaves the table empty and the new
// row waiting.
TEST(PropietarioLogica, UnEmisorNuevoQueNoSePuedeConfirmarNoQueda) {
  BaseClientes base;
  base.Sql("INSERT INTO recibo (ref_inmueble, arrendador) VALUES (1, 'Otro')");
  base.Sql("CREATE TRIGGER bloqueo BEFORE UPDATE ON recibo BEGIN "
           "SELECT RAISE(ABORT, 'fichero bloqueado'); END");
  CPropietarioSet rs(base.Db());
  rs.NuevoRegistro();
  DatosPropietario d = LeerDatosPropietario(rs);
  d.nombre = "Primer Emisor";
  EscribirDatosPropietario(d, rs);
  ErroresBase errores;
  EXPECT_FALSE(ConfirmarEmisor(base.Db(), rs, errores));
  EXPECT_EQ(errores.size(), 1u);
  EXPECT_EQ(base.Contar("propietario"), 0);
  EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
  EXPECT_EQ(base.Texto("SELECT arrendador FROM recibo"), "Otro");
}

}  // namespace
