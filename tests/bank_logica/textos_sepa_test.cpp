// The SEPA character filter and the identifiers, dates and escapes of the
// SEPA file.
#include <gtest/gtest.h>

#include "bank/filtro_sepa.h"
#include "bank/recibo_banco_xml.h"
#include "common/moneda.h"
#include "common/textos.h"
#include "entorno_prueba.h"
#include "platform/registro.h"
#include "sepa_prueba.h"
#include "valores_prueba.h"

namespace {

using prueba::U;

TEST(FiltroSepa, ModosYReemplazos) {
  struct Caso {
    const char* texto;
    int modo;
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
      // The letters with marks of the other languages written in Latin
      // letters, and the letters made of two; another script stays outside.
      {"Søren Kierkegård", 6, ' ', "Soren Kierkegard"},
      {"Straße Æbeltoft œuvre Þór", 6, ' ', "Strasse AEbeltoft oeuvre THor"},
      {"Łódź Wrocław Dvořák Šťastný", 6, ' ', "Lodz Wroclaw Dvorak Stastny"},
      {"Ştefan Țiriac Őrs Ĳssel", 4, '*', "Stefan Tiriac Ors IJssel"},
      {"D’Angelo – “Smith”", 6, '*', "D'Angelo - 'Smith'"},
      {"a×b÷c", 6, '*', "a?b?c"},
      {"Москва", 6, ' ', "      "},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FiltrarCaracteresSepa(U(c.texto), c.modo, c.reemplazo).utf8_string(), c.esperado)
        << c.texto << " modo " << c.modo;
}

TEST(TextosSepa, Escapar) {
  EXPECT_EQ(CReciboBancoXML::EscaparXml(U("O'Brien & Cía"), 70), "O&apos;Brien   Cia");
  EXPECT_EQ(CReciboBancoXML::EscaparXml(U("Søren Ærø"), 70), "Soren AEro");
  // The maximum counts the letters a letter becomes.
  EXPECT_EQ(CReciboBancoXML::EscaparXml(U("Weiß"), 4), "Weis");
  EXPECT_EQ(FiltrarCaracteresSepaAscii(U("ßßß"), ' ', 5), "sssss");
  // The cut comes before the escapes: no entity is ever cut.
  wxString largo(69, 'x');
  largo += "'yyyyy";
  EXPECT_EQ(CReciboBancoXML::EscaparXml(largo, 70), wxString(69, 'x') + "&apos;");
  EXPECT_EQ(CReciboBancoXML::EscaparXml("<b>\"", 70), " b &apos;");
  EXPECT_EQ(CReciboBancoXML::EscaparXml("abc", 2), "ab");
  EXPECT_EQ(CReciboBancoXML::EscaparXml("", 5), "");
}

TEST(TextosSepa, FechasYMensajes) {
  const COleDateTime t(2014, 3, 15, 12, 30, 45);
  EXPECT_EQ(CReciboBancoXML::FormatearFechaIso(t), "2014-03-15");
  EXPECT_EQ(CReciboBancoXML::FormatearFechaHoraIso(t), "2014-03-15T12:30:45");
  EXPECT_EQ(CReciboBancoXML::FormatearFechaHoraIso(COleDateTime(2024, 1, 2, 3, 4, 5)),
            "2024-01-02T03:04:05");
  const wxString id = CReciboBancoXML::GenerarIdMensaje("0000000000002", t);
  EXPECT_EQ(id, "PRE20140315123045417130000000000002");
  EXPECT_EQ(id.length(), 35u);
}

TEST(TextosSepa, ContadorDeReferencias) {
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000002");
  EXPECT_EQ(LeerRegistroEntero("Domiciliaciones", "Referencia", 0), 2);
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000003");
  // A value of another type counts as 1; the largest number starts again.
  EscribirRegistroCadena("Domiciliaciones", "Referencia", "x");
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000002");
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
  for (const Caso& c : {Caso{0, "0000000000001", 1}, Caso{-1, "0000000000001", 1},
                        Caso{-250, "0000000000001", 1}, Caso{INT32_MIN, "0000000000001", 1},
                        Caso{1, "0000000000002", 2}, Caso{7, "0000000000008", 8},
                        Caso{INT32_MAX - 1, "0002147483647", INT32_MAX}}) {
    SCOPED_TRACE(c.guardado);
    EscribirRegistroEntero("Domiciliaciones", "Referencia", c.guardado);
    EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), c.siguiente);
    EXPECT_EQ(LeerRegistroEntero("Domiciliaciones", "Referencia", 0), c.queda);
  }
  // The next identifiers go on from there.
  EscribirRegistroEntero("Domiciliaciones", "Referencia", 0);
  CReciboBancoXML::SiguienteReferencia();
  EXPECT_EQ(CReciboBancoXML::SiguienteReferencia(), "0000000000002");
}

