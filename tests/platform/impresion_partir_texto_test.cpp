// Word-wrapped layout of the print layer, on a fixed-pitch font ten characters wide.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

#include "entorno_prueba.h"
#include "platform/impresion/impresion.h"

namespace {

// One expected line: its visible text and the characters it uses up, including the blanks or the
// break after it. "uno dos" shows 7 characters but uses 8, so adding up consumido gives the start
// of the next line.
struct Linea {
  std::string texto;
  std::size_t consumido;
  bool operator==(const Linea&) const = default;
};

// GoogleTest finds this operator by the type's namespace and prints failed comparisons in the same
// form as the table below.
std::ostream& operator<<(std::ostream& os, const Linea& l) {
  return os << "{\"" << l.texto << "\", " << l.consumido << "}";
}

TEST(ImpresionPartirTexto, PartePorBlancosYSaltosSinPerderNada) {
  REQUIERE_PANTALLA();
  wxBitmap bmp(10, 10);
  wxMemoryDC dc(bmp);
  Lienzo lienzo(dc, 10.0, 10.0, wxSize(2100, 2970), wxRect(0, 0, 2100, 2970));
  lienzo.PonerFuente(lienzo.CrearFuente(40, "Liberation Mono", wxFONTWEIGHT_NORMAL, false, false, true));
  // Ten characters are measured and divided, so that rounding weighs less on the width of one.
  const int caracter = lienzo.MedirTexto("MMMMMMMMMM").x / 10;
  ASSERT_GT(caracter, 0);
  // The half character of slack lets ten fit despite rounding and still leaves no room for an
  // eleventh.
  const int ancho = lienzo.MedirTexto("MMMMMMMMMM").x + caracter / 2;  // ten characters

  const struct {
    const char* texto;
    // desde is an index into the whole text, while consumido counts from the start of its own
    // line: from 8, the lines use 5 and 6 and reach the length of 19.
    std::size_t desde, maxLineas;
    std::vector<Linea> lineas;
  } casos[] = {
      {"uno dos tres cuatro", 0, 99, {{"uno dos", 8}, {"tres", 5}, {"cuatro", 6}}},
      {"abcdefghijklmnop", 0, 99, {{"abcdefghij", 10}, {"klmnop", 6}}},        // word cut
      {"a\r\nb\nc\rd", 0, 99, {{"a", 3}, {"b", 2}, {"c", 2}, {"d", 1}}},       // every kind of break
      {"\r\n\r\nx\r\n", 0, 99, {{"", 2}, {"", 2}, {"x", 3}}},                 // empty lines kept
      {"abcdefgh   ijk", 0, 99, {{"abcdefgh", 11}, {"ijk", 3}}},              // blanks at the break
      {"   col   1234", 0, 99, {{"   col", 9}, {"1234", 4}}},                 // leading blanks kept
      {"1234567890 x", 0, 99, {{"1234567890", 11}, {"x", 1}}},                // exactly full
      {"uno dos tres cuatro", 0, 1, {{"uno dos", 8}}},                         // line limit
      {"uno dos tres cuatro", 8, 99, {{"tres", 5}, {"cuatro", 6}}},            // from the middle
      {"uno", 3, 99, {}},                                                      // at the end
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const wxString texto(c.texto);
    std::vector<Linea> obtenidas;
    for (const LineaTexto& l : lienzo.PartirTexto(texto, c.desde, ancho, c.maxLineas)) {
      // inicio also refers to the whole text, and largo leaves out the blanks or break that
      // consumido includes.
      obtenidas.push_back({texto.Mid(l.inicio, l.largo).ToStdString(), l.consumido});
      EXPECT_LE(lienzo.MedirTexto(texto.Mid(l.inicio, l.largo)).x, ancho);
    }
    EXPECT_EQ(obtenidas, c.lineas);
  }
}

TEST(ImpresionPartirTexto, DibujarTextoPartidoDevuelveElAltoDeSusLineas) {
  REQUIERE_PANTALLA();
  wxBitmap bmp(10, 10);
  wxMemoryDC dc(bmp);
  Lienzo lienzo(dc, 10.0, 10.0, wxSize(2100, 2970), wxRect(0, 0, 2100, 2970));
  lienzo.PonerFuente(lienzo.CrearFuente(40, "Liberation Mono", wxFONTWEIGHT_NORMAL, false, false, true));
  const int alto = lienzo.AltoLinea();
  const int ancho = lienzo.MedirTexto("MMMMMMMMMM").x + 2;
  // The result is the height of the lines, not of the box, which is 1000 units high. Empty text
  // still takes one line, and kTextoUnaLinea stops both wrapping and line breaks from adding more.
  const struct { const char* texto; unsigned formato; int lineas; } casos[] = {
      {"uno dos tres cuatro", kTextoPartirPalabras, 3},
      {"uno dos tres cuatro", kTextoUnaLinea, 1},
      {"uno\r\ndos", kTextoIzquierda, 2},
      {"uno\r\ndos", kTextoUnaLinea, 1},
      {"", kTextoIzquierda, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(lienzo.DibujarTexto(c.texto, wxRect(0, 0, ancho, 1000), c.formato), c.lineas * alto);
  }
}

}  // namespace
