// What the billing export dialog does with a real database file: its
// look-up tables and lists, and the copy of the chosen receipts.
#include <gtest/gtest.h>

#include "bank/exportacion_facturacion.h"
#include "base_banco.h"
#include "valores_prueba.h"

namespace {

// Runs the query and keeps only its first column, as UTF-8, in the order the rows come. A query
// giving no rows gives an empty vector, so a comparison of several rows needs an ORDER BY in the
// SQL.
std::vector<std::string> Textos(CDaoDatabase& db, const wxString& sql) {
  std::vector<std::string> r;
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, sql);
  for (; !rs.IsEOF(); rs.MoveNext()) r.push_back(rs.GetFieldValue(0).ComoTexto().utf8_string());
  return r;
}

// Turns the lists into UTF-8 so that they compare directly with the literals in the tests.
std::vector<std::string> U(const std::vector<wxString>& v) {
  std::vector<std::string> r;
  for (const wxString& s : v) r.push_back(s.utf8_string());
  return r;
}

// What a reader gives once it has opened its table.
template <class Lector>
std::vector<wxString> Leidas(Lector leer) {
  // ASSERT_TRUE cannot be used in a function that returns a value, so a reader that answers false
  // marks the test as failed and the rows gathered so far are still returned.
  std::vector<wxString> filas;
  EXPECT_TRUE(leer(filas));
  return filas;
}

// googletest builds this fixture anew for each TEST_F, so the rows one test inserts through its
// `base` object are put in by that test alone.
class Exportacion : public ::testing::Test {
 protected:
  prueba::BaseBanco base;

  void Cliente(const wxString& localidad, const wxString& direccion, const wxString& piso,
               const wxString& emisor = "EMISOR") {
    prueba::Fila f{{"nom_arrendatario", "C"}, {"arrendador", emisor}, {"piso", piso}};
    // The text "NULL" is a marker: the column is left out of the insert. An empty string is
    // different, since it is inserted as such.
    if (!localidad.IsSameAs("NULL")) f.push_back({"localidad", localidad});
    if (!direccion.IsSameAs("NULL")) f.push_back({"direccion", direccion});
    base.Insertar("inmueble", f);
  }

  // The tenant's name is made from the ref, 5 giving "R5", so a test can tell whether a column
  // other than ref came from the right receipt.
  void Recibo(long ref, const COleDateTime& fecha, const wxString& emisor, const wxString& localidad,
              const wxString& direccion, const wxString& piso) {
    base.Insertar("recibo", {{"ref", ref}, {"fecha_facturacion", fecha}, {"arrendador", emisor},
                             {"localidad", localidad}, {"direccion", direccion}, {"piso", piso},
                             {"nom_arrendatario", wxString::Format("R%ld", ref)}});
  }

  // Copies the chosen receipts where the upgrade meets nothing.
  void Llenar(const FiltrosExportacion& f) {
    ErroresBase avisos;
    LlenarEmisionReciboExportacion(base.Db(), f, avisos);
    EXPECT_TRUE(avisos.empty());
  }

  // The refs the work table holds, in its stored order.
  std::vector<std::string> Copiados() { return Textos(*base.Db(), "SELECT ref FROM emision_recibo ORDER BY rowid"); }
};

using prueba::Dia;

}  // namespace

TEST(RangoExportacion, DelPrimerDiaAlUltimoDelMes) {
  COleDateTime desde, hasta;
  ASSERT_TRUE(RangoExportacion("FEBRERO", 2024, "FEBRERO", 2024, desde, hasta));
  // Both ends are at midnight, and the last day follows the calendar: 29 in February of the leap
  // year 2024.
  EXPECT_EQ(desde.FormatoIso(), "2024-02-01 00:00:00");
  EXPECT_EQ(hasta.FormatoIso(), "2024-02-29 00:00:00");
  ASSERT_TRUE(RangoExportacion("DICIEMBRE", 2023, "ENERO", 2024, desde, hasta));
  EXPECT_EQ(hasta.FormatoIso(), "2024-01-31 00:00:00");
  // Month names must match exactly, at either end of the range: one cut short or in lower case is
  // refused.
  EXPECT_FALSE(RangoExportacion("FEBRER", 2024, "MARZO", 2024, desde, hasta));
  EXPECT_FALSE(RangoExportacion("ENERO", 2024, "marzo", 2024, desde, hasta));
  EXPECT_EQ(TextoFiltro("TODOS"), "");
  EXPECT_EQ(TextoFiltro("PISO 1"), "PISO 1");
}

