// The billing report: its sum lists, its headings, its lines for each mix
// of options, and the selection of receipts on real files.
#include <gtest/gtest.h>

#include "base_informes.h"
#include "db/emision_recibo_set.h"
#include "lectura_fallida.h"
#include "mensajes_prueba.h"
#include "reports/informe_facturacion.h"
#include "reports/lineas_informe_facturacion.h"

namespace {

using prueba::U;
using prueba::Izq;
using prueba::Der;
using prueba::Dia;
using prueba::Euros;

wxString Detalle(const char* fecha, const char* numero, const char* nombre, const char* base, const char* iva,
                 const char* irpf, const char* total) {
  return " " + Izq(fecha, 8) + " " + Der(numero, 15) + " " + Izq(nombre, 20) + " " + Der(base, 12) + " " +
         Der(iva, 12) + " " + Der(irpf, 12) + " " + Der(total, 12);
}
wxString Suma(const char* rotulo, const char* conceptos, const char* iva, const char* irpf, const char* total) {
  return Izq(rotulo, 43) + "    " + Der(conceptos, 12) + " " + Der(iva, 12) + " " + Der(irpf, 12) + " " +
         Der(total, 12);
}
wxString Seccion(const char* concepto, const char* importe) {
  return " - " + Izq(concepto, 82) + " " + Der(importe, 12);
}

// The report, where no database error is met while the receipts are read;
// what it has to tell the user goes into `avisos`, or when none is given
// there must be nothing.
std::unique_ptr<CListaLineas> Informe(CDaoDatabase* pDB, const OpcionesInformeFacturacion& o, wxString& titulo,
                                      wxString& subtitulo, wxString& cabecera, Avisos* avisos = nullptr) {
  ErroresBase errores;
  Avisos propios;
  auto lista = GenerarInforme(pDB, o, titulo, subtitulo, cabecera, avisos ? *avisos : propios, errores);
  EXPECT_TRUE(errores.empty());
  EXPECT_TRUE(propios.empty()) << ::testing::PrintToString(prueba::Textos(propios));
  return lista;
}

OpcionesInformeFacturacion MarzoAbril2013(bool conceptos, bool detalle, bool cliente, bool impuestos) {
  OpcionesInformeFacturacion o;
  o.mesDesde = "MARZO";
  o.anioDesde = 2013;
  o.mesHasta = "ABRIL";
  o.anioHasta = 2013;
  o.cliente = "TODOS";
  o.sumaConceptos = conceptos;
  o.detalleRecibos = detalle;
  o.sumaCliente = cliente;
  o.detalleSumaImpuestos = impuestos;
  return o;
}

std::vector<wxString> Lineas(const CListaLineas& lista) {
  std::vector<wxString> r;
  for (int i = 0; i < lista.NumeroLineas(); ++i) {
    r.push_back(lista.ObtenerTexto(i));
    EXPECT_EQ(lista.ObtenerFormato(i), 8u);
  }
  return r;
}

void ComprobarLineas(const std::vector<wxString>& hechas, const std::vector<wxString>& esperadas) {
  ASSERT_EQ(hechas.size(), esperadas.size());
  for (size_t i = 0; i < hechas.size(); ++i) EXPECT_EQ(hechas[i], esperadas[i]) << "línea " << i;
}

// Which option puts a line of the report there.
enum class Parte { Cliente, Detalle, Conceptos, Impuestos, Total };
struct LineaEsperada {
  Parte parte;
  wxString texto;
};

// March and April 2013 of the small business with every option on.
std::vector<LineaEsperada> MarzoAbrilCompleto() {
  using P = Parte;
  return {
      {P::Cliente, U("ANA PEÑA 12345678Z NIF")},
      {P::Cliente, U("MAYOR 1 2º A MADRID")},
      {P::Detalle, Detalle("01/03/13", "7", "ANA PEÑA", "110,00", "21,00", "-19,00", "112,00")},
      {P::Detalle, Detalle("01/04/13", "13", "ANA PEÑA", "110,00", "21,00", "-19,00", "112,00")},
      {P::Cliente, Suma("Suma Cliente", "220,00", "42,00", "-38,00", "224,00")},
      {P::Cliente, U("BENITO O'NEIL GARCÍA DE LA FUENTE  NIF")},
      {P::Cliente, "SOL 3  SORIA"},
      {P::Detalle, Detalle("01/03/13", "12", "BENITO O'NEIL GARCÍA", "1.234.567,90", "0,00", "0,00", "1.234.567,90")},
      {P::Cliente, Suma("Suma Cliente", "1.234.567,90", "0,00", "0,00", "1.234.567,90")},
      {P::Cliente, "CARLOS X1234567L "},
      {P::Cliente, "  "},
      {P::Detalle, Detalle("01/03/13", "0", "CARLOS", "50,01", "10,50", "0,00", "60,51")},
      {P::Cliente, Suma("Suma Cliente", "50,01", "10,50", "0,00", "60,51")},
      {P::Conceptos, "  "},
      {P::Conceptos, " Suma Conceptos "},
      {P::Conceptos, Seccion("Servicios", "1.234.817,90")},
      {P::Conceptos, Seccion("Limpieza", "20,00")},
      {P::Impuestos, "  "},
      {P::Impuestos, " Suma Impuestos "},
      {P::Impuestos, Seccion("IVA 21%", "52,50")},
      {P::Impuestos, Seccion("- IRPF", "-38,00")},
      {P::Total, Suma("Total", "1.234.837,90", "52,50", "-38,00", "1.234.852,40")},
  };
}

// The lines of that report that the options keep.
std::vector<wxString> LineasConOpciones(const OpcionesInformeFacturacion& o) {
  std::vector<wxString> r;
  for (const LineaEsperada& l : MarzoAbrilCompleto()) {
    const bool sale = l.parte == Parte::Total || (l.parte == Parte::Cliente && o.sumaCliente) ||
                      (l.parte == Parte::Detalle && o.detalleRecibos) ||
                      (l.parte == Parte::Conceptos && o.sumaConceptos) ||
                      (l.parte == Parte::Impuestos && o.detalleSumaImpuestos);
    if (sale) r.push_back(l.texto);
  }
  return r;
}

}  // namespace

