#include "platform/impresion/print_string.h"

#include <wx/utils.h>

#include <memory>

#include "platform/impresion/impresion.h"
#include "platform/lineas_texto.h"

namespace {

// The program's title, the first part of every job name.
const wchar_t kTituloPrograma[] = L"Lumbra";

// The listings printed here line their columns up with blanks, so the face
// must be fixed-pitch; this one has the metrics of the usual typewriter face.
const wchar_t kCaraPasoFijo[] = L"Liberation Mono";

// Page layout, in fractions of the printable area (W wide, H high, integer
// divisions): side margins W/20; title band from H/40 to H/20; body band from
// H/20 to H - H/20; page number band from H - H/20 to the bottom.
class TrabajoTextoPlano : public TrabajoImpresion {
 public:
  TrabajoTextoPlano(FuenteLineas& lineas, const wxString& titulo, int puntos, bool numerar)
      : m_lineas(lineas), m_titulo(titulo), m_puntos(puntos), m_numerar(numerar) {}

  wxString Nombre() const override { return wxString(kTituloPrograma) + " " + m_titulo; }

  void Comenzar(Lienzo& lienzo) override {
    if (!m_espera) m_espera = std::make_unique<wxBusyCursor>();
    m_linea = 0;
    m_posicion = 0;
    m_numeroLineas = m_lineas.NumeroLineas();
    m_fuente = lienzo.CrearFuentePuntos(m_puntos, kCaraPasoFijo, wxFONTWEIGHT_NORMAL, false, true);
  }

  bool QuedanPaginas() const override { return m_linea < m_numeroLineas; }

  void DibujarPagina(Lienzo& lienzo, int pagina) override {
    const int w = lienzo.AreaImprimible().x;
    const int h = lienzo.AreaImprimible().y;
    const int izquierda = w / 20;
    const int ancho = w - w / 20 - izquierda;
    lienzo.PonerFuente(m_fuente);

    lienzo.DibujarTexto(m_titulo, wxRect(izquierda, h / 40, ancho, h / 20 - h / 40),
                        kTextoCentro | kTextoUnaLinea);

    // The page takes the lines that fit wholly into the body band and the one
    // that crosses its bottom edge; that last line is drawn whole. A line of
    // the text wider than the band goes on over as many printed lines as it
    // needs, across pages too.
    const int arriba = h / 20;
    const int abajo = h - h / 20;
    const int alto = std::max(1, lienzo.AltoLinea());
    const std::size_t caben = static_cast<std::size_t>(std::max(1, (abajo - arriba + alto - 1) / alto));
    std::size_t puestas = 0;
    int y = arriba;
    const int lineaAntes = m_linea;
    const std::size_t posicionAntes = m_posicion;
    while (puestas < caben && m_linea < m_numeroLineas) {
      const wxString texto = m_lineas.Linea(m_linea);
      std::size_t usado = m_posicion;
      if (texto.empty()) {
        ++puestas;  // an empty line takes its place
        y += alto;
      } else {
        for (const LineaTexto& linea : lienzo.PartirTexto(texto, m_posicion, ancho, caben - puestas)) {
          lienzo.DibujarTexto(texto.Mid(linea.inicio, linea.largo), wxRect(izquierda, y, ancho, h - y),
                              kTextoIzquierda | kTextoUnaLinea);
          y += alto;
          ++puestas;
          usado += linea.consumido;
        }
      }
      if (usado >= texto.length()) {
        ++m_linea;
        m_posicion = 0;
      } else {
        m_posicion = usado;
      }
    }
    // Every page moves on, so that printing always ends.
    if (m_linea == lineaAntes && m_posicion == posicionAntes) ++m_linea, m_posicion = 0;

    if (m_numerar)
      lienzo.DibujarTexto(wxString::Format("%d", pagina), wxRect(izquierda, abajo, ancho, h - abajo),
                          kTextoCentro | kTextoCentroVertical | kTextoUnaLinea);
  }

 private:
  FuenteLineas& m_lineas;
  const wxString& m_titulo;
  int m_puntos;
  bool m_numerar;
  int m_numeroLineas = 0;
  int m_linea = 0;             // the next line of the text to print
  std::size_t m_posicion = 0;  // where in it the next page goes on
  wxFont m_fuente;
  std::unique_ptr<wxBusyCursor> m_espera;  // from the first page to the end of the job
};

}  // namespace

CPrintString::CPrintString(const wxString& texto, const wxString& titulo, int numerarPaginas, int puntos)
    : m_tamanoFuente(puntos),
      m_propias(std::make_unique<LineasDeTexto>(texto)),
      m_lineas(m_propias.get()),
      m_titulo(titulo),
      m_numerarPaginas(numerarPaginas) {}

CPrintString::CPrintString(FuenteLineas& lineas, const wxString& titulo, int numerarPaginas, int puntos)
    : m_tamanoFuente(puntos), m_lineas(&lineas), m_titulo(titulo), m_numerarPaginas(numerarPaginas) {}

CPrintString::~CPrintString() = default;

bool CPrintString::Imprimir() { return Imprimir(DestinoImpresion::Impresora()); }

bool CPrintString::Imprimir(const DestinoImpresion& destino) {
  TrabajoTextoPlano trabajo(*m_lineas, m_titulo, m_tamanoFuente, m_numerarPaginas == 1);
  return InformarResultadoImpresion(trabajo, trabajo.Imprimir(destino));
}
