// The bank-account value: loading, splitting a typed account, validation
// and the IBAN text.
#include <gtest/gtest.h>

#include "common/banco.h"
#include "entorno_prueba.h"
#include "valores_prueba.h"

namespace {

using prueba::A8;
using prueba::U;

// The bound columns the loaders read, as the client and issuer record sets
// hold them.
struct FilaCliente {
  COleDateTime m_fecha_FirmaSEPA;
  // The loaders find these columns by member name, so a renamed one no longer fits them. The
  // declaration order matters as well: the rows in VacioYCarga are filled by position in braces,
  // and the strings would swap places without an error.
  wxString m_bic, m_iban, m_banco, m_sucursal, m_dc, m_ccc;
};
struct FilaEmisor {
  wxString m_iban, m_banco, m_sucursal, m_dc, m_ccc;
};

// Stores the parts one by one through the setters, which refuse nothing, so a row can hold a wrong
// prefix or DC. BIC and mandate date stay as the constructor left them.
CBanco Cuenta(const char* prefijo, const char* entidad, const char* oficina, const char* dc,
              const char* cuenta) {
  CBanco banco;
  banco.AsignarPrefijoIBAN(prefijo);
  banco.AsignarEntidad(entidad);
  banco.AsignarOficina(oficina);
  banco.AsignarDC(dc);
  banco.AsignarCuenta(cuenta);
  return banco;
}

}  // namespace

TEST(Banco, VacioYCarga) {
  CBanco vacio;
  // "No mandate date" is the null status, not some early date, so the status has to be looked at
  // before the parts of the date.
  EXPECT_EQ(vacio.ObtenerFechaMandato().GetStatus(), COleDateTime::null);
  EXPECT_EQ(vacio.ObtenerBIC(), "");
  EXPECT_EQ(vacio.ObtenerPrefijoIBAN(), "");
  EXPECT_EQ(vacio.ObtenerCuenta(), "");

  // The BIC comes in lower case and with blanks to show that loading cleans it as AsignarBIC does,
  // rather than copying the column.
  FilaCliente cliente{COleDateTime(2014, 2, 1, 0, 0, 0), U(" bsch esmm xxx"), "ES91",
                      "2100", "0418", "45", "0200051332"};
  CBanco banco;
  EXPECT_TRUE(banco.CargarDeInmueble(cliente));
  EXPECT_EQ(banco.ObtenerFechaMandato(), COleDateTime(2014, 2, 1, 0, 0, 0));
  EXPECT_EQ(banco.ObtenerBIC(), "BSCHESMMXXX");
  EXPECT_EQ(banco.ObtenerPrefijoIBAN(), "ES91");
  EXPECT_EQ(banco.ObtenerEntidad(), "2100");
  EXPECT_EQ(banco.ObtenerOficina(), "0418");
  EXPECT_EQ(banco.ObtenerDC(), "45");
  EXPECT_EQ(banco.ObtenerCuenta(), "0200051332");
  // DC 45 is right for this account. The bank and office weigh 95, which leaves 7 on division by
  // 11, and 11 - 7 = 4; the account number weighs 105, which leaves 6, and 11 - 6 = 5.
  EXPECT_TRUE(banco.EsValida());

  // The issuer has no BIC or mandate date: loading empties them.
  FilaEmisor emisor{"ES58", "1234", "5678", "01", "0123456789"};
  // The same object is loaded again while it still holds the client's account, so a BIC or date
  // that the loader did not clear would show up here.
  EXPECT_TRUE(banco.CargarDePropietario(emisor));
  EXPECT_EQ(banco.ObtenerBIC(), "");
  EXPECT_EQ(banco.ObtenerFechaMandato().GetStatus(), COleDateTime::null);
  EXPECT_EQ(banco.ObtenerPrefijoIBAN(), "ES58");
  EXPECT_EQ(banco.ObtenerCuenta(), "0123456789");
  CBanco delEmisor(emisor);
  // The groups of four run across the parts: "0101" is the DC 01 followed by the first two digits
  // of the account.
  EXPECT_EQ(delEmisor.ObtenerIBANFormateado(" "), "ES58 1234 5678 0101 2345 6789");

  banco.Vaciar();
  EXPECT_EQ(banco.ObtenerEntidad(), "");
}

TEST(Banco, BICNormalizado) {
  struct Caso {
    const char *entrada, *guardado;
  };
  // The length that decides on "XXX" is the one after cleaning: "BSCH-ES.MM" has ten characters,
  // eight remain and it is completed. "CAIXESBB0" keeps nine and an empty text stays empty, so
  // neither is.
  const Caso casos[] = {
      // One of 8 characters names the main office, as the 11 with "XXX" do.
      {"deutesbbxxx", "DEUTESBBXXX"}, {" CAIX ES BB ", "CAIXESBBXXX"}, {"BSCH-ES.MM", "BSCHESMMXXX"},
      {"CAIXESBB0", "CAIXESBB0"},
      // Ñ is a letter but not an ASCII one: only A-Z and digits remain.
      {"ñandú1", "ANDU1"},            {"", ""},
  };
  for (const Caso& c : casos) {
    CBanco banco;
    banco.AsignarBIC(U(c.entrada));
    EXPECT_EQ(A8(banco.ObtenerBIC()), c.guardado) << c.entrada;
  }
}

