#include "printing/carnet.h"

#include "common/fichero_imagen.h"
#include "common/ficheros.h"
#include "platform/registro.h"
#include "printing/recibo.h"

namespace {

const char* const kSeccion = "Carnet";

// Font heights of the card's texts.
constexpr int kAltoTexto = 50, kAltoPequeno = 30;

// Where the printed card turned a quarter turn lands, from the margin point.
constexpr int kGiroX = 490, kGiroY = -30;

// Crop marks: their pen, and their distance from the card and length.
constexpr int kGrosorGuias = 3;
constexpr int kHuecoGuia = 10, kFinGuia = 50;

// The pictures of the guides, in 0.1 mm.
constexpr RectanguloDibujo kTijeras{-60, -21, 59, 43};
constexpr RectanguloDibujo kDoblar{kAnchoCarnet, kAltoCarnet + 50, 72, 75};

ColorDibujo ColorGuardado(const char* r, const char* g, const char* b) {
  // Each component is kept in the low byte of its value.
  return {static_cast<unsigned char>(LeerRegistroEntero(kSeccion, r, 220) & 0xFF),
          static_cast<unsigned char>(LeerRegistroEntero(kSeccion, g, 220) & 0xFF),
          static_cast<unsigned char>(LeerRegistroEntero(kSeccion, b, 250) & 0xFF)};
}

void GuardarColor(const ColorDibujo& c, const char* r, const char* g, const char* b) {
  EscribirRegistroEntero(kSeccion, r, c.r);
  EscribirRegistroEntero(kSeccion, g, c.g);
  EscribirRegistroEntero(kSeccion, b, c.b);
}

// A face filled with its colour; outlined in black only where a border is
// both allowed and chosen.
void Cara(ListaDibujo& d, int x, const ColorDibujo& color, bool conBorde) {
  TrazoDibujo trazo;
  trazo.color = conBorde ? kColorNegro : color;
  RellenoDibujo relleno;
  relleno.color = color;
  d.Rectangulo(RectanguloDibujo{x, 0, kAnchoCarnet, kAltoCarnet}, trazo, relleno);
}

}  // namespace

const char* const kTrabajoCarnet = "Programa Lumbra: Imprimiendo Carnet";
const char* const kImagenTijerasCarnet = "carnet_tijeras";
const char* const kImagenDoblarCarnet = "carnet_doblar";

int AltoTituloCarnet(int largo) {
  if (largo <= 15) return 90;
  if (largo <= 20) return 70;
  if (largo <= 22) return 55;
  if (largo <= 25) return 52;
  if (largo == 26) return 45;
  if (largo <= 30) return 42;
  return 40;
}

DatosCarnet DatosCarnet::Leer(const wxString& nombreSocio, const wxString& arrendador,
                              int numeroCliente, const wxString& codigo) {
  DatosCarnet c;
  c.titulo1 = LeerRegistroCadena(kSeccion, "Titulo1", wxString());
  c.titulo2 = LeerRegistroCadena(kSeccion, "Titulo2", wxString());
  c.condiciones = LeerRegistroCadena(kSeccion, "Condiciones", wxString());
  c.caducidad = LeerRegistroCadena(kSeccion, "Caducidad", wxString());
  c.nombreSocio = nombreSocio;
  c.numeroCliente = numeroCliente;
  c.numeroSocio = wxString::FromUTF8("Nº Socio ") + codigo;
  c.borde = LeerRegistroEntero(kSeccion, "Borde", 1) != 0;
  c.dobleCara = LeerRegistroEntero(kSeccion, "DobleCara", 1) != 0;
  c.guias = LeerRegistroEntero(kSeccion, "Guias", 1) != 0;
  c.imagenFondo = LeerRegistroEntero(kSeccion, "isImagenFondo", 1) != 0;
  c.rotar = LeerRegistroEntero(kSeccion, "Rotar", 0);
  c.margenIzquierdoCara = LeerRegistroEntero(kSeccion, "CentradoX", 50);
  c.margenSuperiorCara = LeerRegistroEntero(kSeccion, "CentradoY", 10);
  c.margenIzquierdoReverso = LeerRegistroEntero(kSeccion, "CentradoXReverso", 56);
  c.margenSuperiorReverso = LeerRegistroEntero(kSeccion, "CentradoYReverso", 10);
  if (LeerRegistroCadena(kSeccion, "PrimerUso", "TRUE") == "TRUE") {
    // The first card of all starts from the issuer's name; from then on the
    // texts are the user's.
    EscribirRegistroCadena(kSeccion, "PrimerUso", "FALSE");
    c.titulo1 = arrendador;
    c.titulo2 = "Carnet de Socio";
    c.condiciones = wxString::Format(
        "- Este carnet es personal e intransferible.\n"
        "- Este carnet es propiedad de %s, y debe ser devuelto en caso de requerimiento.",
        arrendador);
  }
  c.colorCara = ColorGuardado("Color_Cara_R", "Color_Cara_G", "Color_Cara_B");
  c.colorReverso = ColorGuardado("Color_Reverso_R", "Color_Reverso_G", "Color_Reverso_B");
  return c;
}

