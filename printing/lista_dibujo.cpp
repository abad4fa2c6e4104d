/*
 * Builds the list of drawing operations and maps its points to the page. Each drawing method
 * appends one operation, so the order of calls is the drawing order. Coordinates are stored as
 * given; the transformation is applied only when a point is asked for.
 */
#include "printing/lista_dibujo.h"

#include <cmath>

// With m11 = 0, m12 = 1, m21 = -1, m22 = 0 and tx = 100, the point (30, 10) lands on (90, 30).
// Halves round away from zero.
PuntoDibujo TransformacionDibujo::Aplicar(const PuntoDibujo& p) const {
  const double x = m11 * p.x + m21 * p.y + tx;
  const double y = m12 * p.x + m22 * p.y + ty;
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

void ListaDibujo::Rectangulo(const RectanguloDibujo& r, const TrazoDibujo& trazo,
                             const RellenoDibujo& relleno) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Rectangulo;
  op.rect = r;
  op.trazo = trazo;
  op.relleno = relleno;
  m_operaciones.push_back(op);
}

void ListaDibujo::Linea(int x1, int y1, int x2, int y2, const TrazoDibujo& trazo) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Linea;
  // The size is signed: a line from (50, 20) to (10, 20) keeps a width of -40, so its direction
  // survives and moving x and y moves both ends.
  op.rect = {x1, y1, x2 - x1, y2 - y1};
  op.trazo = trazo;
  m_operaciones.push_back(op);
}

void ListaDibujo::Texto(const wxString& texto, const RectanguloDibujo& caja,
                        const FuenteDibujo& fuente, unsigned formato) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Texto;
  op.rect = caja;
  op.texto = texto;
  op.fuente = fuente;
  op.formato = formato;
  m_operaciones.push_back(op);
}

void ListaDibujo::Imagen(const wxString& imagen, bool incrustada, const RectanguloDibujo& limite) {
  OperacionDibujo op;
  op.tipo = OperacionDibujo::Imagen;
  op.rect = limite;
  op.imagen = imagen;
  op.incrustada = incrustada;
  m_operaciones.push_back(op);
}

void ListaDibujo::ImagenEstirada(const wxString& imagen, bool incrustada,
                                 const RectanguloDibujo& rect) {
  Imagen(imagen, incrustada, rect);
  // Relies on Imagen having just appended its operation at the end.
  m_operaciones.back().estirada = true;
}

// Moves only what is already in the list, in the drawing's own coordinates; the transformation
// stays as it is.
void ListaDibujo::Desplazar(int dx, int dy) {
  for (OperacionDibujo& op : m_operaciones) op.rect.Desplazar(dx, dy);
}

std::vector<OperacionDibujo> ListaDibujo::Textos(const wxString& texto) const {
  std::vector<OperacionDibujo> r;
  for (const OperacionDibujo& op : m_operaciones)
    if (op.tipo == OperacionDibujo::Texto && op.texto == texto) r.push_back(op);
  return r;
}
