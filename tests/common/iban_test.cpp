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
      {kDesconocido, "ABCDESM", false, iban::kMensajeBICLargo, "ABCDESM"},
      {kDesconocido, "ABCDESMMX", false, iban::kMensajeBICLargo, "ABCDESMMX"},
      {kDesconocido, "ABCDESMM", true, L"", "ABCDESMMXXX"},  // 8 characters, the main office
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

// What "Aceptar" refuses of an account a bank would not debit, and the
// field it leaves the user in: an account of a country outside SEPA, a BIC
// of another country, a mandate signed after today. The day itself is
// accepted.
TEST(IBANLogica, AceptarRechazaLoQueUnBancoNoCarga) {
  const COleDateTime hoy(2026, 12, 18, 10, 30, 0);
  const COleDateTime firmada(2019, 5, 14, 0, 0, 0);
  using R = iban::Resultado;
  struct Caso {
    wxString iban, bic;
    COleDateTime firma;
    wxString mensaje;
    R::Campo campo;
  };
  const Caso casos[] = {
      {"SA03 8000 0000 6080 1016 7519", "", firmada, iban::MensajeFueraDeSepa("SA"), R::iban},
      {"sa0380000000608010167519", "RIBLSARIXXX", firmada, iban::MensajeFueraDeSepa("SA"), R::iban},
      {kDeutsche, "DEUTDEFFXXX", firmada, iban::MensajeBICDeOtroPais("DE", "ES"), R::bic},
      {kDeutsche, "deutdeff", firmada, iban::MensajeBICDeOtroPais("DE", "ES"), R::bic},
      {kDeutsche, "", COleDateTime(2031, 5, 1, 0, 0, 0), iban::kMensajeFirmaFutura, R::fecha},
      {kDeutsche, "", COleDateTime(2026, 12, 19, 0, 0, 0), iban::kMensajeFirmaFutura, R::fecha},
      {kDeutsche, "", COleDateTime(2026, 12, 18, 23, 0, 0), "", R::ninguno},
      {kDeutsche, "CAIXESBB", firmada, "", R::ninguno},
  };
  for (const Caso& c : casos) {
    CBanco cuenta;
    const iban::Resultado r = iban::Aceptar(cuenta, c.iban, c.bic, c.firma, hoy);
    EXPECT_EQ(r.mensaje, c.mensaje) << c.iban << " / " << c.bic;
    EXPECT_EQ(r.cerrar, c.mensaje.empty()) << c.iban << " / " << c.bic;
    EXPECT_EQ(r.campo, c.campo) << c.iban << " / " << c.bic;
  }
  EXPECT_NE(iban::MensajeFueraDeSepa("SA").find(wxString::FromUTF8("fuera de la zona SEPA (SA)")), wxString::npos);
  EXPECT_NE(iban::MensajeBICDeOtroPais("DE", "ES").find(wxString::FromUTF8("otro país (DE")), wxString::npos);
}

// An account as stored for a client, whatever way it came: whether a bank
// takes a direct debit from it.
TEST(IBANLogica, CuentaGuardadaSinAdeudos) {
  const COleDateTime hoy(2026, 12, 18, 0, 0, 0);
  // Prefix and the rest as the client's columns keep them.
  auto cuenta = [](const wxString& iban, const wxString& bic, const COleDateTime& firma) {
    CBanco c;
    c.AsignarPrefijoIBAN(iban.Left(4));
    c.AsignarEntidad(iban.Mid(4, 4));
    c.AsignarOficina(iban.Mid(8, 4));
    c.AsignarDC(iban.Mid(12, 2));
    c.AsignarCuenta(iban.Mid(14));
    c.AsignarBIC(bic);
    c.AsignarFechaMandato(firma);
    return c;
  };
  COleDateTime sinFirma;
  sinFirma.SetStatus(COleDateTime::null);
  struct Caso {
    CBanco cuenta;
    wxString motivo;
  };
  const Caso casos[] = {
      {cuenta(kDeutsche, kBICDeutsche, hoy), ""},
      {cuenta(kDeutsche, "", sinFirma), ""},
      {cuenta("SA0380000000608010167519", "", sinFirma), iban::MensajeFueraDeSepa("SA")},
      {cuenta("AD5900032030200359100100", "", sinFirma), ""},
      {cuenta("AD5900032030200359100100", "BDEPESM1XXX", sinFirma), iban::MensajeBICDeOtroPais("ES", "AD")},
      {cuenta(kDeutsche, "DEUTDEFFXXX", sinFirma), iban::MensajeBICDeOtroPais("DE", "ES")},
      {cuenta(kDeutsche, "", COleDateTime(2031, 5, 1, 0, 0, 0)), iban::kMensajeFirmaFutura},
      // An account code without prefix, or with one that names no country, is Spanish.
      {[&] {
         CBanco c = cuenta(kDeutsche, "DEUTDEFFXXX", sinFirma);
         c.AsignarPrefijoIBAN("");
         return c;
       }(),
       iban::MensajeBICDeOtroPais("DE", "ES")},
      {cuenta("    " + kDeutsche.Mid(4), "", sinFirma), ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(iban::MotivoCuentaSinAdeudos(c.cuenta, hoy), c.motivo) << c.cuenta.ObtenerPrefijoIBAN();
}

}  // namespace
