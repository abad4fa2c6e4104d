// The report window's three listings, built from the rows of real files:
// every cell and every text line of a small business, the sums, and the
// cases at the edges of the fields.
#include <gtest/gtest.h>

#include "base_informes.h"
#include "common/impuestos.h"
#include "db/emision_recibo_set.h"
#include "db/informe_inmueble_set.h"
#include "lectura_fallida.h"
#include "reports/datos_informe.h"
#include "reports/informe_clientes.h"
#include "reports/listados.h"

namespace {

using prueba::U;
using prueba::Izq;
using prueba::Der;
using prueba::Dia;
using prueba::Diezmilesimas;
using prueba::Euros;


std::vector<CamposRecibo> RecibosEmision(CDaoDatabase* db) {
  CEmisionReciboSet rs(db, wxString());
  std::vector<CamposRecibo> filas;
  LeerFilasInforme<CamposRecibo>(rs, filas);
  return filas;
}

std::vector<CamposInmueble> Clientes(prueba::NegocioPrueba& negocio) {
  EXPECT_TRUE(RellenarInformeInmueble(negocio.Db()));
  CInformeInmuebleSet rs(negocio.Db());
  std::vector<CamposInmueble> filas;
  LeerFilasInforme<CamposInmueble>(rs, filas);
  return filas;
}

// One grid row, its cells joined by "|".
wxString Fila(const DatosInforme& d, int fila) {
  wxString r;
  for (int c = 0; c < d.m_numColumnas; ++c) r << (c ? "|" : "") << d.Celda(fila, c);
  return r;
}

void ComprobarFilas(const DatosInforme& d, const std::vector<wxString>& esperadas) {
  ASSERT_EQ(d.m_numLineas, static_cast<int>(esperadas.size()));
  for (int f = 0; f < d.m_numLineas; ++f) EXPECT_EQ(Fila(d, f), esperadas[static_cast<size_t>(f)]) << "fila " << f;
  // The columns past the last one in use exist, empty, for every row.
  for (int c = d.m_numColumnas; c < kMaxColumnasInforme; ++c)
    for (int f = 0; f < d.m_numLineas; ++f) EXPECT_TRUE(d.Celda(f, c).empty()) << c << "," << f;
}

}  // namespace

// March 2013 of the small business, in the default receipt order (highest
// number first): the grid, the text lines with their fields, the sums of
// the stored four-decimal amounts and the title.
TEST(ListadoFacturacion, FilasTextoSumasYTitulo) {
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision("fecha_facturacion < '2013-04-01'");
  const DatosInforme d = ConstruirInformeFacturacion(RecibosEmision(negocio.Db()), Dia(2013, 3, 1));

  EXPECT_EQ(d.m_numColumnas, 8);
  ComprobarFilas(d, {
      U("Número|Mes|Nombre|Documento|Importe|IVA 21%|- IRPF|Total"),
      U("12|01/03/2013|BENITO O'NEIL GARCÍA DE LA FUENTE||1.234.567,90|0,00|0,00|1.234.567,90"),
      U("7|01/03/2013|ANA PEÑA|NIF 12345678Z|110,00|21,00|-19,00|112,00"),
      "0|01/03/2013|CARLOS|X1234567L|50,01|10,50|0,00|60,51",
      // Sums of the stored amounts: 1.234.567,8950 + 110 + 50,0050.
      "Total||||1.234.727,90|31,50|-19,00|1.234.740,40",
  });

  const std::vector<wxString> lineas = {
      Izq("Mes", 10) + " " + Izq("Número", 10) + " " + Izq("Nombre", 30) + " " + Izq("NIF", 20) + " " +
          Izq("Importe", 11) + "   " + Izq("Total", 11),
      // The name cut to 30, the million's leading digit lost in 11.
      "01/03/2013 " + Der("12", 10) + " " + Izq("BENITO O'NEIL GARCÍA DE LA FUE", 30) + " " + Izq("", 20) +
          " .234.567,90   .234.567,90",
      "01/03/2013 " + Der("7", 10) + " " + Izq("ANA PEÑA", 30) + " " + Izq("NIF 12345678Z", 20) + " " +
          Der("110,00", 11) + "   " + Der("112,00", 11),
      "01/03/2013 " + Der("0", 10) + " " + Izq("CARLOS", 30) + " " + Izq("X1234567L", 20) + " " +
          Der("50,01", 11) + "   " + Der("60,51", 11),
      Izq("Total", 108) + Der("1.234.740,40", 13),
  };
  ASSERT_EQ(d.m_lineas.size(), lineas.size());
  for (size_t i = 0; i < lineas.size(); ++i) EXPECT_EQ(d.m_lineas[i], lineas[i]) << i;
  for (size_t i = 0; i + 1 < lineas.size(); ++i) EXPECT_EQ(d.m_lineas[i].length(), 99u);
  EXPECT_EQ(d.m_lineas.back().length(), 121u);
  EXPECT_EQ(d.TextoLineas(), lineas[0] + "\r\n" + lineas[1] + "\r\n" + lineas[2] + "\r\n" + lineas[3] +
                                 "\r\n" + lineas[4] + "\r\n");

  EXPECT_EQ(d.m_titulo, U("Facturación MARZO del 2013."));
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    EXPECT_EQ(d.Formato(1, c), c >= 1 && c <= 3 ? 32u : (c >= 8 ? 38u : 34u)) << c;
  EXPECT_EQ(d.Formato(0, 4), 37u);
}

