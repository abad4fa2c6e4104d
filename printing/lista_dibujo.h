#pragma once
// A printed page described as a list of drawing operations, in the page's
// 0.1 mm units (see platform/impresion/lienzo.h): rectangles, lines, texts
// in boxes and pictures, in the order they are drawn. Layouts build such a
// list without any device, so that what they put where can be checked
// directly; RenderizarDibujo (printing/renderizar_dibujo.h) then draws it on
// a page of a print job.
//
// The list holds values of its own (points, rectangles, colours, the
// transformation), not the toolkit's drawing types: a layout needs neither a
// window nor the toolkit's drawing library, and the list is turned into
// those only when it is drawn.
//
// A list may be drawn turned: its operations keep the drawing's own
// coordinates and the list carries the transformation that puts them on the
// page (EnPagina tells where a point lands).
#include <wx/string.h>

#include <vector>

#include "platform/formato_texto.h"

// Text flag beside those of FormatoTexto: a word-wrapped text that does not
// fit its box ends in "..." on its last whole line.
constexpr unsigned kTextoPuntosSuspensivos = 0x8000;

// Font weights, with the values the toolkit gives them.
constexpr int kPesoNormal = 400;
constexpr int kPesoNegrita = 700;

struct PuntoDibujo {
  int x = 0, y = 0;
  bool operator==(const PuntoDibujo&) const = default;
};

// A rectangle from its top-left corner (x, y), `ancho` wide and `alto` high;
// it covers x to x + ancho and y to y + alto.
struct RectanguloDibujo {
  int x = 0, y = 0, ancho = 0, alto = 0;
  bool operator==(const RectanguloDibujo&) const = default;

  PuntoDibujo Origen() const { return {x, y}; }
  int Derecha() const { return x + ancho; }
  int Abajo() const { return y + alto; }
  void Desplazar(int dx, int dy) {
    x += dx;
    y += dy;
  }
};

// An opaque colour.
struct ColorDibujo {
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const ColorDibujo&) const = default;
};
constexpr ColorDibujo kColorNegro{0, 0, 0};
constexpr ColorDibujo kColorBlanco{255, 255, 255};

// An affine transformation of the plane: the point (x, y) goes to
// (m11 x + m21 y + tx, m12 x + m22 y + ty). The identity unless set.
struct TransformacionDibujo {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, tx = 0, ty = 0;
  bool operator==(const TransformacionDibujo&) const = default;

  bool EsIdentidad() const { return *this == TransformacionDibujo(); }
  // The point moved, rounded to the nearest unit.
  PuntoDibujo Aplicar(const PuntoDibujo& p) const;
};

struct FuenteDibujo {
  wxString cara;
  int alto = 40;  // character cell in units
  int peso = kPesoNormal;
  bool operator==(const FuenteDibujo&) const = default;
};

// Outline of rectangles and stroke of lines.
struct TrazoDibujo {
  bool visible = true;
  ColorDibujo color = kColorNegro;
  int ancho = 1;  // units
  bool operator==(const TrazoDibujo&) const = default;
};

// Inside of rectangles.
struct RellenoDibujo {
  enum Estilo { Ninguno, Solido, TramaDiagonal };
  Estilo estilo = Solido;
  ColorDibujo color = kColorBlanco;
  bool operator==(const RellenoDibujo&) const = default;
};

struct OperacionDibujo {
  enum Tipo { Rectangulo, Linea, Texto, Imagen };
  Tipo tipo = Rectangulo;
  // Rectangulo: the rectangle; Texto: its box; Imagen: the top-left corner
  // and the largest size drawn (the picture's top-left part, one pixel a
  // unit, never scaled); Linea: from (x, y) to (x + ancho, y + alto).
  RectanguloDibujo rect;
  TrazoDibujo trazo;
  RellenoDibujo relleno;
  // Texto.
  wxString texto;
  FuenteDibujo fuente;
  unsigned formato = 0;  // FormatoTexto flags and kTextoPuntosSuspensivos
  // Imagen: a picture file, or (when `incrustada`) the name of a picture
  // compiled into the program; `estirada`: the whole picture stretched over
  // the rectangle instead.
  wxString imagen;
  bool incrustada = false;
  bool estirada = false;
};

class ListaDibujo {
 public:
  // (izquierda, arriba)-(derecha, abajo), as the layouts write rectangles.
  static RectanguloDibujo Caja(int izquierda, int arriba, int derecha, int abajo) {
    return {izquierda, arriba, derecha - izquierda, abajo - arriba};
  }

  void Rectangulo(const RectanguloDibujo& r, const TrazoDibujo& trazo = {},
                  const RellenoDibujo& relleno = {});
  void Linea(int x1, int y1, int x2, int y2, const TrazoDibujo& trazo = {});
  // Texts are drawn in black on the page as it stands (no cell of their own).
  void Texto(const wxString& texto, const RectanguloDibujo& caja, const FuenteDibujo& fuente,
             unsigned formato);
  void Imagen(const wxString& imagen, bool incrustada, const RectanguloDibujo& limite);
  // The whole picture stretched over the rectangle.
  void ImagenEstirada(const wxString& imagen, bool incrustada, const RectanguloDibujo& rect);

  // Moves every operation by (dx, dy).
  void Desplazar(int dx, int dy);

  // The transformation from the drawing's coordinates to the page's (the
  // identity unless set).
  void Transformar(const TransformacionDibujo& m) { m_transformacion = m; }
  const TransformacionDibujo& Transformacion() const { return m_transformacion; }
  // Where a point of the drawing lands on the page.
  PuntoDibujo EnPagina(const PuntoDibujo& p) const { return m_transformacion.Aplicar(p); }

  const std::vector<OperacionDibujo>& Operaciones() const { return m_operaciones; }
  // The text operations whose text is exactly `texto`, in drawing order.
  std::vector<OperacionDibujo> Textos(const wxString& texto) const;

 private:
  std::vector<OperacionDibujo> m_operaciones;
  TransformacionDibujo m_transformacion;
};
