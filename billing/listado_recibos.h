#pragma once
// The lines of the printed receipt listings of the client's receipt history
// and of the review of a run: one fixed-pitch line per listed receipt under
// a column header line, then a totals line, under the title "Informe
// Facturación" with the month of its receipts. Needs no window; the print itself is
// billing/impresion_listado_recibos.h.
//
// Three layouts, chosen by the listing mode the dialog was built with:
//   1 receipt table  (the history): date, number, client, the main amount,
//                    the further amounts, the two taxes and the total, with
//                    the sum of every amount column; 116 characters a line
//   2 bank listing   (a bank-file review): street, floor, client, account
//                    and total; 116 characters
//   3 billing listing (the other reviews): street, floor, client, identity
//                    document and total; 116 characters, the totals line 113
// Any other mode lists as 1.
//
// Texts are padded or cut to their columns, except amounts, which are never
// cut: an amount column is as wide as its widest amount (or sum) needs, and
// the client's name gives up those characters, down to 10, so that the line
// keeps its width. An amount that could not be added up (a sum beyond the
// money range) fills its column with "#".
#include <vector>

#include <wx/string.h>

#include "common/importes_recibo.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class CEmisionReciboSet;
struct CamposRecibo;

// The listing modes the dialogs are built with and hand on to the listing.
constexpr int MODO_LISTADO_RECIBOS = 1;
constexpr int MODO_LISTADO_BANCO = 2;
constexpr int MODO_LISTADO_FACTURACION = 3;

// The columns of one receipt that the listings read, and whether it is
// listed: a row that is not listed takes no part in the lines or the sums.
struct FilaListado {
  COleDateTime fechaFacturacion;
  long numeroRecibo = 0;
  wxString direccion;
  wxString piso;
  wxString nombre;     // nom_arrendatario
  wxString documento;  // doc_arrendatario_num
  wxString banco, sucursal, dc, ccc;
  COleCurrency renta, iva, irpf, otroImporte1, otroImporte2, otroImporte3;
  bool listada = true;

  ImportesRecibo Importes() const { return {renta, iva, irpf, otroImporte1, otroImporte2, otroImporte3}; }
};

// The listing's columns of a receipt row (null amounts read as zero).
FilaListado FilaListadoDeRecibo(const CamposRecibo& recibo, bool listada = true);

// The lines of the listing: [0] the column header line, then one line per
// listed row in order, then the totals line. Needs no window.
std::vector<wxString> GenerarListadoRecibos(int modo, const std::vector<FilaListado>& filas);

// Every row of the set from its first on (the set is left after its last
// row); row k is listed when `listadas` is null or has no entry k, or when
// its entry k is true. Database errors reach the caller.
std::vector<FilaListado> LeerFilasListado(CEmisionReciboSet& recibos,
                                          const std::vector<bool>* listadas = nullptr);

// Title of a listing of `filas`: "Informe Facturación" and the month of
// their receipts ("Informe Facturación de marzo de 2024"), or the first and
// the last month when they are of several ("... de enero de 2024 a marzo de
// 2024"); every row counts, listed or not. Without a dated row, no month.
wxString TituloListadoRecibos(const std::vector<FilaListado>& filas);
