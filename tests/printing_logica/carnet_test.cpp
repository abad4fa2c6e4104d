// The member card without any device: its settings, and its layout as a
// list of drawing operations (which text in which box, the border, the
// guides around the faces printed, the pictures, the quarter turn).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "common/ficheros.h"
#include "carnet_prueba.h"
#include "dibujo_prueba.h"
#include "entorno_prueba.h"
#include "platform/registro.h"
#include "common/fichero_imagen.h"
#include "printing/carnet.h"
#include "printing/recibo.h"
#include "valores_prueba.h"

namespace {

namespace fs = std::filesystem;
using L = ListaDibujo;

using prueba::U;

// The only text operation with that text.
OperacionDibujo Texto(const ListaDibujo& d, const wxString& texto) {
  const auto ops = d.Textos(texto);
  EXPECT_EQ(ops.size(), 1u) << texto.utf8_string();
  return ops.empty() ? OperacionDibujo() : ops[0];
}

std::vector<OperacionDibujo> DeTipo(const ListaDibujo& d, OperacionDibujo::Tipo tipo) {
  std::vector<OperacionDibujo> r;
  for (const OperacionDibujo& op : d.Operaciones())
    if (op.tipo == tipo) r.push_back(op);
  return r;
}

// Lines as (x1, y1, x2, y2).
using Segmento = std::tuple<int, int, int, int>;
std::set<Segmento> Lineas(const ListaDibujo& d) {
  std::set<Segmento> r;
  for (const OperacionDibujo& op : DeTipo(d, OperacionDibujo::Linea)) {
    EXPECT_EQ(op.trazo.ancho, 3);
    EXPECT_EQ(op.trazo.color, kColorNegro);
    r.emplace(op.rect.x, op.rect.y, op.rect.Derecha(), op.rect.Abajo());
  }
  return r;
}

// The crop marks of a frame from x0 to x1 around a face 520 high.
std::set<Segmento> MarcasDeCorte(int x0, int x1) {
  return {{x0 - 50, 0, x0 - 10, 0}, {x0 - 50, 520, x0 - 10, 520},
          {x1 + 10, 0, x1 + 50, 0}, {x1 + 10, 520, x1 + 50, 520},
          {x0, -10, x0, -50},       {x0, 530, x0, 570},
          {x1, -10, x1, -50},       {x1, 530, x1, 570}};
}

// A picture file: the layout asks only whether it is there, its drawing
// reads it.
void GuardarImagen(const wxString& ruta) {
  std::ofstream(ruta.utf8_string()) << "imagen";
  ASSERT_TRUE(ExisteFichero(ruta));
}

TEST(Carnet, LaPrimeraVezTomaLosTitulosDelEmisorYLuegoLosGuardados) {
  const DatosCarnet c = DatosCarnet::Leer("ANA RUIZ", "CLUB NAUTICO", 42, "0042");
  EXPECT_EQ(c.titulo1, "CLUB NAUTICO");
  EXPECT_EQ(c.titulo2, "Carnet de Socio");
  // Correct Spanish, as it is printed on every card.
  EXPECT_EQ(c.condiciones.utf8_string(),
            "- Este carnet es personal e intransferible.\n"
            "- Este carnet es propiedad de CLUB NAUTICO, y debe ser devuelto en caso de "
            "requerimiento.");
  EXPECT_EQ(c.nombreSocio, "ANA RUIZ");
  EXPECT_EQ(c.numeroSocio.utf8_string(), "Nº Socio 0042");
  EXPECT_EQ(c.numeroCliente, 42);
  EXPECT_TRUE(c.caducidad.empty());
  EXPECT_TRUE(c.borde && c.dobleCara && c.guias && c.imagenFondo);
  EXPECT_EQ(c.rotar, 0);
  EXPECT_EQ(std::tie(c.margenIzquierdoCara, c.margenSuperiorCara, c.margenIzquierdoReverso,
                     c.margenSuperiorReverso),
            std::make_tuple(50, 10, 56, 10));
  EXPECT_EQ(c.colorCara, (ColorDibujo{220, 220, 250}));
  EXPECT_EQ(c.colorReverso, (ColorDibujo{220, 220, 250}));
  EXPECT_EQ(LeerRegistroCadena("Carnet", "PrimerUso", "?"), "FALSE");

  // Nothing was stored yet: the next card starts with empty texts, not with
  // another issuer's.
  const DatosCarnet otro = DatosCarnet::Leer("LUIS", "OTRO CLUB", 7, "7");
  EXPECT_TRUE(otro.titulo1.empty());
  EXPECT_TRUE(otro.titulo2.empty());
  EXPECT_TRUE(otro.condiciones.empty());

  c.Guardar();
  const DatosCarnet tercero = DatosCarnet::Leer("LUIS", "OTRO CLUB", 7, "7");
  EXPECT_EQ(tercero.titulo1, "CLUB NAUTICO");
  EXPECT_EQ(tercero.condiciones, c.condiciones);
  EXPECT_EQ(tercero.nombreSocio, "LUIS");  // the member's own, never stored
  EXPECT_EQ(tercero.numeroSocio.utf8_string(), "Nº Socio 7");
}

TEST(Carnet, GuardaYLeeCadaAjuste) {
  EscribirRegistroCadena("Carnet", "PrimerUso", "FALSE");
  DatosCarnet c = prueba::CarnetCompleto();
  c.borde = false;
  c.dobleCara = false;
  c.guias = false;
  c.imagenFondo = false;
  c.rotar = 1;
  c.margenIzquierdoCara = -100;
  c.margenSuperiorCara = 200;
  c.margenIzquierdoReverso = 0;
  c.margenSuperiorReverso = 33;
  c.colorCara = {1, 2, 3};
  c.colorReverso = {250, 128, 0};
  c.Guardar();
  // Colours are stored when chosen, not on closing.
  EXPECT_EQ(DatosCarnet::Leer("", "", 0, "").colorCara, (ColorDibujo{220, 220, 250}));
  c.GuardarColorCara();
  c.GuardarColorReverso();

  const DatosCarnet l = DatosCarnet::Leer("", "", 0, "");
  EXPECT_EQ(l.titulo1, c.titulo1);
  EXPECT_EQ(l.titulo2, c.titulo2);
  EXPECT_EQ(l.caducidad, c.caducidad);
  EXPECT_EQ(l.condiciones, c.condiciones);
  EXPECT_FALSE(l.borde || l.dobleCara || l.guias || l.imagenFondo);
  EXPECT_EQ(l.rotar, 1);
  EXPECT_EQ(std::tie(l.margenIzquierdoCara, l.margenSuperiorCara, l.margenIzquierdoReverso,
                     l.margenSuperiorReverso),
            std::make_tuple(-100, 200, 0, 33));
  EXPECT_EQ(l.colorCara, (ColorDibujo{1, 2, 3}));
  EXPECT_EQ(l.colorReverso, (ColorDibujo{250, 128, 0}));
  EXPECT_EQ(LeerRegistroEntero("Carnet", "Color_Reverso_G", -1), 128);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "isImagenFondo", -1), 0);
  EXPECT_EQ(LeerRegistroEntero("Carnet", "CentradoYReverso", -1), 33);

  // A colour is rebuilt from the low byte of each stored value.
  EscribirRegistroEntero("Carnet", "Color_Cara_R", 0x1FF);
  EscribirRegistroEntero("Carnet", "Color_Cara_G", -1);
  EXPECT_EQ(DatosCarnet::Leer("", "", 0, "").colorCara, (ColorDibujo{255, 255, 3}));
}

