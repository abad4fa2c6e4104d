// Pictures: reading JPEG, BMP and PNG files and saying why one cannot be
// read, drawing into a rectangle, the program's own bitmap, the picture
// records' model on a real file with real picture files, and the dialog.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/palette.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "dialogos/boton_grafico.h"
#include "base_clientes_prueba.h"
#include "clients/imagen_dlg.h"
#include "dialogos/imagen_fichero.h"
#include "clients/imagen_logica.h"
#include "common/ficheros.h"
#include "prueba_dlg.h"
#include "valores_prueba.h"

namespace {

// Removes the current row where the database refuses nothing.
void Borrar(ModeloImagen& modelo) {
  ErroresBase errores;
  modelo.Borrar(errores);
  EXPECT_TRUE(errores.empty());
}

namespace fs = std::filesystem;

using prueba::W;
fs::path P(const wxString& s) { return fs::path(s.utf8_string()); }

// A picture of one colour saved in that format in the test's folder.
fs::path Foto(const char* nombre, wxBitmapType tipo, wxColour color, int ancho = 12,
              int alto = 8) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxInitAllImageHandlers();
  wxImage imagen(ancho, alto);
  imagen.SetRGB(wxRect(0, 0, ancho, alto), color.Red(), color.Green(), color.Blue());
  const fs::path ruta = prueba::CarpetaTemporal() / nombre;
  EXPECT_TRUE(imagen.SaveFile(W(ruta), tipo));
  return ruta;
}

fs::path Basura(const char* nombre = "basura.jpg") {
  const fs::path ruta = prueba::CarpetaTemporal() / nombre;
  std::ofstream(ruta) << "no es una imagen";
  return ruta;
}

// Close enough for a colour that went through JPEG.
bool Parecido(const wxImage& img, int x, int y, const wxColour& c) {
  return std::abs(img.GetRed(x, y) - c.Red()) < 16 && std::abs(img.GetGreen(x, y) - c.Green()) < 16 &&
         std::abs(img.GetBlue(x, y) - c.Blue()) < 16;
}

const wxColour kRojo(220, 30, 30), kAzul(30, 60, 200), kVerde(40, 180, 60);

TEST(ImagenFichero, LeeJpegBmpYPng) {
  struct Caso {
    const char* nombre;
    wxBitmapType tipo;
  };
  for (const Caso& c : {Caso{"foto.jpg", wxBITMAP_TYPE_JPEG}, Caso{"foto.bmp", wxBITMAP_TYPE_BMP},
                        Caso{"foto.png", wxBITMAP_TYPE_PNG}, Caso{"jpeg_sin_extension", wxBITMAP_TYPE_JPEG}}) {
    const fs::path ruta = Foto(c.nombre, c.tipo, kRojo);
    wxImage imagen(3, 3);
    wxString error = "sin tocar";
    ASSERT_TRUE(CargarImagenFichero(W(ruta), imagen, &error)) << c.nombre;
    EXPECT_EQ(error, "") << c.nombre;
    EXPECT_EQ(imagen.GetSize(), wxSize(12, 8)) << c.nombre;
    EXPECT_TRUE(Parecido(imagen, 5, 4, kRojo)) << c.nombre;
  }
}

// Each failure says why in the loader's words; given somewhere to put it,
// it is not shown, otherwise it is shown once. The picture is left empty.
TEST(ImagenFichero, UnFalloDicePorQue) {
  REQUIERE_PANTALLA();
  const fs::path vacio = prueba::CarpetaTemporal() / "vacio.jpg";
  std::ofstream(vacio).flush();
  struct Caso {
    fs::path ruta;
    const char* error;
  };
  const Caso casos[] = {
      {prueba::CarpetaTemporal() / "no_existe.jpg", "No se puede leer el archivo."},
      {prueba::CarpetaTemporal(), "No se puede leer el archivo."},  // a folder
      {vacio, "El archivo no tiene datos."},
      {Basura(), "El archivo no es una imagen que se pueda leer."},
  };
  for (const Caso& c : casos) {
    wxImage imagen(3, 3);
    wxString error;
    EXPECT_FALSE(CargarImagenFichero(W(c.ruta), imagen, &error)) << c.ruta;
    EXPECT_EQ(error, c.error) << c.ruta;
    EXPECT_FALSE(imagen.IsOk());
  }
  wxImage imagen;
  bool leida = true;
  wxTEST_DIALOG(leida = CargarImagenFichero(W(Basura()), imagen),
                ExpectMensaje("El archivo no es una imagen que se pueda leer."));
  EXPECT_FALSE(leida);
}

