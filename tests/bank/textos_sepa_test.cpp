// The SEPA character filter and the identifiers, dates and escapes of the
// SEPA file.
#include <gtest/gtest.h>

#include "bank/filtro_sepa.h"
#include "bank/recibo_banco_xml.h"
#include "entorno_prueba.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace {

using prueba::U;

// The cases show what each mode keeps: 1 digits, 2 digits with a point, 3 capitals, 4 to 6 wider
// text. Accents are removed before a character is judged, so ñ becomes n and is kept.
TEST(FiltroSepa, ModosYReemplazos) {
  struct Caso {
    const char* texto;
    int modo;
    // Stands in for a character that is not allowed. A zero character deletes it instead, and '*'
    // comes out as '?', being itself not allowed. Modes 1 to 4 delete in these cases even when a
    // replacement is given.
    wxUniChar reemplazo;
    const char* esperado;
  };
  const Caso casos[] = {
      {"Muñoz Ibáñez", 6, ' ', "Munoz Ibanez"},
      {"a&b", 6, ' ', "a b"},
      {"a&b", 6, '*', "a?b"},
      {"a&b", 4, '*', "ab"},
      {"a&b", 5, '*', "a?b"},
      {"a&b", 6, wxUniChar(0), "ab"},
      {"#12", 1, '*', "12"},
      {"1.2,3", 2, '*', "1.23"},
      {"b-12", 3, '*', "B-12"},
      {"ça", 3, '*', "A"},
      {"€5", 3, '*', "5"},
      {"€ç", 6, ' ', "ec"},
      {"ñandú", 3, '*', "NANDU"},
      {"{[x]}\\_=;", 6, '*', "((x))/-::"},
      {"\"`´^·", 6, '*', "'''''"},
      {"<a*b>", 6, '*', "?a?b?"},
      {"ÀÉÏÒÙ àèìòù", 4, '*', "AEIOU aeiou"},
      {"x@y", 6, '#', "x#y"},
      {"日本", 6, ' ', "  "},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FiltrarCaracteresSepa(U(c.texto), c.modo, c.reemplazo).utf8_string(), c.esperado)
        << c.texto << " modo " << c.modo;
}

TEST(TextosSepa, Escapar) {
  // The ampersand turns into a space and keeps its two neighbours, hence three spaces; the
  // apostrophe is allowed and becomes an entity.
  EXPECT_EQ(CReciboBancoXML::EscaparXml(U("O'Brien & Cía"), 70), "O&apos;Brien   Cia");
  // The cut comes before the escapes: no entity is ever cut.
  wxString largo(69, 'x');
  // The apostrophe is character 70, the last one kept, and the y's fall away. The result has 75
  // characters, so the limit applies to the text and not to its escaped form.
  largo += "'yyyyy";
  EXPECT_EQ(CReciboBancoXML::EscaparXml(largo, 70), wxString(69, 'x') + "&apos;");
  // The double quote first becomes an apostrophe and is then escaped as one.
  EXPECT_EQ(CReciboBancoXML::EscaparXml("<b>\"", 70), " b &apos;");
  EXPECT_EQ(CReciboBancoXML::EscaparXml("abc", 2), "ab");
  EXPECT_EQ(CReciboBancoXML::EscaparXml("", 5), "");
}

TEST(TextosSepa, FechasYMensajes) {
  const COleDateTime t(2014, 3, 15, 12, 30, 45);
  EXPECT_EQ(CReciboBancoXML::FormatearFechaIso(t), "2014-03-15");
  EXPECT_EQ(CReciboBancoXML::FormatearFechaHoraIso(t), "2014-03-15T12:30:45");
  // Single digits are filled to two, which the first time does not show.
  EXPECT_EQ(CReciboBancoXML::FormatearFechaHoraIso(COleDateTime(2024, 1, 2, 3, 4, 5)),
            "2024-01-02T03:04:05");
  // Made of "PRE", the date, the time, 41713 (the whole days of `t` as COleDateTime counts them)
  // and the 13 digits of the reference.
  const wxString id = CReciboBancoXML::GenerarIdMensaje("0000000000002", t);
  EXPECT_EQ(id, "PRE20140315123045417130000000000002");
  // 3 + 8 + 6 + 5 + 13 = 35, the longest message identifier that SEPA files allow.
  EXPECT_EQ(id.length(), 35u);
}

