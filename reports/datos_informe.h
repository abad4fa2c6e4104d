#pragma once
// What the report window shows: the cells of its grid column by column, the
// line list of its text view (month billing only), the cell formats and the
// title. The builders (listados.h) make it from rows read out of a record
// set; nothing here needs a window.
//
// Row 0 of every column holds the column's caption, rows 1 and up the
// records, the last row the sums. The grid shows the columns before
// m_numColumnas and the rows before m_numLineas.
#include <array>
#include <initializer_list>
#include <vector>

#include <wx/string.h>

#include "common/importes_recibo.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/ole_currency.h"

// Columns a report may have.
constexpr int kMaxColumnasInforme = 13;

// Cell formats, with the values of the classic text-drawing flags (and of
// the print layer's FormatoTexto): one line, left (32), one line, right (34),
// one line, right and vertically centred (38); the captions of row 0 are
// always one line, centred both ways (37).
constexpr unsigned kFormatoIzquierda = 32;
constexpr unsigned kFormatoDerecha = 34;
constexpr unsigned kFormatoDerechaCentrado = 38;
constexpr unsigned kFormatoCabecera = 37;

struct DatosInforme {
  // Rows of the grid, caption row included; in the month billing, also the
  // entries of m_lineas. 0 for a report that could not be built.
  int m_numLineas = 0;
  int m_numColumnas = 0;
  std::array<std::vector<wxString>, kMaxColumnasInforme> m_columnas;
  std::array<unsigned, kMaxColumnasInforme> m_formatoColumna{};
  // Month billing only: [0] the column header line, then one line per
  // receipt and the totals line.
  std::vector<wxString> m_lineas;
  wxString m_titulo;

  // Every column with room for `filas` rows, all of them empty.
  void Reservar(int filas);
  // The cell's text; empty outside the report.
  const wxString& Celda(int fila, int columna) const;
  // The format of a cell: kFormatoCabecera in row 0, the column's otherwise.
  unsigned Formato(int fila, int columna) const;
  // Entries 0 to m_numLineas - 1 of the line list, each followed by "\r\n";
  // empty without lines.
  wxString TextoLineas() const;
};

// Puts the texts into row `fila`, one per column from column 0.
void PonerFilaInforme(DatosInforme& d, int fila, std::initializer_list<wxString> celdas);

// The lines joined, each followed by "\r\n" (the last one too).
wxString UnirLineas(const std::vector<wxString>& lineas);

// The amounts of one receipt or client row, empty ones as zero (the rule of
// ImportesRecibo), so that one missing amount blanks no total and no sum.
struct ImportesInforme {
  COleCurrency servicios;  // renta
  COleCurrency otros;      // otro_importe1 + otro_importe2 + otro_importe3
  COleCurrency base;       // servicios + otros
  COleCurrency iva;
  COleCurrency irpf;
  COleCurrency total;  // renta + iva + irpf + the three others, the withholding with its sign
};
template <class Campos>
ImportesInforme ImportesDeFila(const Campos& fila) {
  const ImportesRecibo importes = ImportesDeCampos(fila);
  ImportesInforme i;
  i.servicios = ImporteOCero(importes.renta);
  i.otros = importes.Otros();
  i.base = importes.Base();
  i.iva = ImporteOCero(importes.iva);
  i.irpf = ImporteOCero(importes.irpf);
  i.total = importes.Total();
  return i;
}
// Running sums of the same amounts over the rows of a report.
struct SumasInforme : ImportesInforme {
  void Anadir(const ImportesInforme& fila);
};

// Reads every row of an open set, from the first, as copies of the columns
// the set binds through its `Campos` base (CamposRecibo, CamposInmueble). A
// database error raises; the rows read until then stay in `filas`. A set
// without rows gives no row.
template <class Campos, class Set>
void LeerFilasInforme(Set& rs, std::vector<Campos>& filas);

template <class Campos, class Set>
void LeerFilasInforme(Set& rs, std::vector<Campos>& filas) {
  if (rs.IsBOF() && rs.IsEOF()) return;
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) filas.push_back(static_cast<const Campos&>(rs));
}