// Concepts keep the order they were first met in, equal texts share a
// node, zero amounts add nothing, and a node whose sum came back to zero is
// taken by the next concept, whatever its text; the total stays right.
TEST(ListaConceptos, OrdenNodosLibresYTotal) {
  CListaConceptos lista;
  EXPECT_EQ(lista.NumeroNodos(), 1);
  lista.Anadir("A", Euros(1000));
  lista.Anadir("B", Euros(500));
  lista.Anadir("A", Euros(250));
  lista.Anadir("C", COleCurrency());
  ASSERT_EQ(lista.NumeroNodos(), 2);
  EXPECT_EQ(lista.ObtenerConcepto(0), "A");
  EXPECT_EQ(lista.ObtenerImporte(0), Euros(1250));
  lista.Anadir("a", Euros(1));  // case counts
  lista.Anadir("A", Euros(-1250));
  lista.Anadir("C", Euros(300));
  ASSERT_EQ(lista.NumeroNodos(), 3);
  EXPECT_EQ(lista.ObtenerConcepto(0), "C");
  EXPECT_EQ(lista.ObtenerImporte(0), Euros(300));
  lista.Anadir("A", Euros(100));
  ASSERT_EQ(lista.NumeroNodos(), 4);
  EXPECT_EQ(lista.ObtenerConcepto(3), "A");
  EXPECT_EQ(lista.Total(), Euros(901));
  lista.Vaciar();
  EXPECT_EQ(lista.NumeroNodos(), 1);
  EXPECT_EQ(lista.Total(), COleCurrency());
  EXPECT_TRUE(lista.ObtenerConcepto(0).empty());
}

TEST(ListaLineas, UnTextoVacioCedeSuSitio) {
  CListaLineas lista;
  EXPECT_EQ(lista.NumeroLineas(), 0);
  lista.Anadir("uno");
  lista.Anadir("");
  EXPECT_EQ(lista.NumeroLineas(), 2);
  lista.Anadir("dos", 5);
  ASSERT_EQ(lista.NumeroLineas(), 2);
  EXPECT_EQ(lista.ObtenerTexto(1), "dos");
  EXPECT_EQ(lista.ObtenerFormato(1), 5u);
  // Long lists cost no depth of calls to build or to free.
  CListaLineas larga;
  for (int i = 0; i < 200000; ++i) larga.Anadir("x");
  EXPECT_EQ(larga.NumeroLineas(), 200000);
}

