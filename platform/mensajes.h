#pragma once
// The program's message boxes. Every message of the program goes through
// AfxMessageBox (or MostrarErrorSockets), which hands it to the presenter in
// place: a program with windows puts the modal boxes of
// platform/ventanas/cajas_mensaje.h in place at start; code without a
// display (and the tests of such code) gets the text on standard error and
// the answer wxCANCEL, unless it puts its own presenter in place.
#include <wx/defs.h>
#include <wx/string.h>

#include <functional>
#include <vector>

// Title of the program's own message boxes (the application's name).
extern const char* const kTituloMensajes;

// A modal message box with the program's title. Without an icon style the
// box gets the exclamation icon, or the question icon when it asks yes/no.
// Returns wxOK, wxYES, wxNO or wxCANCEL.
int AfxMessageBox(const wxString& texto, long estilo = wxOK);
// The same with a caption of its own.
int AfxMessageBox(const wxString& texto, long estilo, const wxString& titulo);

// What window-free work has to tell the user, handed back in the order it
// is to be told: the work shows nothing itself, the window that called it
// shows these (MostrarAvisos) where it shows the work's other errors.
using Avisos = std::vector<wxString>;
// Shows each of `avisos`, in order, as AfxMessageBox does. FALSE when there
// was any.
bool MostrarAvisos(const Avisos& avisos);
// What such work may only learn after it has returned (a program it started
// that failed) is told through this, which the window hands it; it may be
// called from any thread.
using AvisoLuego = std::function<void(const wxString& texto)>;
// The AvisoLuego of the windows: a message box, as AfxMessageBox shows it.
void AvisarConCaja(const wxString& texto);

// The network client's error box: caption "Error de conexión", error icon, OK.
void MostrarErrorSockets(const wxString& texto);

// The style AfxMessageBox hands to the box, icon included.
long EstiloMensaje(long estilo);

// The style of a question whose yes (Yes, OK) deletes or replaces stored
// data: `botones` (wxYES_NO or wxOK | wxCANCEL, maybe with wxCANCEL added
// to Yes/No, and an icon) with the answer that changes nothing (No, or
// Cancel where there is one) as the default button, so that Return pressed
// by habit loses nothing.
long EstiloRespuestaSegura(long botones);
// Asks such a question with the program's title: true only when the user
// chose Yes or OK.
bool ConfirmarPerdida(const wxString& texto, long botones = wxYES_NO);

// Shows one message: its text, its title and its style (icon included);
// returns wxOK, wxYES, wxNO or wxCANCEL. May be called from any thread.
using PresentadorMensajes =
    std::function<int(const wxString& texto, const wxString& titulo, long estilo)>;

// Puts `presentador` in place (an empty one restores the standard-error
// default) and returns the one it replaces.
PresentadorMensajes PonerPresentadorMensajes(PresentadorMensajes presentador);
