// The save form every written file goes through: the path typed, the
// extension of the kind of file left chosen, and the question before an
// existing file is replaced.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "prueba_dlg.h"
#include "dialogos/ruta_guardar.h"
#include "entorno_prueba.h"

namespace fs = std::filesystem;

namespace {

wxString W(const fs::path& ruta) { return wxString::FromUTF8(ruta.string()); }

// The save form: checked to open over `padre` in `carpeta` proposing
// `nombre`, then answered with `ruta`, or cancelled when it is empty.
class ExpectFormularioGuardar : public wxExpectModalBase<wxFileDialog, ExpectFormularioGuardar> {
 public:
  ExpectFormularioGuardar(wxWindow* padre, const wxString& carpeta, const wxString& nombre, const wxString& ruta)
      : m_padre(padre), m_carpeta(carpeta), m_nombre(nombre), m_ruta(ruta) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    EXPECT_EQ(dlg->GetMessage(), "Guardar como");
    EXPECT_TRUE(dlg->HasFlag(wxFD_SAVE));
    EXPECT_FALSE(dlg->HasFlag(wxFD_OVERWRITE_PROMPT)) << "the program asks, No by default";
    EXPECT_EQ(dlg->GetParent(), m_padre);
    EXPECT_EQ(dlg->GetDirectory(), m_carpeta);
    EXPECT_EQ(dlg->GetFilename(), m_nombre);
    if (m_ruta.empty()) return wxID_CANCEL;
    return ResponderRuta(dlg, m_ruta);
  }

 private:
  wxWindow* m_padre;
  wxString m_carpeta, m_nombre, m_ruta;
};

TEST(RutaGuardar, ElFormularioCompletaLaExtensionYPreguntaAntesDeReemplazar) {
  REQUIERE_PANTALLA();
  const fs::path carpeta = prueba::CarpetaTemporal() / "guardar";
  fs::create_directories(carpeta);
  std::ofstream(carpeta / "existe.xml") << "x";
  // A form takes as its parent only a window on screen.
  wxFrame padre(nullptr, wxID_ANY, "padre");
  padre.Show();
  const wxString pregunta = wxString::FromUTF8("El archivo %s ya existe.\n¿Desea reemplazarlo?");
  struct Caso {
    std::string escrito;    // what the user types in the form; "" = Cancel
    int respuesta;          // answer to the question, when it is asked
    std::string esperado;   // "" = nothing is written
  };
  const Caso casos[] = {
      {"nuevo", 0, "nuevo.xml"},
      {"nuevo.txt", 0, "nuevo.txt"},
      {"existe", wxID_YES, "existe.xml"},
      {"existe", wxID_NO, ""},
      // The form asks nothing itself: a whole name is asked about here too.
      {"existe.xml", wxID_YES, "existe.xml"},
      {"existe.xml", wxID_NO, ""},
      {"", 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrito + " " + std::to_string(c.respuesta));
    const wxString escrito = c.escrito.empty() ? wxString() : W(carpeta / c.escrito);
    ExpectFormularioGuardar formulario(&padre, W(carpeta), "Dom_SEPA.xml", escrito);
    wxString r;
    if (c.respuesta != 0) {
      wxTEST_DIALOG(r = PedirRutaGuardar("Guardar como", "Facturaciones SEPA (*.xml)|*.xml", {"xml"}, W(carpeta),
                                         "Dom_SEPA.xml", &padre),
                    formulario,
                    ExpectMensaje(wxString::Format(pregunta, W(carpeta / "existe.xml")), c.respuesta));
    } else {
      wxTEST_DIALOG(r = PedirRutaGuardar("Guardar como", "Facturaciones SEPA (*.xml)|*.xml", {"xml"}, W(carpeta),
                                         "Dom_SEPA.xml", &padre),
                    formulario);
    }
    EXPECT_EQ(r, c.esperado.empty() ? wxString() : W(carpeta / c.esperado));
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "existe.xml"), "x");
}

}  // namespace
