#pragma once
// Drawing helpers for the printed pages.
class wxDC;

// A line from (x1, y1) to (x2, y2) with the pen selected in the context.
// False, drawing nothing, when the context is not usable.
bool DibujarLinea(wxDC& dc, int x1, int y1, int x2, int y2);
