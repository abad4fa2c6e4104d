// The listings read from their sets as the window shows them give, cell for
// cell and line for line, what the same listings held whole give, in
// whatever order their rows are asked for; what a failed read leaves; and
// which texts decide a column's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base_informes.h"
#include "db/emision_recibo_set.h"
#include "db/informe_inmueble_set.h"
#include "lectura_fallida.h"
#include "reports/informe_clientes.h"
#include "reports/lineas_informe_facturacion.h"
#include "reports/listado_en_base.h"
#include "reports/listados.h"

namespace {

using prueba::Dia;
using prueba::U;

// Rows 0 to n - 1 in an order: forwards, backwards, and jumping about (the
// same jumps every run), which reads pages again after they were dropped.
std::vector<int> Orden(int n, int manera) {
  std::vector<int> filas(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) filas[static_cast<size_t>(i)] = i;
  if (manera == 1) std::reverse(filas.begin(), filas.end());
  if (manera == 2) std::shuffle(filas.begin(), filas.end(), std::mt19937(41));
  return filas;
}

// Every cell, line, format and the title of `leido` against `entero`.
void Comparar(DatosInforme& entero, Listado& leido) {
  ASSERT_EQ(leido.Filas(), entero.Filas());
  ASSERT_EQ(leido.Columnas(), entero.Columnas());
  EXPECT_EQ(leido.Titulo(), entero.Titulo());
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    for (int f : {0, 1, entero.Filas() - 1}) EXPECT_EQ(leido.FormatoCelda(f, c), entero.FormatoCelda(f, c)) << c;
  for (int manera = 0; manera < 3; ++manera) {
    for (int f : Orden(entero.Filas(), manera))
      for (int c = 0; c < kMaxColumnasInforme; ++c)
        ASSERT_EQ(leido.TextoCelda(f, c), entero.TextoCelda(f, c)) << "fila " << f << " columna " << c;
    ASSERT_EQ(leido.NumeroLineas(), entero.NumeroLineas());
    for (int i : Orden(entero.NumeroLineas(), manera)) ASSERT_EQ(leido.Linea(i), entero.Linea(i)) << "linea " << i;
  }
  // Outside the report: nothing.
  for (int f : {-1, entero.Filas()}) EXPECT_TRUE(leido.TextoCelda(f, 0).empty()) << f;
  EXPECT_TRUE(leido.TextoCelda(1, kMaxColumnasInforme).empty());
  EXPECT_TRUE(leido.Linea(-1).empty());
  EXPECT_TRUE(leido.Linea(entero.NumeroLineas()).empty());
  EXPECT_TRUE(leido.TomarErrores().empty());
}

// With every letter as wide as another, the longest text of each column
// is among those the listing names for its width.
void ComprobarAnchos(DatosInforme& entero, Listado& leido) {
  for (int c = 0; c < entero.Columnas(); ++c) {
    const auto todos = entero.TextosParaAncho(c);
    const auto mayor = std::max_element(todos.begin(), todos.end(),
                                        [](const wxString& a, const wxString& b) { return a.length() < b.length(); });
    const auto candidatos = leido.TextosParaAncho(c);
    EXPECT_LE(candidatos.size(), TextosAnchos::kTextos);
    const bool esta = std::any_of(candidatos.begin(), candidatos.end(),
                                  [&](const wxString& t) { return t.length() == mayor->length(); });
    EXPECT_TRUE(esta) << "columna " << c << ": " << mayor->utf8_string();
  }
}

}  // namespace

