#pragma once
// The values of a list of drawing operations as a failed expectation shows
// them, instead of their bytes.
#include <ostream>

#include "printing/lista_dibujo.h"

inline void PrintTo(const PuntoDibujo& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

inline void PrintTo(const RectanguloDibujo& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ") " << r.ancho << " x " << r.alto;
}

inline void PrintTo(const ColorDibujo& c, std::ostream* os) {
  *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