TEST_F(Exportacion, TablasDeBusquedaSinVaciasYCadaNombreUnaVez) {
  Cliente("Madrid", "Calle Mayor", "1");
  Cliente("MADRID", "CALLE MAYOR", "2");
  Cliente(wxString::FromUTF8("Ávila"), "", "3");
  Cliente("NULL", "NULL", "4");
  // No client lives in this town, so the count of 2 below holds only if the rebuild discards the
  // old rows.
  base.Insertar("localidad", {{"localidad", "VIEJA"}});
  ReconstruirTablasBusqueda(base.Db());
  EXPECT_EQ(base.Contar("localidad"), 2);
  // Madrid and MADRID must give one row, but either spelling may be the one kept, hence upper(). Á
  // comes after M because its UTF-8 bytes are higher.
  EXPECT_EQ(Textos(*base.Db(), "SELECT upper(localidad) FROM localidad ORDER BY 1"),
            (std::vector<std::string>{"MADRID", "ÁVILA"}));
  EXPECT_EQ(Textos(*base.Db(), "SELECT upper(direccion) FROM direccion"), std::vector<std::string>{"CALLE MAYOR"});
  EXPECT_EQ(Leidas([&](auto& f) { return LeerLocalidades(base.Db(), f); }).size(), 2u);
  EXPECT_EQ(Leidas([&](auto& f) { return LeerDirecciones(base.Db(), f); }).size(), 1u);
}

TEST_F(Exportacion, DireccionesDeUnaLocalidadYDeUnEmisor) {
  Cliente("Madrid", "Calle Mayor", "1", "ANA");
  Cliente("Madrid", "Gran Via", "1", "LUIS");
  Cliente("Madrid", "", "1", "LUIS");
  Cliente("Soria", "Calle Soria", "1", "ANA");
  // The lists give texts in capitals; the clients keep theirs.
  LlenarDireccionesDeLocalidad(base.Db(), "MADRID", "");
  EXPECT_EQ(Textos(*base.Db(), "SELECT direccion FROM direccion ORDER BY 1"),
            (std::vector<std::string>{"Calle Mayor", "Gran Via"}));
  // The second fill replaces the first: Calle Mayor goes because it is ANA's, and LUIS's client
  // with an empty address adds no row.
  LlenarDireccionesDeLocalidad(base.Db(), "MADRID", "LUIS");
  EXPECT_EQ(U(Leidas([&](auto& f) { return LeerDirecciones(base.Db(), f); })), std::vector<std::string>{"Gran Via"});
  // The apostrophe must not break the query, and a town without clients must empty the table
  // instead of leaving Gran Via there.
  LlenarDireccionesDeLocalidad(base.Db(), "L'HOSPITALET", "");
  EXPECT_EQ(base.Contar("direccion"), 0);
}

