#pragma once
// The row of buttons of the windows over the rows of the work table (the
// client's receipt history, the review of a run).
#include <wx/string.h>

class wxButton;
class wxSizer;
class wxWindow;

// A button of the window's button row, with its tip when there is one.
wxButton* AnadirBoton(wxWindow* ventana, wxSizer* fila, int id, const wxString& texto,
                      const wxString& ayuda = wxString());