TEST(TextosSepa, IdentificadorDeAcreedor) {
  struct Caso {
    const char* texto;
    int digitos;
  };
  for (const Caso& c : {Caso{"B12345678", 97}, Caso{"12345678Z", 58}, Caso{"X1234567L", 59},
                        Caso{"A0000001", 2}, Caso{"b12345678", 97}})
    EXPECT_EQ(CReciboBancoXML::DigitosControl(c.texto), c.digitos) << c.texto;
  EXPECT_EQ(CReciboBancoXML::IdentificadorAcreedor("B-12345678", "000"), "ES97000B12345678");
  EXPECT_EQ(CReciboBancoXML::IdentificadorAcreedor("b12345678", "000"), "ES97000b12345678");
  EXPECT_EQ(CReciboBancoXML::IdentificadorAcreedor("12.345.678-Z", "001"), "ES5800112345678Z");
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('0'), 0);
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('9'), 9);
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('A'), 10);
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('z'), 35);
  EXPECT_EQ(CReciboBancoXML::ValorCaracter('-'), 0);
}

// Texts that test the filter: accents, eñes, signs it maps, characters
// outside the set and beyond the basic plane, and lengths about the cut.
const char* const kTextosDificiles[] = {
    "",
    "Muñoz Ibáñez, José",
    "ÑANDÚ Ç ç € ÀÉÏÒÙ àèìòù äëïöü",
    "O'Brien & Cía <S.L.> \"Hijos\"",
    "{[x]}\\_=;`´^·",
    "a@b#c$d%e*f!g|h~i",
    "日本 語 😀 \t tab\r\n",
    "  blancos   delante y detrás  ",
    "x'''x",
    "Søren Straße Œuvre ẞ Łódź ’",
};

// The filter as bytes gives, character for character, what the filter of
// texts gives, from a wide text and from UTF-8, cut at every length about
// the limits of the file's fields.
TEST(FiltroSepa, BytesComoTextos) {
  std::vector<std::string> textos(std::begin(kTextosDificiles), std::end(kTextosDificiles));
  // Long texts: the cut falls on an accent, an apostrophe and an ampersand.
  textos.push_back(std::string(34, 'a') + "ñ'&" + std::string(100, 'b'));
  textos.push_back(std::string(69, 'x') + "'yyyy&" + std::string(80, 'z') + "é");
  // A letter that becomes two across a cut.
  textos.push_back(std::string(69, 'x') + "ßæ" + std::string(80, 'z'));
  for (const std::string& utf8 : textos) {
    const wxString texto = U(utf8.c_str());
    for (int maximo : {-1, 0, 1, 11, 34, 35, 36, 69, 70, 71, 140, 141}) {
      SCOPED_TRACE(utf8 + " / " + std::to_string(maximo));
      wxString referencia = FiltrarCaracteresSepa(texto, 6, ' ');
      if (maximo >= 0) referencia = referencia.Left(static_cast<size_t>(maximo));
      EXPECT_EQ(FiltrarCaracteresSepaAscii(texto, ' ', maximo), referencia.utf8_string());
      EXPECT_EQ(FiltrarCaracteresSepaUtf8(utf8, ' ', maximo), referencia.utf8_string());
      // Escaped after the cut, so that no entity is cut.
      wxString escapada = referencia;
      escapada.Replace("&", "&amp;");
      escapada.Replace("'", "&apos;");
      escapada.Replace("<", "&lt;");
      escapada.Replace(">", "&gt;");
      escapada.Replace("\"", "&quot;");
      EXPECT_EQ(CReciboBancoXML::EscaparXmlAscii(texto, maximo), escapada.utf8_string());
      std::string piezas;
      FiltroSepaAscii(piezas, ' ', maximo, true) << utf8.substr(0, utf8.size() / 2) << utf8.substr(utf8.size() / 2);
      // A piece may end inside a character: then that character counts
      // as bytes outside the set, one blank each.
      if (utf8.size() / 2 == 0 || (static_cast<unsigned char>(utf8[utf8.size() / 2]) & 0xC0) != 0x80) {
        EXPECT_EQ(piezas, escapada.utf8_string());
      }
    }
  }
  // Bytes that are not UTF-8 count one character each.
  EXPECT_EQ(FiltrarCaracteresSepaUtf8("a\xff\xc3" "b\xe2\x82", '?'), "a??b??");
  EXPECT_EQ(FiltrarCaracteresSepaUtf8("\xc0\xaf\xed\xa0\x80x", '-', 4), "----");
}

