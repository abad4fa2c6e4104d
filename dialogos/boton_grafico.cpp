/*
 * A control that shows a picture file and acts as a button. CargarImagen and BorrarImagen set the
 * path, the picture and its scaled copy together; Dibujar chooses from these what to paint, and
 * OnClick turns a mouse release into a button event.
 */
#include "dialogos/boton_grafico.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/palette.h>

#include "dialogos/imagen_fichero.h"
#include "common/ficheros.h"

CBotonGrafico::CBotonGrafico(wxWindow* padre, wxWindowID id, const wxPoint& posicion,
                             const wxSize& tamano) {
  Create(padre, id, posicion, tamano);
}

bool CBotonGrafico::Create(wxWindow* padre, wxWindowID id, const wxPoint& posicion,
                           const wxSize& tamano) {
  // Leaves the background to OnPaint: nothing is erased first, which avoids flicker, and Dibujar
  // has to fill the whole area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The place and size of the picture depend on the whole window, so a resize must repaint all of
  // it.
  if (!wxControl::Create(padre, id, posicion, tamano, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  Bind(wxEVT_PAINT, &CBotonGrafico::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &CBotonGrafico::OnClick, this);
  return true;
}

wxSize CBotonGrafico::DoGetBestSize() const { return wxSize(110, 140); }

// Returns 1 when the file exists, even if no picture could be read from it; the reason is then in
// m_strErrorImagen and Dibujar paints the placeholder. No repaint is requested here.
int CBotonGrafico::CargarImagen(const wxString& strImagen) {
  m_imagen = wxImage();
  // Dibujar compares only sizes, so a scaled copy left from the previous picture would be drawn
  // again.
  m_imagenAjustada = wxImage();
  m_strErrorImagen.clear();
  if (ExisteFichero(strImagen)) {
    m_strImagen = strImagen;
    CargarImagenFichero(m_strImagen, m_imagen, &m_strErrorImagen);
    return 1;
  }
  m_strImagen.clear();
  return 0;
}

int CBotonGrafico::BorrarImagen() {
  // Needs the path, so it comes before the clearing. The control forgets the picture whether or
  // not the file could be deleted.
  int resultado = BorrarFichero(m_strImagen) ? 1 : 0;
  m_strImagen.clear();
  m_imagen = wxImage();
  m_imagenAjustada = wxImage();
  m_strErrorImagen.clear();
  Refresh(true);
  return resultado;
}

namespace {

// The centre and the rectangle a picture is drawn with in a frame of w by h
// with margin m: centred on ((w - m) / 2, (h - m) / 2), the rectangle from
// (m, m) to (w - 2m, h - 2m).
wxPoint CentroImagen(int ancho, int alto, int margen) {
  return wxPoint((ancho - margen) / 2, (alto - margen) / 2);
}
wxRect AreaImagen(int ancho, int alto, int margen) {
  // A frame of 110 by 140 with margin 10 gives 80 by 110 from (10, 10), ending at (90, 120),
  // around the centre (50, 65).
  return wxRect(margen, margen, ancho - 3 * margen, alto - 3 * margen);
}

}  // namespace

wxRect CBotonGrafico::RectanguloImagen(int ancho, int alto, int margen) {
  const wxPoint centro = CentroImagen(ancho, alto, margen);
  return RectanguloDibujoImagen(centro.x, centro.y, AreaImagen(ancho, alto, margen));
}

void CBotonGrafico::Dibujar(wxDC& dc, const wxSize& tamano) const {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, tamano.x, tamano.y);

  if (m_strImagen.empty()) {
    // No file chosen: the built-in picture goes in the corner at its own size, without margin.
    dc.DrawBitmap(ImagenPropia(), 0, 0, false);
    return;
  }
  const wxPoint centro = CentroImagen(tamano.x, tamano.y, m_nMargen);
  const wxRect area = AreaImagen(tamano.x, tamano.y, m_nMargen);
  const wxRect destino = RectanguloImagen(tamano.x, tamano.y, m_nMargen);
  // A frame too small for its margins leaves nothing to draw, and Scale needs sizes above zero.
  if (destino.width <= 0 || destino.height <= 0) return;
  if (!m_imagen.IsOk()) {
    DibujarMarcador(dc, destino);
    return;
  }
  // Scaled once per size, not at every exposure of the window.
  if (!m_imagenAjustada.IsOk() || m_imagenAjustada.GetWidth() != destino.width ||
      m_imagenAjustada.GetHeight() != destino.height)
    m_imagenAjustada = m_imagen.Scale(destino.width, destino.height, wxIMAGE_QUALITY_HIGH);
  DibujarImagen(dc, m_imagenAjustada, centro.x, centro.y, area);
}

// Loaded on first use and shared by all these buttons; a failed load is tried again at the next
// call.
const wxBitmap& CBotonGrafico::ImagenPropia() {
  static wxBitmap imagen;
  static wxPalette paleta;
  if (!imagen.IsOk()) CargarBitmapConPaleta(IDB_LOGOTIPO, imagen, paleta);
  return imagen;
}

void CBotonGrafico::DibujarMarcador(wxDC& dc, const wxRect& rect) {
  dc.SetPen(wxPen(wxColour(190, 190, 190)));
  dc.SetBrush(wxBrush(wxColour(236, 236, 236)));
  dc.DrawRectangle(rect);
  // DrawLine leaves out its end point, so the ends lie one pixel further to reach the corners.
  dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1);
  dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetTop() - 1);
}

void CBotonGrafico::OnPaint(wxPaintEvent&) {
  // A paint handler must create this object even if nothing is drawn.
  wxPaintDC dc(this);
  Dibujar(dc, GetClientSize());
}

void CBotonGrafico::OnClick(wxMouseEvent& evento) {
  // Pressed like the button it stands for.
  wxCommandEvent pulsado(wxEVT_BUTTON, GetId());
  // Lets a handler in the parent, which the event climbs to, find out which control was pressed.
  pulsado.SetEventObject(this);
  HandleWindowEvent(pulsado);
  evento.Skip();
}
