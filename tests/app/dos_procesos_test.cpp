// Two processes and one database file: the document of this process against
// another real process that has the file open the program's own way
// (prueba_base_abierta).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/copia_base_datos.h"
#include "common/ficheros.h"
#include "consulta_prueba.h"
#include "entorno_prueba.h"
#include "merovan_base_prueba.h"
#include "merovan_doc_prueba.h"
#include "platform/registro.h"
#include "proceso_base_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using base_prueba::Contenido;

namespace {

using prueba::W;

fs::path Carpeta() { return prueba::CarpetaTemporal(); }

struct Huella {
  std::string bytes;
  fs::file_time_type cambio;
  ino_t nodo;
  bool operator==(const Huella&) const = default;
};

// The file's bytes, its time and which file the name leads to.
Huella HuellaDe(const fs::path& f) {
  struct stat info {};
  ::stat(f.c_str(), &info);
  return {prueba::LeerFicheroBinario(f), fs::last_write_time(f), info.st_ino};
}

bool EnUso(const wxString& texto) { return texto.Contains(wxString::FromUTF8("está en uso")); }

// Whether a process other than this one is kept out of the file.
bool Reservado(const fs::path& f) {
  return prueba::ProcesoBase(f, "lectura").Apertura().rfind("error " + std::to_string(DAO_ERROR_ARCHIVO_EN_USO), 0) == 0;
}

long Pendientes(CDaoDatabase& db) {
  return prueba::Valor(db, "SELECT count(*) FROM remesa_sepa WHERE estado=0").ComoLong();
}

}  // namespace

