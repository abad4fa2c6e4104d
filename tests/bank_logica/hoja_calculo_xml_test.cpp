// The Excel 2003 XML workbook: its pieces as texts, and whole files written
// from a real work table, read back byte by byte and through an XML parser.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <wx/strconv.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bank/hoja_calculo_xml.h"
#include "base_banco.h"
#include "db/emision_recibo_set.h"
#include "lectura_fallida.h"
#include "limite_fichero.h"
#include "mensajes_prueba.h"
#include "sin_privilegios.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using prueba::Euros;

namespace {

using prueba::W;
using prueba::A8;

// The PiezasXml tests share this one object. It is const and they call only const members that
// return a piece of text, so no test depends on what another did with it.
const CHojaCalculoXML hoja;

// The file's text after its byte-order mark, as UTF-8.
std::string TextoDelFichero(const std::string& bytes) {
  // ASSERT macros need a void function, so in the helpers that return a value an EXPECT records
  // the failure and the code goes on. The bytes must hold at least the two of the mark, since they
  // are taken off the length below.
  EXPECT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
  // The length given to wxString counts bytes, not characters. The mark is skipped because this
  // converter has its byte order fixed and would keep the mark as a first character of the text.
  wxMBConvUTF16LE utf16;
  const wxString texto(bytes.data() + 2, utf16, bytes.size() - 2);
  return A8(texto);
}

// xmlGetProp looks the name up without regard to its namespace, so "Name" finds ss:Name. It
// returns a copy that the caller must free. A missing attribute and an empty one both give "", so
// a test cannot tell them apart through this helper.
std::string Atributo(xmlNode* nodo, const char* nombre) {
  xmlChar* v = xmlGetProp(nodo, reinterpret_cast<const xmlChar*>(nombre));
  std::string r = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return r;
}

// Looks only at direct children and skips the text nodes that the line ends between elements
// produce. A null parent gives an empty list. The pointers still belong to the document and are
// good only until xmlFreeDoc.
std::vector<xmlNode*> Hijos(xmlNode* padre, const char* nombre) {
  std::vector<xmlNode*> r;
  for (xmlNode* n = padre ? padre->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == nombre)
      r.push_back(n);
  return r;
}

// A cell as the parser sees it.
struct Celda {
  // Analizar fills these by position, so the order of the fields matters. A cell with no style or
  // no formula has "" there.
  std::string estilo, tipo, valor, formula;
};

// The rows of the sheet "Informe", each a list of cells.
struct Hoja {
  // The column and row counts are those the Table element declares, kept as text. They are
  // separate from the size of contenido so that a test can compare what the file announces with
  // what it holds.
  std::string nombre, columnas, filas;
  std::vector<std::vector<Celda>> contenido;
};

// Parses the text and copies all it needs into strings, so the result outlives the document. The
// encoding is given by hand because the text was converted to UTF-8 and its XML declaration names
// none. A text that does not parse gives an empty Hoja besides the recorded failure.
Hoja Analizar(const std::string& utf8) {
  Hoja h;
  xmlDoc* doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), "informe.xml", "UTF-8", XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr) << "el XML no se analiza";
  if (!doc) return h;
  xmlNode* raiz = xmlDocGetRootElement(doc);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(raiz->name)), "Workbook");
  const auto hojas = Hijos(raiz, "Worksheet");
  EXPECT_EQ(hojas.size(), 1u);
  if (hojas.size() == 1) {
    h.nombre = Atributo(hojas[0], "Name");
    // at(0) throws when there is no Table, and below when a Cell has no Data, so a malformed sheet
    // fails the test instead of reading past an empty vector.
    xmlNode* tabla = Hijos(hojas[0], "Table").at(0);
    h.columnas = Atributo(tabla, "ExpandedColumnCount");
    h.filas = Atributo(tabla, "ExpandedRowCount");
    for (xmlNode* fila : Hijos(tabla, "Row")) {
      std::vector<Celda> celdas;
      for (xmlNode* c : Hijos(fila, "Cell")) {
        xmlNode* dato = Hijos(c, "Data").at(0);
        // The content comes back with its entities resolved, so "&amp;" in the file is compared as
        // "&". It is a copy too, freed once push_back has made a string of it.
        xmlChar* contenido = xmlNodeGetContent(dato);
        celdas.push_back({Atributo(c, "StyleID"), Atributo(dato, "Type"),
                          reinterpret_cast<const char*>(contenido), Atributo(c, "Formula")});
        xmlFree(contenido);
      }
      h.contenido.push_back(celdas);
    }
  }
  xmlFreeDoc(doc);
  return h;
}

