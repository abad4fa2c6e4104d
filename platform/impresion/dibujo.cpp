/*
 * Checks the context before drawing; the result reports only that check.
 */
#include "platform/impresion/dibujo.h"

#include <wx/dc.h>

bool DibujarLinea(wxDC& dc, int x1, int y1, int x2, int y2) {
  if (!dc.IsOk()) return false;
  dc.DrawLine(x1, y1, x2, y2);
  return true;
}