// The picture stretched to the rectangle's size around the centre given;
// nothing drawn without a file, a context, a name or a window.
TEST(ImagenFichero, DibujarEnUnRectangulo) {
  REQUIERE_PANTALLA();
  const fs::path foto = Foto("rojo.png", wxBITMAP_TYPE_PNG, kRojo, 4, 4);
  EXPECT_EQ(RectanguloDibujoImagen(15, 10, wxRect(5, 5, 20, 10)), wxRect(5, 5, 20, 10));
  EXPECT_EQ(RectanguloDibujoImagen(15, 10, wxRect(25, 15, -20, -10)), wxRect(5, 5, 20, 10));
  EXPECT_EQ(RectanguloDibujoImagen(10, 10, wxRect(0, 0, 5, 3)), wxRect(8, 9, 5, 3));

  wxFrame marco(nullptr, wxID_ANY, "prueba", wxDefaultPosition, wxSize(200, 200));
  wxBitmap lienzo(40, 30, 24);
  wxMemoryDC dc(lienzo);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const wxRect rect(5, 5, 20, 10);
  EXPECT_FALSE(DibujarImagenFichero(&dc, W(prueba::CarpetaTemporal() / "no.png"), 15, 10, &marco, rect));
  EXPECT_FALSE(DibujarImagenFichero(nullptr, W(foto), 15, 10, &marco, rect));
  EXPECT_FALSE(DibujarImagenFichero(&dc, wxString(), 15, 10, &marco, rect));
  EXPECT_FALSE(DibujarImagenFichero(&dc, W(foto), 15, 10, nullptr, rect));
  ASSERT_TRUE(DibujarImagenFichero(&dc, W(foto), 15, 10, &marco, rect));
  dc.SelectObject(wxNullBitmap);
  const wxImage img = lienzo.ConvertToImage();
  for (wxPoint p : {wxPoint(5, 5), wxPoint(24, 14), wxPoint(15, 10)})
    EXPECT_TRUE(Parecido(img, p.x, p.y, kRojo)) << p.x << "," << p.y;
  for (wxPoint p : {wxPoint(4, 5), wxPoint(25, 10), wxPoint(15, 15), wxPoint(15, 4)})
    EXPECT_TRUE(Parecido(img, p.x, p.y, *wxWHITE)) << p.x << "," << p.y;
}

TEST(ImagenFichero, BitmapPropioConSuPaleta) {
  REQUIERE_PANTALLA();
  wxBitmap bitmap;
  wxPalette paleta;
  ASSERT_TRUE(CargarBitmapConPaleta(IDB_LOGOTIPO, bitmap, paleta));
  EXPECT_EQ(bitmap.GetSize(), wxSize(100, 140));
  ASSERT_TRUE(paleta.IsOk());
  // Few colours: the palette holds exactly those the picture uses.
  const wxImage img = bitmap.ConvertToImage();
  std::set<unsigned long> colores;
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      colores.insert((img.GetRed(x, y) << 16) | (img.GetGreen(x, y) << 8) | img.GetBlue(x, y));
  if (colores.size() <= 256) {
    EXPECT_EQ(static_cast<size_t>(paleta.GetColoursCount()), colores.size());
  } else {
    EXPECT_EQ(paleta.GetColoursCount(), 216);
  }
  EXPECT_FALSE(CargarBitmapConPaleta(999, bitmap, paleta));
}

TEST(ImagenLogica, ElFicheroLlevaElNumeroDeLaFila) {
  EXPECT_EQ(P(ObtenerFicheroImagen(7)), P(ObtenerCarpetaDatos()) / "imagenes" / "I_7.jpg");
  EXPECT_EQ(ObtenerFicheroImagen(0), "");
}

