#pragma once
// What the printed listing of a bank remittance file shows (the print:
// bank/listado_remesa.h): the presenter and the ordenante, the dates, one
// text per debit and the totals. Both bank files' writers give it, each
// with what differs between them. Needs no window.
#include <wx/string.h>

#include <vector>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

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
