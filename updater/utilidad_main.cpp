// utilidad: finishes a program update by putting the downloaded, already
// verified program file in place of the program.
//
//   utilidad NEW_FILE PROGRAM
//
// Both paths come from the program that started it. Without them it takes
// "new_brindel" and "brindel" in its own folder.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <system_error>

#include "updater/actualizando_dlg.h"

namespace {

namespace fs = std::filesystem;

class CUtilidadApp : public wxApp {
 public:
  bool OnInit() override {
    fs::path carpeta;
    std::error_code ec;
    fs::path propio = fs::read_symlink("/proc/self/exe", ec);
    carpeta = ec ? fs::current_path(ec) : propio.parent_path();
    if (argc == 3) {
      m_nuevo = fs::absolute(fs::path(argv[1].utf8_string()), ec);
      m_programa = fs::absolute(fs::path(argv[2].utf8_string()), ec);
    } else {
      m_nuevo = carpeta / "new_brindel";
      m_programa = carpeta / "brindel";
    }
    return true;
  }

  int OnRun() override {
    CActualizandoDlg dlg(nullptr, m_nuevo, m_programa);
    dlg.ShowModal();
    if (dlg.Copiado()) return 0;
    if (dlg.CopiaIntentada())
      wxMessageBox(wxString::FromUTF8("No se pudo instalar la nueva versión del programa.\n") +
                       dlg.ErrorCopia(),
                   "utilidad", wxOK | wxICON_ERROR);
    return 1;
  }

 private:
  fs::path m_nuevo, m_programa;
};

}  // namespace

wxIMPLEMENT_APP(CUtilidadApp);