// The texts are kept packed: every text comes back as it went in, letters
// of two, three and four bytes, lines across the blocks the texts are kept
// in and a line longer than a block; an empty text still gives its place
// to the next line.
TEST(ListaLineas, CadaTextoVuelveComoEntro) {
  CListaLineas lista;
  std::vector<wxString> textos;
  std::vector<unsigned> formatos;
  const wxString letras[] = {U("PEÑA"), U("€ 1.234,56"), U("𝄞"), "x", U("ÁÉÍÓÚ ñ ü")};
  for (int i = 0; i < 40000; ++i) {
    wxString texto = wxString::Format("%05d ", i);
    for (int k = 0; k <= i % 7; ++k) texto += letras[(i + k) % 5];
    textos.push_back(texto);
    formatos.push_back(static_cast<unsigned>(i % 3));
    if (i == 20000) {
      textos.push_back(wxString('L', 3u << 20) + U("ñ"));
      formatos.push_back(8);
    }
  }
  for (size_t i = 0; i < textos.size(); ++i) {
    if (i % 1000 == 1) lista.Anadir("", 99);  // taken by the next line
    lista.Anadir(textos[i], formatos[i]);
  }
  ASSERT_EQ(lista.NumeroLineas(), static_cast<int>(textos.size()));
  for (size_t i = 0; i < textos.size(); ++i) {
    ASSERT_EQ(lista.ObtenerTexto(static_cast<int>(i)), textos[i]) << i;
    ASSERT_EQ(lista.ObtenerFormato(static_cast<int>(i)), formatos[i]) << i;
  }
}

TEST(InformeFacturacion, Fechas) {
  struct Caso {
    const char* desde;
    int anioDesde;
    const char* hasta;
    int anioHasta;
    COleDateTime primera, ultima;
  };
  for (const Caso& c : {Caso{"NOVIEMBRE", 2026, "ENERO", 2027, Dia(2026, 11, 1), Dia(2027, 1, 31)},
                        Caso{"ENERO", 2024, "FEBRERO", 2024, Dia(2024, 1, 1), Dia(2024, 2, 29)},
                        Caso{"FEBRERO", 2023, "FEBRERO", 2023, Dia(2023, 2, 1), Dia(2023, 2, 28)},
                        Caso{"DICIEMBRE", 2026, "DICIEMBRE", 2026, Dia(2026, 12, 1), Dia(2026, 12, 31)}}) {
    OpcionesInformeFacturacion o;
    o.mesDesde = c.desde;
    o.anioDesde = c.anioDesde;
    o.mesHasta = c.hasta;
    o.anioHasta = c.anioHasta;
    COleDateTime primera, ultima;
    ASSERT_TRUE(FechasInformeFacturacion(o, primera, ultima)) << c.desde;
    EXPECT_EQ(primera, c.primera) << c.desde;
    EXPECT_EQ(ultima, c.ultima) << c.hasta;
  }
  OpcionesInformeFacturacion mal;
  mal.mesDesde = "ENERO";
  mal.anioDesde = mal.anioHasta = 2020;
  mal.mesHasta = "";
  COleDateTime p, u;
  EXPECT_FALSE(FechasInformeFacturacion(mal, p, u));

  // Years are written as years, without a thousands point.
  struct Rango {
    COleDateTime primera, ultima;
    const char* subtitulo;
  };
  for (const Rango& r : {Rango{Dia(2026, 11, 1), Dia(2027, 1, 31), "1 de NOVIEMBRE del 2026 al 31 de ENERO del 2027 ."},
                         Rango{Dia(1999, 12, 1), Dia(2000, 2, 29), "1 de DICIEMBRE del 1999 al 29 de FEBRERO del 2000 ."},
                         Rango{Dia(2100, 1, 1), Dia(2100, 1, 31), "1 de ENERO del 2100 al 31 de ENERO del 2100 ."}})
    EXPECT_EQ(SubtituloInformeFacturacion(r.primera, r.ultima), r.subtitulo);
  EXPECT_EQ(TituloInformeFacturacion(), U("INFORME FACTURACIÓN"));
  const wxString cabecera = CabeceraInformeFacturacion();
  EXPECT_EQ(cabecera, " " + Izq("FECHA", 8) + " " + Der("NÚMERO", 15) + " " + Der("NOMBRE", 20) + " " +
                          Der("Importes", 12) + " " + Der("IVA 21%", 12) + " " + Der("- IRPF", 12) + " " +
                          Der("TOTAL", 12));
  EXPECT_EQ(cabecera.length(), 98u);
  for (auto [columna, texto] : {std::pair{47, "Importes"}, std::pair{86, "TOTAL"}})
    EXPECT_EQ(cabecera.Mid(columna, 12).Trim(false), texto);
}

