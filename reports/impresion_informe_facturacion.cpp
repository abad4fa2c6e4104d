/*
 * Prints a list of ready-made text lines as numbered pages. The job keeps an index of the next
 * line to print: Comenzar resets it, QuedanPaginas compares it with the list, and DibujarPagina
 * moves it on, so pages must be drawn once each and in order. All positions are in 0.1 mm and come
 * from bands counted from the top edge.
 */
#include "reports/impresion_informe_facturacion.h"

#include <algorithm>

#include "platform/impresion/impresion.h"
#include "platform/mensajes.h"

namespace {

// The report's columns are lined up with blanks: the face must be
// fixed-pitch. This one has the metrics of the usual typewriter face.
const wchar_t kCara[] = L"Liberation Mono";
constexpr int kAltoFuente = 34;

constexpr int kIzquierda = 50;
constexpr int kDerecha = 2000;
constexpr int kAltoCabecera = 50;  // bands of the title, subtitle, header and footer
constexpr int kAltoLinea = 53;     // bands of the body lines
constexpr int kPrimeraBandaCuerpo = 5;  // body line k (from 1) in band k + 4
constexpr int kPiePagina = 2700;

// Band 0 starts at y = 0, so the title in band 2 of height 50 starts at 100. The header band ends
// at 250 and the first body band starts at 5 * 53 = 265, so they do not overlap.
void DibujarLinea(Lienzo& lienzo, const wxString& texto, int banda, int alto, unsigned formato) {
  lienzo.DibujarTexto(texto, wxRect(kIzquierda, banda * alto, kDerecha - kIzquierda, alto), formato);
}

}  // namespace

int PiePaginaInformeFacturacion(int altoImprimible) {
  return std::min(kPiePagina, altoImprimible - kAltoCabecera);
}

// With a height of 2970 the footer is at 2700, 2700 / 53 gives 50 whole bands and 45 lines remain;
// the last ends at 2650, above the footer.
int LineasPorPaginaInformeFacturacion(int altoImprimible) {
  const int bandas = PiePaginaInformeFacturacion(altoImprimible) / kAltoLinea;
  return std::max(1, bandas - kPrimeraBandaCuerpo);
}

// Stores references, not copies: a string literal passed here would leave a reference to a
// temporary already destroyed.
TrabajoInformeFacturacion::TrabajoInformeFacturacion(const wxString& titulo, const wxString& subtitulo,
                                                     const wxString& cabecera, const CListaLineas& lineas)
    : m_titulo(titulo), m_subtitulo(subtitulo), m_cabecera(cabecera), m_lineas(lineas) {}

void TrabajoInformeFacturacion::Comenzar(Lienzo& lienzo) {
  m_fuente = lienzo.CrearFuente(kAltoFuente, kCara, wxFONTWEIGHT_NORMAL, false, false, true);
  m_siguiente = 0;
  m_primera = true;
}

// The first page is due even for an empty list, which prints the headings and footer alone.
bool TrabajoInformeFacturacion::QuedanPaginas() const {
  return m_primera || m_siguiente < m_lineas.NumeroLineas();
}

void TrabajoInformeFacturacion::DibujarPagina(Lienzo& lienzo, int pagina) {
  m_primera = false;
  lienzo.PonerFuente(m_fuente);
  // Centred at the top of their bands.
  const unsigned kCentrado = kTextoCentro | kTextoCentroVertical;
  DibujarLinea(lienzo, m_titulo, 2, kAltoCabecera, kCentrado);
  DibujarLinea(lienzo, m_subtitulo, 3, kAltoCabecera, kCentrado);
  DibujarLinea(lienzo, m_cabecera, 4, kAltoCabecera, kCentrado);

  const int alto = lienzo.AreaImprimible().y;
  const int porPagina = LineasPorPaginaInformeFacturacion(alto);
  for (int k = 1; k <= porPagina && m_siguiente < m_lineas.NumeroLineas(); ++k, ++m_siguiente)
    DibujarLinea(lienzo, m_lineas.ObtenerTexto(m_siguiente), k + kPrimeraBandaCuerpo - 1, kAltoLinea,
                 m_lineas.ObtenerFormato(m_siguiente));

  const int pie = PiePaginaInformeFacturacion(alto);
  lienzo.DibujarTexto(wxString::Format(wxString::FromUTF8("Página %d"), pagina),
                      wxRect(kIzquierda, pie, kDerecha - kIzquierda, kAltoCabecera), kCentrado);
}

bool ImprimirInformeFacturacion(const wxString& titulo, const wxString& subtitulo, const wxString& cabecera,
                                const CListaLineas& lineas, const DestinoImpresion& destino) {
  TrabajoInformeFacturacion trabajo(titulo, subtitulo, cabecera, lineas);
  // Only the missing printer gets its own message; every other result goes to the common
  // reporting.
  const ResultadoImpresion resultado = trabajo.Imprimir(destino);
  if (resultado == ResultadoImpresion::SinImpresora) {
    AfxMessageBox("Error al imprimir, salga del programa y vuelva a intentarlo");
    return false;
  }
  return InformarResultadoImpresion(trabajo, resultado);
}
