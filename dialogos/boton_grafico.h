#pragma once
// A button-shaped frame that shows a picture file (the client's photo, the
// picture records), or the program's own picture while it has none. The
// file is read once, when it is given; a file that cannot be read as a
// picture shows a neutral placeholder, and painting never brings up a
// message.
#include <wx/control.h>
#include <wx/image.h>
#include <wx/string.h>

class wxDC;

class CBotonGrafico : public wxControl {
 public:
  CBotonGrafico() = default;
  CBotonGrafico(wxWindow* padre, wxWindowID id, const wxPoint& posicion = wxDefaultPosition,
                const wxSize& tamano = wxDefaultSize);
  bool Create(wxWindow* padre, wxWindowID id, const wxPoint& posicion = wxDefaultPosition,
              const wxSize& tamano = wxDefaultSize);

  int m_nMargen = 2;     // inner margin of the picture, in pixels
  wxString m_strImagen;  // picture file shown; empty: the built-in picture

  // 1 and the path kept when a file or folder of that path exists; else 0
  // and the path cleared. The picture is read here, quietly: ErrorImagen
  // then says why it could not be. The owner repaints.
  int CargarImagen(const wxString& strImagen);
  // Deletes the file of the kept path, clears the path and repaints the
  // whole frame; the result of the deletion (1 or 0).
  int BorrarImagen();
  // Why the kept file could not be read as a picture (the loader's words);
  // empty when it was read or there is no file.
  const wxString& ErrorImagen() const { return m_strErrorImagen; }

  // Where a picture goes in a frame of w by h with margin m: stretched to
  // (w - 3m) by (h - 3m) and centred on ((w - m) / 2, (h - m) / 2).
  static wxRect RectanguloImagen(int ancho, int alto, int margen);
  // Paints the frame on any device context of the frame's size.
  void Dibujar(wxDC& dc, const wxSize& tamano) const;
  // The built-in picture, 100 by 140.
  static const wxBitmap& ImagenPropia();
  // What a picture file that cannot be read shows in its place.
  static void DibujarMarcador(wxDC& dc, const wxRect& rect);

 protected:
  wxSize DoGetBestSize() const override;
  void OnPaint(wxPaintEvent& evento);
  void OnClick(wxMouseEvent& evento);

 private:
  wxImage m_imagen;               // the picture read from m_strImagen
  wxString m_strErrorImagen;
  mutable wxImage m_imagenAjustada;  // m_imagen at the size it was last drawn
};
