// The shell's tests run under the program's own application class, with
// its last net for errors; only its start (the windows, the file opened at
// start) and its end are left to each test.
#include <wx/app.h>

#include "aplicacion_prueba.h"
#include "app/merovan_app.h"

namespace {

class AplicacionPruebas : public CMerovanApp {
 public:
  bool OnInit() override { return wxApp::OnInit(); }
  int OnExit() override { return wxApp::OnExit(); }
};

const bool kPuesta = prueba::PonerFabricaAplicacion([]() -> wxApp* { return new AplicacionPruebas; });

}  // namespace
