// The collections without windows, on real database files: which receipts
// each query finds, the pages, the recording of a collection and the lines
// of the printed list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_cobros.h"
#include "billing/cobros.h"
#include "db/recibo_set.h"
#include "mensajes_prueba.h"

namespace {

using prueba::BaseCobros;
using prueba::Euros;
using prueba::Dia;
using prueba::R;
using prueba::ReciboPrueba;

std::vector<std::string> Clientes(const Cobros& cobros) {
  std::vector<std::string> r;
  for (const FilaCobro& f : cobros.Filas()) r.push_back(f.cliente.utf8_string());
  return r;
}

// Not collected yet is every state but "COBRADO"; the newest billing date
// comes first; each line shows its five texts.
TEST(Cobros, PendientesPrimeroLosMasRecientes) {
  BaseCobros base;
  ReciboPrueba a = R("ANA", Dia(2024, 1, 1), 0);
  a.renta = Euros(100000000);
  a.irpf = Euros(-19000000);
  base.Insertar(a);
  base.Insertar(R("BEA", Dia(2024, 3, 1), 1));  // collected
  ReciboPrueba c = R("CARMEN", Dia(2024, 2, 1), 3);
  c.conCobro = true;
  c.cobro = Dia(2024, 2, 20);
  base.Insertar(c);
  base.Insertar(R("DORA", Dia(2024, 4, 1), 9));  // a state of no name: only among all

  Cobros cobros(base.Db());
  cobros.Listar(ConsultaCobros());
  EXPECT_EQ(Clientes(cobros), (std::vector<std::string>{"CARMEN", "ANA"}));
  ASSERT_EQ(cobros.Filas().size(), 2u);
  const FilaCobro& carmen = cobros.Filas()[0];
  EXPECT_EQ(carmen.fechaRecibo, "01/02/2024");
  EXPECT_EQ(carmen.estado, "DEVUELTO");
  EXPECT_EQ(carmen.fechaCobro, "20/02/2024");
  EXPECT_EQ(carmen.importe, "100,00");
  EXPECT_EQ(cobros.Filas()[1].importe, "810.000,00");
  EXPECT_EQ(cobros.Filas()[1].fechaCobro, "");
  EXPECT_FALSE(cobros.AnteriorActivo());
  // ">" stays enabled until it is pressed on the last page.
  EXPECT_TRUE(cobros.SiguienteActivo());
  cobros.PaginaSiguiente();
  EXPECT_EQ(cobros.Pagina(), 0);
  EXPECT_FALSE(cobros.SiguienteActivo());

  cobros.Listar(cobros.ConsultaTodos());
  EXPECT_EQ(Clientes(cobros), (std::vector<std::string>{"DORA", "BEA", "CARMEN", "ANA"}));
  EXPECT_EQ(cobros.Filas()[0].estado, "SIN ESPECIFICAR");
  EXPECT_EQ(cobros.Filas()[1].estado, "COBRADO");
}

// The opener's condition selects one client by name or document; its
// values are parameters, so quotes and Spanish letters are plain text.
TEST(Cobros, LaCondicionDelClienteLlevaSusValoresComoParametros) {
  BaseCobros base;
  const wxString nombre = wxString::FromUTF8("O'NEIL \"PEÑA\" -- ;");
  ReciboPrueba a = R("x", Dia(2024, 1, 1));
  a.nombre = nombre;
  base.Insertar(a);
  ReciboPrueba b = R("OTRO NOMBRE", Dia(2024, 2, 1));
  b.documento = "12345678Z";
  base.Insertar(b);
  base.Insertar(R("AJENO", Dia(2024, 3, 1)));
  ReciboPrueba cobrado = R("x", Dia(2024, 4, 1), 1);
  cobrado.nombre = nombre;
  base.Insertar(cobrado);

  Cobros cobros(base.Db(), ConsultaCobros{" nom_arrendatario = ? OR doc_arrendatario_num = ? ",
                                          {nombre, wxString("12345678Z")}});
  cobros.Listar(ConsultaCobros());
  ASSERT_EQ(cobros.Filas().size(), 2u);
  EXPECT_EQ(cobros.Filas()[0].cliente, "OTRO NOMBRE");
  EXPECT_EQ(cobros.Filas()[1].cliente, nombre);
  cobros.Listar(cobros.ConsultaTodos());
  EXPECT_EQ(cobros.Filas().size(), 3u);
}

// 120 receipts: page 0 the 50 newest, page 1 the 50 before them, page 2
// the 20 oldest; ">" on the last page shows it again and is disabled then.
TEST(Cobros, PaginasDeCincuenta) {
  BaseCobros base;
  base.Db()->BeginTrans();
  for (int i = 0; i < 120; ++i)
    base.Insertar(R(wxString::Format("C%03d", i).utf8_str(), Dia(2000, 1, 1) + i));
  base.Db()->CommitTrans();
  Cobros cobros(base.Db());
  cobros.Listar(ConsultaCobros());
  EXPECT_EQ(cobros.NumRecibos(), 120);
  ASSERT_EQ(cobros.Filas().size(), 50u);
  EXPECT_EQ(cobros.Filas().front().cliente, "C119");
  EXPECT_EQ(cobros.Filas().back().cliente, "C070");
  EXPECT_FALSE(cobros.AnteriorActivo());
  EXPECT_TRUE(cobros.SiguienteActivo());

  cobros.PaginaSiguiente();
  EXPECT_EQ(cobros.Filas().front().cliente, "C069");
  EXPECT_EQ(cobros.Filas().back().cliente, "C020");
  EXPECT_TRUE(cobros.AnteriorActivo());
  cobros.PaginaSiguiente();
  ASSERT_EQ(cobros.Filas().size(), 20u);
  EXPECT_EQ(cobros.Filas().front().cliente, "C019");
  EXPECT_EQ(cobros.Filas().back().cliente, "C000");
  EXPECT_TRUE(cobros.SiguienteActivo());
  cobros.PaginaSiguiente();
  EXPECT_EQ(cobros.Pagina(), 2);
  EXPECT_EQ(cobros.Filas().front().cliente, "C019");
  EXPECT_FALSE(cobros.SiguienteActivo());

  cobros.PaginaAnterior();
  cobros.PaginaAnterior();
  EXPECT_EQ(cobros.Pagina(), 0);
  EXPECT_FALSE(cobros.AnteriorActivo());
  cobros.PaginaAnterior();  // never before the first page
  EXPECT_EQ(cobros.Pagina(), 0);
  EXPECT_EQ(cobros.Filas().front().cliente, "C119");

  // A new query starts on its first page.
  cobros.PaginaSiguiente();
  cobros.Listar(cobros.ConsultaTodos());
  EXPECT_EQ(cobros.Pagina(), 0);
}

TEST(Cobros, CienRecibosDosPaginasExactas) {
  BaseCobros base;
  base.Db()->BeginTrans();
  for (int i = 0; i < 100; ++i)
    base.Insertar(R(wxString::Format("C%03d", i).utf8_str(), Dia(2000, 1, 1) + i));
  base.Db()->CommitTrans();
  Cobros cobros(base.Db());
  cobros.Listar(ConsultaCobros());
  cobros.PaginaSiguiente();
  EXPECT_EQ(cobros.Filas().back().cliente, "C000");
  EXPECT_TRUE(cobros.SiguienteActivo());
  cobros.PaginaSiguiente();
  EXPECT_EQ(cobros.Pagina(), 1);
  EXPECT_EQ(cobros.Filas().size(), 50u);
  EXPECT_FALSE(cobros.SiguienteActivo());
}

// The search by month range, name and state.
TEST(Cobros, BusquedaPorMesesNombreYEstado) {
  BaseCobros base;
  base.Insertar(R("ANTES", Dia(2023, 2, 28, 23)));
  base.Insertar(R("PRIMERO", Dia(2023, 3, 1)));
  base.Insertar(R("ULTIMO", Dia(2024, 3, 31, 10)));
  base.Insertar(R("DESPUES", Dia(2024, 4, 1)));
  base.Insertar(R("COBRADO", Dia(2023, 6, 1), 1));
  base.Insertar(R("PEÑA MARTÍNEZ", Dia(2023, 7, 1), 4));
  base.Insertar(R("PENA MARTINEZ", Dia(2023, 7, 2), 4));
  base.Insertar(R("O'BRIEN \"EL\" 100%_*?#[x]", Dia(2023, 8, 1), 2));
  base.Insertar(R("O'BRIEN \"EL\" 100XYZAB", Dia(2023, 8, 2), 2));

  const std::array<bool, 6> pendientes = {true, false, true, true, true, true};
  Cobros cobros(base.Db(), ConsultaCobros{" nom_arrendatario = ? ", {wxString("NADIE")}});
  auto buscar = [&](const char* nombre, const std::array<bool, 6>& estados) {
    cobros.Listar(ConsultaBusquedaCobros(wxString::FromUTF8(nombre), estados, Dia(2023, 3, 1),
                                         Dia(2024, 3, 1)));
    return Clientes(cobros);
  };
  // The search replaces the opener's condition.
  EXPECT_EQ(buscar("", pendientes),
            (std::vector<std::string>{"ULTIMO", "O'BRIEN \"EL\" 100XYZAB", "O'BRIEN \"EL\" 100%_*?#[x]",
                                      "PENA MARTINEZ", "PEÑA MARTÍNEZ", "PRIMERO"}));
  EXPECT_EQ(buscar("peña", pendientes), (std::vector<std::string>{"PEÑA MARTÍNEZ"}));
  EXPECT_EQ(buscar("'brien \"el\" 100%_*?#[", pendientes),
            (std::vector<std::string>{"O'BRIEN \"EL\" 100%_*?#[x]"}));
  EXPECT_EQ(buscar("COBR", {false, true, false, false, false, false}),
            (std::vector<std::string>{"COBRADO"}));
  EXPECT_EQ(buscar("COBR", pendientes), (std::vector<std::string>{}));
}

TEST(Cobros, LaConsultaDeBusquedaNoLlevaValoresEnSuTexto) {
  const ConsultaCobros c = ConsultaBusquedaCobros(
      "X' OR 1=1 --", {true, false, false, true, false, false}, Dia(2023, 3, 1), Dia(2024, 3, 1));
  EXPECT_EQ(c.sql.Find("X'"), wxNOT_FOUND);
  EXPECT_NE(c.sql.Find("estado IN(?,?)"), wxNOT_FOUND);
  ASSERT_EQ(c.parametros.size(), 5u);
  EXPECT_EQ(c.parametros[0].ComoFecha(), Dia(2023, 3, 1));
  EXPECT_EQ(c.parametros[1].ComoFecha(), COleDateTime(2024, 3, 31, 23, 59, 59));
  EXPECT_EQ(c.parametros[2].ComoTexto(), "*X' OR 1=1 --*");
  EXPECT_EQ(c.parametros[3].ComoLong(), 0);
  EXPECT_EQ(c.parametros[4].ComoLong(), 3);
}

// Recording a collection stores the state and the date in `recibo` and
// nothing else; the receipt stays on the list until the next query.
TEST(Cobros, GuardarUnCobro) {
  BaseCobros base;
  const long ref1 = base.Insertar(R("UNO", Dia(2024, 1, 1)));
  const long ref2 = base.Insertar(R("DOS", Dia(2024, 2, 1), 4));
  Cobros cobros(base.Db());
  cobros.Listar(ConsultaCobros());
  CReciboSet* recibo = cobros.IrACobro(0);
  ASSERT_TRUE(recibo);
  EXPECT_EQ(recibo->m_ref, ref2);
  EXPECT_NE(recibo->m_fecha_cobro.GetStatus(), COleDateTime::valid);
  ErroresBase errores;
  EXPECT_TRUE(cobros.GuardarCobro(1, Dia(2024, 2, 15), errores));
  EXPECT_TRUE(errores.empty());
  EXPECT_EQ(base.Valor("SELECT estado FROM recibo WHERE ref=?", {ref2}).ComoLong(), 1);
  EXPECT_EQ(base.Valor("SELECT fecha_cobro FROM recibo WHERE ref=?", {ref2}).ComoFecha(), Dia(2024, 2, 15));
  EXPECT_EQ(base.Valor("SELECT renta FROM recibo WHERE ref=?", {ref2}).ComoMoneda(), Euros(10000));
  EXPECT_EQ(base.Valor("SELECT estado FROM recibo WHERE ref=?", {ref1}).ComoLong(), 0);
  ASSERT_EQ(cobros.Filas().size(), 2u);
  EXPECT_EQ(cobros.Filas()[0].estado, "COBRADO");
  EXPECT_EQ(cobros.Filas()[0].fechaCobro, "15/02/2024");

  EXPECT_EQ(cobros.IrACobro(1)->m_ref, ref1);
  EXPECT_EQ(cobros.IrACobro(2), nullptr);
  EXPECT_EQ(cobros.IrACobro(-1), nullptr);
  cobros.Listar(ConsultaCobros());
  EXPECT_EQ(Clientes(cobros), (std::vector<std::string>{"UNO"}));
}

// A store the database refuses keeps the receipt as it was, leaves nothing
// pending in the set, and hands the engine's error to the caller; the page
// is read again all the same.
TEST(Cobros, UnCobroRechazadoNoCambiaElRecibo) {
  BaseCobros base;
  const long ref = base.Insertar(R("UNO", Dia(2024, 1, 1)));
  base.Ejecutar("CREATE TRIGGER no_cobrar BEFORE UPDATE ON recibo BEGIN SELECT RAISE(ABORT, 'cobro rechazado'); END");
  Cobros cobros(base.Db());
  cobros.Listar(ConsultaCobros());
  CReciboSet* recibo = cobros.IrACobro(0);
  ASSERT_TRUE(recibo);
  ErroresBase errores;
  EXPECT_FALSE(cobros.GuardarCobro(1, Dia(2024, 2, 15), errores));
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_TRUE(TextoErrorBase(errores[0]).Contains("cobro rechazado")) << TextoErrorBase(errores[0]);
  EXPECT_EQ(recibo->GetEditMode(), dbEditNone);
  EXPECT_EQ(base.Valor("SELECT estado FROM recibo WHERE ref=?", {ref}).ComoLong(), 0);
  EXPECT_TRUE(base.Valor("SELECT fecha_cobro FROM recibo WHERE ref=?", {ref}).EsNulo());
  ASSERT_EQ(cobros.Filas().size(), 1u);
  EXPECT_EQ(cobros.Filas()[0].fechaCobro, "");
}

// The printed list: the header, then every receipt of the query in its own
// order, each with its client; the collection date or blanks, street and
// floor, and an amount never cut (a wider one takes its room from the
// street). Every line fits the report printer's A4 line.
TEST(Cobros, LineasDeLaImpresion) {
  BaseCobros base;
  ReciboPrueba a = R("ANA", Dia(2024, 1, 1), 2);
  a.direccion = wxString::FromUTF8("CALLE DEL GENERAL PÉREZ DE LA CONCEPCIÓN NÚMERO 12");
  a.piso = "3 IZQ";
  a.renta = Euros(1000000000);
  base.Insertar(a);
  ReciboPrueba b = R("BEA", Dia(2024, 2, 1), 5);
  b.direccion = "PLAZA";
  b.piso = "1";
  b.conCobro = true;
  b.cobro = Dia(2024, 3, 5);
  b.irpf = Euros(-1900);
  base.Insertar(b);
  Cobros cobros(base.Db());
  cobros.Listar(ConsultaCobros());
  std::vector<std::string> lineas;
  for (const wxString& l : cobros.LineasImpresion()) {
    EXPECT_EQ(l.length(), static_cast<size_t>(kAnchoImpresionCobros)) << l.utf8_string();
    lineas.push_back(l.utf8_string());
  }
  EXPECT_EQ(lineas, (std::vector<std::string>{
                        "F. RECIBO  ESTADO           F. COBRO   CLIENTE                        "
                        "DIRECCIÓN                              IMPORTE",
                        "01/01/2024 ENVIADO AL COBRO            ANA                            "
                        "CALLE DEL GENERAL PÉREZ DE LA CO 10.000.000,00",
                        "01/02/2024 DUDOSO COBRO     05/03/2024 BEA                            "
                        "PLAZA 1                                  81,00",
                    }));
  EXPECT_EQ(CabeceraImpresionCobros().utf8_string(), lineas[0]);
}

// A query the database refuses is told and leaves an empty list.
TEST(Cobros, UnaConsultaRechazadaDejaLaListaVacia) {
  BaseCobros base;
  base.Insertar(R("UNO", Dia(2024, 1, 1)));
  Cobros cobros(base.Db());
  ESPERAR_MENSAJES(cobros.Listar(ConsultaCobros{"SELECT * FROM recibo WHERE no_existe = 1", {}}),
                   prueba::MensajeDeError());
  EXPECT_FALSE(cobros.Abierta());
  EXPECT_TRUE(cobros.Filas().empty());
  EXPECT_EQ(cobros.IrACobro(0), nullptr);
  EXPECT_TRUE(cobros.LineasImpresion().empty());
}

}  // namespace
