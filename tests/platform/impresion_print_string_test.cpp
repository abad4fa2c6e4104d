// Plain-text printing read back from real PDF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "prueba_dlg.h"
#include "platform/impresion/print_string.h"
#include "entorno_prueba.h"
#include "medidas_pdf.h"
#include "platform/impresion/impresion.h"

namespace {

using prueba::PalabraPdf;

// A4 printable area in 0.1 mm and the bands of the page.
constexpr int kW = 2100, kH = 2970;
constexpr int kIzquierda = kW / 20, kDerecha = kW - kW / 20;
constexpr int kTituloArriba = kH / 40, kCuerpoArriba = kH / 20, kCuerpoAbajo = kH - kH / 20;
// 10 points of a fixed-pitch face 0.6 em wide: one character in 0.1 mm.
constexpr double kAnchoCaracter = 6.0 * 254.0 / 72.0;

std::filesystem::path Pdf(const char* nombre) { return prueba::CarpetaTemporal() / nombre; }

std::vector<PalabraPdf> ImprimirYLeer(const wxString& texto, const wxString& titulo, int numerar,
                                      const std::filesystem::path& pdf) {
  CPrintString impresion(texto, titulo, numerar);
  EXPECT_TRUE(impresion.Imprimir(DestinoImpresion::Pdf(pdf.string())));
  return prueba::PalabrasPdf(pdf);
}

// Characters (code points) of a UTF-8 text.
std::size_t Caracteres(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A listing line: each column padded with blanks to its width.
wxString Fila(std::initializer_list<std::pair<const char*, int>> columnas) {
  wxString fila;
  for (const auto& [texto, ancho] : columnas) {
    wxString celda(texto);
    celda.Pad(static_cast<std::size_t>(std::max<int>(0, ancho - static_cast<int>(celda.length()))));
    fila += celda;
  }
  return fila + "\r\n";
}

bool EnBandaDeTitulo(const PalabraPdf& p) { return p.y0 < kCuerpoArriba - 5; }
bool EnBandaDeNumero(const PalabraPdf& p) { return p.y0 > kCuerpoAbajo + 20; }

// A listing of many paragraphs, some long enough to wrap, with Spanish letters.
wxString TextoLargo(std::vector<std::string>* palabras) {
  wxString texto;
  int n = 0;
  for (int parrafo = 0; parrafo < 90; ++parrafo) {
    const int cuantas = (parrafo % 3 == 0) ? 40 : 4;  // every third wraps over several lines
    for (int i = 0; i < cuantas; ++i) {
      ++n;
      const std::string palabra = "p" + std::to_string(n) + (n % 7 == 0 ? "ñandú€" : "");
      palabras->push_back(palabra);
      if (i) texto += " ";
      texto += wxString::FromUTF8(palabra);
    }
    texto += "\r\n";
  }
  return texto;
}

TEST(PrintString, UnTextoLargoLlevaTituloYNumeroEnCadaPaginaYNoPierdeNada) {
  REQUIERE_PANTALLA();
  std::vector<std::string> esperadas;
  const wxString texto = TextoLargo(&esperadas);
  const auto pdf = Pdf("largo.pdf");
  const auto palabras = ImprimirYLeer(texto, wxString::FromUTF8("RECIBOS DE JULIO Año"), 1, pdf);

  const int paginas = prueba::PaginasPdf(pdf);
  ASSERT_GE(paginas, 3);
  EXPECT_EQ(prueba::TituloPdf(pdf), "Lumbra RECIBOS DE JULIO Año");

  std::map<int, std::vector<PalabraPdf>> titulo, numero;
  std::vector<std::string> cuerpo;
  std::map<int, std::set<int>> filasPorPagina;  // tops of the body lines
  int lineasPartidas = 0;
  for (const auto& p : palabras) {
    if (EnBandaDeTitulo(p)) {
      titulo[p.pagina].push_back(p);
    } else if (EnBandaDeNumero(p)) {
      numero[p.pagina].push_back(p);
    } else {
      cuerpo.push_back(p.texto);
      filasPorPagina[p.pagina].insert(static_cast<int>(p.y0));
      EXPECT_GE(p.x0, kIzquierda - 3) << p.texto;
      EXPECT_LE(p.x1, kDerecha + 3) << p.texto;
      EXPECT_NEAR(p.x1 - p.x0, Caracteres(p.texto) * kAnchoCaracter, kAnchoCaracter)
          << p.texto;  // 10 points, fixed pitch
    }
  }
  for (const auto& [pagina, filas] : filasPorPagina) lineasPartidas += static_cast<int>(filas.size());
  EXPECT_GT(lineasPartidas, 90);  // the long paragraphs were wrapped

  // Nothing lost, nothing repeated, nothing cut: the words come back whole and in order.
  EXPECT_EQ(cuerpo, esperadas);

  for (int pagina = 1; pagina <= paginas; ++pagina) {
    SCOPED_TRACE("página " + std::to_string(pagina));
    ASSERT_EQ(titulo[pagina].size(), 4u);
    EXPECT_EQ(titulo[pagina][0].texto, "RECIBOS");
    EXPECT_EQ(titulo[pagina][3].texto, "Año");
    EXPECT_NEAR(titulo[pagina][0].y0, kTituloArriba, 8);
    EXPECT_NEAR((titulo[pagina][0].x0 + titulo[pagina][3].x1) / 2, kW / 2, 8);  // centred
    ASSERT_EQ(numero[pagina].size(), 1u);
    EXPECT_EQ(numero[pagina][0].texto, std::to_string(pagina));
    EXPECT_NEAR((numero[pagina][0].x0 + numero[pagina][0].x1) / 2, kW / 2, 8);
    EXPECT_NEAR((numero[pagina][0].y0 + numero[pagina][0].y1) / 2, (kCuerpoAbajo + kH) / 2, 10);
    // The body starts at the top of its band and fills it down to its bottom edge.
    ASSERT_FALSE(filasPorPagina[pagina].empty());
    EXPECT_NEAR(*filasPorPagina[pagina].begin(), kCuerpoArriba, 8);
    if (pagina < paginas) {
      EXPECT_GT(*filasPorPagina[pagina].rbegin(), kCuerpoAbajo - 80);
      EXPECT_LT(*filasPorPagina[pagina].rbegin(), kCuerpoAbajo);
    }
  }
}

TEST(PrintString, LosNumerosDePaginaSoloConNumeracionUno) {
  REQUIERE_PANTALLA();
  const struct { int numerar; bool conNumero; } casos[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numerar);
    const auto pdf = Pdf("corto.pdf");
    const auto palabras = ImprimirYLeer("Una sola linea", "Titulo", c.numerar, pdf);
    EXPECT_EQ(prueba::PaginasPdf(pdf), 1);
    const bool hayNumero = std::any_of(palabras.begin(), palabras.end(), [](const PalabraPdf& p) {
      return EnBandaDeNumero(p) && p.texto == "1";
    });
    EXPECT_EQ(hayNumero, c.conNumero);
    ASSERT_GE(palabras.size(), 4u);
    EXPECT_EQ(palabras[0].texto, "Titulo");
    EXPECT_EQ(palabras[1].texto, "Una");
  }
}

TEST(PrintString, LasColumnasHechasConBlancosQuedanAlineadas) {
  REQUIERE_PANTALLA();
  const wxString texto = Fila({{"ANA", 17}, {"12,00", 9}, {"PAGADO", 0}}) +
                         Fila({{"JOSEFINA LOPEZ", 17}, {"7,50", 9}, {"PENDIENTE", 0}}) +
                         Fila({{"BO", 17}, {"1.234,00", 10}, {"DEVUELTO", 0}});
  const auto palabras = ImprimirYLeer(texto, "NOMBRE IMPORTE ESTADO", 0, Pdf("columnas.pdf"));
  std::map<std::string, double> x;
  for (const auto& p : palabras) x[p.texto] = p.x0;
  ASSERT_EQ(x.count("12,00") + x.count("7,50") + x.count("1.234,00"), 3u);
  EXPECT_NEAR(x["12,00"], kIzquierda + 17 * kAnchoCaracter, 3);
  EXPECT_NEAR(x["7,50"], x["12,00"], 2);
  EXPECT_NEAR(x["1.234,00"], x["12,00"], 2);
  EXPECT_NEAR(x["PENDIENTE"], x["PAGADO"], 2);
  EXPECT_NEAR(x["DEVUELTO"], x["PAGADO"] + kAnchoCaracter, 2);
}

TEST(PrintString, UnaPalabraMasAnchaQueLaLineaSeCortaSinPerderLetras) {
  REQUIERE_PANTALLA();
  const std::string larga(200, 'X');  // a line holds about 89 characters
  const auto palabras = ImprimirYLeer("antes " + larga + " despues", "T", 0, Pdf("larga.pdf"));
  std::string juntas;
  std::vector<std::string> resto;
  for (const auto& p : palabras) {
    if (EnBandaDeTitulo(p)) continue;
    if (p.texto.find_first_not_of('X') == std::string::npos) {
      juntas += p.texto;
      EXPECT_LE(p.x1, kDerecha + 3);
    } else {
      resto.push_back(p.texto);
    }
  }
  EXPECT_EQ(juntas, larga);
  EXPECT_EQ(resto, (std::vector<std::string>{"antes", "despues"}));
}

TEST(PrintString, UnTituloLargoSeCortaEnLosBordesDeSuBanda) {
  REQUIERE_PANTALLA();
  const auto pdf = Pdf("titulo_largo.pdf");
  CPrintString impresion("cuerpo", wxString('W', 150), 0);
  ASSERT_TRUE(impresion.Imprimir(DestinoImpresion::Pdf(pdf.string())));
  const prueba::ImagenGris img = prueba::RenderizarPaginaPdf(pdf, 1);
  ASSERT_GT(img.ancho, 0);
  int izquierda = img.ancho, derecha = -1;
  for (int y = 0; y < kCuerpoArriba; ++y)
    for (int x = 0; x < img.ancho; ++x)
      if (img.Oscuro(x, y)) {
        izquierda = std::min(izquierda, x);
        derecha = std::max(derecha, x);
      }
  EXPECT_NEAR(izquierda, kIzquierda, 3);  // ink up to both edges and not beyond
  EXPECT_NEAR(derecha, kDerecha, 3);
}

TEST(PrintString, UnTextoVacioNoImprimeNingunaPagina) {
  REQUIERE_PANTALLA();
  const auto pdf = Pdf("vacio.pdf");
  CPrintString impresion("", "Titulo", 1);
  EXPECT_TRUE(impresion.Imprimir(DestinoImpresion::Pdf(pdf.string())));
  EXPECT_TRUE(prueba::PalabrasPdf(pdf).empty());
  EXPECT_EQ(prueba::PaginasPdf(pdf), 1);  // a PDF cannot have none: one blank page
  EXPECT_EQ(prueba::TituloPdf(pdf), "Lumbra Titulo");
}

TEST(PrintString, UnPdfQueNoSePuedeEscribirDevuelveFalsoYLoDice) {
  REQUIERE_PANTALLA();
  const auto ruta = prueba::CarpetaTemporal() / "no_hay" / "x.pdf";
  CPrintString impresion("texto", "Titulo", 1);
  bool impreso = true;
  wxTEST_DIALOG(impreso = impresion.Imprimir(DestinoImpresion::Pdf(ruta.string())),
                ExpectMensaje(wxString::Format(L"No se puede escribir en la carpeta del fichero «%s».",
                                               wxString(ruta.string()))));
  EXPECT_FALSE(impreso);
  EXPECT_FALSE(std::filesystem::exists(ruta));
}

// With no print server to ask there is no printer, yet the print dialog is
// shown: it offers printing to a PDF file. Cancelling it prints nothing and
// says nothing.
TEST(PrintString, SinImpresoraOfreceImprimirEnFichero) {
  REQUIERE_PANTALLA();
  setenv("CUPS_SERVER", "127.0.0.1:9", 1);  // nothing listens there
  CPrintString impresion("texto", "Titulo", 1);
  bool impreso = true;
  wxTEST_DIALOG(impreso = impresion.Imprimir(), ExpectDialogoImpresion());
  EXPECT_FALSE(impreso);
}

// Only a job sent straight to the default printer, without the dialog, has
// nowhere to go when there is no printer: the user is told so.
TEST(PrintString, SinImpresoraNiDialogoLoDice) {
  REQUIERE_PANTALLA();
  setenv("CUPS_SERVER", "127.0.0.1:9", 1);
  FijarImpresionSinDialogo(true);
  CPrintString impresion("texto", "Titulo", 1);
  bool impreso = true;
  wxTEST_DIALOG(impreso = impresion.Imprimir(),
                ExpectMensaje("No hay ninguna impresora instalada."));
  FijarImpresionSinDialogo(false);
  EXPECT_FALSE(impreso);
}

}  // namespace

