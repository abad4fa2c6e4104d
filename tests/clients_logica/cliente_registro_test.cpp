// The client form's record logic without its window: tax lines, totals,
// person type, client numbers, and the exchange between a stored row and the
// working copy.
#include <gtest/gtest.h>

#include "clients/cliente_comandos_externos.h"
#include "clients/cliente_registro.h"
#include "clientes_prueba.h"
#include "common/impuestos.h"
#include "common/moneda.h"
#include "db/inmueble_set.h"

namespace {

using prueba::BaseClientes;
using prueba::Euros;

// The tax buttons: base = the main and further amounts (the taxes left out),
// each line = base × its signed percentage ÷ 100, rounded half away from
// zero. A withholding at its default -19 lowers the total.
TEST(LineasImpuesto, TablaDeCasos) {
  struct Caso {
    const char* nombre;
    long long renta, otro1, otro2, otro3;  // cents
    int p1, p2;                            // percentages of tax 1 and tax 2
    bool iva, irpf;                        // which buttons are pressed
    long long ivaEsperado, irpfEsperado, totalEsperado;
  };
  const Caso casos[] = {
      {"iva", 100000, 0, 0, 0, 21, -19, true, false, 21000, 0, 121000},
      {"iva de medio euro", 50, 0, 0, 0, 21, -19, true, false, 11, 0, 61},
      {"retencion", 100000, 0, 0, 0, 21, -19, false, true, 0, -19000, 81000},
      {"ambos", 60000, 30000, 5000, 5000, 21, -19, true, true, 21000, -19000, 102000},
      {"ninguno", 100000, 0, 0, 0, 21, -19, false, false, 0, 0, 100000},
      {"retencion positiva", 100000, 0, 0, 0, 21, 19, false, true, 0, 19000, 119000},
      {"iva negativo", 100000, 0, 0, 0, -21, -19, true, true, -21000, -19000, 60000},
      {"base negativa redondea lejos de cero", -50, 0, 0, 0, 21, 0, true, true, -11, 0, -61},
      {"base de cero", 0, 0, 0, 0, 21, -19, true, true, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CopiaCliente copia;
    copia.renta = Euros(c.renta);
    copia.otro_importe1 = Euros(c.otro1);
    copia.otro_importe2 = Euros(c.otro2);
    copia.otro_importe3 = Euros(c.otro3);
    // Pressing a button twice gives the same line: the taxes are no part of the base.
    for (int vez = 0; vez < 2; ++vez) {
      if (c.iva) copia.iva = CalcularLineaImpuesto(BaseImpuestos(copia), c.p1);
      if (c.irpf) copia.irpf = CalcularLineaImpuesto(BaseImpuestos(copia), c.p2);
    }
    EXPECT_EQ(copia.iva, Euros(c.ivaEsperado));
    EXPECT_EQ(copia.irpf, Euros(c.irpfEsperado));
    EXPECT_EQ(TotalCopia(copia), Euros(c.totalEsperado));
  }
}

TEST(LineasImpuesto, LosPorcentajesPorDefectoSonLosDeLosAjustes) {
  EXPECT_EQ(LeerPorcentajeImpuesto1(), 21);
  EXPECT_EQ(LeerPorcentajeImpuesto2(), -19);
  EXPECT_EQ(CalcularLineaImpuesto(Euros(100000), LeerPorcentajeImpuesto2()), Euros(-19000));
}

TEST(TipoPersona, PorClaseYNumeroDeDocumento) {
  struct Caso {
    const char* clase;
    const char* numero;
    long tipo;
  };
  const Caso casos[] = {
      {"NIF", "B12345678", 0}, {"NIF", "12345678Z", 1}, {"NIF", "X1234567L", 1},
      {"NIF", "W1234567J", 0}, {"NIF", "", 1},           {"DNI", "B12345678", 1},
      {"PASAPORTE", "A1", 1},  {"N.I.E.", "B1", 1},      {"NIE", "B1", 1},
      {"CIF", "12345678", 0},  {"nif", " b 1234", 0},    {"", "a1234", 0},
      // Persons without DNI (under 14, abroad, foreigners without NIE) have
      // tax numbers beginning with K, L or M; only the letters of legal
      // entities make a company.
      {"NIF", "K1234567L", 1}, {"NIF", "l1234567l", 1}, {"NIF", "M1234567L", 1},
      {"NIF", "Y1234567L", 1}, {"NIF", "Z1234567L", 1}, {"NIF", "T1234567", 1},
      {"NIF", "J12345678", 0}, {"NIF", "N1234567J", 0}, {"NIF", "Q2826000H", 0},
      {"NIF", "U12345678", 0}, {"NIF", "V12345678", 0}, {"NIF", "I1234567", 1},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(CalcularTipoPersona(c.clase, c.numero), c.tipo) << c.clase << " / " << c.numero;
}

// The e-mail button lights on an "@" after the first character, whatever the
// rest of the address is.
TEST(Email, Boton) {
  struct Caso {
    const char* texto;
    bool boton;
  };
  const Caso casos[] = {
      {"", false},
      {"@", false},
      {"@ana.es", false},
      {"a@", true},
      {"ana@x.es", true},
      {"ana lopez@x.es", true},
      {"ana@x.es,luis@y.es", true},
      {"ana@x.es?cc=otro@y.es", true},
      {"ana+recibos@x.es", true},
      {"@a@b", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(PuedeEnviarEmail(c.texto), c.boton) << c.texto;
}

// The next number is read from every stored number (letters and the
// thousands point skipped, digits after a comma dropped); a number held by
// another client is a duplicate, compared exactly.
TEST(NumeroCliente, MayorMasUnoYDuplicados) {
  BaseClientes base;
  const long a = base.InsertarCliente("A", {{"codref", COleVariant("7")}});
  base.InsertarCliente("B", {{"codref", COleVariant("12")}});
  base.InsertarCliente("C", {{"codref", COleVariant("A3")}});
  base.InsertarCliente("D", {{"codref", COleVariant("sin cifras")}});
  base.InsertarCliente("E");  // no number at all

  NumerosCliente n = ExaminarNumerosCliente(base.Db(), a, "7");
  EXPECT_EQ(n.mayor, 12);
  EXPECT_FALSE(n.duplicado) << "its own number";
  EXPECT_EQ(SiguienteNumeroCliente(n), "13");
  EXPECT_TRUE(ExaminarNumerosCliente(base.Db(), a, "12").duplicado);
  EXPECT_FALSE(ExaminarNumerosCliente(base.Db(), a, "a3").duplicado) << "letter case counts";
  EXPECT_FALSE(ExaminarNumerosCliente(base.Db(), a, "").duplicado);

  base.InsertarCliente("F", {{"codref", COleVariant("1.234")}});
  base.InsertarCliente("G", {{"codref", COleVariant("12,5")}});
  EXPECT_EQ(SiguienteNumeroCliente(ExaminarNumerosCliente(base.Db(), 0, "")), "1235");

  BaseClientes vacia("vacia.lmb");
  EXPECT_EQ(SiguienteNumeroCliente(ExaminarNumerosCliente(vacia.Db(), 0, "")), "1");
}

// Showing a row derives what the form keeps in the row from then on; taking
// the working copy back writes every column the form shows.
TEST(Intercambio, DeFilaACopiaYVuelta) {
  BaseClientes base;
  base.InsertarEmisor("EMISOR");
  const long ref = base.InsertarCliente(
      "ANA", {{"nom_cliente", COleVariant("")},
              {"renta", COleVariant(COleCurrency::DesdeDiezmilesimas(12345050))},  // 1.234,505
              {"cuota", COleVariant(12.5)},
              {"tipoPersona", COleVariant(-1L)},
              {"doc_arrendatario_tipo", COleVariant("CIF")},
              {"fecha", COleVariant(COleDateTime(2020, 5, 17, 10, 30, 0))},
              {"tipo_inmueble", COleVariant(5L)},
              {"codref", COleVariant(" ")}});
  CInmuebleSet fila(base.Db(), "");
  ASSERT_TRUE(fila.MoverARef(ref));
  fila.Edit();
  CopiaCliente copia;
  CBanco banco;
  FilaACopia(fila, copia, banco);
  EXPECT_EQ(copia.nom_cliente, "ANA") << "an empty name takes the other";
  EXPECT_EQ(copia.renta, Euros(123451)) << "rounded half away from zero";
  EXPECT_EQ(copia.cuota, "12,5");
  EXPECT_EQ(copia.tipoInmueble, "CHALET");
  EXPECT_EQ(fila.m_tipoPersona, 0) << "derived from the document kind";
  EXPECT_EQ(copia.fecha, COleDateTime(2020, 5, 17, 0, 0, 0).Format(VAR_DATEVALUEONLY));

  const COleCurrency total = CopiaAFila(copia, fila);
  EXPECT_EQ(total, Euros(123451));
  EXPECT_EQ(fila.m_renta, Euros(123451));
  EXPECT_EQ(fila.m_nom_cliente, "ANA");
  EXPECT_EQ(fila.m_cuota, 12.5);
  EXPECT_EQ(fila.m_tipo_inmueble, 5);
  EXPECT_EQ(fila.m_fecha, COleDateTime(2020, 5, 17, 0, 0, 0)) << "the date only";
  EXPECT_EQ(fila.m_codref, ConstruirReferenciaAutomatica("ANA", fila.m_fecha, ref))
      << "a single blank asks for the automatic reference";
  EXPECT_EQ(fila.m_codref, wxString::Format("ANA170520%06ld", ref));
  fila.Update();

  // Any number of exchanges keeps the fee to six decimals.
  for (int i = 0; i < 3; ++i) {
    fila.Edit();
    FilaACopia(fila, copia, banco);
    CopiaAFila(copia, fila);
    fila.Update();
  }
  EXPECT_DOUBLE_EQ(base.Valor("SELECT cuota FROM inmueble").ComoDouble(), 12.5);

  // A date that does not read stores a null date; a person type of 0 or 1 stays.
  fila.Edit();
  FilaACopia(fila, copia, banco);
  copia.fecha = "31/02/2020";
  copia.doc_arrendatario_tipo = "DNI";
  CopiaAFila(copia, fila);
  fila.Update();
  EXPECT_TRUE(base.Valor("SELECT fecha FROM inmueble").EsNulo());
  EXPECT_EQ(base.Valor("SELECT tipoPersona FROM inmueble").ComoLong(), 0);
}

TEST(Intercambio, NombresSeCompletanEntreSi) {
  const struct {
    const char *arrendatario, *cliente, *arrendatarioFinal, *clienteFinal;
  } casos[] = {
      {"ANA", "", "ANA", "ANA"},
      {"", "LUIS", "LUIS", "LUIS"},
      {"NUEVO", "ANTIGUO", "NUEVO", "ANTIGUO"},
      {"", "", "", ""},
  };
  for (const auto& c : casos) {
    CopiaCliente copia;
    copia.nom_arrendatario = c.arrendatario;
    copia.nom_cliente = c.cliente;
    IgualarNombres(copia);
    EXPECT_EQ(copia.nom_arrendatario, c.arrendatarioFinal);
    EXPECT_EQ(copia.nom_cliente, c.clienteFinal);
  }
}

TEST(Intercambio, ElBICSeBuscaParaUnaCuentaValidaSinBIC) {
  BaseClientes base;
  // A right account of a bank in the BIC table, stored without its BIC.
  const long ref = base.InsertarCliente("ANA", prueba::ColumnasCuentaValida());
  CInmuebleSet fila(base.Db(), "");
  ASSERT_TRUE(fila.MoverARef(ref));
  CopiaCliente copia;
  CBanco banco;
  FilaACopia(fila, copia, banco);
  ASSERT_TRUE(banco.EsValida()) << banco.ObtenerIBANFormateado(" ");
  EXPECT_EQ(banco.ObtenerBIC().length(), 11u);
  EXPECT_TRUE(fila.m_bic.empty()) << "the row's BIC changes only through its own command";
}

}  // namespace