// One receipt gives three rows; December titles the report with its name;
// the tax captions follow the settings; an empty amount counts as zero.
TEST(ListadoFacturacion, UnReciboImpuestosDeAjustesEImporteVacio) {
  EscribirNombreImpuesto1("IGIC 7%");
  EscribirNombreImpuesto2("RET");
  CamposRecibo r;
  r.m_numero_recibo = 1234;
  r.m_fecha_facturacion = Dia(2026, 12, 1);
  r.m_nom_arrendatario = "ZOE";
  r.m_doc_arrendatario_tipo = "NIF";  // with no number: no document
  r.m_renta = Euros(5000);
  r.m_iva.SetStatus(COleCurrency::null);
  r.m_irpf = Euros(-750);
  const DatosInforme d = ConstruirInformeFacturacion({r}, Dia(2026, 12, 1));
  ComprobarFilas(d, {U("Número|Mes|Nombre|Documento|Importe|IGIC 7%|RET|Total"),
                     "1.234|01/12/2026|ZOE||50,00|0,00|-7,50|42,50", "Total||||50,00|0,00|-7,50|42,50"});
  EXPECT_EQ(d.m_titulo, U("Facturación DICIEMBRE del 2026."));
}

// The receipts of the billing report: eleven columns, fixed tax captions,
// the address as street, a blank and floor (a blank is left by either when
// empty).
TEST(ListadoRecibos, FilasYSumas) {
  EscribirNombreImpuesto1("IGIC 7%");
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  const DatosInforme d = ConstruirInformeRecibos(RecibosEmision(negocio.Db()));
  EXPECT_EQ(d.m_numColumnas, 11);
  EXPECT_TRUE(d.m_lineas.empty());
  EXPECT_TRUE(d.m_titulo.empty());
  ComprobarFilas(d, {
      U("Recibo|mes|Nº Cliente|Cliente|Documento|Servicios|Otros|IVA|IRPF|Total|Dirección"),
      U("13|01/04/2013|C-01|ANA PEÑA|NIF 12345678Z|100,00|10,00|21,00|-19,00|112,00|MAYOR 1 2º A"),
      U("12|01/03/2013|C-02|BENITO O'NEIL GARCÍA DE LA FUENTE||1.234.567,90|0,00|0,00|0,00|1.234.567,90|SOL 3 "),
      U("7|01/03/2013|C-01|ANA PEÑA|NIF 12345678Z|100,00|10,00|21,00|-19,00|112,00|MAYOR 1 2º A"),
      "0|01/03/2013|C-03|CARLOS|X1234567L|50,01|0,00|10,50|0,00|60,51| ",
      "Total|||||1.234.817,90|20,00|52,50|-38,00|1.234.852,40|",
  });
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    EXPECT_EQ(d.Formato(1, c), (c == 1 || c == 3 || c == 4 || c == 10) ? 32u : 34u) << c;
}