TEST(TextosSepa, ContadorDeReferencias) {
  // With nothing stored the count starts from 1, so the first reference given out is 2.
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000002");
  // What is stored is the number just given out, not the next one, so each call adds one before
  // using it.
  EXPECT_EQ(LeerRegistroEntero("Domiciliaciones", "Referencia", 0), 2);
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000003");
  // A value of another type counts as 1; the largest number starts again.
  EscribirRegistroCadena("Domiciliaciones", "Referencia", "x");
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000002");
  // One more would not fit in a 32-bit integer, so the count goes back to 1 and gives 2.
  EscribirRegistroEntero("Domiciliaciones", "Referencia", INT32_MAX);
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000002");
}

// The value handed out and kept for each stored count: a count at 0 or
// below goes on from 0, never into a sign or back to 2.
TEST(TextosSepa, ContadorGuardadoEnCeroONegativo) {
  struct Caso {
    int guardado;
    const char* siguiente;
    int queda;
  };
  // INT32_MAX - 1 is the last count that can still go up by one: it gives 2147483647, filled to 13
  // digits, and only the call after it starts again.
  for (const Caso& c : {Caso{0, "0000000000001", 1}, Caso{-1, "0000000000001", 1},
                        Caso{-250, "0000000000001", 1}, Caso{INT32_MIN, "0000000000001", 1},
                        Caso{1, "0000000000002", 2}, Caso{7, "0000000000008", 8},
                        Caso{INT32_MAX - 1, "0002147483647", INT32_MAX}}) {
    SCOPED_TRACE(c.guardado);
    EscribirRegistroEntero("Domiciliaciones", "Referencia", c.guardado);
    EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), c.siguiente);
    // The default of 0 is not the value expected in any case, so a count that was not stored would
    // be noticed.
    EXPECT_EQ(LeerRegistroEntero("Domiciliaciones", "Referencia", 0), c.queda);
  }
  // The next identifiers go on from there.
  EscribirRegistroEntero("Domiciliaciones", "Referencia", 0);
  // The result is not needed: this call moves the count from 0 to 1, so that the next gives 2.
  CReciboBancoXML::SiguienteReferencia();
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000002");
}

TEST(TextosSepa, IdentificadorDeAcreedor) {
  struct Caso {
    const char* texto;
    int digitos;
  };
  // Letters become numbers (A is 10), "ES00" is added as 142800, and the result is 98 minus the
  // remainder by 97. A0000001 gives 100000001142800, remainder 96, so 2. Upper and lower case
  // count the same.
  for (const Caso& c : {Caso{"B12345678", 97}, Caso{"12345678Z", 58}, Caso{"X1234567L", 59},
                        Caso{"A0000001", 2}, Caso{"b12345678", 97}})
    EXPECT_EQ(CReciboBancoXML::DigitosControl(c.texto), c.digitos) << c.texto;
  EXPECT_EQ(CReciboBancoXML::IdentificadorAcreedor("B-12345678", "000"), "ES97000B12345678");
  EXPECT_EQ(CReciboBancoXML::IdentificadorAcreedor("b12345678", "000"), "ES97000b12345678");
  // The suffix takes no part in the control digits: with 001 they are still the 58 of 12345678Z.
  // Hyphen and dots are removed, while the case of the letters is kept, as the line above shows.
  EXPECT_EQ(CReciboBancoXML::IdentificadorAcreedor("12.345.678-Z", "001"), "ES5800112345678Z");
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('0'), 0);
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('9'), 9);
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('A'), 10);
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('z'), 35);
  // A character that is neither a letter nor a digit counts as 0 and is not refused.
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('-'), 0);
}

}  // namespace
