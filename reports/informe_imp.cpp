/*
 * Prints a text report whose first line is the column caption and whose other lines are ruled
 * rows, with title, date and page number on each page. Lines come from a FuenteLineas, either the
 * caller's own or a wrapper around an array, and are fetched as their page is drawn. A small print
 * job drives the pages: PrepararImpresion resets the position, then each ImprimirPagina continues
 * where the last one stopped and tells whether more remain. That position is kept in the report
 * object, so its copies are printed one after another.
 */
#include "reports/informe_imp.h"

#include <algorithm>
#include <vector>

#include "common/fechas.h"
#include "common/numeros.h"
#include "platform/impresion/impresion.h"
#include "platform/lineas_texto.h"
#include "platform/ole_datetime.h"

namespace {

// The reports line their columns up with blanks: the face must be
// fixed-pitch. This one has the metrics of the usual typewriter face.
const wchar_t kCara[] = L"Liberation Mono";
const wchar_t kNombreTrabajo[] = L"Informe";

constexpr int kAltoNormal = 29;
constexpr int kAltoTitulo = 50;

// Page geometry: line pitch, horizontal unit and the inset of the texts
// inside their ruled boxes.
constexpr int A = 50;
constexpr int L = 50;
constexpr int M = 10;

// A rectangle given by its edges.
wxRect Caja(int izquierda, int arriba, int derecha, int abajo) {
  return wxRect(izquierda, arriba, derecha - izquierda, abajo - arriba);
}

// One copy of the report as a print job.
class TrabajoInforme : public TrabajoImpresion {
 public:
  explicit TrabajoInforme(CInformeImp& informe) : m_informe(informe) {}

  wxString Nombre() const override { return kNombreTrabajo; }
  void Comenzar(Lienzo& lienzo) override {
    m_informe.PrepararImpresion(lienzo);
    // Set without looking at the line count, so a report with no lines still gets one page with
    // its title and empty frame.
    m_quedan = true;
  }
  bool QuedanPaginas() const override { return m_quedan; }
  // The page number is ignored: the content follows from the report's own position, so pages must
  // be drawn once each and in order.
  void DibujarPagina(Lienzo& lienzo, int) override { m_quedan = m_informe.ImprimirPagina(lienzo); }

 private:
  CInformeImp& m_informe;
  bool m_quedan = true;
};

// The entries of an array the caller keeps.
class LineasDeArreglo : public FuenteLineas {
 public:
  // A null array counts as no lines, whatever number comes with it.
  LineasDeArreglo(const wxString* lineas, int numero) : m_lineas(lineas), m_numero(lineas ? numero : 0) {}
  int NumeroLineas() override { return m_numero; }
  wxString Linea(int i) override { return i >= 0 && i < m_numero ? m_lineas[i] : wxString(); }

 private:
  const wxString* m_lineas;
  int m_numero;
};

}  // namespace

// Members are initialised in declaration order, so the class must declare m_arreglo before
// m_lineas and m_lineas before m_numLineas. The array is not copied and must outlive the report.
CInformeImp::CInformeImp(const wxString* lineas, int numLineas, const wxString& titulo)
    : m_arreglo(std::make_unique<LineasDeArreglo>(lineas, numLineas)),
      m_lineas(m_arreglo.get()),
      m_titulo(titulo),
      m_numLineas(m_lineas->NumeroLineas()) {}

CInformeImp::CInformeImp(FuenteLineas& lineas, const wxString& titulo)
    : m_lineas(&lineas), m_titulo(titulo), m_numLineas(lineas.NumeroLineas()) {}

CInformeImp::~CInformeImp() = default;

// The caption is not a body line. The division rounds up: exactly kLineasPorPagina body lines take
// one page, one more takes two, and a caption alone or nothing at all still takes one.
int CInformeImp::PaginasNecesarias(int numLineas) {
  const int cuerpo = numLineas - 1;
  if (cuerpo <= 0) return 1;
  return (cuerpo + kLineasPorPagina - 1) / kLineasPorPagina;
}

void CInformeImp::Imprimir(int copias) { Imprimir(copias, DestinoImpresion::Impresora()); }

bool CInformeImp::Imprimir(int copias, const DestinoImpresion& destino) {
  // Each copy is a job of its own that starts again from the first page. The first failure gives
  // up the remaining copies; zero copies print nothing and count as success.
  for (int copia = 1; copia <= copias; ++copia) {
    TrabajoInforme trabajo(*this);
    if (!InformarResultadoImpresion(trabajo, trabajo.Imprimir(destino))) return false;
  }
  return true;
}

void CInformeImp::PrepararImpresion(Lienzo& lienzo) {
  m_pagina = 0;
  m_masPaginas = 1;
  m_siguienteLinea = 1;
  m_cabecera = m_numLineas > 0 ? m_lineas->Linea(0) : wxString();
  m_fuenteNormal = lienzo.CrearFuente(kAltoNormal, kCara, wxFONTWEIGHT_NORMAL, false, false, true);
  m_fuenteTitulo = lienzo.CrearFuente(kAltoTitulo, kCara, wxFONTWEIGHT_HEAVY, false, false, true);
}

bool CInformeImp::ImprimirPagina(Lienzo& lienzo) {
  ++m_pagina;
  lienzo.PonerFuente(m_fuenteTitulo);
  lienzo.DibujarTexto(m_titulo, Caja(L, 2 * A, 39 * L, 3 * A), kTextoCentro | kTextoArriba);

  lienzo.PonerFuente(m_fuenteNormal);
  // The date at the moment the page is drawn.
  lienzo.DibujarTexto("Fecha informe: " + FechaATexto(COleDateTime::GetCurrentTime()),
                      Caja(L, A, 39 * L, 2 * A), kTextoUnaLinea | kTextoCentroVertical);

  // The frame runs from 4 * 50 = 200 down to 56 * 50 = 2800 and its caption box ends at 300. That
  // leaves 2500 / 50 = 50 rows, the most kLineasPorPagina can be before rows run over the frame.
  lienzo.Rectangulo(L, 4 * A, 39 * L, 56 * A);
  lienzo.Rectangulo(L, 4 * A, 39 * L, 6 * A);
  if (m_numLineas > 0)
    lienzo.DibujarTexto(m_cabecera, Caja(L + M, 4 * A + M, 39 * L - M, 6 * A - M),
                        kTextoUnaLinea | kTextoCentroVertical);

  // The index i restarts on each page and gives the height, while m_siguienteLinea carries on
  // through the report. Row 0 fills 300 to 350, with its rule at 350; unused rows get no rule.
  for (int i = 0; i < kLineasPorPagina && m_siguienteLinea < m_numLineas; ++i) {
    lienzo.DibujarTexto(m_lineas->Linea(m_siguienteLinea),
                        Caja(L + M, (i + 6) * A + M, 39 * L - M, (i + 7) * A),
                        kTextoUnaLinea | kTextoAbajo);
    lienzo.Linea(L, (i + 7) * A, 39 * L, (i + 7) * A);
    ++m_siguienteLinea;
  }
  // When the last line exactly fills the page this gives 0, so no empty page follows.
  m_masPaginas = m_siguienteLinea < m_numLineas ? 1 : 0;

  lienzo.DibujarTexto(wxString::FromUTF8("Página ") + EnteroATextoMiles(m_pagina, 1, 10),
                      Caja(0, 56 * A, 2100, 58 * A),
                      kTextoUnaLinea | kTextoCentroVertical | kTextoCentro);
  return m_masPaginas == 1;
}
