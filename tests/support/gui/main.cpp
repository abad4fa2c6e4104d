// The main of the test programs with windows: the toolkit on the display
// when there is one, the program's message boxes, and a guard that fails a
// test at once on any modal dialog it did not announce.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/gtk/print.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "aplicacion_prueba.h"
#include "entorno_prueba.h"
#include "intro_en_caja.h"
#include "mensajes_prueba.h"
#include "platform/ventanas/cajas_mensaje.h"

namespace {

// Constant-initialised, so that a test program's static object may set it
// before main whatever the order of the statics.
prueba::FabricaAplicacion g_fabrica = nullptr;

// Any modal dialog that the running test did not announce with wxTEST_DIALOG
// fails the test and is answered with Cancel at once, so that no test can hang
// waiting for a person. wxTEST_DIALOG's own hook is registered later and is
// asked first; it hands unexpected dialogs on to this one.
class GuardiaModal : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dlg) override {
    // Printing straight to the default printer goes through the print
    // dialog's modal run without showing it: no person is asked anything.
    if (auto* impresion = dynamic_cast<wxGtkPrintDialog*>(dlg); impresion && !impresion->GetShowDialog())
      return wxID_NONE;
    // The box a test answers with the Return key, on the screen.
    if (prueba::EsCajaReal(dlg)) return wxID_NONE;
    wxString texto = dlg->GetTitle();
    if (auto* msg = dynamic_cast<wxMessageDialog*>(dlg))
      texto += " / " + msg->GetMessage();
    ADD_FAILURE() << "Diálogo modal inesperado: " << texto.utf8_string();
    return wxID_CANCEL;
  }
};

}  // namespace

bool prueba::PonerFabricaAplicacion(FabricaAplicacion fabrica) {
  g_fabrica = fabrica;
  return true;
}

int main(int argc, char** argv) {
  if (!prueba::PrepararPruebas(&argc, argv)) return RUN_ALL_TESTS();

  const char* pantalla = std::getenv("DISPLAY");
  int resultado;
  if (pantalla && *pantalla) {
    // A loaded machine sometimes refuses the first connection to the virtual
    // display; a few more tries keep such a hiccup from failing a test.
    bool iniciado = false;
    for (int intento = 0; intento < 10 && !iniciado; ++intento) {
      if (intento > 0) usleep(300 * 1000);
      // A failed try logs why; that must go to stderr, not to a log window
      // that the next try would show modally.
      delete wxLog::SetActiveTarget(new wxLogStderr);
      wxApp::SetInstance(g_fabrica ? g_fabrica() : new wxApp);
      int wargc = 1;
      char nombre[] = "pruebas";
      char* wargv[] = {nombre, nullptr};
      iniciado = wxEntryStart(wargc, wargv);
      if (!iniciado) wxApp::SetInstance(nullptr);
    }
    if (!iniciado || !wxTheApp->CallOnInit()) {
      fprintf(stderr, "no se pudo iniciar wxWidgets en la pantalla %s\n", pantalla);
      return 2;
    }
    prueba::PonerPantalla(true);
    wxLog::SetActiveTarget(new wxLogStderr);
    UsarCajasDeMensaje();
    auto guardia = std::make_unique<GuardiaModal>();
    guardia->Register();
    resultado = RUN_ALL_TESTS();
    guardia.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
  } else {
    wxInitializer base;
    wxLog::SetActiveTarget(new wxLogStderr);
    prueba::VigilarMensajes();
    resultado = RUN_ALL_TESTS();
  }
  return resultado;
}