TEST(Carnet, AltoDelPrimerTituloSegunSuLargo) {
  const std::pair<int, int> casos[] = {{0, 90},  {15, 90}, {16, 70}, {20, 70}, {21, 55},
                                       {22, 55}, {23, 52}, {25, 52}, {26, 45}, {27, 42},
                                       {30, 42}, {31, 40}, {200, 40}};
  for (const auto& [largo, alto] : casos) EXPECT_EQ(AltoTituloCarnet(largo), alto) << largo;
}

TEST(DisenoCarnet, CadaTextoEnSuCajaConSuAltoYSuAlineacion) {
  const DatosCarnet c = prueba::CarnetCompleto();
  const ListaDibujo d = c.Diseno(kCarnetCara | kCarnetReverso, 500, 100, false);
  const struct {
    wxString texto;
    RectanguloDibujo caja;
    int alto;
    unsigned formato;
  } casos[] = {
      {"CLUB NAUTICO", L::Caja(750, 200, 1320, 300), 90, kTextoCentro},
      {"Carnet de Socio", L::Caja(750, 320, 1320, 370), 50, kTextoCentro},
      {"CADUCIDAD: 31/12/2025", L::Caja(850, 400, 1290, 450), 30, kTextoIzquierda},
      {"ANA RUIZ", L::Caja(600, 500, 1290, 550), 50, kTextoIzquierda},
      {U("Nº Socio 0042"), L::Caja(600, 550, 1290, 600), 50, kTextoIzquierda},
      {"Condiciones del carnet de socio", L::Caja(1440, 400, 2080, 520), 30,
       kTextoPartirPalabras | kTextoPuntosSuspensivos},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto.utf8_string());
    const auto ops = d.Textos(caso.texto);  // the front's first
    ASSERT_FALSE(ops.empty());
    const OperacionDibujo& op = ops[0];
    EXPECT_EQ(op.rect, caso.caja);
    EXPECT_EQ(op.fuente.alto, caso.alto);
    EXPECT_EQ(op.fuente.cara, kCaraRecibo);
    EXPECT_EQ(op.formato, caso.formato);
  }
  // The back repeats the first title at height 50.
  const auto titulos = d.Textos("CLUB NAUTICO");
  ASSERT_EQ(titulos.size(), 2u);
  EXPECT_EQ(titulos[1].rect, L::Caja(1360, 200, 2160, 300));
  EXPECT_EQ(titulos[1].fuente.alto, 50);
  EXPECT_TRUE(d.Transformacion().EsIdentidad());
}

