#pragma once
// A printed page described as a list of drawing operations, in the page's
// 0.1 mm units (see platform/impresion/lienzo.h): rectangles, lines, texts
// in boxes and pictures, in the order they are drawn. Layouts build such a
// list without any device, so that what they put where can be checked
// directly; RenderizarDibujo then draws it on a page of a print job.
//
// A list may be drawn turned: its operations keep the drawing's own
// coordinates and the list carries the transformation that puts them on the
// page (EnPagina tells where a point lands).
#include <wx/affinematrix2d.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

#include "platform/impresion/lienzo.h"

// Text flag beside those of FormatoTexto: a word-wrapped text that does not
// fit its box ends in "..." on its last whole line.
constexpr unsigned kTextoPuntosSuspensivos = 0x8000;

struct FuenteDibujo {
  wxString cara;
  int alto = 40;  // character cell in units
  int peso = wxFONTWEIGHT_NORMAL;
  bool operator==(const FuenteDibujo&) const = default;
};

// Outline of rectangles and stroke of lines.
struct TrazoDibujo {
  bool visible = true;
  wxColour color = *wxBLACK;
  int ancho = 1;  // units
  bool operator==(const TrazoDibujo&) const = default;
};

// Inside of rectangles.
struct RellenoDibujo {
  enum Estilo { Ninguno, Solido, TramaDiagonal };
  Estilo estilo = Solido;
  wxColour color = *wxWHITE;
  bool operator==(const RellenoDibujo&) const = default;
};

struct OperacionDibujo {
  enum Tipo { Rectangulo, Linea, Texto, Imagen };
  Tipo tipo = Rectangulo;
  // Rectangulo: the rectangle; Texto: its box; Imagen: the top-left corner
  // and the largest size drawn (the picture's top-left part, one pixel a
  // unit, never scaled); Linea: from (x, y) to (x + width, y + height).
  wxRect rect;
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
  static wxRect Caja(int izquierda, int arriba, int derecha, int abajo) {
    return wxRect(izquierda, arriba, derecha - izquierda, abajo - arriba);
  }

  void Rectangulo(const wxRect& r, const TrazoDibujo& trazo = {}, const RellenoDibujo& relleno = {});
  void Linea(int x1, int y1, int x2, int y2, const TrazoDibujo& trazo = {});
  // Texts are drawn in black on the page as it stands (no cell of their own).
  void Texto(const wxString& texto, const wxRect& caja, const FuenteDibujo& fuente, unsigned formato);
  void Imagen(const wxString& imagen, bool incrustada, const wxRect& limite);
  // The whole picture stretched over the rectangle.
  void ImagenEstirada(const wxString& imagen, bool incrustada, const wxRect& rect);

  // Moves every operation by (dx, dy).
  void Desplazar(int dx, int dy);

  // The transformation from the drawing's coordinates to the page's (the
  // identity unless set).
  void Transformar(const wxAffineMatrix2D& m) { m_transformacion = m; }
  const wxAffineMatrix2D& Transformacion() const { return m_transformacion; }
  // Where a point of the drawing lands on the page.
  wxPoint EnPagina(const wxPoint& p) const;

  const std::vector<OperacionDibujo>& Operaciones() const { return m_operaciones; }
  // The text operations whose text is exactly `texto`, in drawing order.
  std::vector<OperacionDibujo> Textos(const wxString& texto) const;

 private:
  std::vector<OperacionDibujo> m_operaciones;
  wxAffineMatrix2D m_transformacion;
};

// Draws the list on the page, operation by operation, through the list's
// transformation, and leaves the page's pen, brush, font, text colour,
// background mode and clipping as they were. The page itself is not turned
// (a page starts unturned); a turned list on a device that cannot turn (see
// Lienzo::Transformar) is drawn unturned, and false returned.
bool RenderizarDibujo(Lienzo& lienzo, const ListaDibujo& dibujo);
