// Draws the program's pictures (the launcher's, the title, the picture
// frames' own and the invoice heading) as PNG files in the current folder.
// Run once under a display when a picture changes:
//   g++ -std=c++20 res/generar_imagenes.cpp $(wx-config --cxxflags --libs) -o /tmp/gen
//   (cd res && xvfb-run -a /tmp/gen)
// The build compiles the PNGs into the program as byte arrays.
#include <wx/wx.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <functional>

namespace {

using Dibujo = std::function<void(wxGraphicsContext&, int, int)>;

// Draws one picture on a transparent canvas and writes it to `nombre`, replacing a file already
// there. The callback receives the width and height, so a drawing can place things from the right
// or bottom edge.
void Guardar(const wxString& nombre, int ancho, int alto, const Dibujo& dibujo) {
  wxImage img(ancho, alto);
  img.InitAlpha();
  // InitAlpha leaves an image without a mask opaque; clearing each pixel makes whatever the
  // drawing does not touch transparent in the PNG.
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x) img.SetAlpha(x, y, 0);
  wxGraphicsContext* gc = wxGraphicsContext::Create(img);
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  dibujo(*gc, ancho, alto);
  // The context writes its drawing back to the image when it is destroyed, so it has to go before
  // SaveFile.
  delete gc;
  img.SaveFile(nombre, wxBITMAP_TYPE_PNG);
}

wxColour Col(int r, int g, int b) { return wxColour(r, g, b); }

// The border is centred on the edge: with the default 1.5, about 0.75 falls outside the given
// rectangle. The brush and pen stay set in the context afterwards, so drawings that go on by hand
// set their own. A `radio` of 0 gives square corners.
void Rect(wxGraphicsContext& gc, double x, double y, double w, double h, wxColour relleno,
          wxColour borde = *wxBLACK, double radio = 0, double grosor = 1.5) {
  gc.SetBrush(wxBrush(relleno));
  gc.SetPen(wxPen(borde, grosor));
  if (radio > 0) gc.DrawRoundedRectangle(x, y, w, h, radio);
  else gc.DrawRectangle(x, y, w, h);
}

// x and y are the top left corner of the box around the ellipse, not its centre: (6, 6, 24, 24) is
// a circle of radius 12 about (18, 18).
void Elipse(wxGraphicsContext& gc, double x, double y, double w, double h, wxColour relleno,
            wxColour borde = *wxBLACK, double grosor = 1.5) {
  gc.SetBrush(wxBrush(relleno));
  gc.SetPen(wxPen(borde, grosor));
  gc.DrawEllipse(x, y, w, h);
}

// Changes the pen and leaves the brush as it was.
void Linea(wxGraphicsContext& gc, double x1, double y1, double x2, double y2, wxColour c,
           double grosor = 1.5) {
  gc.SetPen(wxPen(c, grosor));
  gc.StrokeLine(x1, y1, x2, y2);
}

// x and y are the top left corner of the text, not its baseline.
void Texto(wxGraphicsContext& gc, const wxString& t, double x, double y, int puntos,
           wxColour c, bool negrita = true) {
  wxFont f(wxFontInfo(puntos).Family(wxFONTFAMILY_SWISS).Bold(negrita));
  gc.SetFont(f, c);
  gc.DrawText(t, x, y);
}

void Persona(wxGraphicsContext& gc, double x, double y, double esc, wxColour c) {
  Elipse(gc, x - 6 * esc, y, 12 * esc, 12 * esc, Col(250, 215, 180));
  gc.SetBrush(wxBrush(c));
  gc.SetPen(wxPen(*wxBLACK, 1.5));
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(x - 11 * esc, y + 28 * esc);
  p.AddLineToPoint(x - 11 * esc, y + 20 * esc);
  // The control point at y + 10 only pulls the curve: its top is at y + 15, just under the head,
  // which ends at y + 12.
  p.AddQuadCurveToPoint(x, y + 10 * esc, x + 11 * esc, y + 20 * esc);
  p.AddLineToPoint(x + 11 * esc, y + 28 * esc);
  p.CloseSubpath();
  gc.DrawPath(p);
}