TEST(DisenoCarnet, TitulosLargosSinCaducidadYLasCarasPorSeparado) {
  DatosCarnet c = prueba::CarnetCompleto();
  c.caducidad.clear();
  c.titulo1 = "ASOCIACION CULTURAL DE VECINOS";  // 30 characters
  ListaDibujo d = c.Diseno(kCarnetCara, 0, 0, false);
  EXPECT_EQ(Texto(d, c.titulo1).fuente.alto, 42);
  for (const OperacionDibujo& op : DeTipo(d, OperacionDibujo::Texto))
    EXPECT_FALSE(op.texto.StartsWith("CADUCIDAD")) << op.texto.utf8_string();
  EXPECT_TRUE(d.Textos("Condiciones del carnet de socio").empty());  // the front alone

  c.titulo1 += " DEL BARRIO";  // over 30: the front shows the first 30
  d = c.Diseno(kCarnetCara | kCarnetReverso, 0, 0, false);
  const OperacionDibujo cara = Texto(d, "ASOCIACION CULTURAL DE VECINOS");
  EXPECT_EQ(cara.fuente.alto, 40);
  EXPECT_EQ(cara.rect.x, 250);
  const OperacionDibujo reverso = Texto(d, c.titulo1);  // the back shows it whole
  EXPECT_EQ(reverso.fuente.alto, 50);
  EXPECT_EQ(reverso.rect.x, 860);

  // The back alone still lies right of the front's place.
  d = c.Diseno(kCarnetReverso, 100, 0, false);
  EXPECT_TRUE(d.Textos("ANA RUIZ").empty());
  const auto caras = DeTipo(d, OperacionDibujo::Rectangulo);
  ASSERT_EQ(caras.size(), 1u);
  EXPECT_EQ(caras[0].rect, (RectanguloDibujo{940, 0, 840, 520}));
}

TEST(DisenoCarnet, CadaCaraConSuColorYElBordeSoloSiSePermiteYSeElige) {
  DatosCarnet c = prueba::CarnetCompleto();
  c.colorCara = {10, 20, 30};
  c.colorReverso = {40, 50, 60};
  const struct {
    bool borde;
    int permiso;
    bool negro;
  } casos[] = {
      {true, kCarnetBordePermitido, true}, {true, 0, false}, {false, kCarnetBordePermitido, false}};
  for (const auto& caso : casos) {
    c.borde = caso.borde;
    const auto caras = DeTipo(c.Diseno(kCarnetCara | kCarnetReverso | caso.permiso, 0, 0, true),
                              OperacionDibujo::Rectangulo);
    ASSERT_EQ(caras.size(), 2u);
    EXPECT_EQ(caras[0].rect, (RectanguloDibujo{0, 0, 840, 520}));
    EXPECT_EQ(caras[1].rect, (RectanguloDibujo{840, 0, 840, 520}));
    EXPECT_EQ(caras[0].relleno.color, c.colorCara);
    EXPECT_EQ(caras[1].relleno.color, c.colorReverso);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(caras[i].trazo.ancho, 1);
      // Without a border the outline takes the face's own colour.
      EXPECT_EQ(caras[i].trazo.color, caso.negro ? kColorNegro : caras[i].relleno.color)
          << caso.borde << " " << caso.permiso;
    }
  }
}

