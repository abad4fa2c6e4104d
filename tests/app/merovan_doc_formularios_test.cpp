// The document's file forms: the default extension of a save form and the
// question before an existing file is taken.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/merovan_doc.h"
#include "entorno_prueba.h"
#include "merovan_base_prueba.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::W;

}  // namespace

// A name typed without extension takes the default one; when the name so
// made, or the name as typed, belongs to an existing file the user is asked
// first (the form itself asks nothing).
TEST(RutaGuardar, ExtensionPorDefectoYPreguntaAntesDeReemplazar) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "formas.d";
  fs::create_directories(carpeta);
  base_prueba::EscribirBytes(carpeta / "existe.lmb", "x");
  base_prueba::EscribirBytes(carpeta / "sin_extension", "x");
  struct Caso {
    std::string escrito;         // what the form returned
    std::string extension;       // the default extension
    int respuesta;               // answer to the question, when asked
    std::string preguntado;      // the file asked about; "" = no question
    std::string esperado;        // "" = the operation is cancelled
  };
  const Caso casos[] = {
      {"nuevo", "lmb", wxYES, "", "nuevo.lmb"},
      {"existe", "lmb", wxNO, "existe.lmb", ""},
      {"existe", "lmb", wxYES, "existe.lmb", "existe.lmb"},
      // Typed with its extension: asked all the same.
      {"existe.lmb", "lmb", wxNO, "existe.lmb", ""},
      {"existe.lmb", "lmb", wxYES, "existe.lmb", "existe.lmb"},
      // The dot of the folder's name is not the file's extension.
      {"sin_extension", "lmb", wxYES, "", "sin_extension.lmb"},
      // No default extension: the name stays as typed.
      {"sin_extension", "", wxYES, "sin_extension", "sin_extension"},
  };
  for (const Caso& c : casos) {
    std::vector<wxString> preguntas;
    const wxString r = CompletarRutaGuardar(
        W(carpeta / c.escrito), c.extension, [&](const wxString& ruta) {
          preguntas.push_back(ruta);
          return c.respuesta == wxYES;
        });
    EXPECT_EQ(r, c.esperado.empty() ? wxString() : W(carpeta / c.esperado)) << c.escrito;
    EXPECT_EQ(preguntas.size(), c.preguntado.empty() ? 0u : 1u) << c.escrito;
    if (!c.preguntado.empty() && !preguntas.empty()) {
      EXPECT_EQ(preguntas[0], W(carpeta / c.preguntado));
    }
  }
  EXPECT_EQ(CompletarRutaGuardar(wxString(), "lmb", [](const wxString&) { return true; }), wxString());
}
