#pragma once
// The application object of brindel and its start-up.
#include <wx/app.h>
#include <wx/arrstr.h>

#include <functional>
#include <memory>

#include "platform/registro.h"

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

  // The last net, for an exception that a command let out (a window's
  // handler, a timer, a posted call): the user is told what happened and
  // the program goes on, with the file as the transactions left it (their
  // guards undo on the way out whatever was half written). An exception of
  // unknown kind goes on, and ends the program.
  bool OnExceptionInMainLoop() override;
  // An exception that ends the program (at its start, or of unknown kind):
  // the user is told before it ends.
  void OnUnhandledException() override;
  // Posted calls and events (CallAfter, QueueEvent) run outside the path
  // that hands a handler's exception to OnExceptionInMainLoop: theirs are
  // handed to it here.
  void ProcessPendingEvents() override;

 private:
  std::unique_ptr<CMerovanDoc> m_pDoc;
};

// What the user reads of the exception being handled (to be called inside
// a catch block): a database error's own text, "No queda memoria." when
// memory ran out, the exception's text otherwise (empty when it has none).
// False for an exception of unknown kind, of which nothing can be told.
bool DescribirExcepcionActual(wxString& texto);
// The message of a command stopped by an unexpected error whose text is
// `texto` (may be empty), after which the program goes on.
wxString MensajeErrorInesperado(const wxString& texto);
// The message of an unexpected error that ends the program.
wxString MensajeErrorFinal(const wxString& texto);

// What the start-up may be told from outside (tests).
struct OpcionesArranque {
  wxString raizProcesos = "/proc";
  std::function<void(int)> dormir;  // milliseconds; wxMilliSleep when empty
  wxString carpetaPrograma;         // the running program's folder when empty
};

// Sets up the Spanish locale (es_ES.UTF-8) for the windows; when the machine
// lacks it, the user's own with dates day first. Texts are always handled
// as UTF-8, and numbers keep the C locale's decimal point, whatever the
// locale. True when the Spanish locale was set.
bool PrepararIdioma();
// Loads the toolkit's Spanish catalog, so that its stock buttons and its
// own dialogs speak Spanish; false when it is not installed.
bool CargarTextosToolkit();
// Writes the first-run settings when this is the first run; TRUE if it was.
// The marker and the values go in one write: all of them or none.
bool EscribirAjustesPrimerUso();
// Removes the temporary files that a crash left in the middle of a write:
// the settings', the updater's beside the program in `carpetaPrograma`,
// and those of database copies in the data folder and beside the last file.
// What the user must be told of what stays (an empty file where a copy
// was to be written); empty when nothing.
wxString BorrarTemporalesAbandonadosAlInicio(const wxString& carpetaPrograma);
// The one message of a start whose settings cannot be used (`estado` and
// `causa` as ComprobarAjustes gives them); `hayUltimo`: the last file used
// is known, and is opened.
wxString MensajeAjustesInservibles(EstadoAjustes estado, const wxString& causa, bool hayUltimo);
// The start-up after the platform set-up: folders, single-instance check,
// clean-up, first-run settings, the windows, the command line (`argumentos`
// without the program name: an optional file path), the title and the
// start-up open. Settings that cannot be read or written are said once, and
// then no new file is made for want of a known last file. The frame, or
// nullptr when the program must end.
CMainFrame* ArrancarPrograma(CMerovanDoc& doc, const wxArrayString& argumentos,
                             const OpcionesArranque& opciones = OpcionesArranque());