// March and April 2013 of the small business with every option: the
// receipts by client and date, a sum after each client, the concept and tax
// sections and the total, each amount under its column.
TEST(InformeFacturacion, TodasLasOpciones) {
  prueba::NegocioPrueba negocio;
  wxString titulo, subtitulo, cabecera;
  const auto lista = Informe(negocio.Db(), MarzoAbril2013(true, true, true, true), titulo, subtitulo, cabecera);
  ASSERT_TRUE(lista);
  EXPECT_EQ(titulo, U("INFORME FACTURACIÓN"));
  EXPECT_EQ(subtitulo, "1 de MARZO del 2013 al 30 de ABRIL del 2013 .");
  EXPECT_EQ(cabecera, CabeceraInformeFacturacion());
  EXPECT_EQ(negocio.Contar("emision_recibo"), 4);

  const std::vector<wxString> esperadas = LineasConOpciones(MarzoAbril2013(true, true, true, true));
  ASSERT_EQ(esperadas.size(), 22u);
  const auto hechas = Lineas(*lista);
  ComprobarLineas(hechas, esperadas);
  // Every amount ends under the header's last column; the section sums
  // stand under "TOTAL".
  for (size_t i : {2u, 4u, 15u, 16u, 19u, 20u, 21u}) EXPECT_EQ(hechas[i].length(), 98u) << i;
  for (auto [linea, importe] : {std::pair{15, "1.234.817,90"}, std::pair{16, "20,00"}, std::pair{20, "-38,00"},
                                std::pair{21, "1.234.852,40"}})
    EXPECT_EQ(hechas[linea].Mid(86, 12).Trim(false), importe) << linea;

  EXPECT_TRUE(TextoInformeFacturacion(titulo, subtitulo, cabecera, *lista)
                  .StartsWith(titulo + "\r\n" + subtitulo + "\r\n\r\n" + cabecera + "\r\n\r\n" + esperadas[0] +
                              "\r\n" + esperadas[1] + "\r\n"));
  EXPECT_TRUE(TextoInformeFacturacion(titulo, subtitulo, cabecera, *lista).EndsWith(esperadas.back() + "\r\n"));
}

// Every mix of the four options over the same receipts: each option adds
// its own lines and nothing else, in their places, the receipts being read
// one at a time.
TEST(InformeFacturacion, CadaMezclaDeOpciones) {
  prueba::NegocioPrueba negocio;
  wxString t, s, c;
  for (int mezcla = 0; mezcla < 16; ++mezcla) {
    const OpcionesInformeFacturacion o =
        MarzoAbril2013((mezcla & 1) != 0, (mezcla & 2) != 0, (mezcla & 4) != 0, (mezcla & 8) != 0);
    SCOPED_TRACE(mezcla);
    const auto lista = Informe(negocio.Db(), o, t, s, c);
    ASSERT_TRUE(lista);
    ComprobarLineas(Lineas(*lista), LineasConOpciones(o));
  }
}

