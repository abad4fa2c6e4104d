#pragma once
// A field the user cannot change looks it: it takes the background of the
// window around it instead of the white of a field to write in. On this
// desktop a read-only text box is otherwise drawn like an editable one.
class wxTextCtrl;
class wxWindow;

// Makes the field read-only (or editable again) and gives it the look.
void MarcarSoloLectura(wxTextCtrl* campo, bool soloLectura = true);
// Gives that look to every read-only one-line text box inside `ventana`
// (at the end of a form's construction).
void MarcarCamposSoloLectura(wxWindow* ventana);