// A sheet with its top right corner cut by a fixed 10 pixels, so w and h must be larger than that.
// The two lines at the end close the triangle of the fold.
void Hoja(wxGraphicsContext& gc, double x, double y, double w, double h, wxColour papel) {
  gc.SetBrush(wxBrush(papel));
  gc.SetPen(wxPen(Col(60, 60, 60), 1.5));
  wxGraphicsPath p = gc.CreatePath();
  p.MoveToPoint(x, y);
  p.AddLineToPoint(x + w - 10, y);
  p.AddLineToPoint(x + w, y + 10);
  p.AddLineToPoint(x + w, y + h);
  p.AddLineToPoint(x, y + h);
  p.CloseSubpath();
  gc.DrawPath(p);
  Linea(gc, x + w - 10, y, x + w - 10, y + 10, Col(60, 60, 60));
  Linea(gc, x + w - 10, y + 10, x + w, y + 10, Col(60, 60, 60));
}

}  // namespace

// A wxApp used only for its startup: fonts and graphics contexts need the toolkit initialised, and
// all the drawing happens in OnInit. Later shapes cover earlier ones, so the order of calls within
// each picture is its depth order.
class Generador : public wxApp {
 public:
  bool OnInit() override {
    // Registers the PNG handler that SaveFile needs.
    wxInitAllImageHandlers();
    Guardar("boton_clientes.png", 48, 48, [](wxGraphicsContext& gc, int, int) {
      Persona(gc, 32, 6, 1.0, Col(70, 120, 200));
      // Drawn second and slightly larger, so this figure stands in front of the other.
      Persona(gc, 16, 14, 1.1, Col(60, 160, 90));
    });
    Guardar("boton_datos_emisor.png", 50, 50, [](wxGraphicsContext& gc, int, int) {
      // The handle goes first: it spans y 8 to 18, and the body, from y 15, hides its lower edge.
      Rect(gc, 17, 8, 16, 10, wxTransparentColour, Col(90, 60, 30), 3, 3);
      Rect(gc, 4, 15, 42, 30, Col(160, 105, 55), Col(90, 60, 30), 4);
      Texto(gc, "Datos", 8, 23, 9, *wxWHITE);
    });
    Guardar("boton_recibos.png", 56, 48, [](wxGraphicsContext& gc, int, int) {
      Rect(gc, 4, 4, 48, 40, Col(255, 252, 235), Col(80, 80, 80), 2);
      Rect(gc, 4, 4, 48, 9, Col(70, 120, 200), Col(80, 80, 80), 0);
      // The lines fall at y 19, 25, 31 and 37 and stop at x 36, short of the box that starts at
      // 39.
      for (int i = 0; i < 4; ++i) Linea(gc, 9, 19 + 6 * i, 36, 19 + 6 * i, Col(120, 120, 120));
      Rect(gc, 39, 30, 10, 9, Col(250, 220, 120), Col(80, 80, 80));
    });
    Guardar("boton_informes.png", 48, 48, [](wxGraphicsContext& gc, int, int) {
      Rect(gc, 8, 6, 32, 38, Col(255, 250, 170), Col(90, 90, 60), 1);
      for (int i = 0; i < 5; ++i) Linea(gc, 12, 16 + 6 * i, 36, 16 + 6 * i, Col(110, 140, 200));
      // The rings span y 3 to 10, across the pad's top edge at y 6, so they seem to bind it.
      for (int i = 0; i < 4; ++i) Elipse(gc, 12 + 7 * i, 3, 5, 7, Col(200, 200, 200), Col(60, 60, 60), 1);
    });
    Guardar("boton_mailing.png", 48, 48, [](wxGraphicsContext& gc, int, int) {
      Rect(gc, 4, 11, 40, 27, Col(245, 245, 255), Col(60, 60, 90), 2);
      // Both strokes end at (24, 27), the middle of the envelope, and form its flap.
      Linea(gc, 4, 11, 24, 27, Col(60, 60, 90), 2);
      Linea(gc, 44, 11, 24, 27, Col(60, 60, 90), 2);
      Rect(gc, 34, 14, 7, 8, Col(220, 60, 60), Col(160, 30, 30), 0, 1);
    });
    Guardar("boton_documentos.png", 50, 50, [](wxGraphicsContext& gc, int, int) {
      Hoja(gc, 10, 4, 32, 42, *wxWHITE);
      for (int i = 0; i < 5; ++i) Linea(gc, 15, 17 + 5 * i, 36, 17 + 5 * i, Col(120, 120, 120));
    });
    Guardar("boton_buscar.png", 48, 48, [](wxGraphicsContext& gc, int, int) {
      Elipse(gc, 6, 6, 24, 24, Col(200, 230, 255), Col(50, 50, 50), 4);
      // The lens edge lies on the diagonal at 18 + 12 * 0.707, about 26.5, so the handle starts
      // right at the rim.
      Linea(gc, 27, 27, 42, 42, Col(110, 70, 30), 7);
    });
    Guardar("boton_cobros.png", 48, 48, [](wxGraphicsContext& gc, int, int) {
      Elipse(gc, 4, 12, 40, 30, Col(240, 150, 170), Col(120, 50, 70), 2);
      Rect(gc, 18, 14, 12, 3, Col(90, 30, 40), Col(90, 30, 40), 0, 1);
      // The coin comes after the slot and covers its upper part (y 14 to 16), so it looks half
      // dropped in.
      Elipse(gc, 17, 2, 14, 14, Col(250, 205, 60), Col(150, 110, 10), 1.5);
      Texto(gc, wxString::FromUTF8("€"), 20, 3, 8, Col(150, 110, 10));
    });
    Guardar("boton_imagenes.png", 50, 50, [](wxGraphicsContext& gc, int, int) {
      gc.SetBrush(wxBrush(Col(250, 200, 40)));
      gc.SetPen(wxPen(Col(170, 120, 0), 1.5));
      wxGraphicsPath p = gc.CreatePath();
      // Ten corners 36 degrees apart, alternating radius 22 and 9.5, make a star of five points.
      // Since y grows downwards, -M_PI / 2 is the top: corner 0 is (25, 4), and corner 5, an inner
      // one, is (25, 35.5).
      for (int i = 0; i < 10; ++i) {
        double r = (i % 2) ? 9.5 : 22;
        double a = -M_PI / 2 + i * M_PI / 5;
        double x = 25 + r * cos(a), y = 26 + r * sin(a);
        if (i == 0) p.MoveToPoint(x, y); else p.AddLineToPoint(x, y);
      }
      p.CloseSubpath();
      gc.DrawPath(p);
    });
    Guardar("boton_calculadora.png", 48, 48, [](wxGraphicsContext& gc, int, int) {
      Rect(gc, 8, 3, 32, 42, Col(80, 80, 90), Col(30, 30, 30), 3);
      Rect(gc, 12, 7, 24, 9, Col(190, 220, 180), Col(30, 30, 30), 1, 1);
      // `f` is the row and `c` the column. Keys start at x 12, 20.5 and 29, so the last ends at
      // 35, within the display's right edge at 36.
      for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c)
          Rect(gc, 12 + 8.5 * c, 20 + 8 * f, 6, 6, Col(230, 230, 230), Col(30, 30, 30), 1, 1);
    });
    Guardar("boton_web.png", 48, 48, [](wxGraphicsContext& gc, int, int) {
      Elipse(gc, 4, 4, 40, 40, Col(60, 130, 200), Col(20, 60, 110), 2);
      Elipse(gc, 15, 4, 18, 40, wxTransparentColour, Col(230, 240, 255), 1.5);
      Linea(gc, 4, 24, 44, 24, Col(230, 240, 255));
      // Ten pixels off the centre, the circle of radius 20 is still about 17 wide to each side
      // (6.7 to 41.3), so a line from 8 to 40 stays inside it.
      Linea(gc, 8, 14, 40, 14, Col(230, 240, 255));
      Linea(gc, 8, 34, 40, 34, Col(230, 240, 255));
      Linea(gc, 24, 4, 24, 44, Col(230, 240, 255));
    });
    // The document editor's toolbar, 32 by 32.
    Guardar("editor_nuevo.png", 32, 32, [](wxGraphicsContext& gc, int, int) {
      Hoja(gc, 6, 2, 20, 28, *wxWHITE);
    });
    Guardar("editor_abrir.png", 32, 32, [](wxGraphicsContext& gc, int, int) {
      Rect(gc, 3, 8, 12, 5, Col(230, 190, 80), Col(140, 100, 20), 1);
      Rect(gc, 3, 11, 26, 17, Col(240, 200, 90), Col(140, 100, 20), 1);
      // The front flap is a slanted shape drawn last, over the tab and the back of the folder.
      gc.SetBrush(wxBrush(Col(250, 220, 120)));
      gc.SetPen(wxPen(Col(140, 100, 20), 1.5));
      wxGraphicsPath p = gc.CreatePath();
      p.MoveToPoint(3, 28);
      p.AddLineToPoint(8, 16);
      p.AddLineToPoint(31, 16);
      p.AddLineToPoint(29, 28);
      p.CloseSubpath();
      gc.DrawPath(p);
    });
    // Shared by the two save buttons, so both show the same disk; the second adds a pencil on top.
    auto disquete = [](wxGraphicsContext& gc) {
      Rect(gc, 4, 4, 24, 24, Col(60, 90, 170), Col(30, 50, 110), 2);
      Rect(gc, 9, 4, 14, 9, Col(220, 220, 220), Col(30, 50, 110), 0, 1);
      Rect(gc, 8, 17, 16, 11, *wxWHITE, Col(30, 50, 110), 0, 1);
    };
    Guardar("editor_guardar.png", 32, 32, [&](wxGraphicsContext& gc, int, int) { disquete(gc); });
    Guardar("editor_guardar_como.png", 32, 32, [&](wxGraphicsContext& gc, int, int) {
      disquete(gc);
      Linea(gc, 14, 30, 30, 14, Col(200, 120, 30), 4);
      Linea(gc, 12, 32, 15, 29, Col(40, 40, 40), 2);
    });
    Guardar("editor_imprimir.png", 32, 32, [](wxGraphicsContext& gc, int, int) {
      Rect(gc, 9, 3, 14, 10, *wxWHITE, Col(60, 60, 60), 0, 1);
      Rect(gc, 3, 12, 26, 12, Col(150, 150, 160), Col(60, 60, 60), 2);
      // Drawn after the body, so the printed sheet comes out in front of it, while the sheet above
      // is tucked behind.
      Rect(gc, 8, 20, 16, 10, *wxWHITE, Col(60, 60, 60), 0, 1);
      Linea(gc, 11, 24, 21, 24, Col(120, 120, 120), 1);
    });
    // Measures the letter once its font is set, then centres it. The height is centred in 30
    // rather than 32, which lifts it one pixel: a letter 14 wide and 26 high starts at (9, 2).
    auto letra = [](wxGraphicsContext& gc, const wxString& t, bool negrita, bool cursiva) {
      wxFont f(wxFontInfo(17).Family(wxFONTFAMILY_ROMAN).Bold(negrita).Italic(cursiva));
      gc.SetFont(f, Col(20, 20, 20));
      double w = 0, h = 0;
      gc.GetTextExtent(t, &w, &h);
      gc.DrawText(t, (32 - w) / 2, (30 - h) / 2);
    };
    Guardar("editor_cursiva.png", 32, 32, [&](wxGraphicsContext& gc, int, int) { letra(gc, "C", false, true); });
    Guardar("editor_negrita.png", 32, 32, [&](wxGraphicsContext& gc, int, int) { letra(gc, "N", true, false); });
    Guardar("editor_subrayado.png", 32, 32, [&](wxGraphicsContext& gc, int, int) {
      letra(gc, "S", false, false);
      // The underline is a stroke of its own rather than a font attribute, from 9 to 23 so that it
      // is centred on x 16.
      Linea(gc, 9, 27, 23, 27, Col(20, 20, 20), 2);
    });
    // Lines of a paragraph: (start, end) of each of the five lines.
    auto parrafo = [](wxGraphicsContext& gc, const double (*lineas)[2]) {
      // Reads exactly five pairs, since the pointer carries no length; the lines fall at y 6, 11,
      // 16, 21 and 26.
      for (int i = 0; i < 5; ++i) Linea(gc, lineas[i][0], 6 + 5 * i, lineas[i][1], 6 + 5 * i, Col(30, 30, 30), 2);
    };
    // Both margins are straight except on the last line, which stops at 18 like the end of a
    // justified paragraph.
    static const double kJustificado[5][2] = {{4, 28}, {4, 28}, {4, 28}, {4, 28}, {4, 18}};
    // The two ends of each pair add up to 32, which centres the line in the picture; a changed
    // pair must keep that sum.
    static const double kCentrado[5][2] = {{6, 26}, {10, 22}, {4, 28}, {9, 23}, {12, 20}};
    static const double kIzquierda[5][2] = {{4, 26}, {4, 18}, {4, 28}, {4, 20}, {4, 14}};
    static const double kDerecha[5][2] = {{6, 28}, {14, 28}, {4, 28}, {12, 28}, {18, 28}};
    Guardar("editor_justificado.png", 32, 32, [&](wxGraphicsContext& gc, int, int) { parrafo(gc, kJustificado); });
    Guardar("editor_centrado.png", 32, 32, [&](wxGraphicsContext& gc, int, int) { parrafo(gc, kCentrado); });
    Guardar("editor_izquierda.png", 32, 32, [&](wxGraphicsContext& gc, int, int) { parrafo(gc, kIzquierda); });
    Guardar("editor_derecha.png", 32, 32, [&](wxGraphicsContext& gc, int, int) { parrafo(gc, kDerecha); });
    Guardar("editor_color.png", 32, 32, [](wxGraphicsContext& gc, int, int) {
      static const unsigned char kColores[16][3] = {
          {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
          {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
          {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
      // Fills the grid by rows: colour 6 is column 2, row 1, at (16, 9). Four cells of 7 from 2
      // reach 30, leaving a margin of 2 on each side.
      for (int i = 0; i < 16; ++i)
        Rect(gc, 2 + 7 * (i % 4), 2 + 7 * (i / 4), 7, 7, Col(kColores[i][0], kColores[i][1], kColores[i][2]),
             Col(60, 60, 60), 0, 0.5);
    });
    Guardar("editor_salir.png", 32, 32, [](wxGraphicsContext& gc, int, int) {
      Rect(gc, 3, 3, 26, 26, Col(200, 30, 30), Col(130, 10, 10), 3);
      Linea(gc, 10, 10, 22, 22, *wxWHITE, 4);
      Linea(gc, 22, 10, 10, 22, *wxWHITE, 4);
    });
    // The mailing list's marks, 16 by 16: a tick in a box, a red cross.
    Guardar("mailing_si.png", 16, 16, [](wxGraphicsContext& gc, int, int) {
      // The half pixels put the 1 pixel border on whole pixels: centred on 1.5, it covers 1 to 2
      // and stays sharp.
      Rect(gc, 1.5, 1.5, 13, 13, *wxWHITE, Col(60, 60, 60), 0, 1);
      gc.SetPen(wxPen(Col(20, 140, 40), 2.5));
      wxGraphicsPath p = gc.CreatePath();
      p.MoveToPoint(4, 8);
      p.AddLineToPoint(7, 11);
      p.AddLineToPoint(12, 4);
      // Stroked, not drawn with DrawPath, which would also fill the open tick with the brush Rect
      // left.
      gc.StrokePath(p);
    });
    Guardar("mailing_no.png", 16, 16, [](wxGraphicsContext& gc, int, int) {
      Linea(gc, 3, 3, 13, 13, Col(210, 20, 20), 3);
      Linea(gc, 13, 3, 3, 13, Col(210, 20, 20), 3);
    });
    // The picture frames show this one while they have no picture file:
    // a receipt with a folded corner on a pale ground.
    Guardar("logotipo.png", 100, 140, [](wxGraphicsContext& gc, int w, int h) {
      // Covers the whole canvas, so this picture has no transparent ground.
      Rect(gc, 0, 0, w, h, Col(232, 238, 246), Col(232, 238, 246), 0, 0);
      gc.SetBrush(*wxWHITE_BRUSH);
      gc.SetPen(wxPen(Col(40, 70, 120), 2));
      wxGraphicsPath hoja = gc.CreatePath();
      // The same outline as Hoja, but with a fold of 14 pixels and a thicker blue pen.
      hoja.MoveToPoint(22, 20);
      hoja.AddLineToPoint(64, 20);
      hoja.AddLineToPoint(78, 34);
      hoja.AddLineToPoint(78, 112);
      hoja.AddLineToPoint(22, 112);
      hoja.CloseSubpath();
      gc.DrawPath(hoja);
      Linea(gc, 64, 20, 64, 34, Col(40, 70, 120), 2);
      Linea(gc, 64, 34, 78, 34, Col(40, 70, 120), 2);
      // Five lines, at y 46, 57, 68, 79 and 90.
      for (int y = 46; y <= 90; y += 11) Linea(gc, 30, y, 70, y, Col(120, 140, 170), 1);
      wxDouble ancho = 0, alto = 0;
      gc.SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Bold()), Col(40, 70, 120));
      // Measured with the font just set, so the word stays centred whatever font the system
      // supplies.
      gc.GetTextExtent("brindel", &ancho, &alto);
      gc.DrawText("brindel", (w - ancho) / 2, 118);
    });
    // The heading picture of printed invoices: 700 × 250 pixels, printed one
    // pixel to 0.1 mm.
    Guardar("factura.png", 700, 250, [](wxGraphicsContext& gc, int w, int h) {
      // The blue starts at the bottom left corner and reaches white at (420, 0), 60% of the way
      // along the top edge.
      gc.SetBrush(gc.CreateLinearGradientBrush(0, h, w * 0.6, 0, Col(70, 120, 220), Col(255, 255, 255)));
      gc.SetPen(wxPen(Col(40, 40, 60), 3));
      // Inset by half the pen's 3 pixels, so that the frame's outer edge meets the picture's edge
      // uncut.
      gc.DrawRectangle(1.5, 1.5, w - 3, h - 3);
      wxFont f(wxFontInfo(96).FaceName("Liberation Serif"));
      gc.SetFont(f, *wxBLACK);
      double tw = 0, th = 0;
      gc.GetTextExtent("FACTURA", &tw, &th);
      gc.DrawText("FACTURA", (w - tw) / 2, (h - th) / 2);
    });
    // The member card's guides, drawn at four pixels to 0.1 mm and printed
    // stretched over 59 × 43 and 72 × 75 units: scissors that point along the
    // cut, and the sign of the fold between the two faces.
    Guardar("carnet_tijeras.png", 236, 172, [](wxGraphicsContext& gc, int w, int h) {
      const wxColour tinta = Col(0, 0, 0);
      // Two blades crossing at the pivot, their points towards the card.
      gc.SetPen(wxPen(tinta, 10));
      gc.SetBrush(*wxTRANSPARENT_BRUSH);
      gc.StrokeLine(90, 54, w - 8, h / 2.0 + 22);
      // The mirror of the blade above about the middle height, 86. They cross near x 172, where
      // the 18 pixel dot below is centred (163 + 9); moving a blade's end means moving the dot.
      gc.StrokeLine(90, h - 54, w - 8, h / 2.0 - 22);
      // The finger rings.
      Elipse(gc, 8, 12, 84, 60, wxTransparentColour, tinta, 12);
      // h - 72 mirrors the upper ring: one spans y 12 to 72, the other 100 to 160.
      Elipse(gc, 8, h - 72, 84, 60, wxTransparentColour, tinta, 12);
      Elipse(gc, 163, h / 2.0 - 9, 18, 18, tinta, tinta, 1);
    });
    Guardar("carnet_doblar.png", 288, 300, [](wxGraphicsContext& gc, int w, int) {
      const wxColour tinta = Col(0, 0, 0);
      // An arrow that bends over the fold, under the word.
      gc.SetPen(wxPen(tinta, 12));
      gc.SetBrush(*wxTRANSPARENT_BRUSH);
      wxGraphicsPath arco = gc.CreatePath();
      arco.MoveToPoint(40, 200);
      // The curve does not reach its control points at y 60; it peaks at about y 91.
      arco.AddCurveToPoint(40, 60, w - 40, 60, w - 40, 170);
      gc.StrokePath(arco);
      // The head is filled without an outline, so its size is just that of the triangle.
      gc.SetPen(*wxTRANSPARENT_PEN);
      gc.SetBrush(wxBrush(tinta));
      wxGraphicsPath punta = gc.CreatePath();
      // The arc ends at (248, 170), inside this triangle, whose base is at y 150 and whose tip is
      // at (248, 215), so shaft and head join without a gap.
      punta.MoveToPoint(w - 80, 150);
      punta.AddLineToPoint(w - 40, 215);
      punta.AddLineToPoint(w - 2, 150);
      punta.CloseSubpath();
      gc.FillPath(punta);
      wxFont f(wxFontInfo(36).FaceName("Liberation Sans").Bold());
      gc.SetFont(f, tinta);
      double tw = 0, th = 0;
      gc.GetTextExtent("DOBLAR", &tw, &th);
      // Starts 17 pixels below the arrow's tip.
      gc.DrawText("DOBLAR", (w - tw) / 2, 232);
    });
    // The launcher's buttons stand over the top of this picture: it leaves
    // them a blank band of 50 pixels.
    Guardar("titulo.png", 643, 500, [](wxGraphicsContext& gc, int w, int h) {
      Rect(gc, 0, 0, w, h, Col(255, 255, 255), Col(255, 255, 255), 0, 0);
      // The gradient runs over the banner's own height, from its top at 55 to its bottom at 205;
      // the two must change together.
      gc.SetBrush(gc.CreateLinearGradientBrush(0, 55, 0, 205, Col(35, 85, 150), Col(90, 150, 210)));
      gc.SetPen(*wxTRANSPARENT_PEN);
      gc.DrawRoundedRectangle(10, 55, w - 20, 150, 18);
      Texto(gc, "brindel", 40, 70, 50, *wxWHITE);
      Texto(gc, wxString::FromUTF8("Recibos y facturas periódicos"), 44, 152, 18,
            Col(225, 235, 250), false);
      // A small stack of receipts below the banner.
      for (int i = 0; i < 3; ++i) {
        // Each receipt lies 28 to the right of and 22 below the one before and covers part of it.
        // The third starts at (126, 279) and ends at (376, 419), clear of the text at y 462.
        double x = 70 + i * 28, y = 235 + i * 22;
        Rect(gc, x, y, 250, 140, Col(255, 252, 235), Col(120, 120, 120), 4);
        Rect(gc, x, y, 250, 24, Col(70, 120, 200), Col(120, 120, 120), 0);
        for (int l = 0; l < 4; ++l)
          Linea(gc, x + 14, y + 42 + 20 * l, x + 170, y + 42 + 20 * l, Col(170, 170, 170));
        // Starts 15 pixels after the text lines end at x + 170 and stays inside the 250 by 140
        // receipt.
        Rect(gc, x + 185, y + 94, 50, 32, Col(250, 220, 120), Col(120, 120, 120), 2);
      }
      Texto(gc, wxString::FromUTF8("Clientes · Facturación · Cobros · Informes"), 60, 462, 13,
            Col(60, 60, 60), false);
    });
    // False keeps wxWidgets from starting the event loop: the pictures are written, and the
    // program ends without opening a window.
    return false;
  }
};

// Supplies the program's entry point, which creates the Generador and calls its OnInit.
wxIMPLEMENT_APP(Generador);
