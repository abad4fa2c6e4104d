// The texts of a query as the lines of a list read a page at a time: every
// line where it belongs whatever the order it is asked in, the program's
// own text first or in its place among the names, and a read that fails.
#include <sqlite3.h>

#include <vector>

#include "db/lineas_consulta.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

std::vector<wxString> Lineas(LineasConsulta& lineas) {
  std::vector<wxString> r;
  for (int i = 0; i < lineas.NumeroLineas(); ++i) r.push_back(lineas.Linea(i));
  return r;
}

// The names of the distinct-names query of the collections' search.
const char kNombresDistintos[] =
    "SELECT nom_arrendatario FROM inmueble WHERE rowid IN (SELECT min(rowid) FROM inmueble "
    "WHERE nom_arrendatario <> '' GROUP BY nom_arrendatario COLLATE TEXTO) "
    "ORDER BY nom_arrendatario COLLATE TEXTO";

}  // namespace

// Many pages of names, repeated and empty ones too, in the table's order
// after the program's own text; each line the same whichever page is read
// first, as a list scrolled back and forth reads them.
TEST(LineasConsulta, CadaLineaEnSuSitioLeaseEnElOrdenQueSeLea) {
  BaseRegistros base;
  base.Ejecutar("BEGIN");
  std::vector<wxString> nombres;
  for (int i = 0; i < 1000; ++i) {
    nombres.push_back(i % 100 == 7 ? wxString() : wxString::Format("CLIENTE %03d", i % 300));
    base.InsertarInmueble(nombres.back());
  }
  base.Ejecutar("COMMIT");
  LineasConsulta lineas(base.Db(), "SELECT nom_arrendatario FROM inmueble", "TODOS", LineasConsulta::AlPrincipio);
  ASSERT_EQ(lineas.NumeroLineas(), 1001);
  for (int i : {1000, 0, 500, 64, 65, 1, 999, 129, 128, 500, 1000}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lineas.Linea(i), i == 0 ? wxString("TODOS") : nombres[static_cast<size_t>(i - 1)]);
  }
  std::vector<wxString> esperadas{"TODOS"};
  esperadas.insert(esperadas.end(), nombres.begin(), nombres.end());
  EXPECT_EQ(Lineas(lineas), esperadas);
  EXPECT_EQ(lineas.Linea(-1), wxString());
  EXPECT_EQ(lineas.Linea(1001), wxString());
  EXPECT_TRUE(lineas.TomarErrores().empty());
}

// Each name once whatever its letter case, none empty, in the program's
// order of names (an accented letter beside its own, ñ after n), with the
// program's own text in its place among them.
TEST(LineasConsulta, ElTextoPropioEnSuSitioEntreLosNombres) {
  const struct {
    std::vector<const char*> nombres;
    std::vector<const char*> lineas;
  } casos[] = {
      {{}, {"TODOS"}},
      {{"ANA", "ana", ""}, {"ANA", "TODOS"}},
      {{"ZOE", "ÚRSULA"}, {"TODOS", "ÚRSULA", "ZOE"}},
      {{"TOMÁS", "TODO", "TODOSA", "NÚÑEZ", "NUNEZ", "ÑANDÚ"},
       {"NUNEZ", "NÚÑEZ", "ÑANDÚ", "TODO", "TODOS", "TODOSA", "TOMÁS"}},
      {{"TODOS", "todos"}, {"TODOS", "TODOS"}},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.lineas));
    BaseRegistros base(("nombres" + std::to_string(++n) + ".lmb").c_str());
    for (const char* n : c.nombres) base.InsertarInmueble(wxString::FromUTF8(n));
    LineasConsulta lineas(base.Db(), kNombresDistintos, "TODOS", LineasConsulta::EnOrden);
    std::vector<wxString> esperadas;
    for (const char* l : c.lineas) esperadas.push_back(wxString::FromUTF8(l));
    EXPECT_EQ(Lineas(lineas), esperadas);
  }
}

// A query the database refuses is said at once; a page that cannot be read
// later leaves its lines empty and its error, handed over once, while the
// program's own text still reads.
TEST(LineasConsulta, LecturasQueFallan) {
  BaseRegistros base;
  EXPECT_THROW(LineasConsulta(base.Db(), "SELECT no_hay FROM inmueble", "TODOS", LineasConsulta::AlPrincipio),
               CDaoException);
  for (int i = 0; i < 200; ++i) base.InsertarInmueble(wxString::Format("CLIENTE %03d", i));
  LineasConsulta lineas(base.Db(), "SELECT nom_arrendatario FROM inmueble", "TODOS", LineasConsulta::AlPrincipio);
  ASSERT_EQ(lineas.NumeroLineas(), 201);
  EXPECT_EQ(lineas.Linea(1), "CLIENTE 000");
  // The table goes from under the set (the program never lets its own
  // statements do that), as a damaged file would fail a read.
  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), "ALTER TABLE inmueble RENAME TO otra", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(lineas.Linea(150), wxString());
  EXPECT_EQ(lineas.Linea(151), wxString());
  EXPECT_EQ(lineas.Linea(0), "TODOS");
  EXPECT_EQ(lineas.Linea(2), "CLIENTE 001") << "the page read before stays";
  const ErroresBase errores = lineas.TomarErrores();
  ASSERT_EQ(errores.size(), 2u);
  EXPECT_TRUE(lineas.TomarErrores().empty());
  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), "ALTER TABLE otra RENAME TO inmueble", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(lineas.Linea(150), "CLIENTE 149") << "a page that failed is read again";
}
