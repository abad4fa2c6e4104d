#include "platform/impresion/lienzo.h"

#include <wx/bitmap.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace {

bool EsSalto(wxUniChar c) { return c == '\r' || c == '\n'; }

// The text layout of the device would move a tab to the next tab stop; our
// texts line their columns up with blanks and a tab takes one character cell,
// the same when measured and when drawn.
wxString SinTabuladores(const wxString& texto) {
  if (texto.find('\t') == wxString::npos) return texto;
  wxString copia = texto;
  copia.Replace("\t", " ");
  return copia;
}

wxFont HacerFuente(int pixeles, const wxString& cara, int peso, bool cursiva, bool subrayada,
                   bool pasoFijo) {
  wxFontInfo info(wxSize(0, std::max(1, pixeles)));
  info.Family(pasoFijo ? wxFONTFAMILY_TELETYPE : wxFONTFAMILY_DEFAULT)
      .Weight(peso)
      .Italic(cursiva)
      .Underlined(subrayada);
  if (!cara.empty()) info.FaceName(cara);
  return wxFont(info);
}

// Character cell (ascent + descent) of a face as a multiple of its em, read from
// the font files through fontconfig. Used to turn a point size (an em) into the
// cell height the Lienzo works with.
double CeldaPorEm(const wxString& cara, bool negrita, bool cursiva) {
  static std::mutex cerrojo;
  static std::map<wxString, double> memoria;
  const wxString clave = cara + (negrita ? "|n" : "|") + (cursiva ? "c" : "");
  std::lock_guard<std::mutex> l(cerrojo);
  if (auto it = memoria.find(clave); it != memoria.end()) return it->second;
  double razon = 1.15;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, cara.utf8_str(),
                         cursiva ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         negrita ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 1000.0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS && fe.ascent + fe.descent > 0)
    razon = (fe.ascent + fe.descent) / 1000.0;
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  memoria[clave] = razon;
  return razon;
}

}  // namespace

Lienzo::Lienzo(wxDC& dc, double pixelesPorMmX, double pixelesPorMmY, wxSize areaImprimible,
               wxRect papel)
    : m_dc(dc), m_area(areaImprimible), m_papel(papel) {
  // One logical unit = 0.1 mm: device units per unit are a tenth of those per mm.
  m_dc.SetMapMode(wxMM_TEXT);
  m_dc.SetUserScale(pixelesPorMmX / 10.0, pixelesPorMmY / 10.0);
  m_dc.SetLogicalOrigin(0, 0);
  m_dc.SetAxisOrientation(true, false);
  EstadoInicial();
}

void Lienzo::EstadoInicial() {
  m_dc.SetPen(wxPen(*wxBLACK, 1));
  m_dc.SetBrush(*wxWHITE_BRUSH);
  m_dc.SetTextForeground(*wxBLACK);
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  QuitarTransformacion();
  QuitarRecorte();
}

wxFont Lienzo::CrearFuente(int alto, const wxString& cara, int peso, bool cursiva,
                           bool subrayada, bool pasoFijo) {
  alto = std::max(1, alto);
  // The device decides how a requested pixel size turns into a printed cell;
  // measure the result and correct the request until the cell is `alto` units.
  const wxFont anterior = m_dc.GetFont();
  int pedido = alto;
  wxFont fuente = HacerFuente(pedido, cara, peso, cursiva, subrayada, pasoFijo);
  for (int intento = 0; intento < 3; ++intento) {
    m_dc.SetFont(fuente);
    const int medido = m_dc.GetCharHeight();
    if (medido <= 0 || medido == alto) break;
    const int nuevo = std::max(1, static_cast<int>(std::lround(pedido * double(alto) / medido)));
    if (nuevo == pedido) break;
    pedido = nuevo;
    fuente = HacerFuente(pedido, cara, peso, cursiva, subrayada, pasoFijo);
  }
  if (anterior.IsOk()) m_dc.SetFont(anterior);
  return fuente;
}

wxFont Lienzo::CrearFuentePuntos(double puntos, const wxString& cara, int peso, bool cursiva,
                                 bool pasoFijo) {
  const double em = puntos * 254.0 / 72.0;  // points to 0.1 mm
  const double celda = em * CeldaPorEm(cara, peso >= wxFONTWEIGHT_BOLD, cursiva);
  return CrearFuente(static_cast<int>(std::lround(celda)), cara, peso, cursiva, false, pasoFijo);
}

