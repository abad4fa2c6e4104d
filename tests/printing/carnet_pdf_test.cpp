// The member card printed to real PDF files and read back: every word at its
// place in 0.1 mm from the sheet's corner, the pictures and the crop marks
// as ink on the rendered page, turned a quarter turn when asked.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>

#include <algorithm>
#include <filesystem>

#include "common/ficheros.h"
#include "carnet_prueba.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"
#include "printing/impresion_carnet.h"
#include "valores_prueba.h"

namespace {

namespace fs = std::filesystem;
using prueba::ImagenGris;
using prueba::PalabraPdf;

using prueba::W;

const wchar_t* const kVuelta =
    L"Cuando termine de imprimirse la primera cara, dé la vuelta a la hoja y pulse Aceptar.";

PalabraPdf Palabra(const std::vector<PalabraPdf>& palabras, const std::string& texto) {
  for (const PalabraPdf& p : palabras)
    if (p.texto == texto) return p;
  ADD_FAILURE() << "no está: " << texto;
  return {};
}

bool Esta(const std::vector<PalabraPdf>& palabras, const std::string& texto) {
  return std::any_of(palabras.begin(), palabras.end(),
                     [&](const PalabraPdf& p) { return p.texto == texto; });
}

// The darkest grey within two pixels (0.2 mm) of a point: a thin line shows
// even where it falls between two pixels.
int Tinta(const ImagenGris& img, int x, int y) {
  int minimo = 255;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (x + dx >= 0 && y + dy >= 0 && x + dx < img.ancho && y + dy < img.alto)
        minimo = std::min(minimo, img.En(x + dx, y + dy));
  return minimo;
}

// A photo whose top half is black and bottom half white, or a picture of
// one grey, in the pictures' folder.
void GuardarFoto(const wxString& ruta, bool mitadNegra, unsigned char gris = 0) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  wxImage imagen(40, 50);
  imagen.SetRGB(wxRect(0, 0, 40, 50), gris, gris, gris);
  if (mitadNegra) imagen.SetRGB(wxRect(0, 25, 40, 25), 255, 255, 255);
  ASSERT_TRUE(imagen.SaveFile(ruta, wxBITMAP_TYPE_JPEG));
}

