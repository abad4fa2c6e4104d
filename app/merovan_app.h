#pragma once
// The application object of brindel and its start-up.
#include <wx/app.h>
#include <wx/arrstr.h>

#include <functional>
#include <memory>

class CMainFrame;
class CMerovanDoc;

class CMerovanApp : public wxApp {
 public:
  CMerovanApp();
  ~CMerovanApp() override;
  bool OnInit() override { return InitInstance(); }
  int OnExit() override { return ExitInstance(); }

  bool InitInstance();
  int ExitInstance();
  void InstalarMotorDao();

 private:
  std::unique_ptr<CMerovanDoc> m_pDoc;
};

// What the start-up may be told from outside (tests).
struct OpcionesArranque {
  wxString raizProcesos = "/proc";
  std::function<void(int)> dormir;  // milliseconds; wxMilliSleep when empty
};

// Takes the user's locale for dates and numbers; texts are always handled
// as UTF-8, whatever the locale's own character set.
void PrepararIdioma();
// Writes the first-run settings when this is the first run; TRUE if it was.
bool EscribirAjustesPrimerUso();
// The start-up after the platform set-up: folders, single-instance check,
// first-run settings, the windows, the command line (`argumentos` without
// the program name: an optional file path), the title and the start-up
// open. The frame, or nullptr when the program must end.
CMainFrame* ArrancarPrograma(CMerovanDoc& doc, const wxArrayString& argumentos,
                             const OpcionesArranque& opciones = OpcionesArranque());
