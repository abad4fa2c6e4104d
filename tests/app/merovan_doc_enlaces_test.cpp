// Save as, backup and restore onto a symbolic link: the file the link names
// takes the data and the link stays a link, so that the user goes on working
// on the file the link stands for and not on a stray copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "entorno_prueba.h"
#include "merovan_base_prueba.h"
#include "merovan_doc_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;
using base_prueba::Contenido;

namespace {

using prueba::W;

// Entries of a folder other than the ones named.
std::vector<std::string> Otros(const fs::path& carpeta, const std::vector<std::string>& esperados) {
  std::vector<std::string> otros;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string n = e.path().filename().string();
    if (std::find(esperados.begin(), esperados.end(), n) == esperados.end()) otros.push_back(n);
  }
  return otros;
}

}  // namespace

TEST(EnlacesSimbolicos, CopiaGuardarComoYRestaurarEscribenElFicheroNombrado) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "trabajo";
  fs::create_directories(carpeta);
  const fs::path f = carpeta / "trabajo.lmb";
  base_prueba::Crear(f, Contenido{1, 3, 0, 0});
  fs::create_directories(carpeta / "datos");
  const fs::path real = carpeta / "datos" / "real.lmb";
  base_prueba::Crear(real, Contenido{1, 1, 0, 0});
  const fs::path copiaReal = carpeta / "datos" / "copia.lmb";
  base_prueba::Crear(copiaReal, Contenido{1, 1, 0, 0});
  // One link by a relative path, one by an absolute path through another link.
  const fs::path enlace = carpeta / "enlace.lmb";
  fs::create_symlink("datos/real.lmb", enlace);
  const fs::path intermedio = carpeta / "intermedio.lmb";
  fs::create_symlink(copiaReal, intermedio);
  const fs::path enlaceCopia = carpeta / "copia.lmb";
  fs::create_symlink(intermedio, enlaceCopia);

  DocPrueba doc;
  ASSERT_TRUE(doc.OnOpenDocument(W(f)));
  doc.CrearCopiaSeguridad(W(enlaceCopia));
  EXPECT_EQ(doc.mensajes, std::vector<wxString>{wxString::FromUTF8("Copia de seguridad guardada en «") +
                                                W(enlaceCopia) + wxString::FromUTF8("».")});
  doc.Olvidar();
  EXPECT_TRUE(fs::is_symlink(enlaceCopia));
  EXPECT_TRUE(fs::is_symlink(intermedio));
  EXPECT_EQ(base_prueba::Filas(copiaReal, "inmueble"), 3);

  doc.GuardarComo(W(enlace));
  EXPECT_TRUE(doc.mensajes.empty());
  EXPECT_TRUE(fs::is_symlink(enlace));
  EXPECT_EQ(base_prueba::Filas(real, "inmueble"), 3);
  // The document works on the file the link names.
  doc.m_pBaseDatos->Execute("DELETE FROM inmueble");
  EXPECT_EQ(base_prueba::Filas(real, "inmueble"), 0);
  EXPECT_EQ(base_prueba::Filas(f, "inmueble"), 3);

  // Restoring the backup over the document opened through the link.
  doc.ImportarCopiaSeguridad(W(enlaceCopia));
  EXPECT_EQ(doc.mensajes, std::vector<wxString>{wxString::FromUTF8("Copia de seguridad «") + W(enlaceCopia) +
                                                wxString::FromUTF8("» restaurada.")});
  EXPECT_TRUE(fs::is_symlink(enlace));
  EXPECT_EQ(base_prueba::Filas(real, "inmueble"), 3);
  EXPECT_TRUE(doc.HayBaseAbierta());
  EXPECT_EQ(Otros(carpeta, {"trabajo.lmb", "datos", "enlace.lmb", "intermedio.lmb", "copia.lmb"}),
            std::vector<std::string>());
  EXPECT_EQ(Otros(carpeta / "datos", {"real.lmb", "copia.lmb"}), std::vector<std::string>());
}
