// The check of a file's schema against the layouts this program makes and
// made: every clause a table's declaration may carry counts, however the
// declaration is spelt.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <wx/tokenzr.h>

#include "consulta_prueba.h"
#include "db/comprobar_esquema.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "tablas_prueba.h"

namespace {

using prueba::CodigoError;
using prueba::Valor;

wxString Ruta(const std::string& nombre) { return wxString::FromUTF8((prueba::CarpetaTemporal() / nombre).string()); }

wxString Unidas(const std::vector<wxString>& d) {
  wxString s;
  for (const wxString& x : d) s += x + "\n";
  return s;
}

wxString DeclaracionDe(CDaoDatabase& db, const wxString& tabla) {
  return Valor(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?", {tabla}).ComoTexto();
}

// Makes the table anew with `de` in its stored declaration replaced by `a`
// (with `de` empty, `a` goes before the closing bracket), as another tool
// would: its rows and its indexes kept.
void Redeclarar(CDaoDatabase& db, const wxString& tabla, const wxString& de, const wxString& a) {
  wxString sql = DeclaracionDe(db, tabla);
  if (de.empty())
    sql = sql.BeforeLast(')') + a + ")";
  else
    ASSERT_EQ(sql.Replace(de, a), 1u) << sql;
  std::vector<wxString> indices;
  {
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL",
            {tabla});
    for (; !rs.IsEOF(); rs.MoveNext()) indices.push_back(rs.GetFieldValue(0).ComoTexto());
  }
  const wxString columnas = db.ListaColumnas(tabla);
  db.BeginTrans();
  db.Execute("CREATE TABLE otra (" + sql.AfterFirst('('));
  db.Execute("INSERT INTO otra (" + columnas + ") SELECT " + columnas + " FROM \"" + tabla + "\"");
  db.Execute("DROP TABLE \"" + tabla + "\"");
  db.Execute("ALTER TABLE otra RENAME TO \"" + tabla + "\"");
  for (const wxString& i : indices) db.Execute(i);
  db.CommitTrans();
}

bool Letra(wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A statement of the program written as someone may type it: keywords and
// types in lower case, names bare, in square brackets or in back quotes, a
// line and a comment after each comma.
wxString ComoOtroLoEscribe(const wxString& sql) {
  wxString r;
  int nombres = 0;
  size_t i = 0;
  while (i < sql.length()) {
    const wxUniChar c = sql[i];
    if (c == '\'' || c == '"') {
      const size_t fin = sql.find(c, i + 1);
      const wxString dentro = sql.Mid(i + 1, fin - i - 1);
      if (c == '\'') r += "'" + dentro + "'";
      else if (nombres % 3 == 0) r += "[" + dentro + "]";
      else if (nombres % 3 == 1) r += dentro;
      else r += "`" + dentro + "`";
      if (c == '"') ++nombres;
      i = fin + 1;
    } else if (Letra(c)) {
      size_t j = i;
      while (j < sql.length() && (Letra(sql[j]) || (sql[j] >= '0' && sql[j] <= '9') || sql[j] == '_')) ++j;
      r += sql.Mid(i, j - i).Lower();
      i = j;
    } else if (c == ',') {
      r += ",\n    /* otra */ ";
      ++i;
    } else {
      r += c;
      ++i;
    }
  }
  return r;
}

}  // namespace

// Each clause another tool may add to, or take from, a table of the program
// is found, in a current file and in an older one (then judged against the
// older layouts); the file is only read.
TEST(ComprobarEsquema, CadaClausulaAjenaSeEncuentra) {
  const struct {
    const char* caso;
    const char* tabla;     // redeclared, or empty: `sql` runs instead
    const char* de;
    const char* a;
    const char* sql;
    const char* dice;
    bool soloAlDia;        // an older file of the program may hold it
  } casos[] = {
      {"recibos que se reemplazan por cliente", "recibo", "\"ref_inmueble\" INTEGER",
       "\"ref_inmueble\" INTEGER UNIQUE ON CONFLICT REPLACE", "",
       "la columna «ref_inmueble» de la tabla «recibo» no está declarada como la declara este programa: "
       "«\"ref_inmueble\" INTEGER UNIQUE ON CONFLICT REPLACE",
       false},
      {"lo mismo como restricción de la tabla", "recibo", "", ", UNIQUE(ref_inmueble) ON CONFLICT REPLACE", "",
       "la tabla «recibo» tiene una restricción que no es de este programa: «UNIQUE(ref_inmueble) ON CONFLICT REPLACE",
       false},
      {"comprobación", "inmueble", "\"renta\" CURRENCY", "\"renta\" CURRENCY CHECK(renta >= 0)", "",
       "la columna «renta» de la tabla «inmueble» no está declarada", false},
      {"clave ajena de la tabla", "recibo", "",
       ", FOREIGN KEY (ref_inmueble) REFERENCES inmueble(ref) ON DELETE CASCADE", "",
       "la tabla «recibo» tiene una restricción que no es de este programa: «FOREIGN KEY", false},
      {"clave ajena de la columna", "recibo", "\"ref_inmueble\" INTEGER",
       "\"ref_inmueble\" INTEGER REFERENCES inmueble(ref) ON DELETE CASCADE", "",
       "la columna «ref_inmueble» de la tabla «recibo»", false},
      {"colación", "inmueble", "\"nom_arrendatario\" TEXT(50) NOT NULL",
       "\"nom_arrendatario\" TEXT(50) NOT NULL COLLATE NOCASE", "",
       "la columna «nom_arrendatario» de la tabla «inmueble»", false},
      {"valor por omisión", "recibo", "\"estado\" LONG", "\"estado\" LONG DEFAULT 2", "",
       "la columna «estado» de la tabla «recibo»", false},
      {"sin NOT NULL", "propietario", "\"nombre\" TEXT(50) NOT NULL", "\"nombre\" TEXT(50)", "",
       "la columna «nombre» de la tabla «propietario»", false},
      {"otra anchura comprobada", "inmueble", "length(\"cp\")<=5", "length(\"cp\")<=500", "",
       "la columna «cp» de la tabla «inmueble»", false},
      {"código de 20 sin comprobación", "inmueble", "\"codref\" TEXT(35) CHECK(length(\"codref\")<=35)",
       "codref text(20)", "", "la columna «codref» de la tabla «inmueble»", false},
      {"clave calculada de otro modo", "propietario", ") VIRTUAL", ") STORED", "",
       "la columna calculada «nombre_clave» de la tabla «propietario» no se calcula como la calcula este programa",
       false},
      {"sin la clave de la tabla", "facturacion", ", CONSTRAINT pk_fecha UNIQUE (\"fecha\")", "", "",
       "a la tabla «facturacion» le falta su clave «pk_fecha»", false},
      {"sin el índice de la clave", "", "", "", "DROP INDEX pk_administrador",
       "a la tabla «administrador» le falta su clave «pk_administrador»", true},
      {"otro índice con el nombre de la clave", "", "", "",
       "DROP INDEX pk_localidad; CREATE UNIQUE INDEX pk_localidad ON localidad (localidad)",
       "tiene un índice «pk_localidad» sobre la tabla «localidad» que no es de este programa", false},
      {"índice del mes de facturación único", "", "", "",
       "DROP INDEX idx_recibo_fecha_facturacion; "
       "CREATE UNIQUE INDEX idx_recibo_fecha_facturacion ON recibo (fecha_facturacion)",
       "tiene un índice «idx_recibo_fecha_facturacion» sobre la tabla «recibo»", false},
      // Forms of older versions, which a current file no longer holds.
      {"colación de versiones anteriores", "propietario", "\"via\" TEXT(20) CHECK",
       "\"via\" TEXT(20) COLLATE TEXTO CHECK", "", "la columna «via» de la tabla «propietario»", true},
      {"sin el registro de los ficheros del banco", "", "", "", "DROP TABLE remesa_sepa_recibo",
       "le falta la tabla «remesa_sepa_recibo»", true},
      {"sin una columna que añade la actualización", "", "", "", "ALTER TABLE propietario DROP COLUMN bempresa",
       "a la tabla «propietario» le falta la columna «bempresa»", true},
  };
  // Every case starts from a copy of the same new file.
  const wxString nueva = Ruta("nueva.lmb");
  {
    CDaoDatabase db;
    db.Create(nueva);
    ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
    ASSERT_TRUE(DiferenciasEsquema(&db).empty()) << Unidas(DiferenciasEsquema(&db));
  }
  int n = 0;
  for (const auto& c : casos) {
    for (const bool alDia : {true, false}) {
      SCOPED_TRACE(std::string(c.caso) + (alDia ? " (al día)" : " (antiguo)"));
      const std::string nombre = "clausula" + std::to_string(n++) + ".lmb";
      std::filesystem::copy_file(nueva.utf8_string(), Ruta(nombre).utf8_string());
      CDaoDatabase db;
      db.Open(Ruta(nombre));
      if (*c.tabla)
        Redeclarar(db, c.tabla, wxString::FromUTF8(c.de), wxString::FromUTF8(c.a));
      else
        for (const wxString& s : wxStringTokenize(c.sql, ";")) db.Execute(s);
      if (!alDia) db.Execute("PRAGMA user_version=0");
      db.Close();
      const std::string antes = prueba::LeerFicheroBinario(Ruta(nombre).utf8_string());
      db.Open(Ruta(nombre));
      const std::vector<wxString> d = DiferenciasEsquema(&db);
      if (!alDia && c.soloAlDia) {
        EXPECT_TRUE(d.empty()) << Unidas(d);
      } else {
        EXPECT_TRUE(Unidas(d).Contains(wxString::FromUTF8(c.dice))) << Unidas(d);
        wxString texto;
        try {
          ComprobarEsquemaPropio(&db);
        } catch (const CDaoException& e) {
          EXPECT_EQ(e.GetErrorCode(), DAO_ERROR_FORMATO);
          texto = e.GetDescription();
        }
        EXPECT_TRUE(texto.Contains(L"no es la que crea este programa")) << texto;
        EXPECT_TRUE(texto.Contains(wxString::FromUTF8(c.dice))) << texto;
      }
      db.Close();
      EXPECT_EQ(prueba::LeerFicheroBinario(Ruta(nombre).utf8_string()), antes);
    }
  }
}

// What this program and its older versions made passes, however its
// statements are spelt; and passes again once upgraded and stamped.
TEST(ComprobarEsquema, LasFormasDelProgramaPasan) {
  // The older forms of the columns and keys, each table on its own file.
  const std::function<void(CDaoDatabase&)> formas[] = {
      // A new file, as this version makes it.
      [](CDaoDatabase& db) { ASSERT_TRUE(prueba::CrearTablasSinErrores(&db)); },
      // An older file, every statement spelt another way: lower case, names
      // bare or in brackets, lines and comments.
      [](CDaoDatabase& db) {
        for (const auto& t : TablasEsquema()) {
          if (wxString(t.nombre) == "informe_inmueble") continue;
          TablaEsquema vieja = t;
          vieja.columnas.clear();
          for (auto c : t.columnas) {
            if (FaltaEnArchivosAntiguos(t, c)) continue;
            if (wxString(c.nombre) == "codref" && wxString(t.nombre) != "imagen") c.ancho = 12;
            vieja.columnas.push_back(c);
          }
          db.Execute(ComoOtroLoEscribe(SqlCrearTabla(vieja)));
          if (const wxString clave = SqlCrearClave(vieja); !clave.empty()) db.Execute(clave);
        }
      },
      // A file an older version left half made between a table and the
      // index of its key: the upgrade makes the index.
      [](CDaoDatabase& db) {
        for (const auto& t : TablasEsquema()) db.Execute(SqlCrearTabla(t, true));
      },
      // The forms the upgrade of older versions added: every column as it
      // adds it, the client's second name required with an empty default.
      [](CDaoDatabase& db) {
        for (const auto& t : TablasEsquema()) {
          TablaEsquema vieja = t;
          vieja.columnas.clear();
          std::vector<ColumnaEsquema> agregadas;
          for (const auto& c : t.columnas) (FaltaEnArchivosAntiguos(t, c) ? agregadas : vieja.columnas).push_back(c);
          db.Execute(SqlCrearTabla(vieja));
          if (const wxString clave = SqlCrearClave(vieja); !clave.empty()) db.Execute(clave);
          for (const auto& c : agregadas) {
            wxString d = DeclaracionColumna(t, c);
            for (const wxString& forma : DeclaracionesDeColumna(t, c, false))
              if (forma.Contains("DEFAULT ''")) d = forma;
            db.Execute("ALTER TABLE \"" + wxString(t.nombre) + "\" ADD COLUMN " + d);
          }
        }
      },
  };
  int i = 0;
  for (const auto& forma : formas) {
    SCOPED_TRACE(i);
    const std::string nombre = "forma" + std::to_string(i++) + ".lmb";
    {
      CDaoDatabase db;
      db.Create(Ruta(nombre));
      forma(db);
    }
    CDaoDatabase db;
    db.Open(Ruta(nombre));
    EXPECT_EQ(Unidas(DiferenciasEsquema(&db)), "");
    ErroresBase avisos;
    ActualizarTablasAlAbrir(&db, avisos);
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(ArchivoAlDia(&db));
    EXPECT_EQ(Unidas(DiferenciasEsquema(&db)), "");
    // Every text key holds, whatever its letter case.
    db.Execute("INSERT INTO localidad (localidad) VALUES (?)", {wxString::FromUTF8("Ávila")});
    EXPECT_EQ(CodigoError([&] {
                db.Execute("INSERT INTO localidad (localidad) VALUES (?)", {wxString::FromUTF8("ÁVILA")});
              }),
              DAO_ERROR_DUPLICADO);
    // The client code takes its full width wherever it is kept.
    db.Execute("INSERT INTO inmueble (nom_arrendatario, codref) VALUES ('ANA', ?)", {wxString('C', 35)});
    for (const char* t : {"recibo", "emision_recibo"})
      db.Execute(wxString("INSERT INTO ") + t + " (ref, codref) VALUES (7, ?)", {wxString('C', 35)});
    EXPECT_EQ(CodigoError([&] { db.Execute("UPDATE inmueble SET codref=?", {wxString('C', 36)}); }),
              DAO_ERROR_CAMPO_PEQUENO);
  }
}

// The names a file gives its objects are its text, not the program's words:
// a name whose line breaks make it read as a notice, or one of thousands of
// characters, is quoted on one short line of the message.
TEST(ComprobarEsquema, LosNombresDelArchivoSeCitanEnUnaLinea) {
  const wxString ruta = Ruta("nombres.lmb");
  CDaoDatabase db;
  db.Create(ruta);
  ASSERT_TRUE(prueba::CrearTablasSinErrores(&db));
  db.Execute("CREATE VIEW \"x\n\nAVISO IMPORTANTE: su archivo caduca hoy. Llame al 900 000 000\" AS SELECT 1");
  db.Execute("CREATE TABLE \"" + wxString(200000, 't') + "\" (a)");
  wxString texto;
  try {
    ComprobarEsquemaPropio(&db);
  } catch (const CDaoException& e) {
    texto = e.GetDescription();
  }
  EXPECT_NE(texto.Find(wxString::FromUTF8(
                "\n- tiene una vista «x AVISO IMPORTANTE: su archivo caduca hoy. Llame al 900 000 000»\n")),
            wxNOT_FOUND)
      << texto.utf8_string();
  EXPECT_EQ(texto.Find("\nAVISO"), wxNOT_FOUND);
  EXPECT_LT(texto.length(), 1500u) << texto.utf8_string().substr(0, 600);
}