// The month billing and the receipt listing of 1 500 receipts, more pages
// than are kept, in the default order (highest number first), and the
// client listing and its seven lines a client of 1 203 clients.
TEST(ListadoEnBase, LoMismoQueElListadoEntero) {
  prueba::NegocioPrueba negocio;
  negocio.RecibosDeMayo(1500);
  negocio.CopiarAEmision();
  CEmisionReciboSet recibos(negocio.Db(), wxString());
  std::vector<CamposRecibo> filas;
  LeerFilasInforme<CamposRecibo>(recibos, filas);
  ASSERT_EQ(filas.size(), 1504u);
  for (const auto& definicion : {DefinicionListadoFacturacion(Dia(2013, 5, 1)), DefinicionListadoRecibos()}) {
    DatosInforme entero = ConstruirListado(definicion, filas);
    ListadoEnBase<CamposRecibo> leido(recibos, definicion, AnchosLetras());
    Comparar(entero, leido);
    ComprobarAnchos(entero, leido);
  }

  negocio.ClientesMuchos(1200);
  ASSERT_TRUE(RellenarInformeInmueble(negocio.Db()));
  CInformeInmuebleSet clientes(negocio.Db());
  std::vector<CamposInmueble> filasClientes;
  LeerFilasInforme<CamposInmueble>(clientes, filasClientes);
  DatosInforme entero = ConstruirInformeClientes(filasClientes);
  ListadoEnBase<CamposInmueble> leido(clientes, DefinicionListadoClientes(), AnchosLetras());
  Comparar(entero, leido);
  ComprobarAnchos(entero, leido);

  // The report's text, read from the same set while the grid reads it too.
  LineasDeTexto texto(TextoInformeClientes(filasClientes));
  LineasInformeClientes lineas(clientes, static_cast<long>(filasClientes.size()));
  ASSERT_EQ(lineas.NumeroLineas(), texto.NumeroLineas());
  for (int i : Orden(texto.NumeroLineas(), 2)) {
    ASSERT_EQ(lineas.Linea(i), texto.Linea(i)) << i;
    leido.TextoCelda(1 + (i * 7919) % static_cast<int>(filasClientes.size()), 1);
  }
  EXPECT_TRUE(lineas.TomarErrores().empty());
}

// The billing report's text line by line is the text joined.
TEST(ListadoEnBase, ElTextoDelInformeLineaALinea) {
  auto lista = std::make_unique<CListaLineas>();
  for (const char* linea : {"uno", "", "dos ñandú", "  "}) lista->Anadir(U(linea));
  const wxString entero = TextoInformeFacturacion(U("TÍTULO"), "sub", "cab", *lista);
  LineasTextoInformeFacturacion lineas(U("TÍTULO"), "sub", "cab", std::make_unique<CListaLineas>(*lista));
  EXPECT_EQ(UnirLineas(lineas), entero);
  EXPECT_EQ(lineas.NumeroLineas(), 5 + lista->NumeroLineas());
  EXPECT_EQ(lineas.Linea(0), U("TÍTULO"));
  EXPECT_EQ(lineas.Linea(lineas.NumeroLineas() - 1), "  ");
  EXPECT_TRUE(lineas.Linea(lineas.NumeroLineas()).empty());
}

// The walk that builds the listing fails: it raises, with the engine's
// words. A read that fails while the rows are shown leaves their cells and
// lines empty, hands the error over once, and is tried again the next time;
// the captions and the sums, made in the walk, still show.
TEST(ListadoEnBase, LecturasFallidas) {
  prueba::NegocioPrueba negocio;
  negocio.RecibosDeMayo(100);
  negocio.CopiarAEmision();
  {
    prueba::LecturaFallida<CEmisionReciboSet> recibos(2, negocio.Db(), wxString());
    try {
      ListadoEnBase<CamposRecibo> leido(recibos, DefinicionListadoRecibos(), AnchosLetras());
      ADD_FAILURE() << "la lectura no falló";
    } catch (const CDaoException& e) {
      EXPECT_EQ(e.GetDescription(), prueba::kTextoLecturaFallida);
    }
  }
  CEmisionReciboSet buenos(negocio.Db(), wxString());
  std::vector<CamposRecibo> filas;
  LeerFilasInforme<CamposRecibo>(buenos, filas);
  DatosInforme entero = ConstruirListado(DefinicionListadoFacturacion(Dia(2013, 5, 1)), filas);

  // The walk reads the 104 rows; three more load before the failure.
  prueba::LecturaFallida<CEmisionReciboSet> recibos(104 + 3, negocio.Db(), wxString());
  ListadoEnBase<CamposRecibo> leido(recibos, DefinicionListadoFacturacion(Dia(2013, 5, 1)), AnchosLetras());
  ASSERT_EQ(leido.Filas(), 106);
  EXPECT_TRUE(leido.TextoCelda(1, 2).empty());
  EXPECT_TRUE(leido.Linea(2).empty());
  ErroresBase errores = leido.TomarErrores();
  ASSERT_EQ(errores.size(), 2u);
  EXPECT_EQ(errores[0].GetDescription(), prueba::kTextoLecturaFallida);
  EXPECT_TRUE(leido.TomarErrores().empty());
  EXPECT_TRUE(leido.TextoCelda(70, 2).empty());
  EXPECT_EQ(leido.TomarErrores().size(), 1u);  // read again, failed again
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(leido.TextoCelda(0, c), entero.TextoCelda(0, c)) << c;
    EXPECT_EQ(leido.TextoCelda(105, c), entero.TextoCelda(105, c)) << c;
  }
  EXPECT_EQ(leido.Linea(0), entero.Linea(0));
  EXPECT_EQ(leido.Linea(105), entero.Linea(105));
}