wxFont Lienzo::PonerFuente(const wxFont& fuente) {
  wxFont anterior = m_dc.GetFont();
  m_dc.SetFont(fuente);
  return anterior;
}

int Lienzo::AltoLinea() const { return m_dc.GetCharHeight(); }

wxSize Lienzo::MedirTexto(const wxString& texto) const {
  wxCoord ancho = 0, alto = 0;
  m_dc.GetTextExtent(SinTabuladores(texto), &ancho, &alto);
  return wxSize(ancho, alto);
}

void Lienzo::Linea(int x1, int y1, int x2, int y2) {
  if (!m_soloMide) m_dc.DrawLine(x1, y1, x2, y2);
}

void Lienzo::Polilinea(const std::vector<wxPoint>& puntos) {
  if (!m_soloMide && puntos.size() >= 2)
    m_dc.DrawLines(static_cast<int>(puntos.size()), puntos.data());
}

void Lienzo::Rectangulo(int izquierda, int arriba, int derecha, int abajo) {
  if (m_soloMide) return;
  if (derecha < izquierda) std::swap(izquierda, derecha);
  if (abajo < arriba) std::swap(arriba, abajo);
  m_dc.DrawRectangle(izquierda, arriba, derecha - izquierda, abajo - arriba);
}

void Lienzo::Texto(const wxString& texto, int x, int y) {
  if (!m_soloMide && !texto.empty()) m_dc.DrawText(SinTabuladores(texto), x, y);
}

int Lienzo::DibujarTexto(const wxString& texto, const wxRect& rect, unsigned formato) {
  std::vector<wxString> lineas;
  if (formato & kTextoUnaLinea) {
    wxString una;
    for (wxUniChar c : texto)
      if (!EsSalto(c)) una += c;
    lineas.push_back(una);
  } else if (formato & kTextoPartirPalabras) {
    for (const LineaTexto& l : PartirTexto(texto, 0, rect.width, texto.length() + 1))
      lineas.push_back(texto.Mid(l.inicio, l.largo));
    if (lineas.empty()) lineas.emplace_back();
  } else {
    wxString actual;
    for (std::size_t i = 0; i < texto.length(); ++i) {
      const wxUniChar c = texto[i];
      if (!EsSalto(c)) {
        actual += c;
        continue;
      }
      if (c == '\r' && i + 1 < texto.length() && texto[i + 1] == '\n') ++i;
      lineas.push_back(actual);
      actual.clear();
    }
    lineas.push_back(actual);
  }

  const int alto = AltoLinea();
  const int total = alto * static_cast<int>(lineas.size());
  if (m_soloMide) return total;

  int y = rect.y;
  if (formato & kTextoUnaLinea) {
    if (formato & kTextoAbajo)
      y = rect.y + rect.height - alto;
    else if (formato & kTextoCentroVertical)
      y = rect.y + (rect.height - alto) / 2;
  }

  const bool recortar = !(formato & kTextoSinRecorte);
  const bool habia = m_hayRecorte;
  const wxRect previo = m_recorte;
  if (recortar) Recortar(rect);
  for (const wxString& linea : lineas) {
    if (!linea.empty()) {
      int x = rect.x;
      if (formato & (kTextoCentro | kTextoDerecha)) {
        const int ancho = MedirTexto(linea).x;
        x = (formato & kTextoDerecha) ? rect.x + rect.width - ancho
                                      : rect.x + (rect.width - ancho) / 2;
      }
      m_dc.DrawText(SinTabuladores(linea), x, y);
    }
    y += alto;
  }
  if (recortar) AplicarRecorte(habia, previo);
  return total;
}

void Lienzo::Imagen(const wxImage& imagen, int x, int y, int ancho, int alto) {
  if (m_soloMide || !imagen.IsOk() || ancho <= 0 || alto <= 0) return;
  if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) {
    // The context carries the page's scale: draw the picture at full
    // resolution into the rectangle of units.
    gc->DrawBitmap(gc->CreateBitmapFromImage(imagen), x, y, ancho, alto);
    return;
  }
  // Elsewhere a bitmap is drawn one pixel per unit: make it that many pixels.
  wxImage copia = imagen;
  if (copia.GetWidth() != ancho || copia.GetHeight() != alto)
    copia.Rescale(ancho, alto, wxIMAGE_QUALITY_HIGH);
  m_dc.DrawBitmap(wxBitmap(copia), x, y, copia.HasAlpha() || copia.HasMask());
}