// A read that fails in the middle of the walk: the report is made of the
// receipts read until then, closing lines included, and the error goes to
// the window.
TEST(InformeFacturacion, UnaLecturaFallidaCierraConLoLeido) {
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  // ANA's two receipts come first.
  prueba::LecturaFallida<CEmisionReciboSet> recibos(
      2, negocio.Db(), wxString("SELECT * FROM emision_recibo ORDER BY nom_arrendatario COLLATE TEXTO, fecha_facturacion;"));
  ErroresBase errores;
  const auto lista = LineasInformeFacturacion(recibos, MarzoAbril2013(true, true, true, true), errores);
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_EQ(errores[0].GetDescription(), prueba::kTextoLecturaFallida);
  ASSERT_TRUE(lista);
  std::vector<wxString> esperadas = LineasConOpciones(MarzoAbril2013(false, true, true, false));
  esperadas.resize(5);  // ANA's heading, receipts and sum
  for (const wxString& linea : {wxString("  "), wxString(" Suma Conceptos "), Seccion("Servicios", "200,00"),
                                Seccion("Limpieza", "20,00"), wxString("  "), wxString(" Suma Impuestos "),
                                Seccion("IVA 21%", "42,00"), Seccion("- IRPF", "-38,00"),
                                Suma("Total", "220,00", "42,00", "-38,00", "224,00")})
    esperadas.push_back(linea);
  ComprobarLineas(Lineas(*lista), esperadas);
}

// Without the client sums the report is nobody's: no client's name or
// address heads it (the receipt lines name their clients); with no option
// at all it is the total alone.
TEST(InformeFacturacion, OpcionesApagadas) {
  prueba::NegocioPrueba negocio;
  wxString t, s, c;
  auto lista = Informe(negocio.Db(), MarzoAbril2013(false, false, false, false), t, s, c);
  ASSERT_TRUE(lista);
  const wxString total = Suma("Total", "1.234.837,90", "52,50", "-38,00", "1.234.852,40");
  ComprobarLineas(Lineas(*lista), {total});
  EXPECT_TRUE(TextoInformeFacturacion(t, s, c, *lista).EndsWith(c + "\r\n\r\n" + total + "\r\n"));

  lista = Informe(negocio.Db(), MarzoAbril2013(true, true, false, true), t, s, c);
  ASSERT_TRUE(lista);
  const auto hechas = Lineas(*lista);
  ASSERT_EQ(hechas.size(), 13u);
  EXPECT_EQ(hechas[0], Detalle("01/03/13", "7", "ANA PEÑA", "110,00", "21,00", "-19,00", "112,00"));
  EXPECT_TRUE(hechas[3].Contains("CARLOS"));
  for (const wxString& linea : hechas) {
    EXPECT_FALSE(linea.Contains("MADRID")) << linea;
    EXPECT_FALSE(linea.Contains("12345678Z")) << linea;
  }
  EXPECT_EQ(hechas[12], total);
}

// Receipts without concept amounts leave the first concept row empty with
// 0,00; tax rows that sum to zero are left out.
TEST(InformeFacturacion, SinImportesDeConcepto) {
  CamposRecibo r;
  r.m_nom_arrendatario = "Z";
  r.m_impuesto1 = "IVA";
  r.m_iva = COleCurrency();
  r.m_impuesto2 = "IRPF";
  r.m_irpf = Euros(-100);
  OpcionesInformeFacturacion o;
  o.sumaConceptos = o.detalleSumaImpuestos = true;
  const auto hechas = Lineas(*LineasInformeFacturacion({r, r}, o));
  ComprobarLineas(hechas, {"  ", " Suma Conceptos ", Seccion("", "0,00"), "  ", " Suma Impuestos ",
                           Seccion("IRPF", "-2,00"), Suma("Total", "0,00", "0,00", "-2,00", "-2,00")});
}