// The client report's text read from a set that fails: the lines of the
// rows that could not be read are empty, and each failed read hands its
// error over once; a page that failed is read again when asked for again.
TEST(ListadoEnBase, LineasDeClientesQueNoSePuedenLeer) {
  prueba::NegocioPrueba negocio;
  negocio.ClientesMuchos(100);
  ASSERT_TRUE(RellenarInformeInmueble(negocio.Db()));
  prueba::LecturaFallida<CInformeInmuebleSet> clientes(3, negocio.Db());
  LineasInformeClientes lineas(clientes, 103);
  ASSERT_EQ(lineas.NumeroLineas(), 103 * LineasInformeClientes::kLineasPorCliente);
  for (int i : {0, 6, 20}) EXPECT_TRUE(lineas.Linea(i).empty()) << i;
  ErroresBase errores = lineas.TomarErrores();
  ASSERT_EQ(errores.size(), 3u);
  EXPECT_EQ(errores[0].GetDescription(), prueba::kTextoLecturaFallida);
  EXPECT_TRUE(lineas.TomarErrores().empty());
  EXPECT_TRUE(lineas.Linea(lineas.NumeroLineas() - 1).empty());
  EXPECT_EQ(lineas.TomarErrores().size(), 1u);
  EXPECT_TRUE(lineas.Linea(lineas.NumeroLineas()).empty());
  EXPECT_TRUE(lineas.TomarErrores().empty());
}

// The texts kept for a column's width: the widest by the letters' widths,
// each once, no more than kTextos of them, widest first.
TEST(TextosAnchos, LosMasAnchosUnaVezCadaUno) {
  AnchosLetras anchos;
  anchos.Poner('W', 10);
  anchos.Poner('i', 2);
  anchos.Poner(wxUniChar(0x00D1), 8);  // Ñ
  anchos.Poner(wxUniChar(0xFFFF), 5);  // any letter from U+0180 on
  const struct {
    const char* texto;
    int ancho;
  } casos[] = {{"", 0}, {"iii", 6}, {"WW", 20}, {"ÑA", 9}, {"€", 5}, {"aW", 11}};
  for (const auto& c : casos) EXPECT_EQ(anchos.Estimar(U(c.texto)), c.ancho) << c.texto;

  TextosAnchos textos;
  for (const char* t : {"iiiiiiiiii", "WW", "WW", "W", "iiii", "ÑÑ", "a", "b", "c", "d", "e", "f", "WWW", "iii"})
    textos.Anadir(U(t), anchos);
  const auto vistos = textos.Textos();
  ASSERT_EQ(vistos.size(), TextosAnchos::kTextos);
  // Of two as wide, the one seen first comes first.
  EXPECT_EQ(vistos[0], "WWW");
  EXPECT_EQ(vistos[1], "iiiiiiiiii");
  EXPECT_EQ(vistos[2], "WW");
  EXPECT_EQ(vistos[3], U("ÑÑ"));
  EXPECT_EQ(std::count(vistos.begin(), vistos.end(), wxString("WW")), 1);
  for (size_t i = 1; i < vistos.size(); ++i)
    EXPECT_GE(anchos.Estimar(vistos[i - 1]), anchos.Estimar(vistos[i])) << i;
}