// The guides frame the face that is printed: the front, the back on its own
// (whose face lies from 840 to 1680) or both with the fold between them.
TEST(DisenoCarnet, LasGuiasEnmarcanLaCaraImpresa) {
  DatosCarnet c = prueba::CarnetCompleto();
  const int guias = kCarnetBordePermitido | kCarnetGuiasPermitidas;
  const struct {
    int caras, x0, x1;
  } casos[] = {
      {kCarnetCara, 0, 840}, {kCarnetReverso, 840, 1680}, {kCarnetCara | kCarnetReverso, 0, 1680}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caras);
    const ListaDibujo d = c.Diseno(caso.caras | guias, 0, 0, false);
    std::set<Segmento> esperadas = MarcasDeCorte(caso.x0, caso.x1);
    const bool ambas = caso.caras == (kCarnetCara | kCarnetReverso);
    if (ambas) esperadas.insert({{840, -10, 840, -50}, {840, 530, 840, 570}});
    EXPECT_EQ(Lineas(d), esperadas);
    const auto imagenes = DeTipo(d, OperacionDibujo::Imagen);
    ASSERT_EQ(imagenes.size(), ambas ? 2u : 1u);
    EXPECT_EQ(imagenes[0].imagen, kImagenTijerasCarnet);
    EXPECT_TRUE(imagenes[0].incrustada);
    EXPECT_EQ(imagenes[0].rect, (RectanguloDibujo{caso.x0 - 60, -21, 59, 43}));
    if (ambas) {
      EXPECT_EQ(imagenes[1].imagen, kImagenDoblarCarnet);
      EXPECT_EQ(imagenes[1].rect, (RectanguloDibujo{840, 570, 72, 75}));
    }
  }
  // No guides in the preview (not allowed), nor when they are switched off.
  EXPECT_TRUE(Lineas(c.Diseno(kCarnetCara | kCarnetBordePermitido, 0, 0, true)).empty());
  c.guias = false;
  EXPECT_TRUE(Lineas(c.Diseno(kCarnetCara | guias, 0, 0, false)).empty());
  EXPECT_TRUE(DeTipo(c.Diseno(kCarnetCara | guias, 0, 0, false), OperacionDibujo::Imagen).empty());
}

// Printed with rotation the card turns a quarter turn clockwise about the
// margin point: 52 mm wide and 84 mm tall, its covered area starting 3 mm
// left of and above the point. The preview never turns.
TEST(DisenoCarnet, GiraUnCuartoDeVueltaSoloAlImprimir) {
  DatosCarnet c = prueba::CarnetCompleto();
  c.rotar = 1;
  const ListaDibujo d = c.Diseno(kCarnetCara | kCarnetBordePermitido, 500, 100, false);
  // The drawing keeps the card's own coordinates...
  EXPECT_EQ(Texto(d, "ANA RUIZ").rect, L::Caja(100, 400, 790, 450));
  // ...and lands turned on the page.
  EXPECT_EQ(d.EnPagina({0, 0}), (PuntoDibujo{990, 70}));     // the top-left corner, at the right
  EXPECT_EQ(d.EnPagina({840, 0}), (PuntoDibujo{990, 910}));  // the top edge along the right side
  EXPECT_EQ(d.EnPagina({0, 520}), (PuntoDibujo{470, 70}));
  EXPECT_EQ(d.EnPagina({840, 520}), (PuntoDibujo{470, 910}));
  EXPECT_EQ(d.EnPagina({100, 400}), (PuntoDibujo{590, 170}));

  const ListaDibujo vista = c.Diseno(kCarnetCara | kCarnetBordePermitido, 500, 100, true);
  EXPECT_TRUE(vista.Transformacion().EsIdentidad());
  EXPECT_EQ(Texto(vista, "ANA RUIZ").rect, L::Caja(600, 500, 1290, 550));
}

