// The receipt's look-up of its issuer on a real file: the issuer's name is
// found whatever its letter case, as the database compares names.
#include <gtest/gtest.h>

#include "db/esquema.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "printing/recibo.h"
#include "tablas_prueba.h"

TEST(ConsultaRecibo, ElEmisorSeEncuentraSinMirarMayusculas) {
  CDaoDatabase db;
  db.Create(wxString::FromUTF8((prueba::CarpetaTemporal() / "recibos.lmb").string()));
  ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
  db.Execute("INSERT INTO propietario (nombre, direccion, localidad, cp) VALUES (?, ?, ?, ?)",
             {wxString::FromUTF8("Alquileres Pérez SL"), "CALLE MAYOR 5", "VALENCIA", "46001"});
  CRecibo r(&db);
  for (const char* nombre : {"Alquileres Pérez SL", "ALQUILERES PÉREZ SL"}) {
    SCOPED_TRACE(nombre);
    r.m_arrendador = wxString::FromUTF8(nombre);
    const ConsultaRecibo c = r.ConsultarRecibo();
    EXPECT_EQ(c.direccionEmisor, "CALLE MAYOR 5");
    EXPECT_EQ(c.cpEmisor, "46001");
  }
  r.m_arrendador = "ALQUILERES PEREZ SL";  // another name: accents count
  EXPECT_EQ(r.ConsultarRecibo().direccionEmisor, "");
}
