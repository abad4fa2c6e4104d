// Lines drawn with the selected pen.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "platform/impresion/dibujo.h"
#include "entorno_prueba.h"

TEST(Dibujo, LineaConLaPlumaElegida) {
  REQUIERE_PANTALLA();
  wxBitmap lienzo(40, 20, 24);
  {
    wxMemoryDC dc(lienzo);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxRED, 1));
    EXPECT_TRUE(DibujarLinea(dc, 5, 10, 35, 10));
    EXPECT_TRUE(DibujarLinea(dc, 20, 2, 20, 6));
  }
  // The inner scope has ended, which destroys the DC and releases the bitmap before it is read.
  const wxImage imagen = lienzo.ConvertToImage();
  EXPECT_EQ(imagen.GetRed(20, 10), 255);
  // Red is 255 in the pen's colour and in the white background alike, so it is the green of 0 that
  // proves a line was drawn.
  EXPECT_EQ(imagen.GetGreen(20, 10), 0);
  EXPECT_EQ(imagen.GetGreen(6, 10), 0);
  EXPECT_EQ(imagen.GetGreen(20, 4), 0);
  EXPECT_EQ(imagen.GetGreen(20, 15), 255);  // nothing drawn off the lines
  EXPECT_EQ(imagen.GetGreen(2, 10), 255);

  wxMemoryDC sinLienzo;  // no bitmap selected: not usable
  EXPECT_FALSE(DibujarLinea(sinLienzo, 0, 0, 10, 10));
}
