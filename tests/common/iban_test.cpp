// The bank-account field's decisions, without a window: the status shown
// for a typed account, the BIC that goes with it, and what "Aceptar" does.
#include <gtest/gtest.h>

#include "common/bic.h"
#include "common/iban.h"
#include "common/identificadores.h"
#include "iban_prueba.h"

namespace {

using namespace prueba;

TEST(IBANLogica, EstadoAlEscribir) {
  ASSERT_EQ(kBICDeutsche.length(), 11u);
  struct Caso {
    wxString texto;
    const wchar_t* estado;
    bool ponerBIC;
    wxString bic;
  };
  const Caso casos[] = {
      {"", L"", false, ""},
      {kDeutsche, L"Cuenta Válida", true, kBICDeutsche},
      {ConEspacios(kDeutsche).Lower(), L"Cuenta Válida", true, kBICDeutsche},
      {kDesconocido, L"Cuenta Válida", true, ""},  // an unknown bank empties the BIC field
      {"ES00 0019 0020", L"Error en Cuenta", false, ""},
      {"ES", L"Error en Cuenta", false, ""},
  };
  for (const auto& c : casos) {
    iban::Cambio cambio = iban::AlCambiarIBAN(c.texto);
    EXPECT_EQ(cambio.estado, c.estado) << c.texto;
    EXPECT_EQ(cambio.ponerBIC, c.ponerBIC) << c.texto;
    EXPECT_EQ(cambio.bic, c.bic) << c.texto;
  }
}

TEST(IBANLogica, TextoYEstadoIniciales) {
  CBanco vacia;
  EXPECT_EQ(iban::TextoInicial(vacia), "");
  EXPECT_EQ(iban::EstadoInicial(vacia, iban::TextoInicial(vacia)), "");
  CBanco buena;
  buena.DescomponerCuenta(kDeutsche);
  EXPECT_EQ(iban::TextoInicial(buena), kDeutsche);
  EXPECT_EQ(iban::EstadoInicial(buena, iban::TextoInicial(buena)), L"Cuenta Válida");
  CBanco mala;  // wrong IBAN check digits: shown as four blanks
  mala.DescomponerCuenta("ES00" + kDeutsche.Mid(4));
  EXPECT_EQ(iban::TextoInicial(mala), "    " + kDeutsche.Mid(4));
  EXPECT_EQ(iban::EstadoInicial(mala, iban::TextoInicial(mala)), "Error en cuenta");
}

TEST(IBANLogica, Aceptar) {
  struct Caso {
    wxString iban, bic;
    bool cerrar;
    const wchar_t* mensaje;
    wxString bicFinal;
  };
  const Caso casos[] = {
      {"", "DEUTESBBASS", true, L"", "DEUTESBBASS"},
      {"ES00 1234", "", false, iban::kMensajeIBANMalo, ""},
      {kDeutsche, "", true, L"", kBICDeutsche},              // looked up
      {kDesconocido, "", false, iban::kMensajeSinBIC, ""},  // nothing to find
      {kDesconocido, "ABCDESMM", false, iban::kMensajeBICLargo, "ABCDESMM"},
      {kDesconocido, "abcd esmm-xxx", true, L"", "ABCDESMMXXX"},  // normalised to 11
      {kDeutsche, "CAIXESBBXXX", true, L"", "CAIXESBBXXX"},       // a typed BIC is kept
  };
  const COleDateTime fecha(2020, 3, 4, 0, 0, 0);
  for (const auto& c : casos) {
    CBanco cuenta;
    cuenta.DescomponerCuenta(kDeutsche);
    iban::Resultado r = iban::Aceptar(cuenta, c.iban, c.bic, fecha);
    EXPECT_EQ(r.cerrar, c.cerrar) << c.iban << " / " << c.bic;
    EXPECT_EQ(r.mensaje, c.mensaje) << c.iban << " / " << c.bic;
    EXPECT_EQ(cuenta.ObtenerBIC(), c.bicFinal) << c.iban << " / " << c.bic;
    // The typed values are in the account whatever the checks said.
    EXPECT_EQ(cuenta.ObtenerFechaMandato(), fecha);
    CBanco esperada;
    esperada.DescomponerCuenta(c.iban);
    EXPECT_EQ(cuenta.ObtenerEntidad(), esperada.ObtenerEntidad());
    EXPECT_EQ(cuenta.ObtenerCuenta(), esperada.ObtenerCuenta());
  }
}

}  // namespace
