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

namespace {

// Reads the version and the open file the box shows, then closes it.
class MiraVersion : public wxExpectModalBase<CAboutDlg> {
 public:
  MiraVersion(wxString* version, wxString* fichero) : m_version(version), m_fichero(fichero) {}

 protected:
  int OnInvoked(CAboutDlg* dlg) const override {
    *m_version = dlg->FindWindow(CAboutDlg::IDC_VERSION)->GetLabel();
    *m_fichero = wxStaticCast(dlg->FindWindow(CAboutDlg::IDC_FICHERO), wxTextCtrl)->GetValue();
    return wxID_OK;
  }

 private:
  wxString* m_version;
  wxString* m_fichero;
};

}  // namespace

// The box says which version runs and which file is open (its whole path,
// to be copied), or that none is.
TEST(AcercaDe, MuestraLaVersionYElArchivoAbierto) {
  REQUIERE_PANTALLA();
  struct Caso {
    const char* fichero;
    const char* mostrado;
  };
  for (const Caso& c : {Caso{"", "Ningún archivo abierto"},
                        Caso{"/home/tesorera/Documentos/Peñafiel 2026/Norvessa.lmb",
                             "/home/tesorera/Documentos/Peñafiel 2026/Norvessa.lmb"}}) {
    wxString version, fichero;
    wxTEST_DIALOG(MostrarAcercaDe(wxString::FromUTF8(c.fichero)), MiraVersion(&version, &fichero));
    EXPECT_EQ(version.utf8_string(), "Versión 9000");
    EXPECT_EQ(fichero.utf8_string(), c.mostrado);
  }
}
