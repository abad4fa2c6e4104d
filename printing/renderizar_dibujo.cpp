/*
 * Plays a list of drawing operations onto a page. RenderizarDibujo saves the state of the device
 * context, applies the list's turn, carries out the operations in their order, so that later ones
 * cover earlier ones, and puts the state back. Small converters give pens and colours, Trama lays
 * the hatch, fonts are kept for one call, and pictures read from files are kept from one call to
 * the next.
 */
#include "printing/renderizar_dibujo.h"

#include <wx/affinematrix2d.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "dialogos/imagenes_recursos.h"

namespace {

// The list's values as the toolkit's.
wxRect Rect(const RectanguloDibujo& r) { return wxRect(r.x, r.y, r.ancho, r.alto); }

wxColour Color(const ColorDibujo& c) { return wxColour(c.r, c.g, c.b); }

// The 2 × 2 part and the shift (tx, ty) go in separately, as wxAffineMatrix2D::Set takes them.
wxAffineMatrix2D Matriz(const TransformacionDibujo& t) {
  wxAffineMatrix2D m;
  m.Set(wxMatrix2D(t.m11, t.m12, t.m21, t.m22), wxPoint2DDouble(t.tx, t.ty));
  return m;
}

// The list's weights reach CrearFuente unconverted, so they must equal the toolkit's numbers; a
// change on either side stops the build here.
static_assert(kPesoNormal == wxFONTWEIGHT_NORMAL && kPesoNegrita == wxFONTWEIGHT_BOLD);

// Distance between the parallel lines of a diagonal cross-hatch, in units.
constexpr int kPasoTrama = 10;

// A visible stroke of width 0 or less still gets a pen one unit wide.
wxPen Pluma(const TrazoDibujo& t) {
  return t.visible ? wxPen(Color(t.color), std::max(1, t.ancho)) : *wxTRANSPARENT_PEN;
}

// The hatch is drawn as lines rather than with a hatched brush, whose
// pattern is laid out in device pixels and so differs from one target to
// the other.
void Trama(Lienzo& lienzo, const wxRect& r, const wxColour& color) {
  if (r.width <= 0 || r.height <= 0) return;
  // QuitarRecorte takes the whole clip away, so the one in force is read first and set again at
  // the end.
  const bool habia = lienzo.HayRecorte();
  const wxRect previo = lienzo.Recorte();
  // The lines below run past the left and right edges; this clip is what keeps them inside the
  // rectangle.
  lienzo.Recortar(r);
  lienzo.DC().SetPen(wxPen(color, 1));
  const int h = r.height;
  // Each line moves h sideways over the height h, so the first must start h before the left edge
  // to fill that corner. For x 0, width 2030 and height 859, c runs from -859 to 2021 in steps of
  // 10: 289 lines each way.
  for (int c = r.x - h; c <= r.x + r.width; c += kPasoTrama) {
    lienzo.Linea(c, r.y + h, c + h, r.y);  // rising
    lienzo.Linea(c, r.y, c + h, r.y + h);  // falling
  }
  lienzo.QuitarRecorte();
  if (habia) lienzo.Recortar(previo);
}

// Pictures read from files, kept while their file stays the same: a preview
// draws again at every key typed, and a run prints one logo on every receipt.
constexpr std::size_t kImagenesGuardadas = 8;

// A kept picture is used again only while path, modification time and size all agree. A file whose
// date or size can't be read gives an invalid image at once and is not kept.
wxImage LeerImagenFichero(const wxString& ruta) {
  struct Guardada {
    wxString ruta;
    std::filesystem::file_time_type fecha;
    std::uintmax_t tamano;
    wxImage imagen;
  };
  static std::vector<Guardada> guardadas;  // the oldest first
  const std::filesystem::path fichero(ruta.utf8_string());
  std::error_code error;
  const auto fecha = std::filesystem::last_write_time(fichero, error);
  if (error) return wxImage();
  const auto tamano = std::filesystem::file_size(fichero, error);
  if (error) return wxImage();
  for (const Guardada& g : guardadas)
    if (g.ruta == ruta && g.fecha == fecha && g.tamano == tamano) return g.imagen;
  wxLogNull sinAvisos;  // a missing or unreadable picture is simply left out
  // The JPEG handler stands as the sign that the handlers are registered, so they are added once
  // and not at each reading.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxInitAllImageHandlers();
  wxImage imagen;
  imagen.LoadFile(ruta);
  // An entry of the same path is out of date here, so it goes before the new one comes in. With
  // eight still held, the one loaded longest ago makes room; being used does not renew an entry's
  // place.
  std::erase_if(guardadas, [&ruta](const Guardada& g) { return g.ruta == ruta; });
  if (guardadas.size() >= kImagenesGuardadas) guardadas.erase(guardadas.begin());
  // A failed load is kept too, so an unreadable picture is not tried again until its file changes.
  guardadas.push_back({ruta, fecha, tamano, imagen});
  return imagen;
}

// `imagen` names a resource when embedded and a file path otherwise; an empty path gives an
// invalid image, which the drawing skips.
wxImage CargarImagen(const OperacionDibujo& op) {
  if (op.incrustada) return CargarImagenRecurso(op.imagen.utf8_str());
  return op.imagen.empty() ? wxImage() : LeerImagenFichero(op.imagen);
}

// A wrapped text cut to the lines its box holds; the last one ends in "..."
// when some of the text is left out.
wxString CortarConPuntos(Lienzo& lienzo, const wxString& texto, const wxRect& caja) {
  // Measures with the font in force, so PonerFuente must come before this call.
  const int alto = std::max(1, lienzo.AltoLinea());
  // At least one line is kept, even in a box lower than the font: height 100 with lines of 40
  // holds 2, height 30 holds 1.
  const std::size_t caben = std::max(1, caja.height / alto);
  const auto lineas = lienzo.PartirTexto(texto, 0, caja.width, caben);
  std::size_t usado = 0;
  // `consumido` is summed to learn whether the lines reach the end of the text; a smaller sum than
  // its length means some was left out.
  for (const LineaTexto& l : lineas) usado += l.consumido;
  wxString resultado;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    wxString linea = texto.Mid(lineas[i].inicio, lineas[i].largo);
    // Only the last line gives up letters, one by one, until it fits with its dots; if nothing
    // fits, the dots stand alone.
    if (i + 1 == lineas.size() && usado < texto.length()) {
      while (!linea.empty() && lienzo.MedirTexto(linea + "...").x > caja.width) linea.RemoveLast();
      linea += "...";
    }
    if (i) resultado += "\n";
    resultado += linea;
  }
  return resultado;
}

}  // namespace

