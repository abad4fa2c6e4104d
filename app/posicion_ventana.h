#pragma once
// The main window's place on the screen, kept in the settings from one run
// to the next. A remembered place that does not fit the present screen (a
// lower resolution, a monitor taken away, a panel of the desktop in the way)
// is brought inside the screen's work area, so that the whole window, its
// title bar and its status bar, can be seen and reached.
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// `recordado` moved, and shrunk where it is larger, so that it lies wholly
// inside `area` (the work area of a display: the screen less the desktop's
// panels). A rectangle already inside comes back as it is.
wxRect RectanguloDentroDe(const wxRect& recordado, const wxRect& area);

// The place last kept: its rectangle and whether the window was maximized.
// False when none is kept or what is kept is no window's size.
bool LeerPosicionVentana(wxRect& rectangulo, bool& maximizada);
void GuardarPosicionVentana(const wxRect& rectangulo, bool maximizada);

// Places the window before it is shown: at the place kept, brought inside
// the work area of the display it lies most on (the first display when it
// lies on none); with nothing kept, its own size, shrunk to the work area of
// the first display and centred on it. The place holds under a window
// manager that honours a program's place; where the desktop decides places
// itself (a Wayland one), the window opens where the desktop puts it.
void ColocarVentana(wxTopLevelWindow* ventana);
// Keeps the window's place for the next run (a maximized window keeps its
// last place with the mark; a minimized one keeps nothing new).
void RecordarVentana(wxTopLevelWindow* ventana);
