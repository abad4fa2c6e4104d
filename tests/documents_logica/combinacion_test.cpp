// The merge of a letter template with client rows of a real database file:
// every variable's value, the copies and their page breaks, and what the
// merge does with missing issuers, odd values and a broken walk.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base_documentos.h"
#include "common/fechas.h"
#include "db/inmueble_set.h"
#include "documents/documento_ex.h"
#include "documents/modelo_mailing.h"
#include "entorno_prueba.h"
#include "valores_prueba.h"

using prueba::Importe;

namespace {

using prueba::U;

DocumentoTexto Plantilla(const std::vector<wxString>& lineas, FormatoCaracter formato = FormatoCaracter()) {
  DocumentoTexto doc;
  for (const wxString& l : lineas) {
    Parrafo p;
    p.marca = formato;
    AnadirTexto(p, l, formato);
    doc.parrafos.push_back(p);
  }
  Normalizar(doc);
  return doc;
}

// The paragraphs' texts, one string each.
std::vector<std::string> Lineas(const DocumentoTexto& doc) {
  std::vector<std::string> r;
  for (const Parrafo& p : doc.parrafos) {
    wxString t = p.Texto();
    t.Replace(wxString(kSaltoPagina), "\\f");
    r.push_back(t.utf8_string());
  }
  return r;
}

class Combinacion : public ::testing::Test {
 protected:
  void SetUp() override {
    base.Insertar("propietario", {{"nombre", U("EMISOR UNO")},
                                  {"direccion", U("Plaza Mayor")},
                                  {"piso", U("1º")},
                                  {"cp", U("28013")},
                                  {"localidad", U("Madrid")},
                                  {"documento_tipo", U("CIF")},
                                  {"documento_numero", U("B12345678")},
                                  {"telefono_casa", U("910000000")},
                                  {"banco", U("0049")},
                                  {"sucursal", U("1500")},
                                  {"dc", U("05")},
                                  {"ccc", U("1234567890")}});
    ana = base.Insertar("inmueble", {{"nom_arrendatario", U("Ana Pérez")},
                                     {"arrendador", U("EMISOR UNO")},
                                     {"via", U("Calle")},
                                     {"direccion", U("Mayor 3")},
                                     {"piso", U("2º B")},
                                     {"cp", U("28001")},
                                     {"localidad", U("Madrid")},
                                     {"nacionalidad_arrendatario", U("española")},
                                     {"doc_arrendatario_tipo", U("NIF")},
                                     {"doc_arrendatario_num", U("12345678Z")},
                                     {"email", U("ana@example.es")},
                                     {"telefono_casa", U("911111111")},
                                     {"telefono_movil", U("600000001")},
                                     {"refcatastral", U("1234567AB1234C0001XY")},
                                     {"concepto", U("Alquiler")},
                                     {"otro_concepto1", U("Comunidad")},
                                     {"otro_concepto2", U("Agua")},
                                     {"otro_concepto3", U("Luz")},
                                     {"equipamiento", U("Ascensor")},
                                     {"banco", U("2100")},
                                     {"sucursal", U("0001")},
                                     {"dc", U("12")},
                                     {"ccc", U("1234567890")},
                                     {"fecha", COleDateTime(2024, 3, 15, 0, 0, 0)},
                                     {"renta", Importe(10005000)},
                                     {"iva", Importe(2101050)},
                                     {"irpf", Importe(-1900950)},
                                     {"otro_importe1", Importe(500000)},
                                     {"otro_importe2", Importe(0)},
                                     {"otro_importe3", Importe(99900)}});
    // Only what the form asks for; a service address of its own; a bank
    // account without its control digits.
    luis = base.Insertar("inmueble", {{"nom_arrendatario", U("Luis _Total_Numero_")},
                                      {"arrendador", U("EMISOR UNO")},
                                      {"via", U("Avda.")},
                                      {"direccion", U("del Sol")},
                                      {"piso", U("")},
                                      {"localidad", U(" ")},
                                      {"direccioninquilino", U("Camino Viejo 7")},
                                      {"email", U(" ")},
                                      {"banco", U("2100")},
                                      {"sucursal", U("0001")},
                                      {"ccc", U("1234567890")},
                                      {"renta", Importe(500000)},
                                      {"iva", Importe(0)},
                                      {"irpf", Importe(0)},
                                      {"otro_importe1", Importe(0)},
                                      {"otro_importe2", Importe(0)},
                                      {"otro_importe3", Importe(-1000000)}});
    // An issuer that does not exist, and an e-mail holding a token.
    eva = base.Insertar("inmueble", {{"nom_arrendatario", U("Eva")},
                                     {"arrendador", U("NADIE")},
                                     {"email", U("_Email_Cliente_")},
                                     {"renta", Importe(0)},
                                     {"iva", Importe(0)},
                                     {"irpf", Importe(0)},
                                     {"otro_importe1", Importe(0)},
                                     {"otro_importe2", Importe(0)},
                                     {"otro_importe3", Importe(0)}});
  }

