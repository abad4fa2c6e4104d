/*
 * Prints a listing as a ruled table, splitting it across sheets when it is too wide or too long.
 * Comenzar measures the texts and fixes column widths, column bands, row height and rows per page;
 * Paginas and DibujarPagina rely on those values, so it must run first. Each block of rows is
 * printed across all its bands before the next block starts, and row 0 of the listing is repeated
 * as the caption.
 */
#include "reports/impresion_rejilla.h"

#include <algorithm>

#include "platform/impresion/impresion.h"

namespace {

const wchar_t kCara[] = L"Liberation Sans";
constexpr int kAltoFuente = 30;
constexpr int kAltoTitulo = 45;
constexpr int kMargen = 100;      // sides and top of the page
constexpr int kMargenPie = 150;   // below the grid: the page number
constexpr int kRelleno = 15;      // text inside its cell, left and right
constexpr int kAltoBandaTitulo = 90;

// DibujarFila passes the listing's cell formats straight to the drawing call, so their bits must
// equal the drawing flags.
static_assert(kFormatoIzquierda == (kTextoUnaLinea | kTextoIzquierda));
static_assert(kFormatoDerecha == (kTextoUnaLinea | kTextoDerecha));
static_assert(kFormatoDerechaCentrado == (kTextoUnaLinea | kTextoCentroVertical | kTextoDerecha));
static_assert(kFormatoCabecera == (kTextoUnaLinea | kTextoCentroVertical | kTextoCentro));

}  // namespace

// Fills each band greedily with neighbouring columns, as first and last index inclusive. Widths
// 800, 700, 600, 900 in 1900 give (0,1) and (2,3), since 800 + 700 + 600 is too much. A column
// wider than the space still gets a band of its own, so the loop advances.
std::vector<std::pair<int, int>> RepartirColumnas(const std::vector<int>& anchos, int disponible) {
  std::vector<std::pair<int, int>> bandas;
  const int n = static_cast<int>(anchos.size());
  for (int c = 0; c < n;) {
    int fin = c;
    int suma = anchos[static_cast<std::size_t>(c)];
    while (fin + 1 < n && suma + anchos[static_cast<std::size_t>(fin + 1)] <= disponible)
      suma += anchos[static_cast<std::size_t>(++fin)];
    bandas.emplace_back(c, fin);
    c = fin + 1;
  }
  return bandas;
}

TrabajoRejilla::TrabajoRejilla(Listado& datos) : m_datos(datos) {}

int TrabajoRejilla::Paginas() const {
  const int filas = std::max(0, m_datos.Filas() - 1);
  if (m_datos.Filas() <= 0 || m_bandas.empty()) return 0;
  // Rounds up: 95 rows at 40 per page make 3 blocks, and with 2 bands 6 pages. A listing with only
  // its caption still counts one block.
  const int bloques = std::max(1, (filas + m_filasPorPagina - 1) / m_filasPorPagina);
  return bloques * static_cast<int>(m_bandas.size());
}