TEST_F(Exportacion, PisosDeLaDireccionSinMirarMayusculas) {
  Cliente("Madrid", "Calle Mayor", "1A");
  Cliente("Madrid", "Calle Menor", "9");
  Cliente("Madrid", "CALLE MAYOR", "1A");
  Cliente("Madrid", "calle mayor", "");
  // Unlike the address table, this list keeps repeats and empty floors: three clients match, so
  // three entries come back. Floor 9 belongs to Calle Menor.
  EXPECT_EQ(U(Leidas([&](auto& f) { return PisosDeDireccion(base.Db(), "CALLE MAYOR", f); })),
            (std::vector<std::string>{"1A", "1A", ""}));
  EXPECT_TRUE(Leidas([&](auto& f) { return PisosDeDireccion(base.Db(), "CALLE ANCHA", f); }).empty());
  // Without a database there is nothing to read; a refused query raises.
  std::vector<wxString> pisos;
  EXPECT_FALSE(PisosDeDireccion(nullptr, "CALLE MAYOR", pisos));
  // With the column renamed, the query names one that no longer exists, which makes the database
  // refuse it.
  base.Ejecutar("ALTER TABLE inmueble RENAME COLUMN piso TO piso_fuera");
  EXPECT_THROW(PisosDeDireccion(base.Db(), "CALLE MAYOR", pisos), CDaoException);
  EXPECT_TRUE(pisos.empty());
}

TEST_F(Exportacion, CopiaLosRecibosDelRangoYDeLosFiltros) {
  // Receipts 1 and 4 lie one day outside February, while 2 and 3 lie on its first and last days,
  // so both ends of the range are tested as inclusive.
  Recibo(1, Dia(2024, 1, 31), "ANA", "Madrid", "Calle Mayor", "1");
  Recibo(2, Dia(2024, 2, 1), "LUIS", "Madrid", "Calle Mayor", "1");
  Recibo(3, Dia(2024, 2, 29), "ANA", "Soria", "Calle Mayor", "2");
  Recibo(4, Dia(2024, 3, 1), "ANA", "Madrid", "Calle Mayor", "1");
  Recibo(5, Dia(2024, 2, 1), "ANA", "L'Hospitalet", "Rambla d'Or", "3");
  Recibo(6, Dia(2024, 2, 1), "ANA", "Madrid", "Calle Mayor", "1");
  // A row left from an earlier copy: ref 99 must be gone after the first fill.
  base.Insertar("emision_recibo", {{"ref", 99L}});
  FiltrosExportacion f;
  ASSERT_TRUE(RangoExportacion("FEBRERO", 2024, "FEBRERO", 2024, f.desde, f.hasta));

  std::vector<COleVariant> parametros;
  // With no filter set, the ORDER BY follows the date condition directly and the two dates are the
  // only parameters, one for each question mark.
  EXPECT_TRUE(SqlLlenarEmisionReciboExportacion(base.Db(), f, parametros)
                  .Contains(" FROM recibo WHERE recibo.fecha_facturacion BETWEEN ? AND ? ORDER BY recibo.arrendador"));
  EXPECT_EQ(parametros.size(), 2u);

  // All on "TODOS": only the months count; ordered by issuer, town, address,
  // floor and date.
  Llenar(f);
  // ANA's receipts come first, by town: L'Hospitalet (5), Madrid (6), Soria (3). LUIS's 2 comes
  // last.
  EXPECT_EQ(Copiados(), (std::vector<std::string>{"5", "6", "3", "2"}));

  // Filters as the lists give them: capitals, an apostrophe.
  f.localidad = "MADRID";
  Llenar(f);
  EXPECT_EQ(Copiados(), (std::vector<std::string>{"6", "2"}));
  // The town filter is still set, so the conditions add up: of 6 and 2, only 2 is LUIS's.
  f.propietario = "LUIS";
  f.direccion = "CALLE MAYOR";
  f.piso = "1";
  Llenar(f);
  EXPECT_EQ(Copiados(), std::vector<std::string>{"2"});
  // The values go by position: dates, address, floor, town, issuer. Changing the order of the
  // struct's fields would put these texts in the wrong filters.
  f = FiltrosExportacion{f.desde, f.hasta, "RAMBLA D'OR", "3", "L'HOSPITALET", ""};
  Llenar(f);
  EXPECT_EQ(Copiados(), std::vector<std::string>{"5"});
  // Whole rows are copied.
  EXPECT_EQ(base.Valor("SELECT nom_arrendatario FROM emision_recibo").ComoTexto(), "R5");
}