// A file another process has open is not opened by the document, neither
// by the user nor at start-up: it says why, the file stays as it was, and a
// bank file the other process has on its way (its record pending) is left
// to it. Once that process is gone (killed, as a crash would end it), the
// file opens and the record is settled.
TEST(DosProcesos, UnArchivoEnUsoNoSeAbreYSuRemesaPendienteEsDeQuienLoTiene) {
  const fs::path f = Carpeta() / "negocio.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 2, 0});
  {
    CDaoDatabase db;
    db.Open(W(f));
    db.Execute("INSERT INTO remesa_sepa (fichero, id_mensaje, numero, estado) VALUES (?, 'PRE1', 1, 0)",
               {COleVariant(W(Carpeta() / "remesa.xml"))});
    db.Execute("INSERT INTO remesa_sepa_recibo (ref_remesa, ref_recibo) SELECT 1, max(ref) FROM recibo");
  }
  EscribirRegistroCadena("Archivos recientes", "Ultimo", W(f));
  prueba::ProcesoBase otro(f);
  ASSERT_TRUE(otro.Abierto()) << otro.Apertura();
  const Huella antes = HuellaDe(f);

  const struct {
    const char* caso;
    std::function<void(DocPrueba&)> abrir;
  } casos[] = {
      {"abrir", [&](DocPrueba& d) { d.AbrirArchivo(W(f)); }},
      {"al empezar", [](DocPrueba& d) { d.AbrirAlInicio(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DocPrueba doc;
    c.abrir(doc);
    EXPECT_FALSE(doc.HayBaseAbierta());
    ASSERT_EQ(doc.mensajes.size(), 1u);
    EXPECT_TRUE(EnUso(doc.mensajes[0])) << doc.mensajes[0];
    EXPECT_NE(doc.mensajes[0].find(W(f)), wxString::npos);
    EXPECT_EQ(doc.m_strEstado, "Aviso: Abra o Cree un archivo");
    EXPECT_TRUE(doc.dialogos.empty());
  }
  EXPECT_TRUE(HuellaDe(f) == antes);
  EXPECT_FALSE(fs::exists(fs::path(ObtenerCarpetaDatos(wxString()).utf8_string()) / "Norvessa.lmb"));
  // Still the other process's: pending, and it goes on working.
  EXPECT_EQ(otro.Valor("SELECT count(*) FROM remesa_sepa WHERE estado=0"), "ok 1");
  EXPECT_EQ(otro.Ejecutar("UPDATE inmueble SET nom_cliente='EDITADO'"), "ok 2");

  otro.Matar();
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  EXPECT_EQ(Pendientes(*doc.m_pBaseDatos), 0);
  EXPECT_EQ(prueba::Valor(*doc.m_pBaseDatos, "SELECT count(*) FROM inmueble WHERE nom_cliente='EDITADO'").ComoLong(), 2);
}

// Save as, a backup and a new file never take the place of a file that
// another process has open: the user is told, the file stays the same file
// with the same bytes, the other process goes on writing to it, and the
// document keeps its own file open.
TEST(DosProcesos, NingunaCopiaSustituyeElArchivoQueOtroProcesoTieneAbierto) {
  const fs::path propio = Carpeta() / "propio.lmb", ajeno = Carpeta() / "ajeno.lmb";
  base_prueba::Crear(propio, Contenido{1, 3, 0, 0});
  base_prueba::Crear(ajeno, Contenido{1, 1, 0, 0});
  fs::create_symlink(ajeno, Carpeta() / "enlace.lmb");
  prueba::ProcesoBase otro(ajeno);
  ASSERT_TRUE(otro.Abierto()) << otro.Apertura();
  const struct {
    const char* caso;
    std::function<void(DocPrueba&)> orden;
  } casos[] = {
      {"guardar como", [&](DocPrueba& d) { d.GuardarComo(W(ajeno)); }},
      {"guardar como por un enlace", [&](DocPrueba& d) { d.GuardarComo(W(Carpeta() / "enlace.lmb")); }},
      {"copia de seguridad", [&](DocPrueba& d) { d.CrearCopiaSeguridad(W(ajeno)); }},
      {"archivo nuevo", [&](DocPrueba& d) { d.NuevoArchivo(W(ajeno)); }},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const Huella antes = HuellaDe(ajeno);
    DocPrueba doc;
    ASSERT_TRUE(doc.OnOpenDocument(W(propio)));
    doc.Olvidar();
    c.orden(doc);
    EXPECT_EQ(doc.mensajes.size(), 1u);
    EXPECT_TRUE(!doc.mensajes.empty() && EnUso(doc.mensajes.back()));
    EXPECT_TRUE(HuellaDe(ajeno) == antes);
    EXPECT_TRUE(doc.HayBaseAbierta());
    EXPECT_EQ(doc.m_strFichero, W(propio));
    EXPECT_EQ(doc.m_pBaseDatos->GetName(), W(propio));
    EXPECT_EQ(otro.Ejecutar("INSERT INTO propietario (nombre) VALUES ('OTRO " + std::to_string(++n) + "')"),
              "ok 1");
  }
  EXPECT_EQ(otro.Valor("SELECT count(*) FROM propietario"), "ok " + std::to_string(n + 1));
  for (const auto& e : fs::directory_iterator(Carpeta()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A second program cannot restore a backup over the file the first one
// works on (so the first never finds its file gone from under it, its
// edits refused as "read only"): it cannot open the file to restore over
// it, and no copy takes its place.
TEST(DosProcesos, OtroProgramaNoRestauraUnaCopiaSobreElArchivoAbierto) {
  const fs::path f = Carpeta() / "negocio.lmb", copia = Carpeta() / "copia.lmb";
  base_prueba::Crear(f, Contenido{1, 2, 0, 0});
  base_prueba::Crear(copia, Contenido{1, 5, 0, 0});
  prueba::ProcesoBase primero(f);
  ASSERT_TRUE(primero.Abierto()) << primero.Apertura();
  const Huella antes = HuellaDe(f);

  DocPrueba segundo;
  EXPECT_FALSE(segundo.OnOpenDocument(W(f)));
  segundo.ImportarCopiaSeguridad(W(copia));
  ASSERT_FALSE(segundo.mensajes.empty());
  EXPECT_TRUE(EnUso(segundo.mensajes[0])) << segundo.mensajes[0];
  EXPECT_TRUE(segundo.mensajes.back().StartsWith(wxString::FromUTF8("No hay ningún archivo abierto")))
      << segundo.mensajes.back();
  CDaoDatabase origen;
  origen.Open(W(copia), false, true);
  wxString error;
  EXPECT_FALSE(CopiarBaseDatos(origen.Conexion(), W(f), error));
  EXPECT_TRUE(EnUso(error)) << error;
  EXPECT_TRUE(HuellaDe(f) == antes);

  EXPECT_EQ(primero.Ejecutar("UPDATE inmueble SET nom_cliente='EDITADO'"), "ok 2");
  EXPECT_EQ(primero.Valor("SELECT count(*) FROM inmueble WHERE nom_cliente='EDITADO'"), "ok 2");
}

// The document holds exactly the file it has open, through every command
// that closes and opens it again: a backup leaves the copy free and its own
// file held; save as moves the hold to the new file; a restore keeps it on
// the file restored; closing lets it go.
TEST(DosProcesos, SoloElArchivoAbiertoQuedaReservado) {
  const fs::path a = Carpeta() / "a.lmb", b = Carpeta() / "b.lmb", c = Carpeta() / "copia.lmb",
                 r = Carpeta() / "restaurar.lmb";
  base_prueba::Crear(a, Contenido{1, 1, 0, 0});
  base_prueba::Crear(r, Contenido{1, 4, 0, 0});
  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(a)));
  EXPECT_TRUE(Reservado(a));
  doc.CrearCopiaSeguridad(W(c));
  ASSERT_TRUE(fs::exists(c));
  EXPECT_TRUE(Reservado(a));
  EXPECT_FALSE(Reservado(c));
  doc.GuardarComo(W(b));
  ASSERT_EQ(doc.m_pBaseDatos->GetName(), W(b));
  EXPECT_TRUE(Reservado(b));
  EXPECT_FALSE(Reservado(a));
  doc.ImportarCopiaSeguridad(W(r));
  ASSERT_EQ(base_prueba::Filas(b, "inmueble"), 4);
  EXPECT_TRUE(Reservado(b));
  EXPECT_FALSE(Reservado(r));
  doc.FinalizarSesion();
  EXPECT_FALSE(Reservado(b));
}
