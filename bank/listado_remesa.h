#pragma once
// The printed listing of a bank remittance file: a page header with the
// presenter and the ordenante, one row per debit under a column header, and
// a box with the totals after the last row. Both bank files print it from
// the data their writers give (bank/datos_listado_remesa.h).
//
// Page layout in 0.1 mm from the top-left corner of the printable area: the
// header down to y 600, at most 44 rows of 5 mm, a rule at the foot (y 2800)
// and the page number below it. The totals box needs ten rows of room: when
// the last rows leave less, it goes alone on the next page.
#include <wx/string.h>

#include "bank/datos_listado_remesa.h"
#include "platform/impresion/trabajo_impresion.h"

class Lienzo;

// The listing as a print job; `copias` copies one after the other, each
// numbered from page 1.
class ListadoRemesa : public TrabajoImpresion {
 public:
  ListadoRemesa(DatosListadoRemesa datos, int copias);

  wxString Nombre() const override { return "Informe Recibos Banco"; }
  void Comenzar(Lienzo& lienzo) override;
  bool QuedanPaginas() const override;
  void DibujarPagina(Lienzo& lienzo, int pagina) override;

  static constexpr int kFilasPorPagina = 44;
  // Rows after which the totals box no longer fits on the page.
  static constexpr int kFilasConTotales = 34;

 private:
  void PrepararImpresion(Lienzo& lienzo);
  void ImprimirPaginaListado(Lienzo& lienzo);
  void DibujarTotales(Lienzo& lienzo, int filas);

  DatosListadoRemesa m_datos;
  int m_copias;
  int m_copia = 1;
  int m_pagina = 0;
  size_t m_lineaListado = 0;
  bool m_masPaginas = true;
};

// Prints the listing `copias` times; nothing at all for copias 0 or less.
// The text of a failure goes to `error` when given.
ResultadoImpresion ImprimirListadoRemesa(const DatosListadoRemesa& datos, int copias,
                                         const DestinoImpresion& destino,
                                         wxString* error = nullptr);
