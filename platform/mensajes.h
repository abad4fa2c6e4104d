#pragma once
// The program's message boxes. Both may be called from any thread: a call
// from a worker thread shows the box on the user-interface thread and waits
// for the answer there.
#include <wx/defs.h>
#include <wx/string.h>

// Title of the program's own message boxes (the application's name).
extern const char* const kTituloMensajes;

// A modal message box with the program's title. Without an icon style the
// box gets the exclamation icon, or the question icon when it asks yes/no.
// Returns wxOK, wxYES, wxNO or wxCANCEL.
int AfxMessageBox(const wxString& texto, long estilo = wxOK);
// The same with a caption of its own.
int AfxMessageBox(const wxString& texto, long estilo, const wxString& titulo);

// The network client's error box: caption "Sockets Error", error icon, OK.
void MostrarErrorSockets(const wxString& texto);

// The style AfxMessageBox hands to the box, icon included.
long EstiloMensaje(long estilo);