// The pictures stretch over their place only when their files exist: the
// background, when chosen, over the whole front; the photo of the client
// with that number into its frame. The back has none.
TEST(DisenoCarnet, ImagenesSoloSiEstanSusFicheros) {
  ASSERT_TRUE(CrearCarpetaDatos());
  DatosCarnet c = prueba::CarnetCompleto();
  c.numeroCliente = 42;
  auto imagenes = [&c] {
    return DeTipo(c.Diseno(kCarnetCara | kCarnetReverso, 0, 0, true), OperacionDibujo::Imagen);
  };
  EXPECT_TRUE(imagenes().empty());

  GuardarImagen(ObtenerCarpetaDatos("imagenes/carnet.jpg"));
  GuardarImagen(ObtenerCarpetaDatos("imagenes/42.jpg"));
  auto ops = imagenes();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].imagen, ObtenerCarpetaDatos("imagenes/carnet.jpg"));
  EXPECT_EQ(ops[0].rect, (RectanguloDibujo{0, 0, 840, 520}));
  EXPECT_EQ(ops[1].imagen, ObtenerCarpetaDatos("imagenes/42.jpg"));
  EXPECT_EQ(ops[1].rect, L::Caja(30, 30, 230, 280));
  for (const auto& op : ops) EXPECT_TRUE(op.estirada && !op.incrustada);

  c.imagenFondo = false;
  ops = imagenes();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].imagen, ObtenerCarpetaDatos("imagenes/42.jpg"));
  c.numeroCliente = 43;
  EXPECT_TRUE(imagenes().empty());
}

TEST(Carnet, LaImagenDeFondoSeCopiaEnteraOSeQuedaLaAnterior) {
  const fs::path origen = prueba::CarpetaTemporal() / "fondo.jpg";
  std::ofstream(origen) << "nueva";
  const wxString destino = DatosCarnet::RutaImagenFondo();
  // Without the pictures' folder there is nowhere to copy to.
  EXPECT_FALSE(CopiarImagenFondoCarnet(wxString::FromUTF8(origen.string())));
  EXPECT_FALSE(ExisteFichero(destino));

  ASSERT_TRUE(CrearCarpetaDatos());
  std::ofstream(destino.utf8_string()) << "anterior";
  EXPECT_FALSE(
      CopiarImagenFondoCarnet(wxString::FromUTF8((prueba::CarpetaTemporal() / "no").string())));
  EXPECT_EQ(prueba::LeerFicheroBinario(destino.utf8_string()), "anterior");

  EXPECT_TRUE(CopiarImagenFondoCarnet(wxString::FromUTF8(origen.string())));
  EXPECT_EQ(prueba::LeerFicheroBinario(destino.utf8_string()), "nueva");
  // Private, as the other pictures of the data folder.
  EXPECT_EQ(fs::status(destino.utf8_string()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A source that cannot be read leaves the picture there is.
  const fs::path cerrado = prueba::CarpetaTemporal() / "cerrado";
  fs::create_directory(cerrado);
  EXPECT_FALSE(CopiarImagenFondoCarnet(wxString::FromUTF8(cerrado.string())));
  EXPECT_EQ(prueba::LeerFicheroBinario(destino.utf8_string()), "nueva");
  // Neither is a pipe taken (it would wait for a writer for ever) nor a file
  // too large for a picture (a device or a huge file would fill the disk).
  const fs::path tuberia = prueba::CarpetaTemporal() / "tuberia.jpg";
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  EXPECT_FALSE(CopiarImagenFondoCarnet(wxString::FromUTF8(tuberia.string())));
  const fs::path enorme = prueba::CarpetaTemporal() / "enorme.jpg";
  std::ofstream(enorme) << "x";
  fs::resize_file(enorme, kTamanoMaximoImagen + 1);
  EXPECT_FALSE(CopiarImagenFondoCarnet(wxString::FromUTF8(enorme.string())));
  EXPECT_EQ(prueba::LeerFicheroBinario(destino.utf8_string()), "nueva");
  // Nothing else is left beside it.
  int ficheros = 0;
  for ([[maybe_unused]] const auto& f :
       fs::directory_iterator(fs::path(destino.utf8_string()).parent_path()))
    ++ficheros;
  EXPECT_EQ(ficheros, 1);
}

}  // namespace