// An empty table starts a new row with today's date; the end of the dialog
// stores it, empty as it is.
TEST(ImagenLogica, TablaVaciaYFinDelDialogo) {
  BaseClientes base;
  {
    ModeloImagen modelo(base.Db());
    ASSERT_TRUE(modelo.IniciarEdicion());
    EXPECT_TRUE(modelo.EsNuevo());
    EXPECT_GT(modelo.RefActual(), 0);
    const COleDateTime ahora = COleDateTime::GetCurrentTime();
    EXPECT_LT(std::abs(modelo.Datos().fecha - ahora), 1.0 / 24);
  }
  EXPECT_EQ(base.Contar("imagen"), 1);
  EXPECT_EQ(base.Texto("SELECT coalesce(titulo, '') || coalesce(codref, '') FROM imagen"), "");
}

// A picture chosen for a stored row replaces that row's file and no other;
// one chosen for a new row is named after the number the row keeps.
TEST(ImagenLogica, CopiarLaImagenDeCadaFila) {
  BaseClientes base;
  for (const char* t : {"uno", "dos", "tres"})
    base.Sql("INSERT INTO imagen (titulo) VALUES (?)", {COleVariant(wxString(t))});
  ASSERT_TRUE(CrearCarpetaDatos());
  const fs::path carpeta = P(ObtenerCarpetaDatos("imagenes"));
  std::ofstream(carpeta / "I_1.jpg") << "uno";
  std::ofstream(carpeta / "I_2.jpg") << "dos";
  const fs::path azul = Foto("azul.jpg", wxBITMAP_TYPE_JPEG, kAzul);

  ModeloImagen modelo(base.Db());
  ASSERT_TRUE(modelo.IniciarEdicion());
  ASSERT_TRUE(modelo.Guardar());
  modelo.Siguiente();
  ASSERT_TRUE(modelo.IniciarEdicion());
  EXPECT_EQ(modelo.RefActual(), 2);
  ASSERT_TRUE(modelo.CopiarImagen(W(azul)));
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "I_2.jpg"), prueba::LeerFicheroBinario(azul));
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "I_1.jpg"), "uno");
  EXPECT_FALSE(fs::exists(carpeta / "I_3.jpg"));
  EXPECT_FALSE(modelo.CopiarImagen(W(prueba::CarpetaTemporal() / "no_existe.jpg")));
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "I_2.jpg"), prueba::LeerFicheroBinario(azul));

  ASSERT_TRUE(modelo.Guardar());
  modelo.Nuevo();
  const long nuevo = modelo.RefActual();
  EXPECT_EQ(nuevo, 4);
  ASSERT_TRUE(modelo.CopiarImagen(W(azul)));
  DatosImagen d = modelo.Datos();
  d.titulo = "cuatro";
  modelo.Tomar(d);
  ASSERT_TRUE(modelo.Guardar());
  EXPECT_EQ(modelo.RefActual(), nuevo);  // the stored row is current
  EXPECT_EQ(base.Texto("SELECT titulo FROM imagen WHERE ref = 4"), "cuatro");
  EXPECT_TRUE(fs::exists(carpeta / "I_4.jpg"));
  // No temporary copy is left behind.
  int ficheros = 0;
  for ([[maybe_unused]] const auto& f : fs::directory_iterator(carpeta)) ++ficheros;
  EXPECT_EQ(ficheros, 3);
}