bool RenderizarDibujo(Lienzo& lienzo, const ListaDibujo& dibujo) {
  wxDC& dc = lienzo.DC();
  const wxPen plumaPrevia = dc.GetPen();
  const wxBrush brochaPrevia = dc.GetBrush();
  const wxFont fuentePrevia = dc.GetFont();
  const wxColour textoPrevio = dc.GetTextForeground();
  const wxColour fondoPrevio = dc.GetTextBackground();
  const int modoPrevio = dc.GetBackgroundMode();
  const bool habiaRecorte = lienzo.HayRecorte();
  const wxRect recortePrevio = lienzo.Recorte();
  const bool girar = !dibujo.Transformacion().EsIdentidad();
  // `girar` says a turn is wanted, `girado` that the device made it; only a turn that was made is
  // undone below.
  const bool girado = girar && lienzo.Transformar(Matriz(dibujo.Transformacion()));

  // One font per face and height for the whole page: making one measures it.
  std::map<std::tuple<wxString, int, int>, wxFont> fuentes;
  dc.SetTextForeground(*wxBLACK);
  dc.SetTextBackground(*wxWHITE);

  for (const OperacionDibujo& op : dibujo.Operaciones()) {
    switch (op.tipo) {
      case OperacionDibujo::Rectangulo: {
        const wxRect r = Rect(op.rect);
        // The hatch goes first and the brush is then transparent, so the outline lies over the
        // hatch and the hatch shows through.
        if (op.relleno.estilo == RellenoDibujo::TramaDiagonal) Trama(lienzo, r, Color(op.relleno.color));
        dc.SetPen(Pluma(op.trazo));
        dc.SetBrush(op.relleno.estilo == RellenoDibujo::Solido ? wxBrush(Color(op.relleno.color))
                                                                : *wxTRANSPARENT_BRUSH);
        lienzo.Rectangulo(r.x, r.y, r.x + r.width, r.y + r.height);
        break;
      }
      case OperacionDibujo::Linea:
        dc.SetPen(Pluma(op.trazo));
        lienzo.Linea(op.rect.x, op.rect.y, op.rect.Derecha(), op.rect.Abajo());
        break;
      case OperacionDibujo::Texto: {
        const auto clave = std::make_tuple(op.fuente.cara, op.fuente.alto, op.fuente.peso);
        auto it = fuentes.find(clave);
        if (it == fuentes.end())
          it = fuentes.emplace(clave, lienzo.CrearFuente(op.fuente.alto, op.fuente.cara,
                                                         op.fuente.peso)).first;
        lienzo.PonerFuente(it->second);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // The ellipsis flag is handled here and not passed on; it takes effect only together with
        // word wrapping.
        unsigned formato = op.formato & ~kTextoPuntosSuspensivos;
        wxString texto = op.texto;
        if ((op.formato & kTextoPuntosSuspensivos) && (op.formato & kTextoPartirPalabras)) {
          texto = CortarConPuntos(lienzo, op.texto, Rect(op.rect));
          // The text now carries its own line breaks, so wrapping it again could break the lines
          // elsewhere.
          formato &= ~kTextoPartirPalabras;
        }
        lienzo.DibujarTexto(texto, Rect(op.rect), formato);
        break;
      }
      case OperacionDibujo::Imagen: {
        // A measuring pass needs no picture, so no file is read for it.
        if (lienzo.SoloMide()) break;
        wxImage imagen = CargarImagen(op);
        if (!imagen.IsOk()) break;
        if (op.estirada) {
          lienzo.Imagen(imagen, op.rect.x, op.rect.y, op.rect.ancho, op.rect.alto);
          break;
        }
        // Unstretched pictures keep their size and are cropped at the right and bottom: 400 × 700
        // pixels in a box of 300 × 750 gives 300 × 700.
        const int ancho = std::min(imagen.GetWidth(), op.rect.ancho);
        const int alto = std::min(imagen.GetHeight(), op.rect.alto);
        if (ancho <= 0 || alto <= 0) break;
        if (ancho != imagen.GetWidth() || alto != imagen.GetHeight())
          imagen = imagen.GetSubImage(wxRect(0, 0, ancho, alto));
        lienzo.Imagen(imagen, op.rect.x, op.rect.y, ancho, alto);
        break;
      }
    }
  }

  dc.SetPen(plumaPrevia);
  dc.SetBrush(brochaPrevia);
  if (fuentePrevia.IsOk()) dc.SetFont(fuentePrevia);
  dc.SetTextForeground(textoPrevio);
  dc.SetTextBackground(fondoPrevio);
  dc.SetBackgroundMode(modoPrevio);
  if (girado) lienzo.QuitarTransformacion();
  // The previous clip was read before the turn, so it is set again after the turn is undone, in
  // the same coordinates.
  lienzo.QuitarRecorte();
  if (habiaRecorte) lienzo.Recortar(recortePrevio);
  return girado || !girar;
}