// One debit written through the bytes path against the same values made
// with the program's texts: the remittance text, the amount, the names and
// accounts, and the listing line, on the cases at the edges.
TEST(TextosSepa, AdeudoComoLosTextos) {
  struct Caso {
    const char* nombre;
    const char* codref;
    const char* direccion;
    const char* piso;
    double renta;
    double iva;
    double irpf;
    long numero;
    int mes;
    int anio;
    const char* iban;
  };
  const std::string larga = "AVENIDA DE LOS DESCUBRIMIENTOS   GEOGRÁFICOS DEL SIGLO QUINCE Y DIECISÉIS " + std::string(60, 'N');
  const Caso casos[] = {
      {"Muñoz Ibáñez, José", "REF-0001", "CALLE ESPAÑA", "2º B", 100, 21, -19, 12, 3, 2014, "ES60"},
      {"Pérez & Hijos S.L. de la Ribera del Duero", "MANDATO-CON-UNA-REFERENCIA-MUY-LARGA-QUE-SE-CORTA", "  PLAZA   MAYOR  ", "", 0.005, 0, 0, 0, 12, 2024, "ES60"},
      {"日本 Ñ", "ÑÑÑ", larga.c_str(), "ESCALERA IZQUIERDA", 999999999.99, 0.004, -0.004, 2147483647, 1, 100, ""},
      {"O'Neill", "a'b", "C/ Ñ 1", "", 1234567.895, 1234567.895, -1234567.895, 99999, 10, 9999, "ES6000491500051234567892XX"},
      {"", "", "", "", -50, 0, 0, 1, 6, 2000, "E"},
  };
  const DatosAcreedorSepa a = prueba::Acreedor();
  CReciboBancoXML w(a.nombre, a.nif, a.banco, a.sucursal, a.dc, a.ccc, a.iban, prueba::MomentoFijo(),
                    COleDateTime(2014, 3, 10, 0, 0, 0), a.sufijo, a.calle, a.localidad, a.cp, a.bic,
                    prueba::EurosDecimales(1.0), prueba::EurosDecimales(0.0), 1, 0);
  w.PonerReloj(prueba::MomentoFijo);
  auto valor = [](const std::string& t, const std::string& etiqueta) {
    const std::string abre = "<" + etiqueta + ">";
    const size_t desde = t.find(abre);
    if (desde == std::string::npos) return std::string("(sin ") + etiqueta + ")";
    const std::string cierra = "</" + etiqueta.substr(0, etiqueta.find(' ')) + ">";
    return t.substr(desde + abre.size(), t.find(cierra, desde) - desde - abre.size());
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DatosReciboSepa d = prueba::Recibo(7, U(c.nombre), c.renta);
    d.codref = U(c.codref);
    d.direccion = U(c.direccion);
    d.piso = U(c.piso);
    d.iva = prueba::EurosDecimales(c.iva);
    d.irpf = prueba::EurosDecimales(c.irpf);
    d.numero_recibo = c.numero;
    d.fecha_facturacion = COleDateTime(c.anio, c.mes, 1, 0, 0, 0);
    d.iban = U(c.iban);
    const std::string t = w.EscribirAdeudo(d);

    // The values as the program's texts make them.
    const COleCurrency importe = ImporteAdeudo(d);
    wxString cola;
    if (d.numero_recibo > 0) cola += wxString::Format(":Factura num:%ld", d.numero_recibo);
    if (d.iva.m_cur != 0) cola += ",IVA " + FormatearImporte(d.iva);
    if (d.irpf.m_cur != 0) cola += ",IRPF " + FormatearImporte(d.irpf);
    const wxString cabeza = wxString::Format("Alquiler:%d/%d:", c.mes, c.anio);
    const wxString direccion = d.piso.empty() ? d.direccion : d.direccion + " " + d.piso;
    const wxString remesa =
        cabeza + AjustarTextoBanco(direccion, 140 - static_cast<int>(cabeza.length() + cola.length())) + cola;
    EXPECT_EQ(valor(t, "Ustrd"), CReciboBancoXML::EscaparXmlAscii(remesa, 140));
    EXPECT_LE(valor(t, "Ustrd").size(), 140u + 5 * 6);
    EXPECT_EQ(valor(t, "InstdAmt  Ccy=\"EUR\""), FormatearImportePunto(importe).utf8_string());
    EXPECT_EQ(valor(t, "MndtId"), CReciboBancoXML::EscaparXmlAscii(d.codref, 35));
    EXPECT_EQ(valor(t, "IBAN"), CReciboBancoXML::EscaparXmlAscii(IbanDeudor(d), 34));
    // Names and address lines lose the blanks at their end.
    auto sinBlancosAlFinal = [](std::string texto) {
      while (!texto.empty() && texto.back() == ' ') texto.pop_back();
      return texto;
    };
    const std::string nombre = sinBlancosAlFinal(CReciboBancoXML::EscaparXmlAscii(d.nom_arrendatario, 70));
    EXPECT_EQ(valor(t, "Nm"), nombre);
    const std::string linea1 = sinBlancosAlFinal(CReciboBancoXML::EscaparXmlAscii(d.direccion + " " + d.piso, 70));
    EXPECT_EQ(valor(t, "AdrLine"),
              linea1.empty() ? sinBlancosAlFinal(CReciboBancoXML::EscaparXmlAscii(" " + d.localidad, 70)) : linea1);

    const wxString cantidad = FormatearImporte(importe);
    const wxString linea = AlinearIzquierda(d.codref, 35) + " " + AlinearIzquierda(d.nom_arrendatario, 25) + " " +
                           RellenarCeros(IbanDeudor(d), 24) + " " +
                           (cantidad.length() > 11 ? cantidad : AlinearDerecha(cantidad, 11)) + "\r\n";
    EXPECT_EQ(w.LineasListado().back(), linea);
  }
}

}  // namespace