// Only a regular file of a picture's size is copied, whatever the path
// names after its links: a device would fill the disk and a pipe would
// never end. The copy is the user's alone.
TEST(ImagenLogica, SoloSeCopiaUnFicheroNormalDeTamanoDeImagen) {
  BaseClientes base;
  base.Sql("INSERT INTO imagen (titulo) VALUES ('uno')");
  ASSERT_TRUE(CrearCarpetaDatos());
  const fs::path carpeta = P(ObtenerCarpetaDatos("imagenes"));
  std::ofstream(carpeta / "I_1.jpg") << "anterior";
  const fs::path azul = Foto("azul.jpg", wxBITMAP_TYPE_JPEG, kAzul);
  const fs::path t = prueba::CarpetaTemporal();
  fs::create_symlink("/dev/zero", t / "cero.jpg");
  ASSERT_EQ(::mkfifo((t / "tuberia.jpg").c_str(), 0600), 0);
  fs::create_directory(t / "carpeta.jpg");
  fs::create_symlink(t / "tuberia.jpg", t / "enlace_tuberia.jpg");
  // Sparse: as large as it says, without taking the disk.
  for (const auto& [nombre, tamano] : {std::pair{"enorme.jpg", kTamanoMaximoImagen + 1},
                                       std::pair{"justa.jpg", kTamanoMaximoImagen}}) {
    std::ofstream(t / nombre) << "x";
    fs::resize_file(t / nombre, static_cast<std::uintmax_t>(tamano));
  }
  fs::create_symlink(azul, t / "enlace_azul.jpg");

  const struct {
    const char* origen;
    bool copia;
    const char* dice;
  } casos[] = {
      {"cero.jpg", false, "no es un archivo de imagen"},
      {"tuberia.jpg", false, "no es un archivo de imagen"},
      {"enlace_tuberia.jpg", false, "no es un archivo de imagen"},
      {"carpeta.jpg", false, "no es un archivo de imagen"},
      {"enorme.jpg", false, "como mucho 50 MB"},
      {"justa.jpg", true, ""},
      {"enlace_azul.jpg", true, ""},
  };
  ModeloImagen modelo(base.Db());
  ASSERT_TRUE(modelo.IniciarEdicion());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.origen);
    std::ofstream(carpeta / "I_1.jpg", std::ios::trunc) << "anterior";
    wxString comprobacion, error;
    EXPECT_EQ(ComprobarFicheroImagen(W(t / c.origen), comprobacion), c.copia);
    EXPECT_EQ(modelo.CopiarImagen(W(t / c.origen), &error), c.copia);
    if (c.copia) {
      EXPECT_EQ(fs::file_size(carpeta / "I_1.jpg"), fs::file_size(t / c.origen));
      EXPECT_EQ(fs::status(carpeta / "I_1.jpg").permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    } else {
      EXPECT_TRUE(error.Contains(wxString::FromUTF8(c.dice))) << error;
      EXPECT_EQ(comprobacion, error);
      EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "I_1.jpg"), "anterior");
    }
    int ficheros = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(carpeta)) ++ficheros;
    EXPECT_EQ(ficheros, 1);
  }
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "I_1.jpg"), prueba::LeerFicheroBinario(azul));
}

// A new row removed before it is stored takes its picture along; a stored
// row goes with its picture, and the others keep theirs.
TEST(ImagenLogica, BorrarFilasYSusImagenes) {
  BaseClientes base;
  for (const char* t : {"uno", "dos"})
    base.Sql("INSERT INTO imagen (titulo) VALUES (?)", {COleVariant(wxString(t))});
  ASSERT_TRUE(CrearCarpetaDatos());
  const fs::path carpeta = P(ObtenerCarpetaDatos("imagenes"));
  std::ofstream(carpeta / "I_1.jpg") << "uno";
  std::ofstream(carpeta / "I_2.jpg") << "dos";
  const fs::path verde = Foto("verde.png", wxBITMAP_TYPE_PNG, kVerde);

  ModeloImagen modelo(base.Db());
  ASSERT_TRUE(modelo.IniciarEdicion());
  ASSERT_TRUE(modelo.Guardar());
  modelo.Nuevo();
  ASSERT_TRUE(modelo.CopiarImagen(W(verde)));
  EXPECT_TRUE(fs::exists(carpeta / "I_3.jpg"));
  Borrar(modelo);
  EXPECT_FALSE(fs::exists(carpeta / "I_3.jpg"));
  EXPECT_EQ(base.Contar("imagen"), 2);
  EXPECT_EQ(modelo.RefActual(), 1);

  modelo.Siguiente();
  ASSERT_TRUE(modelo.IniciarEdicion());
  Borrar(modelo);
  EXPECT_EQ(base.Contar("imagen"), 1);
  EXPECT_FALSE(fs::exists(carpeta / "I_2.jpg"));
  EXPECT_EQ(prueba::LeerFicheroBinario(carpeta / "I_1.jpg"), "uno");
  EXPECT_EQ(modelo.RefActual(), 1);
}