void DatosCarnet::Guardar() const {
  EscribirRegistroCadena(kSeccion, "Titulo1", titulo1);
  EscribirRegistroCadena(kSeccion, "Titulo2", titulo2);
  EscribirRegistroCadena(kSeccion, "Condiciones", condiciones);
  EscribirRegistroCadena(kSeccion, "Caducidad", caducidad);
  EscribirRegistroEntero(kSeccion, "Borde", borde ? 1 : 0);
  EscribirRegistroEntero(kSeccion, "DobleCara", dobleCara ? 1 : 0);
  EscribirRegistroEntero(kSeccion, "Guias", guias ? 1 : 0);
  EscribirRegistroEntero(kSeccion, "isImagenFondo", imagenFondo ? 1 : 0);
  GuardarRotar();
  EscribirRegistroEntero(kSeccion, "CentradoX", margenIzquierdoCara);
  EscribirRegistroEntero(kSeccion, "CentradoY", margenSuperiorCara);
  EscribirRegistroEntero(kSeccion, "CentradoXReverso", margenIzquierdoReverso);
  EscribirRegistroEntero(kSeccion, "CentradoYReverso", margenSuperiorReverso);
}

void DatosCarnet::GuardarRotar() const { EscribirRegistroEntero(kSeccion, "Rotar", rotar); }

void DatosCarnet::GuardarColorCara() const {
  GuardarColor(colorCara, "Color_Cara_R", "Color_Cara_G", "Color_Cara_B");
}

void DatosCarnet::GuardarColorReverso() const {
  GuardarColor(colorReverso, "Color_Reverso_R", "Color_Reverso_G", "Color_Reverso_B");
}

wxString DatosCarnet::RutaImagenFondo() { return ObtenerCarpetaDatos("imagenes/carnet.jpg"); }

wxString DatosCarnet::RutaFoto() const {
  return ObtenerCarpetaDatos(wxString::Format("imagenes/%d.jpg", numeroCliente));
}

bool CopiarImagenFondoCarnet(const wxString& origen) {
  // Only an ordinary picture file of a sane size is taken (a pipe would
  // block, a device fill the disk), whole before it takes the picture's
  // place. The caller says what went wrong.
  if (!ExisteFichero(origen)) return false;
  wxString error;
  return CopiarFicheroImagen(origen, DatosCarnet::RutaImagenFondo(), error);
}

