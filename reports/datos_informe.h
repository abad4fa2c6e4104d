#pragma once
// What the report window shows: the cells of its grid, the line list of its
// text view (month billing only), the cell formats and the title, held whole
// (DatosInforme) or read from the report's table as they are shown
// (listado_en_base.h). The builders (listados.h) make it from rows read out
// of a record set; nothing here needs a window.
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
#include "platform/lineas_texto.h"
#include "platform/ole_currency.h"

// Columns a report may have.
constexpr int kMaxColumnasInforme = 13;

// A report as its window reads it: the grid cell by cell, and, as the
// FuenteLineas it is, the line list of the month billing (no line in the
// other listings). A listing read from its table reads the rows shown; a
// database error then leaves those cells empty and goes into Errores().
class Listado : public FuenteLineas {
 public:
  // Rows, the caption row and the sums row included; 0 for a report that
  // could not be built.
  virtual int Filas() const = 0;
  // Columns in use; 0 without rows.
  virtual int Columnas() const = 0;
  virtual wxString TextoCelda(int fila, int columna) = 0;
  // The format of a cell: kFormatoCabecera in row 0, the column's otherwise.
  virtual unsigned FormatoCelda(int fila, int columna) const = 0;
  // The texts of rows 1 and up of a column that decide how wide it must
  // be: all of them, or those that may be the widest (TextosAnchos).
  virtual std::vector<wxString> TextosParaAncho(int columna) = 0;
  // The title of the printed grid and text (month billing); empty otherwise.
  virtual wxString Titulo() const = 0;
  // Database errors met since the last call, handed over once.
  virtual ErroresBase TomarErrores() { return {}; }
};

// Widths of the letters of a face, to tell which texts of a column may be
// its widest without measuring every one of them. A new one counts every
// letter 1 wide: a text's width is its length.
class AnchosLetras {
 public:
  AnchosLetras() { m_anchos.fill(1); }
  // The width of `letra` (letters from U+0180 on all take the width set for
  // U+FFFF, 1 unless set).
  void Poner(wxUniChar letra, int ancho);
  int Estimar(const wxString& texto) const;

 private:
  std::array<int, 0x180> m_anchos{};
  int m_otras = 1;
};

// The texts of one column that may be its widest: the few whose estimated
// width is largest, each once. A proportional face draws letters of
// different widths, so the estimate (letter by letter, without kerning) may
// be a little off: enough of them are kept for the widest to be among them.
class TextosAnchos {
 public:
  static constexpr std::size_t kTextos = 8;
  void Anadir(const wxString& texto, const AnchosLetras& anchos);
  std::vector<wxString> Textos() const;

 private:
  struct Texto {
    int estimado;
    wxString texto;
  };
  std::vector<Texto> m_textos;  // the widest first
};

// Cell formats, with the values of the classic text-drawing flags (and of
// the print layer's FormatoTexto): one line, left (32), one line, right (34),
// one line, right and vertically centred (38); the captions of row 0 are
// always one line, centred both ways (37).
constexpr unsigned kFormatoIzquierda = 32;
constexpr unsigned kFormatoDerecha = 34;
constexpr unsigned kFormatoDerechaCentrado = 38;
constexpr unsigned kFormatoCabecera = 37;

// A report held whole, every cell and line made when it was built.
struct DatosInforme : Listado {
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

  int Filas() const override { return m_numLineas; }
  int Columnas() const override { return m_numLineas > 0 ? m_numColumnas : 0; }
  wxString TextoCelda(int fila, int columna) override { return Celda(fila, columna); }
  unsigned FormatoCelda(int fila, int columna) const override { return Formato(fila, columna); }
  std::vector<wxString> TextosParaAncho(int columna) override;
  wxString Titulo() const override { return m_titulo; }
  int NumeroLineas() override;
  wxString Linea(int i) override;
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