TEST(ImagenLogica, LosExtremosNoSeSalen) {
  BaseClientes base;
  for (const char* t : {"uno", "dos"})
    base.Sql("INSERT INTO imagen (titulo) VALUES (?)", {COleVariant(wxString(t))});
  ModeloImagen modelo(base.Db());
  modelo.Anterior();
  EXPECT_EQ(modelo.RefActual(), 1);
  modelo.Siguiente();
  modelo.Siguiente();
  EXPECT_EQ(modelo.RefActual(), 2);
}

// The dialog on an empty table: a new row at once; a picture chosen for it
// is copied under the row's number and shown; "Aceptar" ends, and the row
// is stored with what was typed.
TEST(DlgImagen, NuevaFilaConSuImagen) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  const fs::path rojo = Foto("rojo.jpg", wxBITMAP_TYPE_JPEG, kRojo, 40, 30);
  {
    CDlgImagen dlg(nullptr, base.Db());
    int r = 0;
    wxTEST_DIALOG(
        r = dlg.DoModal(), ExpectGuion<CDlgImagen>([&](CDlgImagen* d) {
          EXPECT_EQ(d->FindWindow(IDC_IMAGEN_ROTULO_DESCRIPCION)->GetLabel(),
                    wxString::FromUTF8("Descripción"));
          EXPECT_EQ(d->Cuadro()->m_strImagen, "");  // no picture yet: the built-in one
          Teclear(static_cast<wxTextCtrl*>(d->FindWindow(IDC_IMAGEN_TITULO)), "Fachada");
          Teclear(static_cast<wxTextCtrl*>(d->FindWindow(IDC_IMAGEN_REFERENCIA)), "REF-1");
          wxTEST_DIALOG(PulsarBoton(d, IDC_IMAGEN_SELECCIONAR),
                        ExpectFichero(rojo));
          EXPECT_EQ(P(d->Cuadro()->m_strImagen), P(ObtenerFicheroImagen(1)));
          EXPECT_EQ(d->Cuadro()->ErrorImagen(), "");
          PulsarBoton(d, wxID_OK);
        }));
    EXPECT_EQ(r, wxID_OK);
  }
  EXPECT_EQ(base.Contar("imagen"), 1);
  EXPECT_EQ(base.Texto("SELECT titulo || '/' || codref FROM imagen"), "Fachada/REF-1");
  EXPECT_EQ(prueba::LeerFicheroBinario(P(ObtenerFicheroImagen(1))),
            prueba::LeerFicheroBinario(rojo));
}

