/*
 * Paints a picture in a white frame and behaves as a push button. CargarImagen keeps only the
 * path; Dibujar loads and scales the file at each paint, or shows a built-in drawing when there is
 * no path. A left button release is turned into an ordinary wxEVT_BUTTON for whoever listens.
 */
#include "app/boton_grafico.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

#include "common/ficheros.h"

CBotonGrafico::CBotonGrafico(wxWindow* padre, wxWindowID id, const wxPoint& posicion,
                             const wxSize& tamano) {
  Create(padre, id, posicion, tamano);
}

bool CBotonGrafico::Create(wxWindow* padre, wxWindowID id, const wxPoint& posicion,
                           const wxSize& tamano) {
  // Tells wx not to erase the background first, since Dibujar fills the whole area; this avoids
  // flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The picture is scaled to the window, so a resize must repaint all of it and not just the newly
  // exposed strip.
  if (!wxControl::Create(padre, id, posicion, tamano, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  Bind(wxEVT_PAINT, &CBotonGrafico::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &CBotonGrafico::OnClick, this);
  return true;
}

wxSize CBotonGrafico::DoGetBestSize() const { return wxSize(110, 140); }

// A missing file clears the path, which brings back the built-in drawing. No repaint is requested
// here; the change shows at the next one.
int CBotonGrafico::CargarImagen(const wxString& strImagen) {
  if (ExisteFichero(strImagen)) {
    m_strImagen = strImagen;
    return 1;
  }
  m_strImagen.clear();
  return 0;
}

// Deletes the file on disk, not just the picture on screen. The path is forgotten even when the
// deletion fails and 0 is returned.
int CBotonGrafico::BorrarImagen() {
  int resultado = BorrarFichero(m_strImagen) ? 1 : 0;
  m_strImagen.clear();
  Refresh(true);
  return resultado;
}

// For 110 by 140 with margin 5, the centre is (52, 67) and the size 95 by 125, so the rectangle
// starts at (5, 5). Small windows give zero or negative sizes, which Dibujar must reject before
// scaling.
wxRect CBotonGrafico::RectanguloImagen(int ancho, int alto, int margen) {
  const int cx = (ancho - margen) / 2, cy = (alto - margen) / 2;
  const int w = (ancho - 2 * margen) - margen, h = (alto - 2 * margen) - margen;
  return wxRect(cx - w / 2, cy - h / 2, w, h);
}

void CBotonGrafico::Dibujar(wxDC& dc, const wxSize& tamano) const {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, tamano.x, tamano.y);

  if (m_strImagen.empty()) {
    dc.DrawBitmap(ImagenPropia(), 0, 0, false);
    return;
  }
  // A file that cannot be shown leaves the white frame: painting must not
  // bring up messages, it runs at every exposure of the window.
  const wxRect destino = RectanguloImagen(tamano.x, tamano.y, m_nMargen);
  if (destino.width <= 0 || destino.height <= 0) return;
  // The static initialiser registers the image formats once, at the first picture painted.
  static const bool formatos = (wxInitAllImageHandlers(), true);
  (void)formatos;
  wxImage imagen;
  {
    wxLogNull sinMensajes;
    // The file is tested again because it may have gone since CargarImagen accepted it.
    if (!wxFileExists(m_strImagen) || !imagen.LoadFile(m_strImagen) || !imagen.IsOk()) return;
  }
  // Stretches to the rectangle exactly; the proportions of the file are not kept.
  imagen.Rescale(destino.width, destino.height, wxIMAGE_QUALITY_HIGH);
  dc.DrawBitmap(wxBitmap(imagen), destino.x, destino.y, false);
}

const wxBitmap& CBotonGrafico::ImagenPropia() {
  // Drawn at first use, when the toolkit is already running, and then shared by all the buttons.
  static wxBitmap imagen;
  if (!imagen.IsOk()) {
    imagen.Create(100, 140);
    wxMemoryDC dc(imagen);
    dc.SetBackground(wxBrush(wxColour(232, 238, 246)));
    dc.Clear();
    // A receipt with a folded corner and a few lines of text.
    dc.SetPen(wxPen(wxColour(40, 70, 120), 2));
    dc.SetBrush(*wxWHITE_BRUSH);
    const wxPoint hoja[] = {{22, 20}, {64, 20}, {78, 34}, {78, 112}, {22, 112}};
    dc.DrawPolygon(5, hoja);
    dc.DrawLine(64, 20, 64, 34);
    dc.DrawLine(64, 34, 78, 34);
    dc.SetPen(wxPen(wxColour(120, 140, 170), 1));
    for (int y = 46; y <= 90; y += 11) dc.DrawLine(30, y, 70, y);
    dc.SetTextForeground(wxColour(40, 70, 120));
    dc.SetFont(wxFontInfo(9).Bold());
    const wxString nombre = "brindel";
    const wxSize t = dc.GetTextExtent(nombre);
    dc.DrawText(nombre, (100 - t.x) / 2, 118);
    // The bitmap must be released from the memory DC before it can be drawn elsewhere.
    dc.SelectObject(wxNullBitmap);
  }
  return imagen;
}

void CBotonGrafico::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Dibujar(dc, GetClientSize());
}

void CBotonGrafico::OnClick(wxMouseEvent& evento) {
  // Pressed like the button it stands for.
  wxCommandEvent pulsado(wxEVT_BUTTON, GetId());
  // Names this control as the sender, so a handler shared by several buttons can tell which was
  // pressed.
  pulsado.SetEventObject(this);
  HandleWindowEvent(pulsado);
  evento.Skip();
}