bool Lienzo::Transformar(const wxAffineMatrix2D& m) {
  if (!m_dc.CanUseTransformMatrix()) return false;
  QuitarRecorte();
  if (!m_dc.SetTransformMatrix(m)) return false;
  m_transformado = !m.IsIdentity();
  return true;
}

void Lienzo::QuitarTransformacion() {
  if (!m_transformado) return;
  QuitarRecorte();
  m_dc.ResetTransformMatrix();
  m_transformado = false;
}

void Lienzo::Recortar(const wxRect& rect) {
  wxRect nuevo = rect;
  if (m_hayRecorte) nuevo = nuevo.Intersect(m_recorte);
  if (nuevo.width < 0) nuevo.width = 0;
  if (nuevo.height < 0) nuevo.height = 0;
  AplicarRecorte(true, nuevo);
}

void Lienzo::QuitarRecorte() { AplicarRecorte(false, wxRect()); }

void Lienzo::AplicarRecorte(bool hay, const wxRect& r) {
  m_hayRecorte = hay;
  m_recorte = r;
  // An empty limit lets nothing through: a one-unit window outside the sheet.
  const wxRect ventana = (r.width > 0 && r.height > 0)
                             ? r
                             : wxRect(m_papel.x - 10, m_papel.y - 10, 1, 1);
  if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) {
    // A context drawn onto a file has no window size, and the DC's own
    // clipping calls would limit it to that empty window: clip the context
    // itself (it carries the page's scale, so the rectangle is in units).
    gc->ResetClip();
    if (hay) gc->Clip(ventana.x, ventana.y, ventana.width, ventana.height);
    return;
  }
  m_dc.DestroyClippingRegion();
  if (hay) m_dc.SetClippingRegion(ventana);
}

std::vector<LineaTexto> Lienzo::PartirTexto(const wxString& texto, std::size_t desde, int ancho,
                                            std::size_t maxLineas) const {
  std::vector<LineaTexto> lineas;
  const std::size_t n = texto.length();
  std::size_t pos = desde;
  while (pos < n && lineas.size() < maxLineas) {
    std::size_t fin = pos;
    while (fin < n && !EsSalto(texto[fin])) ++fin;
    std::size_t salto = 0;
    if (fin < n) salto = (texto[fin] == '\r' && fin + 1 < n && texto[fin + 1] == '\n') ? 2 : 1;
    if (fin == pos) {  // an empty line
      lineas.push_back({pos, 0, salto});
      pos += salto;
      continue;
    }
    const wxString parrafo = texto.Mid(pos, fin - pos);
    const std::size_t m = parrafo.length();
    wxArrayInt anchos;
    m_dc.GetPartialTextExtents(SinTabuladores(parrafo), anchos);
    if (anchos.size() < m) {  // the device gave no widths: one character per unit
      anchos.clear();
      for (std::size_t k = 0; k < m; ++k) anchos.push_back(static_cast<int>(k + 1));
    }
    std::size_t i = 0;
    while (i < m && lineas.size() < maxLineas) {
      const int base = i ? anchos[i - 1] : 0;
      std::size_t j = i;  // first character that does not fit
      while (j < m && anchos[j] - base <= ancho) ++j;
      std::size_t largo, siguiente;
      if (j == m) {
        largo = m - i;
        siguiente = m;
      } else {
        std::size_t k = j;  // last blank at which the line can break
        while (k > i && parrafo[k] != ' ') --k;
        if (k > i) {
          largo = k - i;
          siguiente = k;
          while (siguiente < m && parrafo[siguiente] == ' ') ++siguiente;
        } else {  // one word wider than the line: cut it
          largo = std::max<std::size_t>(1, j - i);
          siguiente = i + largo;
        }
        while (largo > 0 && parrafo[i + largo - 1] == ' ') --largo;
      }
      LineaTexto l{pos + i, largo, siguiente - i};
      if (siguiente == m) l.consumido += salto;
      lineas.push_back(l);
      i = siguiente;
    }
    if (i < m) break;  // stopped by maxLineas inside the paragraph
    pos = fin + salto;
  }
  return lineas;
}