// A file that is no picture is reported once, where it was chosen, and the
// row keeps its picture; clicking the picture box chooses too.
TEST(DlgImagen, UnFicheroQueNoEsImagenNoSeCopia) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  base.Sql("INSERT INTO imagen (titulo) VALUES ('uno')");
  const fs::path azul = Foto("azul.bmp", wxBITMAP_TYPE_BMP, kAzul);
  ASSERT_TRUE(CrearCarpetaDatos());
  fs::copy_file(azul, P(ObtenerFicheroImagen(1)));
  const fs::path basura = Basura("no_es_foto.jpg");
  const fs::path tuberia = prueba::CarpetaTemporal() / "tuberia.jpg";
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  CDlgImagen dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgImagen>([&](CDlgImagen* d) {
                  EXPECT_EQ(P(d->Cuadro()->m_strImagen), P(ObtenerFicheroImagen(1)));
                  EXPECT_EQ(d->Cuadro()->ErrorImagen(), "");
                  wxTEST_DIALOG(PulsarBoton(d, IDC_IMAGEN_SELECCIONAR),
                                ExpectFichero(basura),
                                ExpectMensaje("El archivo no es una imagen que se pueda leer."));
                  EXPECT_EQ(prueba::LeerFicheroBinario(P(ObtenerFicheroImagen(1))),
                            prueba::LeerFicheroBinario(azul));
                  EXPECT_EQ(d->Cuadro()->ErrorImagen(), "");
                  // A pipe under a picture's name is neither read nor waited on.
                  wxTEST_DIALOG(PulsarBoton(d, IDC_IMAGEN_SELECCIONAR), ExpectFichero(tuberia),
                                ExpectMensaje(kMensajeErrorImagen + "\n'" + W(tuberia) +
                                              wxString::FromUTF8("' no es un archivo de imagen: es un "
                                                                 "dispositivo, una tubería o una carpeta.")));
                  EXPECT_EQ(prueba::LeerFicheroBinario(P(ObtenerFicheroImagen(1))),
                            prueba::LeerFicheroBinario(azul));
                  // The box itself, cancelled.
                  wxTEST_DIALOG(PulsarBoton(d, IDC_IMAGEN_CUADRO),
                                wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(prueba::LeerFicheroBinario(P(ObtenerFicheroImagen(1))),
            prueba::LeerFicheroBinario(azul));
}

// A row whose picture file cannot be read opens, moves and repaints without
// any message: the box shows its placeholder.
TEST(DlgImagen, UnaImagenIlegibleNoSacaMensajes) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  for (const char* t : {"uno", "dos"})
    base.Sql("INSERT INTO imagen (titulo) VALUES (?)", {COleVariant(wxString(t))});
  ASSERT_TRUE(CrearCarpetaDatos());
  std::ofstream(P(ObtenerFicheroImagen(1))) << "dañado";
  CDlgImagen dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CDlgImagen>([&](CDlgImagen* d) {
                  EXPECT_EQ(d->Cuadro()->ErrorImagen(), "El archivo no es una imagen que se pueda leer.");
                  for (int i = 0; i < 3; ++i) {
                    d->Cuadro()->Refresh();
                    d->Cuadro()->Update();
                    prueba::ProcesarEventos();
                  }
                  PulsarBoton(d, IDC_IMAGEN_SIGUIENTE);
                  EXPECT_EQ(d->Cuadro()->m_strImagen, "");  // row 2 has no picture
                  PulsarBoton(d, IDC_IMAGEN_ANTERIOR);
                  EXPECT_EQ(d->Cuadro()->ErrorImagen(), "El archivo no es una imagen que se pueda leer.");
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// "Borrar" asks: Cancel keeps the row and its picture, OK takes both.
// "Nuevo" then "Cancelar" still adds the new row, empty, with today's date.
TEST(DlgImagen, BorrarYNuevoAlCancelar) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  for (const char* t : {"uno", "dos"})
    base.Sql("INSERT INTO imagen (titulo) VALUES (?)", {COleVariant(wxString(t))});
  ASSERT_TRUE(CrearCarpetaDatos());
  std::ofstream(P(ObtenerFicheroImagen(1))) << "uno";
  int r = 0;
  {
    CDlgImagen dlg(nullptr, base.Db());
    wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CDlgImagen>([&](CDlgImagen* d) {
                  wxTEST_DIALOG(PulsarBoton(d, IDC_IMAGEN_BORRAR),
                                wxExpectModal<wxMessageDialog>(wxID_CANCEL));
                  EXPECT_EQ(base.Contar("imagen"), 2);
                  EXPECT_TRUE(fs::exists(P(ObtenerFicheroImagen(1))));
                  wxTEST_DIALOG(PulsarBoton(d, IDC_IMAGEN_BORRAR),
                                ExpectMensaje(kPreguntaBorrarImagen));
                  EXPECT_EQ(base.Contar("imagen"), 1);
                  EXPECT_FALSE(fs::exists(P(ObtenerFicheroImagen(1))));
                  EXPECT_EQ(static_cast<wxTextCtrl*>(d->FindWindow(IDC_IMAGEN_TITULO))->GetValue(),
                            "dos");
                  PulsarBoton(d, IDC_IMAGEN_NUEVO);
                  EXPECT_EQ(static_cast<wxTextCtrl*>(d->FindWindow(IDC_IMAGEN_TITULO))->GetValue(),
                            "");
                  PulsarBoton(d, wxID_CANCEL);
                }));
    EXPECT_EQ(base.Contar("imagen"), 1);
  }
  EXPECT_EQ(r, wxID_CANCEL);
  // Stored when the dialog went.
  EXPECT_EQ(base.Contar("imagen"), 2);
  EXPECT_EQ(base.Valor("SELECT count(*) FROM imagen WHERE ref = 3 AND titulo IS NULL AND "
                       "date(fecha) = date('now', 'localtime')")
                .ComoLong(),
            1);
}

}  // namespace
