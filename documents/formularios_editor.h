#pragma once
// The desktop's forms that the editor and the mailing list open: the file
// form for ".rtf" files and the colour form.
#include <wx/colour.h>
#include <wx/string.h>

#include <functional>

// Asks for a file with the form "Abrir" (an existing file) or "Guardar
// como" (which asks nothing about an existing file: the caller does,
// ConfirmarReemplazo). The chosen path, empty when the form is cancelled.
wxString PedirFicheroRtf(bool abrir);

// The colour form, starting at black. True with the chosen colour, false
// when the form is cancelled.
bool PedirColor(wxColour& color);

// Put functions in place of the forms (tests answer them this way: the
// desktop's own forms cannot be answered from inside the program); an empty
// function puts the form back.
void FijarPedirFicheroRtf(std::function<wxString(bool abrir)> respuesta);
void FijarPedirColor(std::function<bool(wxColour& color)> respuesta);
