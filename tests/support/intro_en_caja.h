#pragma once
// The program's real message box answered with the Return key, as a user
// answers a question by habit: no test hook stands in for the box. The box
// shows on the test's display with the buttons the program gave it, a key
// press goes to it through the X server, and the toolkit decides which
// button Return chooses. Whatever happens, the box is gone when the call
// returns: one that does not take the key in time is closed as its close
// button closes it, and fails the test.
#include <wx/string.h>

#include <functional>

class wxDialog;
class wxModalExpectation;

namespace prueba {

struct CajaRespondida {
  bool mostrada = false;
  wxString texto;
  long estilo = 0;
  int respuesta = 0;  // the program's answer, as Return chose it: wxYES, wxNO, wxOK or wxCANCEL
};

// Runs `accion`, which must show one message box of the program; lets that
// box show for real and presses Return in it. Another modal dialog meanwhile
// is left to the hooks in place (wxTEST_DIALOG, or the guard that fails a
// test on an unannounced one).
CajaRespondida PulsarIntroEnCaja(const std::function<void()>& accion);

// Runs `accion`, whose first modal dialog `esperado` answers as
// wxTEST_DIALOG would (an ExpectGuion that drives a form, say). wx's own
// hook lets no dialog show for real; this one lets PulsarIntroEnCaja's box
// through, so that a script may call it.
void ResponderDialogo(const std::function<void()>& accion, const wxModalExpectation& esperado);

// Whether `dlg` is the box PulsarIntroEnCaja lets show (for the test main's
// guard against unannounced dialogs).
bool EsCajaReal(const wxDialog* dlg);

}  // namespace prueba