  // The merge engine over the work table holding these clients, in order.
  std::unique_ptr<CInmuebleSet> Clientes(const std::vector<long>& refs) {
    wxString error;
    EXPECT_TRUE(ReconstruirInformeInmueble(base.Db(), refs, error)) << error.utf8_string();
    return std::make_unique<CInmuebleSet>(base.Db(), "[informe_inmueble]");
  }

  prueba::BaseDocumentos base;
  long ana = 0, luis = 0, eva = 0;
  std::vector<wxString> avisos;
};

// The value of every variable for three clients: one with every column,
// one with only some (and a name holding a token), one whose issuer does
// not exist (and whose e-mail holds a token). Variables 8 and 42 share their
// token with 1 and 27, which take it first.
TEST_F(Combinacion, CadaVariableParaTresClientes) {
  std::vector<wxString> lineas;
  for (int n = 0; n <= kNumeroVariables + 1; ++n)
    lineas.push_back(wxString::Format("%d=", n) + CDocumentoEx::ObtenerVariable(n));
  DocumentoTexto texto = Plantilla(lineas);
  auto clientes = Clientes({ana, luis, eva});
  CDocumentoEx motor(base.Db(), clientes.get());
  motor.m_fnAviso = [&](const wxString& t) { avisos.push_back(t); };
  ASSERT_EQ(motor.CombinarTodos(texto), ResultadoCombinacion::Completa);

  const std::string hoy = FechaALetras(COleDateTime::GetCurrentTime()).utf8_string();
  const std::vector<std::vector<std::string>> esperado = {
      {"_error_", "Calle", "Calle 2º B", "Calle Mayor 3", "2º B", "Madrid", "28001",
       "1234567AB1234C0001XY", "Calle", hoy, "EMISOR UNO", "Plaza Mayor 1º", "Madrid", "28013", "",
       "CIF B12345678", "910000000", "0049 1500 05 1234567890", "Ana Pérez", "Calle Mayor 3 2º B",
       "ana@example.es", "911111111", "600000001", "2100 0001 12 1234567890", "NIF 12345678Z",
       "española", "Ascensor", " mil Euros con cincuenta céntimos [1.000,50 €]",
       " mil Euros con cincuenta céntimos", " doscientos diez Euros con once céntimos",
       "menos  ciento noventa Euros con diez céntimos", " cincuenta Euros", "cero Euros",
       " nueve Euros con noventa y nueve céntimos", " mil ochenta Euros con cincuenta céntimos",
       "1.000,50 €", "210,11 €", "-190,10 €", "50,00 €", "0,00 €", "9,99 €", "1.080,50 €",
       " mil Euros con cincuenta céntimos [1.000,50 €]", "Comunidad", "Agua", "Luz", "_error_"},
      {"_error_", "Avda.", "Avda. ", "Avda. del Sol", "", "", "", "", "Avda.", hoy, "EMISOR UNO",
       "Plaza Mayor 1º", "Madrid", "28013", "", "CIF B12345678", "910000000", "0049 1500 05 1234567890",
       "Luis -50,00 €", "Camino Viejo 7", " ", "", "", "", "", "", "", " cincuenta Euros [50,00 €]",
       " cincuenta Euros", "cero Euros", "cero Euros", "cero Euros", "cero Euros", "menos  cien Euros",
       "menos  cincuenta Euros", "50,00 €", "0,00 €", "0,00 €", "0,00 €", "0,00 €", "-100,00 €",
       "-50,00 €", " cincuenta Euros [50,00 €]", "", "", "", "_error_"},
      {"_error_", "", " ", " ", "", "", "", "", "", hoy, "", "", "", "", "", "", "", "", "Eva", "  ",
       "_Email_Cliente_", "", "", "", "", "", "", "cero Euros [0,00 €]", "cero Euros", "cero Euros",
       "cero Euros", "cero Euros", "cero Euros", "cero Euros", "cero Euros", "0,00 €", "0,00 €",
       "0,00 €", "0,00 €", "0,00 €", "0,00 €", "0,00 €", "cero Euros [0,00 €]", "", "", "", "_error_"},
  };
  // Copy after copy, each after the page break that ends the one before;
  // the last copy ends with a break too, and an empty paragraph closes.
  std::vector<std::string> todas;
  for (std::size_t c = 0; c < esperado.size(); ++c)
    for (std::size_t n = 0; n < esperado[c].size(); ++n)
      todas.push_back((c > 0 && n == 0 ? "\\f" : "") + std::to_string(n) + "=" + esperado[c][n]);
  todas.push_back("\\f");
  todas.push_back("");
  const std::vector<std::string> obtenidas = Lineas(texto);
  ASSERT_EQ(obtenidas.size(), todas.size());
  for (std::size_t i = 0; i < todas.size(); ++i) EXPECT_EQ(obtenidas[i], todas[i]) << "párrafo " << i;
  // Today's date in words, as the letter reads it: one blank between words.
  EXPECT_TRUE(obtenidas[9].starts_with("9=")) << obtenidas[9];
  EXPECT_NE(obtenidas[9].find(" del dos mil "), std::string::npos) << obtenidas[9];
  EXPECT_EQ(obtenidas[9].find("  "), std::string::npos) << obtenidas[9];
  // The issuer that does not exist is told once, for its own record only.
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0], L"propietario erróneo no encontrado = NADIE");
}

}  // namespace

