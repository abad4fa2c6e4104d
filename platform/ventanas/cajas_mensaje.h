#pragma once
// The program's messages as modal boxes on the screen (wxMessageDialog).
#include <wx/string.h>

// Puts the boxes in place as the presenter of AfxMessageBox. A program with
// windows calls it once at start, before anything may say a word.
void UsarCajasDeMensaje();

// One box: the text (Windows line breaks made single), the title, the style;
// Spanish button captions. From a worker thread the box shows on the
// user-interface thread and the caller waits for the answer; what goes
// wrong there (a box that never comes because the program is ending among
// it) raises on the caller's thread. Without a
// user interface the text goes to standard error and the answer is wxCANCEL.
int MostrarCajaMensaje(const wxString& texto, const wxString& titulo, long estilo);