void TrabajoRejilla::Comenzar(Lienzo& lienzo) {
  m_siguiente = 0;
  m_fuente = lienzo.CrearFuente(kAltoFuente, kCara);
  m_fuenteCabecera = lienzo.CrearFuente(kAltoFuente, kCara, wxFONTWEIGHT_BOLD);
  m_fuenteTitulo = lienzo.CrearFuente(kAltoTitulo, kCara, wxFONTWEIGHT_BOLD);

  const int columnas = m_datos.Columnas();
  m_anchos.assign(static_cast<std::size_t>(columnas), 0);
  // Captions are measured in the bold face they are printed in, the other texts in the regular
  // one.
  lienzo.PonerFuente(m_fuenteCabecera);
  for (int c = 0; c < columnas; ++c)
    m_anchos[static_cast<std::size_t>(c)] = lienzo.MedirTexto(m_datos.TextoCelda(0, c)).x;
  lienzo.PonerFuente(m_fuente);
  for (int c = 0; c < columnas; ++c) {
    int& ancho = m_anchos[static_cast<std::size_t>(c)];
    for (const wxString& texto : m_datos.TextosParaAncho(c)) ancho = std::max(ancho, lienzo.MedirTexto(texto).x);
    ancho += 2 * kRelleno;
  }
  // Needs the regular font still selected, as the line height is taken from the current one.
  m_altoFila = lienzo.AltoLinea() * 3 / 2;

  const wxSize area = lienzo.AreaImprimible();
  m_bandas = RepartirColumnas(m_anchos, area.x - 2 * kMargen);
  int alto = area.y - kMargen - kMargenPie - m_altoFila;  // less the caption row
  m_titulo = m_datos.Titulo();
  if (!m_titulo.empty()) alto -= kAltoBandaTitulo;
  // At least one row per page, however low the sheet, which also keeps the division in Paginas
  // away from zero.
  m_filasPorPagina = std::max(1, alto / std::max(1, m_altoFila));
}

void TrabajoRejilla::DibujarFila(Lienzo& lienzo, int fila, const std::pair<int, int>& banda, int y) {
  int x = kMargen;
  for (int c = banda.first; c <= banda.second; ++c) {
    const int ancho = m_anchos[static_cast<std::size_t>(c)];
    if (fila == 0) {
      lienzo.DC().SetBrush(*wxLIGHT_GREY_BRUSH);
      lienzo.Rectangulo(x, y, x + ancho, y + m_altoFila);
      // Back to white, or the body cells drawn next would be filled grey too.
      lienzo.DC().SetBrush(*wxWHITE_BRUSH);
    } else {
      lienzo.Rectangulo(x, y, x + ancho, y + m_altoFila);
    }
    // Every cell centred on its row's height, as the grid shows it.
    lienzo.DibujarTexto(m_datos.TextoCelda(fila, c), wxRect(x + kRelleno, y, ancho - 2 * kRelleno, m_altoFila),
                        m_datos.FormatoCelda(fila, c) | kTextoUnaLinea | kTextoCentroVertical);
    x += ancho;
  }
}

// Works out its content from the page number alone, counted from 1, and needs at least one band
// because it divides by their number. With 2 bands and 40 rows per page, page 5 has index 4: block
// 2, band 0, rows from 81.
void TrabajoRejilla::DibujarPagina(Lienzo& lienzo, int pagina) {
  const int total = Paginas();
  const int bandas = static_cast<int>(m_bandas.size());
  const int indice = pagina - 1;
  m_siguiente = pagina;
  const int bloque = indice / bandas;
  const auto& banda = m_bandas[static_cast<std::size_t>(indice % bandas)];
  const wxSize area = lienzo.AreaImprimible();

  int y = kMargen;
  if (!m_titulo.empty()) {
    lienzo.PonerFuente(m_fuenteTitulo);
    lienzo.DibujarTexto(m_titulo, wxRect(kMargen, y, area.x - 2 * kMargen, kAltoBandaTitulo),
                        kTextoUnaLinea | kTextoCentro);
    y += kAltoBandaTitulo;
  }
  lienzo.PonerFuente(m_fuenteCabecera);
  DibujarFila(lienzo, 0, banda, y);
  y += m_altoFila;
  lienzo.PonerFuente(m_fuente);
  const int primera = 1 + bloque * m_filasPorPagina;
  for (int f = primera; f < m_datos.Filas() && f < primera + m_filasPorPagina; ++f, y += m_altoFila)
    DibujarFila(lienzo, f, banda, y);

  lienzo.DibujarTexto(wxString::Format(wxString::FromUTF8("Página %d de %d"), pagina, total),
                      wxRect(kMargen, area.y - kMargenPie, area.x - 2 * kMargen, kMargenPie),
                      kTextoUnaLinea | kTextoCentroVertical | kTextoCentro);
}
