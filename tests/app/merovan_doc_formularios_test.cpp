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
// made belongs to an existing file the user is asked first, because the form
// only asked about the name as typed.
TEST(RutaGuardar, ExtensionPorDefectoYPreguntaAntesDeReemplazar) {
  const fs::path carpeta = prueba::CarpetaTemporal() / "formas.d";
  fs::create_directories(carpeta);
  base_prueba::EscribirBytes(carpeta / "existe.lmb", "x");
  base_prueba::EscribirBytes(carpeta / "sin_extension", "x");
  struct Caso {
    std::string escrito;         // what the form returned
    std::string extension;       // the default extension
    int respuesta;               // answer to the question, when asked
    bool pregunta;               // a question is expected
    std::string esperado;        // "" = the operation is cancelled
  };
  const Caso casos[] = {
      {"nuevo", "lmb", wxYES, false, "nuevo.lmb"},
      {"existe", "lmb", wxNO, true, ""},
      {"existe", "lmb", wxYES, true, "existe.lmb"},
      // Typed with its extension: the form itself asked already.
      {"existe.lmb", "lmb", wxNO, false, "existe.lmb"},
      // The dot of the folder's name is not the file's extension.
      {"sin_extension", "lmb", wxYES, false, "sin_extension.lmb"},
      // No default extension: the name stays as typed.
      {"sin_extension", "", wxNO, false, "sin_extension"},
  };
  for (const Caso& c : casos) {
    std::vector<wxString> preguntas;
    const wxString r = CompletarRutaGuardar(
        W(carpeta / c.escrito), c.extension, [&](const wxString& ruta) {
          preguntas.push_back(ruta);
          return c.respuesta == wxYES;
        });
    EXPECT_EQ(r, c.esperado.empty() ? wxString() : W(carpeta / c.esperado)) << c.escrito;
    EXPECT_EQ(preguntas.size(), c.pregunta ? 1u : 0u) << c.escrito;
    if (c.pregunta && !preguntas.empty()) {
      EXPECT_EQ(preguntas[0], W(carpeta / (c.escrito + ".lmb")));
    }
  }
  EXPECT_EQ(CompletarRutaGuardar(wxString(), "lmb", [](const wxString&) { return true; }), wxString());
}