ListaDibujo DatosCarnet::Diseno(int caras, int izquierda, int arriba, bool vistaPrevia) const {
  using L = ListaDibujo;
  ListaDibujo d;
  // Times New Roman's metric twin, as on the receipts.
  auto fuente = [](int alto) { return FuenteDibujo{kCaraRecibo, alto}; };
  const bool conBorde = (caras & kCarnetBordePermitido) && borde;
  const bool cara = caras & kCarnetCara, reverso = caras & kCarnetReverso;

  if (cara) {
    Cara(d, 0, colorCara, conBorde);
    if (imagenFondo && ExisteFichero(RutaImagenFondo()))
      d.ImagenEstirada(RutaImagenFondo(), false, RectanguloDibujo{0, 0, kAnchoCarnet, kAltoCarnet});
    if (ExisteFichero(RutaFoto())) d.ImagenEstirada(RutaFoto(), false, L::Caja(30, 30, 230, 280));
    // Only a line break starts a new line; what leaves a box is cut.
    d.Texto(titulo1.Left(kMaxTituloCaraCarnet), L::Caja(250, 100, 820, 200),
            fuente(AltoTituloCarnet(static_cast<int>(titulo1.length()))), kTextoCentro);
    d.Texto(titulo2, L::Caja(250, 220, 820, 270), fuente(kAltoTexto), kTextoCentro);
    if (!caducidad.empty())
      d.Texto("CADUCIDAD: " + caducidad, L::Caja(350, 300, 790, 350), fuente(kAltoPequeno),
              kTextoIzquierda);
    d.Texto(nombreSocio, L::Caja(100, 400, 790, 450), fuente(kAltoTexto), kTextoIzquierda);
    d.Texto(numeroSocio, L::Caja(100, 450, 790, 500), fuente(kAltoTexto), kTextoIzquierda);
  }

  if (reverso) {
    const int x = kAnchoCarnet;  // the back lies right of the front's place
    Cara(d, x, colorReverso, conBorde);
    d.Texto(titulo1, L::Caja(x + 20, 100, x + 820, 200), fuente(kAltoTexto), kTextoCentro);
    d.Texto(condiciones, L::Caja(x + 100, 300, x + 740, 420), fuente(kAltoPequeno),
            kTextoPartirPalabras | kTextoPuntosSuspensivos);
  }

  if ((caras & kCarnetGuiasPermitidas) && guias && (cara || reverso)) {
    // The guides frame the faces that are printed: the front, the back, or
    // both with the fold between them.
    const int x0 = cara ? 0 : kAnchoCarnet;
    const int x1 = reverso ? 2 * kAnchoCarnet : kAnchoCarnet;
    const bool ambas = cara && reverso;
    RectanguloDibujo tijeras = kTijeras;
    tijeras.Desplazar(x0, 0);
    d.ImagenEstirada(kImagenTijerasCarnet, true, tijeras);
    if (ambas) d.ImagenEstirada(kImagenDoblarCarnet, true, kDoblar);
    TrazoDibujo trazo;
    trazo.ancho = kGrosorGuias;
    const int h = kAltoCarnet;
    d.Linea(x0 - kFinGuia, 0, x0 - kHuecoGuia, 0, trazo);
    d.Linea(x0 - kFinGuia, h, x0 - kHuecoGuia, h, trazo);
    d.Linea(x1 + kHuecoGuia, 0, x1 + kFinGuia, 0, trazo);
    d.Linea(x1 + kHuecoGuia, h, x1 + kFinGuia, h, trazo);
    auto vertical = [&](int x) {
      d.Linea(x, -kHuecoGuia, x, -kFinGuia, trazo);
      d.Linea(x, h + kHuecoGuia, x, h + kFinGuia, trazo);
    };
    vertical(x0);
    vertical(x1);
    if (ambas) vertical(kAnchoCarnet);
  }

  if (!vistaPrevia && rotar == 1) {
    // A quarter turn clockwise: the card's top edge along the right side.
    d.Transformar({.m11 = 0, .m12 = 1, .m21 = -1, .m22 = 0,
                   .tx = static_cast<double>(izquierda + kGiroX),
                   .ty = static_cast<double>(arriba + kGiroY)});
  } else {
    d.Desplazar(izquierda, arriba);
  }
  return d;
}
