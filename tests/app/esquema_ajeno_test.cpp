// A file of ours that another tool changed: whatever its schema brings
// that the program does not make (a trigger, a view, a table, a column, an
// index) refuses the open with a message that says what, and the file is
// left byte for byte as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "db/esquema.h"
#include "entorno_prueba.h"
#include "merovan_base_prueba.h"
#include "merovan_doc_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::W;

// Changes the file as another tool would: the plain engine, nothing of the
// program's. False when the engine here cannot make that change.
bool CambiarConOtraHerramienta(const fs::path& ruta, const std::string& sql) {
  sqlite3* s = nullptr;
  bool bien = sqlite3_open_v2(ruta.c_str(), &s, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(s, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(s);
  return bien;
}

// The receipts' table made anew by another tool with `clausula` added to
// its declaration, its rows kept.
std::string ReciboCon(const std::string& clausula) {
  const std::string sql = SqlCrearTabla(*BuscarTablaEsquema("recibo"), true).utf8_string();
  return "CREATE TABLE recibo_n (" + sql.substr(sql.find('(') + 1, sql.rfind(')') - sql.find('(') - 1) + clausula +
         "); INSERT INTO recibo_n SELECT * FROM recibo; DROP TABLE recibo; ALTER TABLE recibo_n RENAME TO recibo; "
         "CREATE INDEX idx_recibo_fecha_facturacion ON recibo (fecha_facturacion);";
}

}  // namespace

TEST(EsquemaAjeno, UnFicheroConObjetosDeOtroSeRechazaSinTocarlo) {
  // Three years of receipts for thirty clients, one of them saved by an
  // old version with no second name: the upgrade updates that row.
  const struct {
    const char* caso;
    std::string cambio;
    const char* dice;
  } casos[] = {
      {"disparador que borra los recibos", "CREATE TRIGGER borrar AFTER UPDATE ON inmueble BEGIN DELETE FROM recibo; END;",
       "disparador «borrar» sobre la tabla «inmueble»"},
      {"disparador sin fin",
       "CREATE TRIGGER eterno AFTER UPDATE ON inmueble BEGIN INSERT INTO gastos (descripcion) "
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000000) "
       "SELECT count(*) FROM n; END;",
       "disparador «eterno»"},
      {"vista en lugar de la tabla de clientes",
       "DROP TABLE inmueble; CREATE VIEW inmueble AS SELECT * FROM informe_inmueble;", "vista «inmueble»"},
      {"vista de más", "CREATE VIEW morosos AS SELECT * FROM recibo WHERE estado = 0;", "vista «morosos»"},
      {"columna de más", "ALTER TABLE recibo ADD COLUMN comentario TEXT;",
       "la tabla «recibo» tiene una columna «comentario»"},
      {"columna de menos", "ALTER TABLE inmueble DROP COLUMN renta;", "le falta la columna «renta»"},
      {"columna de otro tipo", "ALTER TABLE gastos DROP COLUMN importe; ALTER TABLE gastos ADD COLUMN importe TEXT;",
       "la columna «importe» de la tabla «gastos» es de tipo «TEXT»"},
      {"columna calculada", "ALTER TABLE inmueble ADD COLUMN doble AS (renta * 2);", "columna calculada «doble»"},
      {"tabla de más", "CREATE TABLE apuntes (texto TEXT);", "tabla «apuntes»"},
      {"indice de más", "CREATE INDEX por_renta ON inmueble (renta);", "índice «por_renta» sobre la tabla «inmueble»"},
      {"tabla virtual", "DROP TABLE localidad; CREATE VIRTUAL TABLE localidad USING fts5(localidad);",
       "la tabla «localidad» es una tabla virtual"},
      // The next monthly run would replace every older receipt of a client
      // by the new one.
      {"recibos que se reemplazan", ReciboCon(", UNIQUE(ref_inmueble) ON CONFLICT REPLACE"),
       "la tabla «recibo» tiene una restricción que no es de este programa: «UNIQUE(ref_inmueble) ON CONFLICT "
       "REPLACE"},
      {"comprobación de más", ReciboCon(", CHECK(estado <> 3)"), "la tabla «recibo» tiene una restricción"},
      // A current file always has the record of the bank files.
      {"sin el registro de los ficheros del banco", "DROP TABLE remesa_sepa; DROP TABLE remesa_sepa_recibo;",
       "le falta la tabla «remesa_sepa»"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const fs::path f = prueba::CarpetaTemporal() / "cambiado.lmb";
    fs::remove(f);
    base_prueba::Crear(f, {1, 30, 0, 0});
    {
      CDaoDatabase db;
      db.Open(W(f));
      db.BeginTrans();
      db.Execute("UPDATE inmueble SET nom_cliente = '' WHERE ref = 1;");
      for (int i = 0; i < 36 * 30; ++i)
        db.Execute("INSERT INTO recibo (ref_inmueble, nom_arrendatario) VALUES (?, 'CLIENTE')",
                   {COleVariant(long(i % 30 + 1))});
      db.CommitTrans();
    }
    if (!CambiarConOtraHerramienta(f, c.cambio)) {
      // The engine here was built without that kind of table.
      EXPECT_EQ(std::string(c.caso), "tabla virtual");
      continue;
    }
    const std::string antes = prueba::LeerFicheroBinario(f);
    DocPrueba doc;
    EXPECT_FALSE(doc.OnOpenDocument(W(f)));
    EXPECT_FALSE(doc.HayBaseAbierta());
    ASSERT_EQ(doc.mensajes.size(), 1u);
    const wxString& m = doc.mensajes[0];
    EXPECT_TRUE(m.Contains(W(f))) << m;
    EXPECT_TRUE(m.Contains(L"no es la que crea este programa")) << m;
    EXPECT_TRUE(m.Contains(wxString::FromUTF8(c.dice))) << m;
    EXPECT_TRUE(m.Contains(L"El archivo no se ha modificado")) << m;
    EXPECT_EQ(prueba::LeerFicheroBinario(f), antes);
    EXPECT_FALSE(fs::exists(f.string() + "-journal"));
    // Nor is it taken as a backup to restore over a good file.
    const fs::path bueno = prueba::CarpetaTemporal() / "bueno.lmb";
    fs::remove(bueno);
    base_prueba::Crear(bueno, {1, 2, 0, 0});
    DocPrueba otro;
    ASSERT_TRUE(otro.OnOpenDocument(W(bueno)));
    otro.ImportarCopiaSeguridad(W(f));
    ASSERT_EQ(otro.mensajes.size(), 1u);
    EXPECT_TRUE(otro.mensajes[0].Contains(wxString::FromUTF8(c.dice))) << otro.mensajes[0];
    EXPECT_EQ(base_prueba::Filas(bueno, "inmueble"), 2);
    EXPECT_EQ(prueba::LeerFicheroBinario(f), antes);
  }
}

TEST(EsquemaAjeno, UnFicheroNuestroSinCambiosDeOtroSeAbre) {
  // What the program itself leaves in a file passes: a statistics table of
  // the engine's own, and the file as it was after a previous session.
  const fs::path f = prueba::CarpetaTemporal() / "propio.lmb";
  base_prueba::Crear(f, {1, 3, 4, 0});
  ASSERT_TRUE(CambiarConOtraHerramienta(f, "ANALYZE;"));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    DocPrueba doc;
    EXPECT_TRUE(doc.OnOpenDocument(W(f)));
    EXPECT_TRUE(doc.mensajes.empty()) << (doc.mensajes.empty() ? wxString() : doc.mensajes[0]);
  }
}
