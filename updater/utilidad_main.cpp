// utilidad: finishes a program update by putting the downloaded, already
// verified program file in place of the program.
//
//   utilidad NEW_FILE PROGRAM
//
// Both paths come from the program that started it; anything else is
// refused with a message and nothing is replaced.
#include <wx/app.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fichero_atomico.h"
#include "platform/ventanas/cajas_mensaje.h"
#include "updater/actualizando_dlg.h"
#include "updater/argumentos_utilidad.h"
#include "updater/copia_programa.h"

namespace {

namespace fs = std::filesystem;

void Avisar(const wxString& texto) { MostrarCajaMensaje(texto, "utilidad", wxOK | wxICON_ERROR); }

class CUtilidadApp : public wxApp {
 public:
  bool OnInit() override {
    std::vector<wxString> argumentos;
    for (int i = 1; i < argc; ++i) argumentos.push_back(argv[i]);
    wxString error;
    if (!LeerArgumentosUtilidad(argumentos, m_nuevo, m_programa, error)) {
      Avisar(error);
      return false;
    }
    // What an earlier copy cut short left beside the program goes first.
    std::string programa;
    if (ResolverEnlaces(m_programa.string(), programa)) {
      const std::string prefijo = PrefijoProgramaNuevo(m_programa);
      BorrarTemporalesAbandonados(fs::path(programa).parent_path().string(),
                                  [&prefijo](const std::string& p) { return p == prefijo; });
    }
    return true;
  }

  int OnRun() override {
    CActualizandoDlg dlg(nullptr, m_nuevo, m_programa);
    dlg.ShowModal();
    if (dlg.Copiado()) return 0;
    if (dlg.CopiaIntentada())
      Avisar(wxString::FromUTF8("No se pudo instalar la nueva versión del programa.\n") + dlg.ErrorCopia());
    return 1;
  }

 private:
  fs::path m_nuevo, m_programa;
};

}  // namespace

wxIMPLEMENT_APP(CUtilidadApp);