// A new fixture object is built for each test, so the database, the path and the list of messages
// are not carried over from one test to the next.
class LibroXml : public ::testing::Test {
 protected:
  prueba::BaseBanco base;
  fs::path ruta = prueba::CarpetaTemporal() / "informe.xml";
  // What the export hands back for the user to be told.
  Avisos avisos;

  void TresRecibos() {
    // This row carries the hard text: markup characters, quotes, accents and an emoji that needs
    // two UTF-16 units. The rent is 99950 ten-thousandths, 9.995, to force a rounding to cents,
    // while Euros counts in cents, so Euros(2100) is 21.00.
    base.Insertar("emision_recibo",
                  {{"ref", 1L}, {"numero_recibo", 1234L}, {"fecha_facturacion", COleDateTime(2024, 3, 5, 0, 0, 0)},
                   {"arrendador", wxString::FromUTF8("Comunidad Peñas & <Hijos>")},
                   {"direccion", wxString::FromUTF8("Calle Añil")}, {"piso", ""},
                   {"nom_arrendatario", wxString::FromUTF8("Zoë 😀 Núñez")}, {"doc_arrendatario_tipo", "NIF"},
                   {"doc_arrendatario_num", "1X"}, {"banco", "2100"}, {"sucursal", "0418"}, {"dc", "45"},
                   {"ccc", "0200051332"}, {"renta", COleCurrency::DesdeDiezmilesimas(99950)},
                   {"otro_concepto1", "a>b"}, {"otro_importe1", Euros(100)}, {"otro_importe2", Euros(0)},
                   {"otro_importe3", Euros(0)}, {"iva", Euros(2100)}, {"irpf", Euros(-1500)},
                   {"notas", wxString::FromUTF8("una \"nota\"")}});
    // Number 0 stands for a receipt without one, and the fields left out test the empty cells. Its
    // rent of 100000000 cents is 1000000.00, written without grouping. The set returns this row
    // last, not second, which the checks on row 3 of the sheet rely on.
    base.Insertar("emision_recibo", {{"ref", 2L}, {"numero_recibo", 0L},
                                     {"fecha_facturacion", COleDateTime(2024, 2, 1, 0, 0, 0)},
                                     {"nom_arrendatario", "Ana"}, {"renta", Euros(100000000)},
                                     {"irpf", Euros(-1500)}});
    base.Insertar("emision_recibo", {{"ref", 3L}, {"numero_recibo", 7L},
                                     {"fecha_facturacion", COleDateTime(2023, 12, 1, 0, 0, 0)},
                                     {"nom_arrendatario", "Luis"}, {"renta", Euros(1)}});
  }
};

}  // namespace