TEST(Banco, DescomponerCuenta) {
  struct Caso {
    const char* texto;
    bool esIBAN;
    const char *prefijo, *entidad, *oficina, *dc, *cuenta;
  };
  // Once separators are gone the text is cut by position: 4 for the prefix if it is a Spanish
  // IBAN, then 4, 4, 2 and 10. A short text fills the parts from the left and leaves the rest
  // empty; what exceeds the last part is dropped, as "sobra" is.
  const Caso casos[] = {
      {"es58 1234-5678-01-0123456789", true, "ES58", "1234", "5678", "01", "0123456789"},
      {"1234 5678 01 0123456789", false, "", "1234", "5678", "01", "0123456789"},
      {"ES91 2100 0418 4502 0005 1332 sobra", true, "ES91", "2100", "0418", "45", "0200051332"},
      // Another country's IBAN is taken as a CCC from its first 20 characters.
      {"DE89 3704 0044 0532 0130 00", false, "", "DE89", "3704", "00", "4405320130"},
      {"ES12 34", true, "ES12", "34", "", "", ""},
      {"", false, "", "", "", "", ""},
      {"és12 3456", true, "ES12", "3456", "", "", ""},
  };
  for (const Caso& c : casos) {
    CBanco banco;
    banco.AsignarBIC("ABCDESMMXXX");
    // True only tells that the text starts like a Spanish IBAN, not that the account is right:
    // "ES12 34" gives true as well.
    EXPECT_EQ(banco.DescomponerCuenta(U(c.texto)), c.esIBAN)
        << c.texto;
    EXPECT_EQ(banco.ObtenerPrefijoIBAN(), c.prefijo) << c.texto;
    EXPECT_EQ(banco.ObtenerEntidad(), c.entidad) << c.texto;
    EXPECT_EQ(banco.ObtenerOficina(), c.oficina) << c.texto;
    EXPECT_EQ(banco.ObtenerDC(), c.dc) << c.texto;
    EXPECT_EQ(banco.ObtenerCuenta(), c.cuenta) << c.texto;
    EXPECT_EQ(banco.ObtenerBIC(), "ABCDESMMXXX");
  }
}

TEST(Banco, Validar) {
  struct Caso {
    CBanco banco;
    int validar;
    bool valida;
  };
  // Validar gives 1 for a wrong DC, 2 for a prefix that does not agree with an account whose DC is
  // right, and 0 when both agree. EsValida asks for more than 0, as the last row shows.
  const Caso casos[] = {
      {Cuenta("ES58", "1234", "5678", "01", "0123456789"), 0, true},
      {Cuenta("ES91", "2100", "0418", "45", "0200051332"), 0, true},
      {Cuenta("ES58", "1234", "5678", "10", "0123456789"), 1, false},
      // The DC is compared exactly: «1» is not «01» here.
      {Cuenta("ES58", "1234", "5678", "1", "0123456789"), 1, false},
      {Cuenta("", "1234", "5678", "01", "0123456789"), 2, false},
      {Cuenta("ES59", "1234", "5678", "01", "0123456789"), 2, false},
      {Cuenta("es58", "1234", "5678", "01", "0123456789"), 2, false},
      {CBanco(), 1, false},
      // Control digits «00» and nothing else: the checks agree, but there is
      // no account to debit.
      {Cuenta("", "", "", "00", ""), 0, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.banco.Validar(), c.validar) << A8(c.banco.ObtenerIBANFormateado(" "));
    EXPECT_EQ(c.banco.EsValida(), c.valida) << A8(c.banco.ObtenerIBANFormateado(" "));
  }
}

TEST(Banco, IBANFormateado) {
  struct Caso {
    CBanco banco;
    const char *separador, *esperado;
  };
  // Grouping needs a separator of exactly one character; the two blanks count as none. A blanked
  // prefix still takes its four places, so with " " the text starts with five blanks. The bank
  // "123" makes 4 + 3 + 4 + 2 + 10 = 23 characters, one short, and no separator is put in.
  const Caso casos[] = {
      {Cuenta("ES58", "1234", "5678", "01", "0123456789"), " ", "ES58 1234 5678 0101 2345 6789"},
      {Cuenta("ES58", "1234", "5678", "01", "0123456789"), "", "ES5812345678010123456789"},
      {Cuenta("ES58", "1234", "5678", "01", "0123456789"), "-", "ES58-1234-5678-0101-2345-6789"},
      {Cuenta("ES58", "1234", "5678", "01", "0123456789"), "  ", "ES5812345678010123456789"},
      // A wrong prefix shows as four blanks, a wrong DC as "**".
      {Cuenta("ES00", "1234", "5678", "01", "0123456789"), " ", "     1234 5678 0101 2345 6789"},
      {Cuenta("", "1234", "5678", "01", "0123456789"), "", "    12345678010123456789"},
      {Cuenta("ES58", "1234", "5678", "77", "0123456789"), " ", "     1234 5678 **01 2345 6789"},
      // Not 24 characters: unjoined.
      {Cuenta("ES58", "123", "5678", "01", "0123456789"), " ", "    1235678**0123456789"},
      {CBanco(), " ", "**"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(A8(c.banco.ObtenerIBANFormateado(c.separador)), c.esperado) << c.esperado;
}

TEST(Banco, FechaMandatoPorDefecto) {
  const COleDateTime fecha = ObtenerFechaMandatoPorDefecto();
  // The parts below mean something only if the status is valid.
  EXPECT_EQ(fecha.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(fecha.GetYear(), 2009);
  EXPECT_EQ(fecha.GetMonth(), 10);
  EXPECT_EQ(fecha.GetDay(), 31);
  EXPECT_EQ(fecha.GetHour(), 0);
}
