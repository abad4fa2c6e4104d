// Picture frame, row selection button and the forms' dialog base.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>

#include "dialogos/boton_grafico.h"
#include "dialogos/button_seleccionar.h"
#include "dialogos/mi_dlg.h"
#include "entorno_prueba.h"
#include "valores_prueba.h"

namespace {

namespace fs = std::filesystem;

using prueba::W;

// Paints the frame into a bitmap of its size and reads it back.
wxImage Pintar(const CBotonGrafico& boton, int ancho, int alto) {
  wxBitmap lienzo(ancho, alto, 24);
  {
    wxMemoryDC dc(lienzo);
    dc.SetBackground(*wxGREEN_BRUSH);  // anything not painted would show green
    dc.Clear();
    boton.Dibujar(dc, wxSize(ancho, alto));
  }
  return lienzo.ConvertToImage();
}

wxString Pixel(const wxImage& img, int x, int y) {
  return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y))
      .GetAsString(wxC2S_HTML_SYNTAX);
}

const wxString kBlanco = "#FFFFFF";
const wxString kRojo = "#FF0000";

// The outline is drawn with antialiasing: near black is black enough.
bool Oscuro(const wxImage& img, int x, int y) {
  return img.GetRed(x, y) < 0x40 && img.GetGreen(x, y) < 0x40 && img.GetBlue(x, y) < 0x40;
}

TEST(BotonGrafico, RectanguloDeLaImagen) {
  EXPECT_EQ(CBotonGrafico::RectanguloImagen(60, 80, 2), wxRect(2, 2, 54, 74));
  EXPECT_EQ(CBotonGrafico::RectanguloImagen(110, 140, 2), wxRect(2, 2, 104, 134));
  EXPECT_EQ(CBotonGrafico::RectanguloImagen(61, 81, 0), wxRect(0, 0, 61, 81));
}

TEST(BotonGrafico, CargarYBorrarImagen) {
  REQUIERE_PANTALLA();
  wxFrame marco(nullptr, wxID_ANY, "prueba");
  auto* boton = new CBotonGrafico(&marco, 100, wxDefaultPosition, wxSize(60, 80));
  EXPECT_EQ(boton->m_nMargen, 2);
  EXPECT_EQ(boton->m_strImagen, "");

  const fs::path carpeta = prueba::CarpetaTemporal();
  const fs::path foto = carpeta / "foto ñ.png";
  std::ofstream(foto) << "no es una imagen";

  EXPECT_EQ(boton->CargarImagen(W(carpeta / "no_existe.png")), 0);
  EXPECT_EQ(boton->m_strImagen, "");
  EXPECT_EQ(boton->CargarImagen(W(carpeta)), 1);  // a folder counts as existing
  EXPECT_EQ(boton->CargarImagen(W(foto)), 1);
  EXPECT_EQ(boton->m_strImagen, W(foto));
  EXPECT_EQ(boton->BorrarImagen(), 1);
  EXPECT_FALSE(fs::exists(foto));
  EXPECT_EQ(boton->m_strImagen, "");
  EXPECT_EQ(boton->BorrarImagen(), 0);  // nothing to delete
  EXPECT_EQ(boton->CargarImagen(W(foto)), 0);
  marco.Show();
  boton->Refresh();
  boton->Update();
  prueba::ProcesarEventos();
}

