// The bank-account loaders of the common helpers on the real client and
// issuer record sets of a database file.
#include <gtest/gtest.h>

#include "common/banco.h"
#include "db/esquema.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "tablas_prueba.h"

TEST(Banco, CargaDesdeLosRegistrosDeUnFichero) {
  // The loaders on the real client and issuer record sets of a database file:
  // the columns as stored, the BIC normalised, a missing mandate date null.
  CDaoDatabase db;
  db.Create(wxString::FromUTF8((prueba::CarpetaTemporal() / "cuentas.lmb").string()));
  ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
  db.Execute(
      "INSERT INTO propietario (nombre, iban, banco, sucursal, dc, ccc) "
      "VALUES ('EMISOR', 'ES58', '1234', '5678', '01', '0123456789')");
  db.Execute(
      "INSERT INTO inmueble (nom_arrendatario, iban, banco, sucursal, dc, ccc, bic, fecha_FirmaSEPA) "
      "VALUES ('CON MANDATO', 'ES91', '2100', '0418', '45', '0200051332', 'caixesbbxxx', "
      "'2014-02-01 00:00:00')");
  db.Execute(
      "INSERT INTO inmueble (nom_arrendatario, iban, banco, sucursal, dc, ccc) "
      "VALUES ('SIN MANDATO', 'ES00', '2100', '0418', '45', '0200051332')");

  CPropietarioSet emisor(&db);
  ASSERT_TRUE(emisor.IsOpen());
  const CBanco delEmisor(emisor);
  EXPECT_EQ(delEmisor.ObtenerIBANFormateado(" "), "ES58 1234 5678 0101 2345 6789");
  EXPECT_TRUE(delEmisor.EsValida());
  EXPECT_EQ(delEmisor.ObtenerBIC(), "");
  EXPECT_EQ(delEmisor.ObtenerFechaMandato().GetStatus(), COleDateTime::null);

  CInmuebleSet clientes(&db, "SELECT * FROM inmueble ORDER BY ref");
  ASSERT_TRUE(clientes.IsOpen());
  CBanco banco;
  ASSERT_TRUE(banco.CargarDeInmueble(clientes));
  EXPECT_EQ(banco.ObtenerBIC(), "CAIXESBBXXX");
  EXPECT_EQ(banco.ObtenerFechaMandato(), COleDateTime(2014, 2, 1, 0, 0, 0));
  EXPECT_EQ(banco.ObtenerIBANFormateado(""), "ES9121000418450200051332");
  EXPECT_EQ(banco.Validar(), 0);

  clientes.MoveNext();
  ASSERT_FALSE(clientes.IsEOF());
  ASSERT_TRUE(banco.CargarDeInmueble(clientes));
  EXPECT_EQ(banco.ObtenerBIC(), "");
  EXPECT_NE(banco.ObtenerFechaMandato().GetStatus(), COleDateTime::valid);
  EXPECT_EQ(banco.ObtenerPrefijoIBAN(), "ES00");
  EXPECT_EQ(banco.Validar(), 2);
}
