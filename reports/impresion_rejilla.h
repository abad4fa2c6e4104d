#pragma once
// The report window's grid on paper: the caption row at the top of every
// page, then as many record rows as the printable height takes, each cell
// ruled and its text placed as in the grid (the cell formats of the
// listing). Columns are as wide as their widest text (of the texts the
// listing names for it: all, or those that may be widest); when they do not
// fit the page's width side by side they go on as many pages as needed, the
// first pages holding the first columns for the first rows:
//
//   rows 1..k, columns A   rows 1..k, columns B   rows k+1.., columns A ...
//
// A report with a title (the month billing) prints it above the grid; every
// page is numbered at its foot ("Página n de m").
#include <utility>
#include <vector>

#include <wx/font.h>

#include "platform/impresion/trabajo_impresion.h"
#include "reports/datos_informe.h"

// The columns in bands of neighbours whose widths add up to at most
// `disponible`, in order; a column wider than that stands alone. Each band
// is its first and last column.
std::vector<std::pair<int, int>> RepartirColumnas(const std::vector<int>& anchos, int disponible);

class TrabajoRejilla : public TrabajoImpresion {
 public:
  explicit TrabajoRejilla(Listado& datos);  // borrowed for the job's life
  wxString Nombre() const override { return "Informe"; }
  void Comenzar(Lienzo& lienzo) override;
  bool QuedanPaginas() const override { return m_siguiente < Paginas(); }
  void DibujarPagina(Lienzo& lienzo, int pagina) override;

  // Pages of the job, once Comenzar has laid it out.
  int Paginas() const;

 private:
  void DibujarFila(Lienzo& lienzo, int fila, const std::pair<int, int>& banda, int y);

  Listado& m_datos;
  wxFont m_fuente, m_fuenteCabecera, m_fuenteTitulo;
  std::vector<int> m_anchos;
  std::vector<std::pair<int, int>> m_bandas;
  int m_altoFila = 0;
  int m_filasPorPagina = 1;
  int m_siguiente = 0;  // pages drawn since Comenzar
  wxString m_titulo;
};
