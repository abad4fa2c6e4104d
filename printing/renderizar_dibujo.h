#pragma once
// The drawing of a list of drawing operations on a page of a print job: the
// list's own values become the toolkit's pens, brushes, fonts and pictures
// here, and nowhere before.
#include "platform/impresion/lienzo.h"
#include "printing/lista_dibujo.h"

// Draws the list on the page, operation by operation, through the list's
// transformation, and leaves the page's pen, brush, font, text colour,
// background mode and clipping as they were. The page itself is not turned
// (a page starts unturned); a turned list on a device that cannot turn (see
// Lienzo::Transformar) is drawn unturned, and false returned.
bool RenderizarDibujo(Lienzo& lienzo, const ListaDibujo& dibujo);
