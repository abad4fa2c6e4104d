// The client report's text, seven lines per client, and the refill of its
// work table on real files.
#include <gtest/gtest.h>

#include "base_informes.h"
#include "db/informe_inmueble_set.h"
#include "mensajes_prueba.h"
#include "reports/datos_informe.h"
#include "reports/informe_clientes.h"

namespace {

using prueba::U;
using prueba::Der;
using prueba::Diezmilesimas;
using prueba::Euros;

wxString Importes(const char* base, const char* iva, const char* irpf, const char* total) {
  return "Importe: " + Der(base, 10) + "  IVA: " + Der(iva, 10) + "   IRPF: " + Der(irpf, 10) + "  Total: " +
         Der(total, 10);
}
const wxString kBlancos10(' ', 10);
const wxString kGuiones(100, '-');

std::vector<CamposInmueble> Clientes(CDaoDatabase* db) {
  CInformeInmuebleSet rs(db);
  std::vector<CamposInmueble> filas;
  LeerFilasInforme<CamposInmueble>(rs, filas);
  return filas;
}

}  // namespace

// The three clients of the small business, line by line, in the work
// table's order; every amount and contact field in its fixed place.
TEST(InformeClientes, SieteLineasPorCliente) {
  prueba::NegocioPrueba negocio;
  ASSERT_TRUE(RellenarInformeInmueble(negocio.Db()));
  const auto clientes = Clientes(negocio.Db());
  ASSERT_EQ(clientes.size(), 3u);

  const std::vector<std::vector<wxString>> esperadas = {
      {U("ANA PEÑA NIF 12345678Z"), U("CALLE MAYOR 1 2º A MADRID 28001"),
       Importes("110,00", "21,00", "-19,00", "112,00"), "Facturar todos los meses",
       "Datos Bancarios: 2100 0418 45 0200051332", "Contacto: 912345678  600111222  Fax(" + kBlancos10 + ") ana.pena@c",
       kGuiones},
      // A million keeps its last ten characters; empty parts keep their blanks.
      {U("BENITO O'NEIL GARCÍA DE LA FUENTE NIF "), " SOL 3  SORIA 42001",
       Importes("234.567,90", "0,00", "0,00", "234.567,90"), "Meses a Facturar: Enero Julio ",
       "Datos Bancarios:    ", "Contacto: " + kBlancos10 + " " + kBlancos10 + " Fax(975000111 ) " + kBlancos10,
       kGuiones},
      {"CARLOS  X1234567L", "PLAZA    ", Importes("50,01", "10,50", "0,00", "60,51"),
       U("No se ha señalado ningún mes para facturar"), "Datos Bancarios:    ",
       "Contacto: " + kBlancos10 + " " + kBlancos10 + " Fax(" + kBlancos10 + ") " + kBlancos10, kGuiones},
  };
  wxString texto;
  for (size_t i = 0; i < clientes.size(); ++i) {
    const auto lineas = LineasCliente(clientes[i]);
    ASSERT_EQ(lineas.size(), 7u);
    for (size_t l = 0; l < 7; ++l) {
      EXPECT_EQ(lineas[l], esperadas[i][l]) << "cliente " << i << " línea " << l + 1;
      texto << esperadas[i][l] << "\r\n";
    }
    EXPECT_EQ(lineas[2].length(), 74u);
    EXPECT_EQ(lineas[5].length(), 58u);
  }
  EXPECT_EQ(TextoInformeClientes(clientes), texto);
  EXPECT_TRUE(TextoInformeClientes({}).empty());
}

// Line 3 with the example amounts, and the months in every mix.
TEST(InformeClientes, ImportesYMeses) {
  CamposInmueble c;
  c.m_renta = Euros(10000);
  c.m_iva = Euros(2100);
  c.m_irpf = Euros(-1900);
  c.m_otro_importe2.SetStatus(COleCurrency::null);  // an empty amount counts as zero
  EXPECT_EQ(LineasCliente(c)[2], Importes("100,00", "21,00", "-19,00", "102,00"));

  c.m_is_fac_2 = c.m_is_fac_3 = c.m_is_fac_4 = c.m_is_fac_5 = c.m_is_fac_6 = c.m_is_fac_8 = false;
  c.m_is_fac_9 = c.m_is_fac_10 = c.m_is_fac_11 = false;
  EXPECT_EQ(MesesAFacturar(c), "Meses a Facturar: Enero Julio Diciembre ");
  c.m_is_fac_1 = c.m_is_fac_7 = c.m_is_fac_12 = false;
  EXPECT_EQ(MesesAFacturar(c), U("No se ha señalado ningún mes para facturar"));
  c.m_is_fac_9 = true;
  EXPECT_EQ(MesesAFacturar(c), "Meses a Facturar: Septiembre ");
}

// The work table takes every client, however often it is refilled; when
// the copy fails it is left as it was, and the error says why.
TEST(InformeClientes, RellenarTablaDeTrabajo) {
  prueba::NegocioPrueba negocio;
  ASSERT_TRUE(RellenarInformeInmueble(negocio.Db()));
  ASSERT_TRUE(RellenarInformeInmueble(negocio.Db()));
  EXPECT_EQ(negocio.Contar("informe_inmueble"), 3);
  EXPECT_EQ(prueba::Valor(*negocio.Db(), "SELECT nom_arrendatario FROM informe_inmueble WHERE codref='C-02'")
                .ComoTexto(),
            U("BENITO O'NEIL GARCÍA DE LA FUENTE"));

  negocio.Insertar("inmueble", {{"nom_arrendatario", "DANIEL"}});
  negocio.Ejecutar("CREATE TRIGGER no_copiar BEFORE INSERT ON informe_inmueble "
                   "BEGIN SELECT RAISE(ABORT, 'copia rechazada'); END");
  wxString error;
  try {
    RellenarInformeInmueble(negocio.Db());
  } catch (const CDaoException& e) {
    error = e.GetDescription();
  }
  EXPECT_TRUE(error.Contains("copia rechazada")) << error;
  EXPECT_EQ(negocio.Contar("informe_inmueble"), 3);
  EXPECT_EQ(negocio.Db()->NivelTransaccion(), 0);
}