TEST(PiezasXml, CabeceraConSusSangriasYElEuro) {
  const wxString cabecera = hoja.CabeceraLibro();
  std::vector<std::string> lineas;
  std::string texto = A8(cabecera);
  // Only lines closed by CR LF are collected, so a tail without one would go unseen here. That is
  // why the end of the text is checked apart.
  for (size_t inicio = 0, fin; (fin = texto.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
    lineas.push_back(texto.substr(inicio, fin - inicio));
  // An ASSERT, because the fixed indexes below reach lineas[30].
  ASSERT_EQ(lineas.size(), 31u);
  EXPECT_TRUE(texto.size() >= 2 && texto.substr(texto.size() - 2) == "\r\n");
  EXPECT_EQ(lineas[0], "<?xml version=\"1.0\"?>");
  EXPECT_EQ(lineas[1], "<?mso-application progid=\"Excel.Sheet\"?>");
  EXPECT_EQ(lineas[2], "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"");
  EXPECT_EQ(lineas[6], " xmlns:html=\"http://www.w3.org/TR/REC-html40\">");
  EXPECT_EQ(lineas[8], "  <Style ss:ID=\"Default\" ss:Name=\"Normal\">");
  EXPECT_EQ(lineas[9], "   <Alignment ss:Vertical=\"Bottom\"/>");
  // The uneven indentation, three blanks to open this style and two to close it, is part of the
  // expected text. Tidying it in the writer breaks this test.
  EXPECT_EQ(lineas[16], "   <Style ss:ID=\"sFecha\">");
  EXPECT_EQ(lineas[17], "    <NumberFormat ss:Format=\"Short Date\" />");
  EXPECT_EQ(lineas[18], "  </Style>");
  // The quotes around the euro sign are entities because they stand inside an attribute value that
  // is itself quoted.
  EXPECT_EQ(lineas[20], "    <NumberFormat ss:Format=\"#,##0.00\\ &quot;€&quot;\" />");
  EXPECT_EQ(lineas[27], "    <Alignment ss:Horizontal=\"Left\" />");
  EXPECT_EQ(lineas[30], " </Styles>");
}

TEST(PiezasXml, HojaFilaYCeldas) {
  EXPECT_EQ(A8(hoja.AbrirHoja("Informe", 18, 5)),
            "  <Worksheet ss:Name=\"Informe\">\r\n"
            "  <Table ss:ExpandedColumnCount=\"18\" ss:ExpandedRowCount=\"5\" x:FullColumns=\"1\" x:FullRows=\"1\" "
            "ss:DefaultColumnWidth=\"60\">\r\n");
  EXPECT_EQ(A8(hoja.CerrarHoja()), "  </Table>\r\n </Worksheet>\r\n");
  EXPECT_EQ(A8(hoja.CierreLibro()), "</Workbook>\r\n");
  // Fila adds nothing between the cells and the closing tag, so the lone LF seen before "</Row>"
  // in whole files comes from the text it is given.
  EXPECT_EQ(A8(hoja.Fila("X\r\n\n")), "<Row>\r\nX\r\n\n</Row>\r\n");
  // The blank before the extra attributes stays when there are none.
  EXPECT_EQ(A8(hoja.CeldaTexto("a & <b> \"c\"")),
            "<Cell><Data ss:Type=\"String\" >a &amp; &lt;b&gt; \"c\"</Data></Cell>\r\n");
  // -150000 ten-thousandths are -15.00. The number has a point and two decimals, and the euro sign
  // is left to the style.
  EXPECT_EQ(A8(hoja.CeldaMoneda(COleCurrency::DesdeDiezmilesimas(-150000))),
            "<Cell ss:StyleID=\"sMoneda\" ><Data ss:Type=\"Number\">-15.00</Data></Cell>\r\n");
  // The time is dropped: 10:30 on 5 March is written as midnight of that day.
  EXPECT_EQ(A8(hoja.CeldaFecha(COleDateTime(2024, 3, 5, 10, 30, 0))),
            "<Cell ss:StyleID=\"sFecha\" ><Data ss:Type=\"DateTime\">2024-03-05T00:00:00.000</Data></Cell>\r\n");
  // The arguments are row offsets from the cell itself: -4 and -1 give R[-4]C:R[-1]C, in the same
  // column. The 0 is the value stored beside the formula.
  EXPECT_EQ(A8(hoja.CeldaTotal(-4, -1, "sMoneda")),
            "<Cell ss:StyleID=\"sMoneda\" ss:Formula=\"=SUM(R[-4]C:R[-1]C)\"><Data ss:Type=\"Number\">0</Data>"
            "</Cell>\r\n");
  // A date that is no date would not open: it becomes an empty text.
  COleDateTime nula;
  nula.SetStatus(COleDateTime::null);
  EXPECT_EQ(hoja.CeldaFecha(nula), hoja.CeldaTexto(wxString()));
}

TEST(PiezasXml, Utf16ConParesSuplentes) {
  // The euro sign, U+20AC, gives AC 20 and the emoji, U+1F600, the pair D83D DE00, low byte first.
  // The length 10 is explicit because the literal has zero bytes inside, and the result has no
  // byte-order mark.
  EXPECT_EQ(TextoUtf16(wxString::FromUTF8("<ó€😀")), std::string("<\0\xF3\0\xAC\x20\x3D\xD8\x00\xDE", 10));
  EXPECT_EQ(TextoUtf16(wxString()), "");
}

TEST_F(LibroXml, FicheroLeidoPorUnAnalizadorCeldaACelda) {
  TresRecibos();
  CEmisionReciboSet recibos(base.Db(), wxString());
  ASSERT_TRUE(ExportarFacturacionXml(W(ruta), &recibos, avisos));
  // The export leaves the set at its end, so the cell checks further down open a second set to
  // walk the same rows.
  EXPECT_TRUE(recibos.IsEOF());
  const std::string bytes = prueba::LeerFicheroBinario(ruta);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE\x3C\x00", 4));
  EXPECT_NE(bytes.find(std::string("D\0i\0r\0e\0c\0c\0i\0\xF3\0n\0", 18)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\xAC\x20", 2)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x3D\xD8\x00\xDE", 4)), std::string::npos);

  const std::string texto = TextoDelFichero(bytes);
  // Each row ends with its last cell's CR LF, a lone LF and "</Row>".
  EXPECT_NE(texto.find("</Cell>\r\n\n</Row>\r\n"), std::string::npos);
  EXPECT_EQ(texto.substr(texto.size() - 13), "</Workbook>\r\n");

  const Hoja h = Analizar(texto);
  EXPECT_EQ(h.nombre, "Informe");
  EXPECT_EQ(h.columnas, "18");
  // One row of titles, three receipts and one of totals.
  EXPECT_EQ(h.filas, "5");
  ASSERT_EQ(h.contenido.size(), 5u);
  const std::vector<std::string> titulos = {"Num", "Fecha", "Arrendador", "Dirección", "Arrendatario", "D.N.I.",
                                            "Cuenta Bancaria", "Renta", "concepto1", "importe1", "concepto2",
                                            "importe2", "concepto3", "importe3", "IVA", "IRPF", "TOTAL", "Notas"};
  ASSERT_EQ(h.contenido[0].size(), 18u);
  for (size_t c = 0; c < 18; ++c) {
    EXPECT_EQ(h.contenido[0][c].valor, titulos[c]);
    EXPECT_EQ(h.contenido[0][c].tipo, "String");
  }

  // The receipts in the order of the set, each cell from its row.
  CEmisionReciboSet r(base.Db(), wxString());
  // Row 0 holds the titles, so the first receipt is row 1 and the count ends at 4.
  size_t fila = 1;
  for (; !r.IsEOF(); r.MoveNext(), ++fila) {
    SCOPED_TRACE("fila " + std::to_string(fila));
    const std::vector<Celda>& c = h.contenido.at(fila);
    ASSERT_EQ(c.size(), 18u);
    auto texto = [&](size_t i, const wxString& esperado) {
      EXPECT_EQ(c[i].tipo, "String");
      EXPECT_EQ(c[i].valor, A8(esperado));
    };
    auto importe = [&](size_t i, const COleCurrency& a) {
      EXPECT_EQ(c[i].tipo, "Number");
      EXPECT_EQ(c[i].estilo, "sMoneda");
      // The expected cents are rounded on the magnitude, half upwards, and the sign is put back
      // after: 99950 gives 999 plus 1, that is 1000 cents or 10.00. Comparing whole cents keeps
      // the error of the double out of the test.
      const long long m = std::llabs(a.m_cur), cent = m / 100 + (m % 100 >= 50);
      EXPECT_EQ(std::llround(std::stod(c[i].valor) * 100), a.m_cur < 0 ? -cent : cent) << c[i].valor;
    };
    texto(0, r.m_numero_recibo ? wxString::Format("%ld", r.m_numero_recibo) : wxString());
    EXPECT_EQ(c[1].tipo, "DateTime");
    EXPECT_EQ(c[1].estilo, "sFecha");
    EXPECT_EQ(c[1].valor, A8(r.m_fecha_facturacion.FormatoIso().Left(10)) + "T00:00:00.000");
    texto(2, r.m_arrendador);
    // The blank between joined fields is there even when one is empty, hence "Calle Añil " with
    // its trailing blank and three blanks for an account with no parts.
    texto(3, r.m_direccion + " " + r.m_piso);
    texto(4, r.m_nom_arrendatario);
    texto(5, r.m_doc_arrendatario_tipo + " " + r.m_doc_arrendatario_num);
    texto(6, r.m_banco + " " + r.m_sucursal + " " + r.m_dc + " " + r.m_ccc);
    importe(7, r.m_renta);
    texto(8, r.m_otro_concepto1);
    importe(9, r.m_otro_importe1);
    texto(10, r.m_otro_concepto2);
    importe(11, r.m_otro_importe2);
    texto(12, r.m_otro_concepto3);
    importe(13, r.m_otro_importe3);
    importe(14, r.m_iva);
    importe(15, r.m_irpf);
    // The sum is made in ten-thousandths before any rounding: 99950 + 10000 + 210000 - 150000 =
    // 169950, which importe then rounds to 17.00.
    COleCurrency total = COleCurrency::DesdeDiezmilesimas(r.m_renta.m_cur + r.m_otro_importe1.m_cur +
                                                          r.m_otro_importe2.m_cur + r.m_otro_importe3.m_cur +
                                                          r.m_iva.m_cur + r.m_irpf.m_cur);
    importe(16, total);
    texto(17, r.m_notas);
  }
  EXPECT_EQ(fila, 4u);
  // The values that matter, as written.
  EXPECT_EQ(h.contenido[1][0].valor, "1234");
  EXPECT_EQ(h.contenido[1][2].valor, "Comunidad Peñas & <Hijos>");
  EXPECT_EQ(h.contenido[1][3].valor, "Calle Añil ");
  EXPECT_EQ(h.contenido[1][7].valor, "10.00");
  EXPECT_EQ(h.contenido[1][15].valor, "-15.00");
  EXPECT_EQ(h.contenido[1][16].valor, "17.00");  // 9.995 + 1 + 21 - 15, rounded once
  EXPECT_EQ(h.contenido[3][0].valor, "");
  EXPECT_EQ(h.contenido[3][6].valor, "   ");
  EXPECT_EQ(h.contenido[3][7].valor, "1000000.00");

  // Totals: "Total", then a sum over each amount column from the titles on.
  const std::vector<Celda>& totales = h.contenido[4];
  ASSERT_EQ(totales.size(), 18u);
  EXPECT_EQ(totales[0].valor, "Total");
  for (size_t c = 1; c < 18; ++c) {
    // Columns 8, 10 and 12 are the concepts, so the amounts alternate up to 13 and then run on to
    // 16. The range starts four rows up, at the title, which SUM ignores because it is text.
    const bool esImporte = c == 7 || c == 9 || c == 11 || (c >= 13 && c <= 16);
    EXPECT_EQ(totales[c].formula, esImporte ? "=SUM(R[-4]C:R[-1]C)" : "") << c;
    EXPECT_EQ(totales[c].tipo, esImporte ? "Number" : "String") << c;
  }

  // The parser takes the file as it is too, by its byte-order mark.
  xmlDoc* doc = xmlReadFile(ruta.c_str(), nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr);
  xmlFreeDoc(doc);
}

TEST_F(LibroXml, SustituyeElFicheroQueHabia) {
  TresRecibos();
  // The stream is a temporary, closed at the end of this statement, so the old text is on disk
  // before the export starts.
  std::ofstream(ruta) << "contenido anterior mucho mas largo que nada";
  CEmisionReciboSet recibos(base.Db(), wxString());
  ASSERT_TRUE(ExportarFacturacionXml(W(ruta), &recibos, avisos));
  EXPECT_EQ(Analizar(TextoDelFichero(prueba::LeerFicheroBinario(ruta))).contenido.size(), 5u);
}

// A row that cannot be read stops the export with no message of its own:
// the engine's error goes on to the window once the unfinished file is
// gone, and the file that was there stays as it was.
TEST_F(LibroXml, UnaLecturaFallidaNoDejaFichero) {
  TresRecibos();
  std::ofstream(ruta) << "anterior";
  prueba::LecturaFallida<CEmisionReciboSet> recibos(2, base.Db(), wxString());
  wxString error;
  try {
    ExportarFacturacionXml(W(ruta), &recibos, avisos);
    // Reached only when the export returns without throwing, which would otherwise show up just as
    // an empty error text.
    ADD_FAILURE() << "the failed read did not raise";
  } catch (const CDaoException& e) {
    error = e.GetDescription();
  }
  EXPECT_EQ(error, prueba::kTextoLecturaFallida);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(prueba::LeerFicheroBinario(ruta), "anterior");
  // rfind with position 0 matches only at the start of the name, so this looks for leftover files
  // whose name begins with a dot.
  for (const auto& e : fs::directory_iterator(ruta.parent_path()))
    EXPECT_NE(e.path().filename().string().rfind(".", 0), 0u) << e.path();
}

TEST_F(LibroXml, SinRecibosNiConjuntoNoHayFichero) {
  CEmisionReciboSet vacio(base.Db(), wxString());
  EXPECT_FALSE(ExportarFacturacionXml(W(ruta), &vacio, avisos));
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"No hay recibos o facturas para este rango de fechas."});
  // Emptied so that the next comparison sees only the message for a null set, which differs from
  // the one for an empty set.
  avisos.clear();
  EXPECT_FALSE(ExportarFacturacionXml(W(ruta), nullptr, avisos));
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"No hay recibos que exportar."});
  EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(LibroXml, CarpetaSinPermisoDiceLaCausa) {
  TresRecibos();
  const fs::path carpeta = prueba::CarpetaTemporal() / "cerrada";
  fs::create_directories(carpeta);
  // Without the write permission the folder can be entered and listed, but no file can be created
  // in it.
  fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
  CEmisionReciboSet recibos(base.Db(), wxString());
  // Starts as true so that the check below passes only if the export really returned false.
  bool escrito = true;
  {
    prueba::SinPrivilegios sin;
    REQUIERE_PERMISOS(sin);
    escrito = ExportarFacturacionXml(W(carpeta / "i.xml"), &recibos, avisos);
  }
  EXPECT_FALSE(escrito);
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"Error al crear el archivo:   No se puede acceder al archivo."});
  // The write permission is given back so that the folder can be removed later.
  fs::permissions(carpeta, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(carpeta));
}

TEST_F(LibroXml, ErrorDeEscrituraUnMensajeYNingunFichero) {
  // The rows go in before the limit is set, because the limit holds for every file of the process.
  // The shortest cell takes 46 characters, 92 bytes, so 50 rows of 18 cells pass 80000 bytes and
  // the 8192 are exceeded half-way.
  for (int i = 0; i < 50; ++i)
    base.Insertar("emision_recibo", {{"ref", long(i + 1)}, {"nom_arrendatario", wxString::Format("C%d", i)},
                                     {"fecha_facturacion", COleDateTime(2024, 1, 1, 0, 0, 0)}});
  CEmisionReciboSet recibos(base.Db(), wxString());
  bool escrito = true;
  {
    // The inner block ends the limit before the checks.
    prueba::LimiteFichero limite(8192);
    ASSERT_TRUE(limite.Activo());
    escrito = ExportarFacturacionXml(W(ruta), &recibos, avisos);
  }
  EXPECT_FALSE(escrito);
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"Error al escribir el fichero."});
  EXPECT_FALSE(fs::exists(ruta));
  for (const auto& e : fs::directory_iterator(ruta.parent_path()))
    EXPECT_NE(e.path().filename().string().rfind(".", 0), 0u) << e.path();
}
