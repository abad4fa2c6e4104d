// The About box under a display.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "app/about_dlg.h"
#include "entorno_prueba.h"
#include "platform/registro.h"

namespace {

// Looks at the box while it is up, then closes it with its OK button.
class MiraAcercaDe : public wxExpectModalBase<CAboutDlg> {
 public:
  explicit MiraAcercaDe(wxString* correo, wxString* pagina, wxString* terminos, wxString* edicion)
      : m_correo(correo), m_pagina(pagina), m_terminos(terminos), m_edicion(edicion) {}

 protected:
  int OnInvoked(CAboutDlg* dlg) const override {
    *m_correo = wxStaticCast(dlg->FindWindow(CAboutDlg::IDC_CORREO_SOPORTE), wxButton)->GetLabel();
    *m_pagina = wxStaticCast(dlg->FindWindow(CAboutDlg::IDC_PAGINA_PROGRAMA), wxButton)->GetLabel();
    *m_terminos = wxStaticCast(dlg->FindWindow(CAboutDlg::IDC_TERMINOS), wxTextCtrl)->GetValue();
    *m_edicion = wxStaticCast(dlg->FindWindow(CAboutDlg::IDC_EDICION), wxTextCtrl)->GetValue();
    return wxID_OK;
  }

 private:
  wxString* m_correo;
  wxString* m_pagina;
  wxString* m_terminos;
  wxString* m_edicion;
};

}  // namespace

TEST(AcercaDe, MuestraLasDireccionesDelFabricante) {
  REQUIERE_PANTALLA();
  struct Caso {
    const char* correo;  // nullptr: the default settings
    const char* dominio;
  };
  for (const Caso& c : {Caso{nullptr, nullptr}, Caso{"ayuda@example.org", "www.example.org"}}) {
    if (c.correo) {
      EscribirRegistroCadena("Fabricante", "CorreoSoporte", c.correo);
      EscribirRegistroCadena("Fabricante", "Dominio", c.dominio);
    }
    wxString correo, pagina, terminos, edicion;
    wxTEST_DIALOG(MostrarAcercaDe(), MiraAcercaDe(&correo, &pagina, &terminos, &edicion));
    EXPECT_EQ(correo, c.correo ? c.correo : "soporte@example.com");
    EXPECT_EQ(pagina, c.dominio ? c.dominio : "www.example.com");
    EXPECT_EQ(edicion, "Norvessa");
    EXPECT_TRUE(terminos.StartsWith("CONDICIONES DE USO"));
  }
  EXPECT_EQ(CAboutDlg::EnlaceCorreo(),
            "mailto:ayuda@example.org?subject=Soporte%20Programa%20Lumbra&body=Escriba%20aqu%C3%AD%20su%20duda");
}