namespace {

// A tab takes one character cell like any other character: columns come
// from blanks, and a line full of tabs keeps all its characters on the page.
TEST(PrintString, LosTabuladoresNoSeExpanden) {
  REQUIERE_PANTALLA();
  const auto pdf = Pdf("tabuladores.pdf");
  const wxString tabs(wxUniChar('\t'), 60);
  const auto palabras = ImprimirYLeer("AAAA\tBBBB\r\nCCCC DDDD\r\n" + tabs + "FIN\r\n", "T", 0, pdf);
  std::map<std::string, PalabraPdf> por;
  for (const auto& p : palabras) por[p.texto] = p;
  ASSERT_TRUE(por.count("BBBB") && por.count("CCCC") && por.count("DDDD") && por.count("FIN"));
  EXPECT_NEAR(por["BBBB"].x0, por["DDDD"].x0, 2);
  EXPECT_NEAR(por["BBBB"].x0, kIzquierda + 5 * kAnchoCaracter, 3);
  const double celda = (por["DDDD"].x0 - por["CCCC"].x0) / 5;  // as the face lays it out
  EXPECT_NEAR(por["FIN"].x0, por["CCCC"].x0 + 60 * celda, 3);
  EXPECT_EQ(por["FIN"].pagina, 1);
}

}  // namespace
