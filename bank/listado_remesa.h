#pragma once
// The printed listing of a bank remittance file: a page header with the
// presenter and the ordenante, one row per debit under a column header, and
// a box with the totals after the last row. Both bank files print it: each
// writer fills a DatosListadoRemesa with what differs between them.
//
// Page layout in 0.1 mm from the top-left corner of the printable area: the
// header down to y 600, at most 44 rows of 5 mm, a rule at the foot (y 2800)
// and the page number below it. The totals box needs ten rows of room: when
// the last rows leave less, it goes alone on the next page.
#include <wx/string.h>

#include <vector>

#include "platform/impresion/trabajo_impresion.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class Lienzo;

struct DatosListadoRemesa {
  wxString titulo;               // first title line
  wxString nombre;               // presenter and ordenante
  wxString nif;                  // presenter's tax number
  wxString sufijo;               // three digits
  COleDateTime fechaPresentacion;
  COleDateTime fechaFacturacion;
  wxString datosBancarios;       // what follows "Datos Bancarios "
  wxString identificacionOrdenante;  // right-hand text of the ordenante box
  // Column header: the four labels' widths.
  int anchosCabecera[4] = {12, 42, 25, 20};
  // The rule of a row: above it (true) or below it.
  bool reglaEncimaDeFila = false;
  std::vector<wxString> lineas;  // one per debit, with or without its CR LF
  wxString totalImporte;
  wxString totalOrdenantes;
  wxString totalRecibos;
  // Page numbers with a point between groups of three digits.
  bool paginaAgrupada = false;
};

// The listing of a remittance whose one ordenante is also its presenter, as
// both bank files have it: the title, the name and tax number in both boxes
// with the suffix as three digits, the two dates, the rows, and the totals of
// `total` and `recibos` for one ordenante. With `cifrasAgrupadas` the two
// counts and the page numbers carry a point between groups of three digits.
// The bank details, the ordenante's right-hand text and the column layout
// are the caller's.
DatosListadoRemesa ListadoUnOrdenante(const wxString& titulo, const wxString& nombre, const wxString& nif,
                                      int sufijo, const COleDateTime& fechaPresentacion,
                                      const COleDateTime& fechaFacturacion, std::vector<wxString> lineas,
                                      const COleCurrency& total, int recibos, bool cifrasAgrupadas);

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