namespace {

// A token takes the format of its first character wherever it stands, in
// any letter case, inside a word too; "_Concepto_" and "_Concepto_Letra_"
// stand side by side without disturbing each other.
TEST_F(Combinacion, ElValorTomaElFormatoDelToken) {
  FormatoCaracter normal, marcado;
  marcado.negrita = true;
  marcado.subrayado = true;
  marcado.cara = "Times New Roman";
  DocumentoTexto texto;
  Parrafo p;
  AnadirTexto(p, "Sr. ", normal);
  AnadirTexto(p, "_Nombre_", marcado);
  AnadirTexto(p, "Cliente_", normal);
  AnadirTexto(p, ", hoy _fecha_HOY_ y abc_Nombre_Cliente_def: _Concepto_Letra_/_Concepto_.", normal);
  texto.parrafos.push_back(p);
  Normalizar(texto);

  auto clientes = Clientes({ana});
  CDocumentoEx motor(base.Db(), clientes.get());
  motor.CargarDatos();
  motor.Combinar(texto);
  ASSERT_EQ(texto.parrafos.size(), 1u);
  const Parrafo& r = texto.parrafos[0];
  EXPECT_EQ(r.Texto().utf8_string(),
            "Sr. Ana Pérez, hoy " + FechaALetras(COleDateTime::GetCurrentTime()).utf8_string() +
                " y abcAna Pérezdef:  mil Euros con cincuenta céntimos/ mil Euros con cincuenta "
                "céntimos [1.000,50 €].");
  ASSERT_GE(r.tramos.size(), 2u);
  EXPECT_EQ(r.tramos[1].texto.utf8_string(), "Ana Pérez");
  EXPECT_EQ(r.tramos[1].formato, marcado);
  EXPECT_EQ(r.tramos[0].formato, normal);
}

// A copy is merged on its own before it joins the text: a value that holds
// a token's text stays as it is when the next record is merged, and a
// record without a value leaves its own token empty.
TEST_F(Combinacion, UnValorConTokenNoSeCombinaConElRegistroSiguiente) {
  DocumentoTexto texto = Plantilla({"<_Email_Cliente_>"});
  auto clientes = Clientes({eva, ana, luis});
  CDocumentoEx motor(base.Db(), clientes.get());
  motor.m_fnAviso = [&](const wxString& t) { avisos.push_back(t); };
  ASSERT_EQ(motor.CombinarTodos(texto), ResultadoCombinacion::Completa);
  EXPECT_EQ(Lineas(texto), (std::vector<std::string>{"<_Email_Cliente_>", "\\f<ana@example.es>",
                                                      "\\f< >", "\\f", ""}));
  EXPECT_EQ(avisos, std::vector<wxString>{L"propietario erróneo no encontrado = NADIE"});
}

// A template without tokens comes out once per record, each copy followed by
// a page break; an empty selection leaves no text and tells nothing.
TEST_F(Combinacion, CopiasSaltosYSeleccionVacia) {
  const DocumentoTexto plantilla = Plantilla({"Uno", "", "Dos"});
  DocumentoTexto texto = plantilla;
  auto clientes = Clientes({ana, luis, ana});
  CDocumentoEx motor(base.Db(), clientes.get());
  ASSERT_EQ(motor.CombinarTodos(texto), ResultadoCombinacion::Completa);
  EXPECT_EQ(Lineas(texto), (std::vector<std::string>{"Uno", "", "Dos", "\\fUno", "", "Dos", "\\fUno", "",
                                                      "Dos", "\\f", ""}));
  // The break keeps the fragment's own format.
  EXPECT_EQ(texto.parrafos[3].tramos[0].formato.medioPuntos, 20);
  EXPECT_EQ(texto.parrafos[3].tramos[1].formato, plantilla.parrafos[0].tramos[0].formato);

  clientes.reset();
  DocumentoTexto vacio = plantilla;
  auto ninguno = Clientes({});
  CDocumentoEx otro(base.Db(), ninguno.get());
  otro.m_fnAviso = [&](const wxString& t) { avisos.push_back(t); };
  EXPECT_EQ(otro.CombinarTodos(vacio), ResultadoCombinacion::Completa);
  EXPECT_TRUE(vacio.Vacio());
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(otro.ValorVariable(18), "");
}

TEST_F(Combinacion, VariablesFueraDeLaTabla) {
  for (int n : {-1, 0, 46, 1000}) {
    EXPECT_EQ(CDocumentoEx::ObtenerVariable(n), "_error_");
    CDocumentoEx motor(nullptr, nullptr);
    EXPECT_EQ(motor.ValorVariable(n), "");
  }
  EXPECT_EQ(CDocumentoEx::ObtenerVariable(9), "_Fecha_Hoy_");
  EXPECT_EQ(CDocumentoEx::ObtenerVariable(26), "VAR_Servicios_");
}

// When reading the clients fails half way, the copies merged until then
// stay and the failure is told by the result.
TEST_F(Combinacion, UnFalloAlLeerDejaLasCopiasHechas) {
  DocumentoTexto texto = Plantilla({"_Nombre_Cliente_"});
  auto clientes = Clientes({eva, ana, luis});
  CDocumentoEx motor(base.Db(), clientes.get());
  motor.m_fnAviso = [&](const wxString& t) {
    avisos.push_back(t);
    // While the first letter is merged the file goes away.
    base.Db()->Close();
  };
  EXPECT_EQ(motor.CombinarTodos(texto), ResultadoCombinacion::Interrumpida);
  EXPECT_FALSE(motor.m_strErrorCombinacion.empty());
  EXPECT_EQ(Lineas(texto), (std::vector<std::string>{"Eva", "\\f", ""}));
}

}  // namespace
