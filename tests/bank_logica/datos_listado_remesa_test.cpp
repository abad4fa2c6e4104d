// What the printed listing of a bank remittance file shows, without the
// print: the header and totals both writers share, and what each writer
// adds of its own.
#include <gtest/gtest.h>

#include <vector>

#include "bank/datos_listado_remesa.h"
#include "bank/recibo_banco.h"
#include "bank/recibo_banco_xml.h"
#include "remesa_prueba.h"
#include "sepa_prueba.h"
#include "valores_prueba.h"

namespace {

using prueba::Dia;
using prueba::Euros;
using prueba::U;

// The header and totals of the listing both writers print: the counts and
// page numbers grouped by thousands for the SEPA file only.
TEST(ListadoRemesa, UnOrdenante) {
  const struct {
    bool agrupadas;
    const char* recibos;
  } casos[] = {{false, "1234"}, {true, "1.234"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.recibos);
    const DatosListadoRemesa d =
        ListadoUnOrdenante("TITULO", U("Peña S.L."), "B-12345678", 7, Dia(2024, 3, 5), Dia(2024, 3, 8),
                           {"FILA 1\r\n", "FILA 2"}, Euros(123456789), 1234, c.agrupadas);
    EXPECT_EQ(d.titulo, "TITULO");
    EXPECT_EQ(d.nombre, U("Peña S.L."));
    EXPECT_EQ(d.nif, "B-12345678");
    EXPECT_EQ(d.sufijo, "007");
    EXPECT_EQ(d.fechaPresentacion, Dia(2024, 3, 5));
    EXPECT_EQ(d.fechaFacturacion, Dia(2024, 3, 8));
    EXPECT_EQ(d.lineas, (std::vector<wxString>{"FILA 1\r\n", "FILA 2"}));
    EXPECT_EQ(d.totalImporte, "1.234.567,89");
    EXPECT_EQ(d.totalOrdenantes, "1");
    EXPECT_EQ(d.totalRecibos, c.recibos);
    EXPECT_EQ(d.paginaAgrupada, c.agrupadas);
    // What differs between the two files stays the caller's.
    EXPECT_TRUE(d.datosBancarios.empty() && d.identificacionOrdenante.empty());
    EXPECT_FALSE(d.reglaEncimaDeFila);
  }
}

// Each writer's listing: its title, its bank details and ordenante text,
// the column layout of its rows, its rows and totals.
TEST(ListadoRemesa, LoQueCadaEscritorPoneEnSuListado) {
  CReciboBanco cuaderno = remesa_prueba::Remesa();
  for (const DatosReciboBanco& d : remesa_prueba::Tres()) ASSERT_TRUE(cuaderno.IncluirRecibo(d));
  const DatosListadoRemesa c = cuaderno.DatosListado();
  EXPECT_EQ(c.titulo, "LUMBRA DE RECIBOS FOLLETO 19");
  EXPECT_EQ(c.nombre, U("Comunidad Peña Álvarez S.L."));
  EXPECT_EQ(c.datosBancarios, "2100 418 45 200051332");
  EXPECT_EQ(c.identificacionOrdenante, "NIF/Sufijo= B-12.345.678/ 007");
  EXPECT_EQ(std::vector<int>(c.anchosCabecera, c.anchosCabecera + 4), (std::vector<int>{12, 42, 25, 20}));
  EXPECT_FALSE(c.reglaEncimaDeFila);
  EXPECT_EQ(c.fechaPresentacion, COleDateTime(2024, 3, 5, 10, 30, 0));
  EXPECT_EQ(c.fechaFacturacion, COleDateTime(2024, 3, 8, 0, 0, 0));
  EXPECT_EQ(c.lineas, cuaderno.LineasListado());
  EXPECT_EQ(c.totalImporte, "1.250.677,92");
  EXPECT_EQ(c.totalRecibos, "3");
  EXPECT_FALSE(c.paginaAgrupada);

  const DatosAcreedorSepa a = prueba::Acreedor();
  CReciboBancoXML sepa(a.nombre, a.nif, a.banco, a.sucursal, a.dc, a.ccc, a.iban, Dia(2024, 3, 5, 9),
                       Dia(2024, 3, 8), 7, a.calle, a.localidad, a.cp, a.bic, prueba::EurosDecimales(2469),
                       prueba::EurosDecimales(0), 2, 0);
  for (long i = 1; i <= 2; ++i) sepa.EscribirAdeudo(prueba::Recibo(i, wxString::Format("CLIENTE%ld", i), 1234.5));
  const DatosListadoRemesa x = sepa.DatosListado();
  EXPECT_EQ(x.titulo, "LUMBRA DE RECIBOS FOLLETO 19 SEPA");
  EXPECT_EQ(x.nombre, a.nombre);
  EXPECT_EQ(x.datosBancarios, "IBAN: ES9121000418450200051332");
  EXPECT_EQ(x.identificacionOrdenante, "NIF/Sufijo= B-12345674 / 007 ");
  EXPECT_EQ(std::vector<int>(x.anchosCabecera, x.anchosCabecera + 4), (std::vector<int>{35, 25, 24, 11}));
  EXPECT_TRUE(x.reglaEncimaDeFila);
  EXPECT_EQ(x.lineas, sepa.LineasListado());
  EXPECT_EQ(x.lineas.size(), 2u);
  EXPECT_EQ(x.totalImporte, "2.469,00");
  EXPECT_EQ(x.totalRecibos, "2");
  EXPECT_TRUE(x.paginaAgrupada);
}

}  // namespace
