#include "printing/lista_dibujo.h"

#include <wx/brush.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "dialogos/imagenes_recursos.h"

namespace {

// Distance between the parallel lines of a diagonal cross-hatch, in units.
constexpr int kPasoTrama = 10;

wxPen Pluma(const TrazoDibujo& t) {
  return t.visible ? wxPen(t.color, std::max(1, t.ancho)) : *wxTRANSPARENT_PEN;
}

// The hatch is drawn as lines rather than with a hatched brush, whose
// pattern is laid out in device pixels and so differs from one target to
// the other.
void Trama(Lienzo& lienzo, const wxRect& r, const wxColour& color) {
  if (r.width <= 0 || r.height <= 0) return;
  const bool habia = lienzo.HayRecorte();
  const wxRect previo = lienzo.Recorte();
  lienzo.Recortar(r);
  lienzo.DC().SetPen(wxPen(color, 1));
  const int h = r.height;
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
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxInitAllImageHandlers();
  wxImage imagen;
  imagen.LoadFile(ruta);
  std::erase_if(guardadas, [&ruta](const Guardada& g) { return g.ruta == ruta; });
  if (guardadas.size() >= kImagenesGuardadas) guardadas.erase(guardadas.begin());
  guardadas.push_back({ruta, fecha, tamano, imagen});
  return imagen;
}

wxImage CargarImagen(const OperacionDibujo& op) {
  if (op.incrustada) return CargarImagenRecurso(op.imagen.utf8_str());
  return op.imagen.empty() ? wxImage() : LeerImagenFichero(op.imagen);
}

// A wrapped text cut to the lines its box holds; the last one ends in "..."
// when some of the text is left out.
wxString CortarConPuntos(Lienzo& lienzo, const wxString& texto, const wxRect& caja) {
  const int alto = std::max(1, lienzo.AltoLinea());
  const std::size_t caben = std::max(1, caja.height / alto);
  const auto lineas = lienzo.PartirTexto(texto, 0, caja.width, caben);
  std::size_t usado = 0;
  for (const LineaTexto& l : lineas) usado += l.consumido;
  wxString resultado;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    wxString linea = texto.Mid(lineas[i].inicio, lineas[i].largo);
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

void ListaDibujo::Rectangulo(const wxRect& r, const TrazoDibujo& trazo, const RellenoDibujo& relleno) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Rectangulo;
  op.rect = r;
  op.trazo = trazo;
  op.relleno = relleno;
  m_operaciones.push_back(op);
}

void ListaDibujo::Linea(int x1, int y1, int x2, int y2, const TrazoDibujo& trazo) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Linea;
  op.rect = wxRect(x1, y1, x2 - x1, y2 - y1);
  op.trazo = trazo;
  m_operaciones.push_back(op);
}

void ListaDibujo::Texto(const wxString& texto, const wxRect& caja, const FuenteDibujo& fuente,
                        unsigned formato) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Texto;
  op.rect = caja;
  op.texto = texto;
  op.fuente = fuente;
  op.formato = formato;
  m_operaciones.push_back(op);
}

void ListaDibujo::Imagen(const wxString& imagen, bool incrustada, const wxRect& limite) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Imagen;
  op.rect = limite;
  op.imagen = imagen;
  op.incrustada = incrustada;
  m_operaciones.push_back(op);
}

void ListaDibujo::ImagenEstirada(const wxString& imagen, bool incrustada, const wxRect& rect) {
  Imagen(imagen, incrustada, rect);
  m_operaciones.back().estirada = true;
}

wxPoint ListaDibujo::EnPagina(const wxPoint& p) const {
  const wxPoint2DDouble r = m_transformacion.TransformPoint(wxPoint2DDouble(p.x, p.y));
  return wxPoint(static_cast<int>(std::lround(r.m_x)), static_cast<int>(std::lround(r.m_y)));
}

void ListaDibujo::Desplazar(int dx, int dy) {
  for (OperacionDibujo& op : m_operaciones) op.rect.Offset(dx, dy);
}

std::vector<OperacionDibujo> ListaDibujo::Textos(const wxString& texto) const {
  std::vector<OperacionDibujo> r;
  for (const OperacionDibujo& op : m_operaciones)
    if (op.tipo == OperacionDibujo::Texto && op.texto == texto) r.push_back(op);
  return r;
}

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
  const bool girar = !dibujo.Transformacion().IsIdentity();
  const bool girado = girar && lienzo.Transformar(dibujo.Transformacion());

  // One font per face and height for the whole page: making one measures it.
  std::map<std::tuple<wxString, int, int>, wxFont> fuentes;
  dc.SetTextForeground(*wxBLACK);
  dc.SetTextBackground(*wxWHITE);

  for (const OperacionDibujo& op : dibujo.Operaciones()) {
    switch (op.tipo) {
      case OperacionDibujo::Rectangulo: {
        const wxRect& r = op.rect;
        if (op.relleno.estilo == RellenoDibujo::TramaDiagonal) Trama(lienzo, r, op.relleno.color);
        dc.SetPen(Pluma(op.trazo));
        dc.SetBrush(op.relleno.estilo == RellenoDibujo::Solido ? wxBrush(op.relleno.color)
                                                                : *wxTRANSPARENT_BRUSH);
        lienzo.Rectangulo(r.x, r.y, r.x + r.width, r.y + r.height);
        break;
      }
      case OperacionDibujo::Linea:
        dc.SetPen(Pluma(op.trazo));
        lienzo.Linea(op.rect.x, op.rect.y, op.rect.x + op.rect.width, op.rect.y + op.rect.height);
        break;
      case OperacionDibujo::Texto: {
        const auto clave = std::make_tuple(op.fuente.cara, op.fuente.alto, op.fuente.peso);
        auto it = fuentes.find(clave);
        if (it == fuentes.end())
          it = fuentes.emplace(clave, lienzo.CrearFuente(op.fuente.alto, op.fuente.cara,
                                                         op.fuente.peso)).first;
        lienzo.PonerFuente(it->second);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        unsigned formato = op.formato & ~kTextoPuntosSuspensivos;
        wxString texto = op.texto;
        if ((op.formato & kTextoPuntosSuspensivos) && (op.formato & kTextoPartirPalabras)) {
          texto = CortarConPuntos(lienzo, op.texto, op.rect);
          formato &= ~kTextoPartirPalabras;
        }
        lienzo.DibujarTexto(texto, op.rect, formato);
        break;
      }
      case OperacionDibujo::Imagen: {
        if (lienzo.SoloMide()) break;
        wxImage imagen = CargarImagen(op);
        if (!imagen.IsOk()) break;
        if (op.estirada) {
          lienzo.Imagen(imagen, op.rect.x, op.rect.y, op.rect.width, op.rect.height);
          break;
        }
        const int ancho = std::min(imagen.GetWidth(), op.rect.width);
        const int alto = std::min(imagen.GetHeight(), op.rect.height);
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
  lienzo.QuitarRecorte();
  if (habiaRecorte) lienzo.Recortar(recortePrevio);
  return girado || !girar;
}