// A 60 by 80 frame: black outline around white, the picture stretched to
// 54 by 74 with its top-left corner at (2, 2); a file that is no picture
// shows a placeholder there; no path shows the built-in picture at (0, 0).
TEST(BotonGrafico, Pintura) {
  REQUIERE_PANTALLA();
  const fs::path foto = prueba::CarpetaTemporal() / "rojo.png";
  wxInitAllImageHandlers();
  wxImage rojo(10, 10);
  rojo.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
  ASSERT_TRUE(rojo.SaveFile(W(foto), wxBITMAP_TYPE_PNG));
  const fs::path basura = prueba::CarpetaTemporal() / "basura.png";
  std::ofstream(basura) << "no es una imagen";

  wxFrame marco(nullptr, wxID_ANY, "prueba");
  CBotonGrafico boton(&marco, 100, wxDefaultPosition, wxSize(60, 80));
  ASSERT_EQ(boton.CargarImagen(W(foto)), 1);
  wxImage img = Pintar(boton, 60, 80);
  EXPECT_TRUE(Oscuro(img, 0, 0));
  EXPECT_TRUE(Oscuro(img, 59, 79));
  EXPECT_TRUE(Oscuro(img, 30, 0));
  EXPECT_EQ(Pixel(img, 1, 1), kBlanco);
  EXPECT_EQ(Pixel(img, 2, 2), kRojo);
  EXPECT_EQ(Pixel(img, 55, 75), kRojo);
  EXPECT_EQ(Pixel(img, 56, 76), kBlanco);
  EXPECT_EQ(Pixel(img, 57, 40), kBlanco);

  // A file that is no picture: the placeholder where the picture would go,
  // and the reason kept for the owner, not shown.
  ASSERT_EQ(boton.CargarImagen(W(basura)), 1);
  EXPECT_EQ(boton.ErrorImagen(), "El archivo no es una imagen que se pueda leer.");
  img = Pintar(boton, 60, 80);
  EXPECT_TRUE(Oscuro(img, 0, 0));
  const wxString kFondoMarcador = "#ECECEC", kLineaMarcador = "#BEBEBE";
  for (wxPoint p : {wxPoint(10, 40), wxPoint(45, 40), wxPoint(28, 10)})
    EXPECT_EQ(Pixel(img, p.x, p.y), kFondoMarcador) << p.x << "," << p.y;
  for (wxPoint p : {wxPoint(2, 40), wxPoint(30, 2), wxPoint(55, 40), wxPoint(30, 75)})
    EXPECT_EQ(Pixel(img, p.x, p.y), kLineaMarcador) << p.x << "," << p.y;
  EXPECT_EQ(Pixel(img, 57, 40), kBlanco);
  // Painted on the screen over and over, it never brings up a message (the
  // test would fail at once on a message box).
  marco.Show();
  for (int i = 0; i < 3; ++i) {
    boton.Refresh();
    boton.Update();
    prueba::ProcesarEventos();
  }
  // The picture is read when it is given, not at each painting: with the
  // file gone the frame still shows it.
  ASSERT_EQ(boton.CargarImagen(W(foto)), 1);
  EXPECT_EQ(boton.ErrorImagen(), "");
  fs::remove(foto);
  img = Pintar(boton, 60, 80);
  EXPECT_EQ(Pixel(img, 30, 40), kRojo);

  ASSERT_EQ(boton.CargarImagen(W(prueba::CarpetaTemporal() / "no_hay.png")), 0);
  img = Pintar(boton, 110, 140);
  const wxImage propia = CBotonGrafico::ImagenPropia().ConvertToImage();
  EXPECT_EQ(propia.GetWidth(), 100);
  EXPECT_EQ(propia.GetHeight(), 140);
  for (wxPoint p : {wxPoint(0, 0), wxPoint(5, 5), wxPoint(50, 60), wxPoint(99, 139)})
    EXPECT_EQ(Pixel(img, p.x, p.y), Pixel(propia, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(Pixel(img, 105, 70), kBlanco);
}

TEST(ButtonSeleccionar, LlevaLaReferenciaDeSuFila) {
  REQUIERE_PANTALLA();
  wxFrame marco(nullptr, wxID_ANY, "prueba");
  auto* boton = new CButtonSeleccionar(&marco, wxID_ANY, "Seleccionar");
  EXPECT_EQ(boton->m_nReferencia, 0);
  boton->m_nReferencia = 4711;
  int leida = 0;
  marco.Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    leida = static_cast<CButtonSeleccionar*>(e.GetEventObject())->m_nReferencia;
  });
  wxCommandEvent pulsado(wxEVT_BUTTON, boton->GetId());
  pulsado.SetEventObject(boton);
  boton->HandleWindowEvent(pulsado);
  EXPECT_EQ(leida, 4711);
}

// A form that paints itself binds its own handler; the base one is not reached.
class FormaConPintura : public CMiDialog {
 public:
  FormaConPintura() : CMiDialog(130, nullptr, "Forma") {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      ++m_nPinturas;
    });
  }
  int m_nPinturas = 0;
};

TEST(MiDialog, PintaSinDibujarYDejaPintarALasDerivadas) {
  REQUIERE_PANTALLA();
  CMiDialog base(129, nullptr, "Base");
  EXPECT_EQ(base.GetId(), 129);
  base.SetSize(200, 100);
  base.Show();
  base.Refresh();
  base.Update();
  prueba::ProcesarEventos();
  base.Hide();

  FormaConPintura forma;
  forma.SetSize(200, 100);
  forma.Show();
  forma.Refresh();
  forma.Update();
  prueba::ProcesarEventos();
  EXPECT_GE(forma.m_nPinturas, 1);
  forma.Hide();
}

}  // namespace