// Front, back and both faces side by side, each with its words where the
// card puts them, and with the crop marks around the faces printed (not
// around the front's place when the back is printed alone).
TEST(CarnetPdf, CaraReversoYAmbasConSusTextosYSusMarcas) {
  REQUIERE_PANTALLA();
  DatosCarnet c = prueba::CarnetCompleto();
  c.dobleCara = false;
  c.margenIzquierdoCara = 50;
  c.margenSuperiorCara = 20;
  c.margenIzquierdoReverso = 10;
  c.margenSuperiorReverso = 30;
  const struct {
    const char* nombre;
    ImpresionCarnet cual;
    wxPoint origen;  // the card's corner
    bool cara, reverso;
  } casos[] = {
      {"cara", ImpresionCarnet::SoloCara, {500, 200}, true, false},
      {"reverso", ImpresionCarnet::SoloReverso, {100, 300}, false, true},
      {"ambas", ImpresionCarnet::Carnet, {100, 300}, true, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path pdf = prueba::CarpetaTemporal() / (std::string(caso.nombre) + ".pdf");
    ImprimirCarnet(c, caso.cual, DestinoImpresion::Pdf(W(pdf)), DestinoImpresion::Pdf(W(pdf)));
    ASSERT_EQ(prueba::PaginasPdf(pdf), 1);
    EXPECT_EQ(prueba::TituloPdf(pdf), "Programa Lumbra: Imprimiendo Carnet");
    const auto w = prueba::PalabrasPdf(pdf);
    const int x = caso.origen.x, y = caso.origen.y;
    EXPECT_EQ(Esta(w, "ANA"), caso.cara);
    EXPECT_EQ(Esta(w, "Condiciones"), caso.reverso);
    if (caso.cara) {
      const PalabraPdf club = Palabra(w, "CLUB"), nautico = Palabra(w, "NAUTICO");
      EXPECT_NEAR((club.x0 + nautico.x1) / 2, x + 535, 6);  // centred in 250..820
      EXPECT_NEAR(club.y0, y + 100, 6);
      EXPECT_NEAR(Palabra(w, "Carnet").y0, y + 220, 6);
      EXPECT_NEAR(Palabra(w, "CADUCIDAD:").x0, x + 350, 6);
      EXPECT_NEAR(Palabra(w, "CADUCIDAD:").y0, y + 300, 6);
      EXPECT_NEAR(Palabra(w, "31/12/2025").y1 - Palabra(w, "31/12/2025").y0, 30, 4);
      EXPECT_NEAR(Palabra(w, "ANA").x0, x + 100, 6);
      EXPECT_NEAR(Palabra(w, "ANA").y0, y + 400, 6);
      EXPECT_NEAR(Palabra(w, "0042").y0, y + 450, 6);
      EXPECT_NEAR(Palabra(w, "0042").y1 - Palabra(w, "0042").y0, 50, 5);
    }
    if (caso.reverso) {
      EXPECT_NEAR(Palabra(w, "Condiciones").x0, x + 940, 6);
      EXPECT_NEAR(Palabra(w, "Condiciones").y0, y + 300, 6);
    }

    // The crop marks frame the faces printed.
    const ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
    const int x0 = x + (caso.cara ? 0 : 840), x1 = x + (caso.reverso ? 1680 : 840);
    for (const wxPoint p : {wxPoint(x0 - 30, y), wxPoint(x0 - 30, y + 520), wxPoint(x1 + 30, y),
                            wxPoint(x1 + 30, y + 520), wxPoint(x0, y - 30), wxPoint(x0, y + 550),
                            wxPoint(x1, y - 30), wxPoint(x1, y + 550)})
      EXPECT_LT(Tinta(img, p.x, p.y), 100) << p.x << "," << p.y;
    // Nothing beside a face that is not printed, nor at the fold of one face.
    if (!caso.cara) {
      EXPECT_GT(Tinta(img, x - 30, y), 200);
      EXPECT_GT(Tinta(img, x, y - 30), 200);
    }
    if (!caso.reverso) {
      EXPECT_GT(Tinta(img, x + 1680, y - 30), 200);
    }
    if (caso.cara && caso.reverso) {
      EXPECT_LT(Tinta(img, x + 840, y - 30), 100);  // the fold
    }
  }
}

// Printed on both sides: the front, the box that asks to turn the sheet, and
// the back as a document of its own, even when the first one failed.
TEST(CarnetPdf, ADobleCaraLaCaraLaVueltaYElReverso) {
  REQUIERE_PANTALLA();
  const DatosCarnet c = prueba::CarnetCompleto();
  ASSERT_TRUE(c.dobleCara);
  const fs::path cara = prueba::CarpetaTemporal() / "cara.pdf";
  const fs::path reverso = prueba::CarpetaTemporal() / "reverso.pdf";
  wxTEST_DIALOG(ImprimirCarnet(c, ImpresionCarnet::Carnet, DestinoImpresion::Pdf(W(cara)),
                               DestinoImpresion::Pdf(W(reverso))),
                ExpectMensaje(kVuelta));
  auto w = prueba::PalabrasPdf(cara);
  EXPECT_TRUE(Esta(w, "ANA"));
  EXPECT_FALSE(Esta(w, "Condiciones"));
  EXPECT_NEAR(Palabra(w, "ANA").x0, 500 + 100, 6);  // at the front's margins
  EXPECT_NEAR(Palabra(w, "ANA").y0, 100 + 400, 6);
  w = prueba::PalabrasPdf(reverso);
  EXPECT_FALSE(Esta(w, "ANA"));
  EXPECT_NEAR(Palabra(w, "Condiciones").x0, 560 + 940, 6);  // at the back's margins
  EXPECT_NEAR(Palabra(w, "Condiciones").y0, 100 + 300, 6);

  fs::remove(reverso);
  const fs::path imposible = prueba::CarpetaTemporal() / "no" / "cara.pdf";
  wxTEST_DIALOG(ImprimirCarnet(c, ImpresionCarnet::Carnet, DestinoImpresion::Pdf(W(imposible)),
                               DestinoImpresion::Pdf(W(reverso))),
                ExpectMensaje(wxString::Format(
                    wxString::FromUTF8("No se puede escribir en la carpeta del fichero «%s»."),
                    W(imposible))),
                ExpectMensaje(kVuelta));
  EXPECT_TRUE(Esta(prueba::PalabrasPdf(reverso), "Condiciones"));
}

// With rotation the printed card turns a quarter turn clockwise about the
// margin point: texts, the photo and the crop marks turn with it.
TEST(CarnetPdf, GiradoUnCuartoDeVueltaConTextosFotoYMarcas) {
  REQUIERE_PANTALLA();
  ASSERT_TRUE(CrearCarpetaDatos());
  GuardarFoto(ObtenerCarpetaDatos("imagenes/42.jpg"), true);
  DatosCarnet c = prueba::CarnetCompleto();
  c.rotar = 1;
  c.margenIzquierdoCara = 50;
  c.margenSuperiorCara = 20;
  const fs::path pdf = prueba::CarpetaTemporal() / "girado.pdf";
  ImprimirCarnet(c, ImpresionCarnet::SoloCara, DestinoImpresion::Pdf(W(pdf)),
                 DestinoImpresion::Pdf(W(pdf)));
  // A card point (x, y) lands at (990 - y, 170 + x).
  auto en = [](int x, int y) { return wxPoint(990 - y, 170 + x); };
  const auto w = prueba::PalabrasPdf(pdf);
  const PalabraPdf ana = Palabra(w, "ANA");
  EXPECT_NEAR(ana.x1, en(100, 400).x, 6);  // the line's top, now at its right
  EXPECT_NEAR(ana.x0, en(100, 450).x, 6);
  EXPECT_NEAR(ana.y0, en(100, 400).y, 6);  // the text runs downwards
  EXPECT_GT(ana.y1 - ana.y0, ana.x1 - ana.x0);
  EXPECT_NEAR(Palabra(w, "CADUCIDAD:").y0, en(350, 300).y, 6);
  EXPECT_NEAR(Palabra(w, "CADUCIDAD:").x1, en(350, 300).x, 6);
  const PalabraPdf club = Palabra(w, "CLUB"), nautico = Palabra(w, "NAUTICO");
  EXPECT_NEAR((club.y0 + nautico.y1) / 2, en(535, 100).y, 6);

  const ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  // The photo's black top half is now on its right.
  EXPECT_LT(Tinta(img, en(130, 60).x, en(130, 60).y), 60);
  EXPECT_GT(img.En(en(130, 250).x, en(130, 250).y), 200);
  // The covered area: 52 mm wide and 84 mm tall from 3 mm left of and above
  // the margin point, outlined.
  for (const wxPoint p :
       {wxPoint(470, 600), wxPoint(990, 600), wxPoint(700, 170), wxPoint(700, 1010)})
    EXPECT_LT(Tinta(img, p.x, p.y), 170) << p.x << "," << p.y;
  EXPECT_GT(Tinta(img, 1000, 600), 240);
  // The crop marks turned: beside the top edge (now the right side) and
  // beyond the corners.
  for (const wxPoint p :
       {en(-30, 0), en(-30, 520), en(870, 0), en(0, -30), en(0, 550), en(840, -30)})
    EXPECT_LT(Tinta(img, p.x, p.y), 100) << p.x << "," << p.y;
}

// The background picture stretches over the whole front, under the photo;
// it is left out when not chosen, and a new one shows at once.
TEST(CarnetPdf, FondoYFotoEstiradosEnSuSitio) {
  REQUIERE_PANTALLA();
  ASSERT_TRUE(CrearCarpetaDatos());
  GuardarFoto(ObtenerCarpetaDatos("imagenes/42.jpg"), true);
  DatosCarnet c = prueba::CarnetCompleto();
  const struct {
    bool fondo;
    int gris;  // of the background picture; -1: none
  } casos[] = {{true, 90}, {false, -1}, {true, 30}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.gris);
    const bool fondo = caso.fondo;
    if (fondo)
      GuardarFoto(DatosCarnet::RutaImagenFondo(), false, static_cast<unsigned char>(caso.gris));
    c.imagenFondo = fondo;
    const fs::path pdf = prueba::CarpetaTemporal() / "fondo.pdf";
    ImprimirCarnet(c, ImpresionCarnet::SoloCara, DestinoImpresion::Pdf(W(pdf)),
                   DestinoImpresion::Pdf(W(pdf)));
    const ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
    const int x = 500, y = 100;
    EXPECT_LT(Tinta(img, x + 130, y + 60), 60);  // the photo's black half
    EXPECT_GT(img.En(x + 130, y + 250), 200);    // its white half, over the background
    const int gris = img.En(x + 820, y + 300);   // a corner of the face
    if (fondo)
      EXPECT_NEAR(gris, caso.gris, 20);
    else
      EXPECT_GT(gris, 200);
  }
}

// A photo that is there but cannot be read is told before printing and the
// card comes out without it.
TEST(CarnetPdf, UnaFotoIlegibleSeDiceYSeDejaFuera) {
  REQUIERE_PANTALLA();
  ASSERT_TRUE(CrearCarpetaDatos());
  wxString error;
  EXPECT_TRUE(EscribirFicheroTexto(ObtenerCarpetaDatos("imagenes/42.jpg"), "no es una foto", error));
  const fs::path pdf = prueba::CarpetaTemporal() / "sin_foto.pdf";
  wxTEST_DIALOG(ImprimirCarnet(prueba::CarnetCompleto(), ImpresionCarnet::SoloCara,
                               DestinoImpresion::Pdf(W(pdf)), DestinoImpresion::Pdf(W(pdf))),
                ExpectMensaje("El archivo no es una imagen que se pueda leer."));
  EXPECT_TRUE(Esta(prueba::PalabrasPdf(pdf), "ANA"));
  EXPECT_GT(prueba::RenderizarPaginaPdf(pdf, 1).En(500 + 130, 100 + 60), 200);
}

}  // namespace
