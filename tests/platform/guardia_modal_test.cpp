// The test harness must never let a test wait for a person.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "entorno_prueba.h"

// Runs message boxes under the test environment and checks what the caller gets back: an
// unannounced one turns into a test failure, an announced one returns the scripted button. It also
// checks that settings and data paths lie inside the temporary folder.
TEST(GuardiaModal, UnMensajeInesperadoFallaLaPruebaSinBloquear) {
  REQUIERE_PANTALLA();
  int respuesta = 0;
  EXPECT_NONFATAL_FAILURE(respuesta = wxMessageBox("¿Seguro?", "Pregunta", wxYES_NO),
                          "Diálogo modal inesperado");
  // The call has to return for this line to run; wxCANCEL is neither button offered.
  EXPECT_EQ(respuesta, wxCANCEL);
}

TEST(GuardiaModal, UnMensajeAnunciadoSeContestaComoSeDijo) {
  REQUIERE_PANTALLA();
  int respuesta = 0;
  wxTEST_DIALOG(respuesta = wxMessageBox("¿Seguro?", "Pregunta", wxYES_NO),
                wxExpectModal<wxMessageDialog>(wxYES));
  EXPECT_EQ(respuesta, wxYES);
}

TEST(EntornoPrueba, LasCarpetasDeAjustesYDatosSonDeLaPrueba) {
  const auto& carpeta = prueba::CarpetaTemporal();
  ASSERT_FALSE(carpeta.empty());
  EXPECT_EQ(std::string(getenv("XDG_CONFIG_HOME")), (carpeta / "config").string());
  EXPECT_EQ(std::string(getenv("XDG_DATA_HOME")), (carpeta / "datos").string());
  EXPECT_TRUE(std::filesystem::is_directory(carpeta));
}
