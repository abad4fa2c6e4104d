#pragma once
// Behaviours of text fields that the billing dialogs share.
class wxComboBox;
class wxTextCtrl;

// Whatever is typed into the field is shown and kept in capitals (ñ and the
// accented vowels included), the cursor staying where it was.
void ForzarMayusculas(wxTextCtrl* campo);
void ForzarMayusculas(wxComboBox* campo);
// The field takes only the digits 0 to 9 from the keyboard.
void SoloDigitos(wxTextCtrl* campo);
