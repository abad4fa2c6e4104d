#pragma once
// Lienzo: one printed page as the program's drawing code sees it.
//
// Units and axes (the same on the printer and in a PDF file):
//   - one logical unit is 0.1 mm in both directions;
//   - x grows to the right, y grows downwards;
//   - (0, 0) is the top-left corner of the printable area (not of the sheet).
// Every position, size, pen width and font height passed to a Lienzo is in these
// units. A font height is the height of the character cell (ascent + descent):
// a font of height 45 prints lines 4.5 mm apart.
//
// Draw through the Lienzo's own operations. Pens, brushes and colours may be set
// on DC() directly (a pen's width is in units too), but shapes, texts, pictures
// and clipping must go through the Lienzo: while a job counts its pages the
// Lienzo only measures and draws nothing (SoloMide()), and a PDF page clips
// only through Recortar().
#include <wx/affinematrix2d.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

// The layout flags of DibujarTexto.
#include "platform/formato_texto.h"

// One line of a word-wrapped layout, as indexes into the laid-out text.
struct LineaTexto {
  std::size_t inicio = 0;     // first character of the line
  std::size_t largo = 0;      // characters shown (without the break)
  std::size_t consumido = 0;  // characters taken, with the blanks or line break it ended on
};

class Lienzo {
 public:
  // dc: the device of the page. pixelesPorMm: device units per millimetre on
  // each axis. areaImprimible: width and height of the printable area in 0.1 mm.
  // papel: the whole sheet in 0.1 mm, relative to the printable corner (its
  // top-left is negative or zero where the printer keeps margins).
  Lienzo(wxDC& dc, double pixelesPorMmX, double pixelesPorMmY, wxSize areaImprimible,
         wxRect papel);

  wxDC& DC() { return m_dc; }
  wxSize AreaImprimible() const { return m_area; }
  wxRect Papel() const { return m_papel; }

  // True while the job only measures (counting pages): nothing is drawn.
  bool SoloMide() const { return m_soloMide; }
  void PonerSoloMide(bool soloMide) { m_soloMide = soloMide; }

  // Puts back the page's standing state: black pen 1 unit wide, white brush,
  // black text, transparent text background, no clipping, no transformation.
  // Called at the start of every page.
  void EstadoInicial();

  // A font whose character cell is `alto` units high (see the top of the file).
  // `cara` is the face name; an unknown face falls back to the system's choice
  // within the family (`pasoFijo` asks for a fixed-pitch family).
  wxFont CrearFuente(int alto, const wxString& cara, int peso = wxFONTWEIGHT_NORMAL,
                     bool cursiva = false, bool subrayada = false, bool pasoFijo = false);
  // A font whose em (the size a point size names) is `puntos` typographic
  // points, whatever the device.
  wxFont CrearFuentePuntos(double puntos, const wxString& cara, int peso = wxFONTWEIGHT_NORMAL,
                           bool cursiva = false, bool pasoFijo = false);

  // Selects a font; returns the one that was selected before.
  wxFont PonerFuente(const wxFont& fuente);
  wxFont Fuente() const { return m_dc.GetFont(); }
  // Height of a line of the current font, in units.
  int AltoLinea() const;
  // Width and height of a text in the current font, in units (one line).
  wxSize MedirTexto(const wxString& texto) const;

  // Shapes, drawn with the DC's current pen (and brush for closed shapes).
  void Linea(int x1, int y1, int x2, int y2);
  void Polilinea(const std::vector<wxPoint>& puntos);
  // The rectangle from (izquierda, arriba) to (derecha, abajo).
  void Rectangulo(int izquierda, int arriba, int derecha, int abajo);
  void Rectangulo(const wxRect& r) { Rectangulo(r.x, r.y, r.x + r.width, r.y + r.height); }

  // A text with its top-left corner at (x, y), one line, not clipped.
  void Texto(const wxString& texto, int x, int y);
  // A text laid out in a rectangle (flags of FormatoTexto). Line breaks ("\r\n",
  // "\n" or "\r") start new lines unless kTextoUnaLinea. Clipped to the
  // rectangle unless kTextoSinRecorte. Returns the height taken by its lines.
  int DibujarTexto(const wxString& texto, const wxRect& rect, unsigned formato);

  // A picture stretched over the rectangle of `ancho` × `alto` units at (x, y).
  // With ancho = image width and alto = image height, one pixel is one unit.
  void Imagen(const wxImage& imagen, int x, int y, int ancho, int alto);

  // Draws what follows through `m`: a point (x, y) of the drawing lands on the
  // page at m(x, y), both in units; texts, pictures and clipping turn with
  // it. Both targets draw through a graphics context, which can; false, with
  // nothing changed, on a device that cannot (a screen's memory device).
  // Both calls remove the clipping, whose rectangle would otherwise stand in
  // the other system of coordinates.
  bool Transformar(const wxAffineMatrix2D& m);
  void QuitarTransformacion();
  bool Transformado() const { return m_transformado; }

  // Limits later drawing to a rectangle (within any limit already set).
  void Recortar(const wxRect& rect);
  void QuitarRecorte();
  bool HayRecorte() const { return m_hayRecorte; }
  wxRect Recorte() const { return m_recorte; }

  // Word-wrapped layout of `texto` from `desde`, at most `maxLineas` lines of
  // at most `ancho` units each in the current font. Lines break at blanks; a
  // word wider than the width is cut at the last character that fits (at least
  // one character per line). A line break ends a line and is counted in its
  // `consumido`, as are the blanks at which a line was broken.
  std::vector<LineaTexto> PartirTexto(const wxString& texto, std::size_t desde, int ancho,
                                      std::size_t maxLineas) const;

 private:
  void AplicarRecorte(bool hay, const wxRect& r);

  wxDC& m_dc;
  wxSize m_area;
  wxRect m_papel;
  bool m_soloMide = false;
  bool m_hayRecorte = false;
  wxRect m_recorte;
  bool m_transformado = false;
};
