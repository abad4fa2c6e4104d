// The client search on a real file: which columns are searched, the
// wildcards, the Spanish letters, quotes, and lists without a cap.
#include <gtest/gtest.h>

#include <algorithm>

#include "clients/busqueda_clientes.h"
#include "clientes_prueba.h"
#include "db/inmueble_set.h"

namespace {

using prueba::BaseClientes;

// Every client of the list, read as the list reads them.
std::vector<ClienteEncontrado> Todos(ClientesEncontrados& encontrados) {
  std::vector<ClienteEncontrado> r;
  for (long i = 0; i < encontrados.Cuenta(); ++i) {
    const ClienteEncontrado* c = encontrados.Cliente(i);
    EXPECT_TRUE(c) << i;
    if (c) r.push_back(*c);
  }
  EXPECT_TRUE(encontrados.TomarErrores().empty());
  return r;
}

std::vector<wxString> Nombres(BaseClientes& base, const wxString& texto) {
  ClientesEncontrados encontrados(base.Db());
  wxString error;
  encontrados.Listar(CondicionBusqueda(texto), error);
  std::vector<wxString> r;
  for (const auto& c : Todos(encontrados)) r.push_back(c.nombre);
  std::sort(r.begin(), r.end());
  return r;
}

TEST(Busqueda, ColumnasComodinesYLetrasEspanolas) {
  BaseClientes base;
  auto u = [](const char* s) { return COleVariant(wxString::FromUTF8(s)); };
  base.InsertarCliente("ANA", {{"email", u("ana@correo.es")}});
  base.InsertarCliente("BEA", {{"administrador", u("FINCAS SOL")}});
  base.InsertarCliente("CARLOS", {{"cpinquilino", u("99999")}, {"localidad", u("Toledo")}});
  base.InsertarCliente(wxString::FromUTF8("JOSÉ PEÑA"), {{"direccion", u("Calle Ñandú 3")}});
  base.InsertarCliente("LUIS PENA", {{"notas", u("dice \"hola\" y 'adiós'")}});
  base.InsertarCliente("MARTA", {{"telefono_movil", u("600 123 456")}, {"piso", u("3º B")}});

  struct Caso {
    const char* texto;
    std::vector<const char*> nombres;
  };
  const Caso casos[] = {
      {"correo", {"ANA"}},                       // only in email
      {"fincas", {"BEA"}},                       // only in administrador, letter case ignored
      {"99999", {}},                             // cpinquilino is not searched
      {"toledo", {"CARLOS"}},
      {"peña", {"JOSÉ PEÑA"}},                   // ñ = Ñ
      {"PEÑA", {"JOSÉ PEÑA"}},
      {"pena", {"LUIS PENA"}},                   // but n is not ñ
      {"josé", {"JOSÉ PEÑA"}},                   // é = É
      {"jose", {}},                              // an accent still counts
      {"ÑANDÚ", {"JOSÉ PEÑA"}},
      {"p*a", {"JOSÉ PEÑA", "LUIS PENA"}},       // * any run
      {"pe?a", {"JOSÉ PEÑA", "LUIS PENA"}},      // ? one character
      {"600 ### 4", {"MARTA"}},                  // # one digit
      {"[bx]ea", {"BEA"}},                       // a class
      {"\"hola\"", {"LUIS PENA"}},              // double quotes are characters
      {"'adiós'", {"LUIS PENA"}},
      {"x' OR '1'='1", {}},
      {"zzz", {}},
  };
  for (const Caso& c : casos) {
    std::vector<wxString> esperados;
    for (const char* n : c.nombres) esperados.push_back(wxString::FromUTF8(n));
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(Nombres(base, wxString::FromUTF8(c.texto)), esperados) << c.texto;
  }
}

TEST(Busqueda, TextoVacioYResultados) {
  BaseClientes base;
  base.InsertarCliente("ANA");
  // A row with no value in any searched column but the name still has one.
  ClientesEncontrados clientes(base.Db());
  wxString error;
  EXPECT_EQ(clientes.Listar(CondicionBusqueda(""), error), ResultadoListado::Encontrados);
  EXPECT_EQ(clientes.Listar(CondicionBusqueda("zzz"), error), ResultadoListado::NingunoEncontrado);
  EXPECT_EQ(clientes.Cuenta(), 0);
  EXPECT_FALSE(clientes.Cliente(0));
  ASSERT_EQ(clientes.Listar(CondicionSQL(), error), ResultadoListado::Encontrados);
  ASSERT_EQ(clientes.Cuenta(), 1);
  EXPECT_EQ(TextoFilaCliente(*clientes.Cliente(0)), "Cliente:  ANA");
  // A condition the database cannot run finds nothing.
  EXPECT_EQ(clientes.Listar(CondicionSQL{"no_hay_tal_columna = 1", {}}, error),
            ResultadoListado::NingunoEncontrado);
  EXPECT_EQ(clientes.Cuenta(), 0);
}

// More than the 2000 rows the old list could hold, in the database's order;
// the query of the list opens the client form over exactly those clients.
TEST(Busqueda, SinTopeDeFilasYLaConsultaDeLaLista) {
  BaseClientes base;
  base.Ejecutar("BEGIN");
  for (int i = 1; i <= 2500; ++i)
    base.InsertarCliente(wxString::Format("CLIENTE %04d", i),
                         {{"localidad", COleVariant(i % 2 ? "Ávila" : "Soria")}});
  base.Ejecutar("COMMIT");
  ClientesEncontrados encontrados(base.Db());
  wxString error;
  const CondicionSQL condicion = CondicionBusqueda("soria");
  ASSERT_EQ(encontrados.Listar(condicion, error), ResultadoListado::Encontrados);
  std::vector<ClienteEncontrado> clientes = Todos(encontrados);
  ASSERT_EQ(clientes.size(), 1250u);
  EXPECT_EQ(clientes.front().nombre, "CLIENTE 0002");
  EXPECT_EQ(clientes.back().nombre, "CLIENTE 2500");
  for (size_t i = 0; i < clientes.size(); ++i)
    ASSERT_EQ(clientes[i].nombre, wxString::Format("CLIENTE %04d", static_cast<int>(2 * i + 2))) << i;
  // Read out of order, as a list scrolled back and forth reads them.
  for (long i : {1249L, 0L, 700L, 63L, 64L, 1249L})
    EXPECT_EQ(encontrados.Cliente(i)->nombre, wxString::Format("CLIENTE %04d", static_cast<int>(2 * i + 2))) << i;
  ASSERT_EQ(encontrados.Listar(CondicionSQL(), error), ResultadoListado::Encontrados);
  EXPECT_EQ(encontrados.Cuenta(), 2500);

  CInmuebleSet lista(base.Db(), ConsultaListaClientes(condicion), condicion.parametros);
  ASSERT_TRUE(lista.IsOpen());
  lista.MoveLast();
  EXPECT_EQ(lista.GetRecordCount(), 1250);
  EXPECT_EQ(ConsultaListaClientes(CondicionSQL()), "SELECT * FROM inmueble;");
}

}  // namespace
