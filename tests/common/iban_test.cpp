// The bank-account field's decisions, without a window: the status shown
// for a typed account, the BIC that goes with it, and what "Aceptar" does.
#include <gtest/gtest.h>

#include "common/bic.h"
#include "common/iban.h"
#include "common/identificadores.h"
#include "iban_prueba.h"

namespace {

using namespace prueba;

// The status of a wrong account: which part, then what a right one is.
wxString Erronea(const wchar_t* error, const char* parte) {
  return wxString(error) + ": " + wxString::FromUTF8(parte) + ".\n" + iban::kCuentaCorrecta;
}

TEST(IBANLogica, EstadoAlEscribir) {
  ASSERT_EQ(kBICDeutsche.length(), 11u);
  struct Caso {
    wxString texto;
    wxString estado;
    bool ponerBIC;
    wxString bic;
  };
  const Caso casos[] = {
      {"", L"", false, ""},
      {kDeutsche, L"Cuenta Válida", true, kBICDeutsche},
      {ConEspacios(kDeutsche).Lower(), L"Cuenta Válida", true, kBICDeutsche},
      {kDesconocido, L"Cuenta Válida", true, ""},  // an unknown bank empties the BIC field
      {"ES00 0019 0020", Erronea(L"Error en Cuenta", "faltan 12 cifras: tras ES van 22"), false, ""},
      {"ES", Erronea(L"Error en Cuenta", "faltan 22 cifras: tras ES van 22"), false, ""},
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
  EXPECT_EQ(iban::EstadoInicial(mala, iban::TextoInicial(mala)),
            Erronea(L"Error en cuenta",
                    "los dígitos de control del IBAN (las dos cifras tras ES) no cuadran con el resto de la cuenta"));
  CBanco sinPrefijo;  // stored as an account code alone
  sinPrefijo.DescomponerCuenta(kDeutsche.Mid(4));
  EXPECT_EQ(iban::EstadoInicial(sinPrefijo, iban::TextoInicial(sinPrefijo)),
            Erronea(L"Error en cuenta", ("falta el principio del IBAN, ES y sus dos cifras de control: para esta "
                                         "cuenta, " + kDeutsche.Left(4).utf8_string()).c_str()));
}

// Which part of a typed account is wrong, each as the user reads it; a
// right one, or none, says nothing. An account of another country is told
// as one the program does not keep, not as a wrong one.
TEST(IBANLogica, ParteErronea) {
  // kDeutsche with the character at `i` replaced by `c`.
  auto cambiada = [](size_t i, wxUniChar c) {
    wxString t = kDeutsche;
    t[i] = c;
    return t;
  };
  // A digit of its own changed: the control digits no longer hold.
  auto otra = [&](size_t i) { return cambiada(i, kDeutsche[i] == '9' ? wxUniChar('8') : wxUniChar(kDeutsche[i].GetValue() + 1)); };
  const struct {
    wxString texto;
    const char* parte;
  } casos[] = {
      {"", ""},
      {kDeutsche, ""},
      {ConEspacios(kDeutsche), ""},
      {"E", "faltan 22 cifras: tras ES van 22"},
      {kDeutsche.Left(23), "falta 1 cifra: tras ES van 22"},
      {kDeutsche.Left(10) + "5" + kDeutsche.Mid(10), "sobra 1 cifra: tras ES van 22"},
      {cambiada(3, 'X'), "los dígitos de control del IBAN (las dos cifras tras ES) llevan solo cifras"},
      {cambiada(5, 'O'), "la entidad (4 cifras tras los dígitos de control del IBAN) lleva solo cifras"},
      {cambiada(9, 'B'), "la oficina (4 cifras tras la entidad) lleva solo cifras"},
      {cambiada(13, 'Z'), "las cifras de control (DC, 2 cifras tras la oficina) llevan solo cifras"},
      {cambiada(20, 'l'), "el número de cuenta (las 10 últimas cifras) lleva solo cifras"},
      {otra(6), "la primera cifra de control (DC) no cuadra con la entidad y la oficina"},
      {otra(18), "la segunda cifra de control (DC) no cuadra con el número de cuenta"},
      {"ES00" + kDeutsche.Mid(4),
       "los dígitos de control del IBAN (las dos cifras tras ES) no cuadran con el resto de la cuenta"},
      {kDeutsche.Mid(4).Left(19) + "0", "falta el principio del IBAN, ES y sus dos cifras de control"},
      {"PT50 0002 0123 1234 5678 9015 4",
       "es una cuenta de otro país (PT): el programa solo guarda cuentas españolas, las que empiezan por ES"},
      {"US64SVBKUS6S3300958879",
       "es una cuenta de un país fuera de la zona SEPA (US), que no admite adeudos domiciliados"},
      {"hola", "una cuenta española empieza por ES"},
  };
  for (const auto& c : casos) EXPECT_EQ(iban::ParteErronea(c.texto), wxString::FromUTF8(c.parte)) << c.texto;
  // Both control digits wrong at once.
  wxString ambas = otra(6);
  ambas[18] = ambas[18] == '9' ? wxUniChar('8') : wxUniChar(ambas[18].GetValue() + 1);
  const wxString parte = iban::ParteErronea(ambas);
  EXPECT_TRUE(parte.StartsWith("las cifras de control (DC) no cuadran") ||
              parte.StartsWith("la primera") || parte.StartsWith("la segunda")) << parte;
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
      {"19 0020 4610000001", "", false, iban::kMensajeIBANMalo, ""},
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
      // A right account of a SEPA country: the program keeps Spanish ones only.
      {"PT50 0002 0123 1234 5678 9015 4", "CGDIPTPLXXX", firmada, iban::MensajeCuentaExtranjera("PT"), R::iban},
      {"fr1420041010050500013m02606", "", firmada, iban::MensajeCuentaExtranjera("FR"), R::iban},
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
  EXPECT_EQ(iban::MensajeCuentaExtranjera("PT"),
            wxString::FromUTF8("El programa solo guarda cuentas españolas (las que empiezan por ES): no puede guardar "
                               "una cuenta de otro país (PT), aunque sea de la zona SEPA."));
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