// The clients: thirteen columns; the address by what is filled in; the
// account of four empty parts is three blanks.
TEST(ListadoClientes, FilasDireccionesCuentaYSumas) {
  prueba::NegocioPrueba negocio;
  const DatosInforme d = ConstruirInformeClientes(Clientes(negocio));
  EXPECT_EQ(d.m_numColumnas, 13);
  ComprobarFilas(d, {
      U("Nº Cliente|Cliente|Documento|Servicios|Otros|IVA|IRPF|Total|Dirección|Teléfono|Teléfono|Email|"
        "Cuenta corriente"),
      U("C-01|ANA PEÑA|NIF 12345678Z|100,00|10,00|21,00|-19,00|112,00|CALLE MAYOR 1 2º A|912345678|"
        "600111222|ana.pena@correo.es|2100 0418 45 0200051332"),
      // A type with no number is no document.
      U("C-02|BENITO O'NEIL GARCÍA DE LA FUENTE||1.234.567,90|0,00|0,00|0,00|1.234.567,90|SOL 3 ||||   "),
      "C-03|CARLOS|X1234567L|50,01|0,00|10,50|0,00|60,51|APARTADO 5||||   ",
      "Total|||1.234.717,90|10,00|31,50|-19,00|1.234.740,40|||||",
  });
  for (int c = 0; c < kMaxColumnasInforme; ++c)
    EXPECT_EQ(d.Formato(1, c), (c == 0 || (c >= 3 && c <= 7)) ? 34u : 32u) << c;
}

TEST(ListadoClientes, Direccion) {
  struct Caso {
    const char* via;
    const char* direccion;
    const char* piso;
    const char* esperada;
  };
  for (const Caso& c : {Caso{"PLAZA", "", "", "APARTADO 5"}, Caso{"", "SOL 3", "", "SOL 3 "},
                        Caso{"", "", "1º", " 1º"}, Caso{"CALLE", "MAYOR", "2º", "CALLE MAYOR 2º"},
                        Caso{"CALLE", "", "2º", "CALLE  2º"}}) {
    CamposInmueble cliente;
    cliente.m_via = U(c.via);
    cliente.m_direccion = U(c.direccion);
    cliente.m_piso = U(c.piso);
    cliente.m_direccioninquilino = "APARTADO 5";
    EXPECT_EQ(DireccionListadoCliente(cliente), U(c.esperada)) << c.via << "/" << c.direccion << "/" << c.piso;
  }
}

// No row read, no row built: the grid of a set without rows has no row.
TEST(ListadoRecibos, SinFilas) {
  const DatosInforme d = ConstruirInformeRecibos({});
  EXPECT_EQ(d.m_numLineas, 2);  // the caption and the sums
  EXPECT_EQ(Fila(d, 1), "Total|||||0,00|0,00|0,00|0,00|0,00|");
  const DatosInforme vacio;
  EXPECT_EQ(vacio.m_numLineas, 0);
  EXPECT_TRUE(vacio.TextoLineas().empty());
}

// A read that fails under the walk raises the engine's error, and the rows
// read before it stay; a set without rows gives none and raises nothing.
TEST(Listados, UnaLecturaFallidaConservaLasFilasLeidas) {
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  prueba::LecturaFallida<CEmisionReciboSet> rs(2, negocio.Db(), wxString());
  std::vector<CamposRecibo> filas;
  try {
    LeerFilasInforme<CamposRecibo>(rs, filas);
    ADD_FAILURE() << "the failed read did not raise";
  } catch (const CDaoException& e) {
    EXPECT_EQ(e.GetDescription(), prueba::kTextoLecturaFallida);
  }
  EXPECT_EQ(filas.size(), 2u);

  negocio.Ejecutar("DELETE FROM emision_recibo");
  CEmisionReciboSet vacio(negocio.Db(), wxString());
  filas.clear();
  LeerFilasInforme<CamposRecibo>(vacio, filas);
  EXPECT_TRUE(filas.empty());
}