// The selection: the range's receipts of the client named (letter case
// ignored, a quote in the name is a letter like any other), every client
// for "TODOS" or nothing; a range without receipts ends in the shared
// message and no report.
TEST(InformeFacturacion, Seleccion) {
  prueba::NegocioPrueba negocio;
  wxString t, s, c;
  struct Caso {
    const char* cliente;
    const char* desde;
    const char* hasta;
    long recibos;
  };
  for (const Caso& caso : {Caso{"TODOS", "MARZO", "MARZO", 3}, Caso{"", "ABRIL", "ABRIL", 1},
                           Caso{"benito o'neil garcía de la fuente", "ENERO", "DICIEMBRE", 1},
                           Caso{"ANA PEÑA", "FEBRERO", "ABRIL", 2}}) {
    OpcionesInformeFacturacion o = MarzoAbril2013(false, true, false, false);
    o.cliente = U(caso.cliente);
    o.mesDesde = caso.desde;
    o.mesHasta = caso.hasta;
    EXPECT_TRUE(Informe(negocio.Db(), o, t, s, c)) << caso.cliente;
    EXPECT_EQ(negocio.Contar("emision_recibo"), caso.recibos) << caso.cliente;
  }

  for (const char* cliente : {"NADIE", "TODOS"}) {
    OpcionesInformeFacturacion o = MarzoAbril2013(false, false, false, false);
    o.cliente = cliente;
    if (wxString(cliente) == "TODOS") o.mesDesde = "MAYO";  // after the last month
    Avisos avisos;
    const std::unique_ptr<CListaLineas> lista = Informe(negocio.Db(), o, t, s, c, &avisos);
    EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"No hay recibos y/o facturas en la sección actual."})
        << cliente;
    EXPECT_FALSE(lista) << cliente;
    EXPECT_EQ(negocio.Contar("emision_recibo"), 0) << cliente;
  }
}

// A range that makes no dates stops the report before it touches the work
// table: what it says is handed back, for the window to show.
TEST(InformeFacturacion, FechaErroneaSeDevuelveSinTocarNada) {
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  wxString t, s, c;
  OpcionesInformeFacturacion o = MarzoAbril2013(true, true, true, true);
  o.mesHasta = "MARZOS";
  Avisos avisos;
  EXPECT_FALSE(Informe(negocio.Db(), o, t, s, c, &avisos));
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"Fecha errónea"});
  EXPECT_EQ(negocio.Contar("emision_recibo"), 4);
}

// A copy that fails raises the engine's words for the window to show and
// leaves the work table as the last command left it, with no transaction
// left open.
TEST(InformeFacturacion, CopiaFallida) {
  prueba::NegocioPrueba negocio;
  negocio.CopiarAEmision();
  negocio.Ejecutar("CREATE TRIGGER no_copiar BEFORE INSERT ON emision_recibo "
                   "BEGIN SELECT RAISE(ABORT, 'copia rechazada'); END");
  wxString t, s, c, error;
  ErroresBase errores;
  Avisos avisos;
  try {
    GenerarInforme(negocio.Db(), MarzoAbril2013(true, true, true, true), t, s, c, avisos, errores);
    ADD_FAILURE() << "the copy did not raise";
  } catch (const CDaoException& e) {
    error = TextoErrorBase(e);
  }
  EXPECT_TRUE(error.Contains("copia rechazada")) << error;
  EXPECT_TRUE(errores.empty());
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(negocio.Contar("emision_recibo"), 4);
  EXPECT_EQ(negocio.Db()->NivelTransaccion(), 0);
}

TEST(InformeFacturacion, ValoresIniciales) {
  struct Caso {
    COleDateTime hoy;
    const char* desde;
    int anioDesde;
    const char* hasta;
    int anioHasta;
  };
  for (const Caso& c : {Caso{Dia(2027, 1, 15), "DICIEMBRE", 2026, "FEBRERO", 2027},
                        Caso{Dia(2026, 12, 31), "NOVIEMBRE", 2026, "ENERO", 2027},
                        Caso{Dia(2026, 6, 1), "MAYO", 2026, "JULIO", 2026}}) {
    const OpcionesInformeFacturacion o = OpcionesInicialesInformeFacturacion(c.hoy);
    EXPECT_EQ(o.mesDesde, c.desde);
    EXPECT_EQ(o.anioDesde, c.anioDesde);
    EXPECT_EQ(o.mesHasta, c.hasta);
    EXPECT_EQ(o.anioHasta, c.anioHasta);
    EXPECT_EQ(o.cliente, "TODOS");
    EXPECT_FALSE(o.sumaConceptos || o.detalleRecibos || o.sumaCliente || o.detalleSumaImpuestos);
  }
}
