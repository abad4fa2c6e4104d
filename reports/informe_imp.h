#pragma once
// CInformeImp: the report printer. Prints a report already laid out as lines
// of fixed-pitch text, 50 body lines to a page, each page with the print
// date, the title, the column header line in a ruled band, the body lines
// each over a rule, and the page number at the foot.
//
// The caller owns the lines; the printer only reads them, so they must
// outlive it:
//
//   std::vector<wxString> lineas = ...;   // [0] is the column header line
//   CInformeImp informe(lineas.data(), static_cast<int>(lineas.size()),
//                       wxString::FromUTF8("Informe Facturación"));
//   informe.Imprimir(1);
//
// Page layout, in 0.1 mm from the top-left corner of the printable area
// (a report is laid out for A4 and is not scaled to other paper; what does
// not fit the printable area is simply not printed):
//   "Fecha informe: dd/mm/yyyy"  (50, 50)-(1950, 100), one line, left
//   title, heavy 5 mm            (50, 100)-(1950, 150), centred at the top
//   page frame                   (50, 200)-(1950, 2800)
//   header band                  (50, 200)-(1950, 300), line 0 inside it
//   body line i (0 to 49)        (60, 310 + 50i)-(1940, 350 + 50i), on the
//                                bottom of its box, rule under it at
//                                y = 350 + 50i from x 50 to 1950
//   "Página n" (thousands point) (0, 2800)-(2100, 2900), centred
// Texts are 2.9 mm high in a fixed-pitch face (the title 5 mm); a line
// longer than its box is cut at the box's right edge, never wrapped: a
// body line of up to 122 characters fits.
#include <memory>

#include <wx/font.h>
#include <wx/string.h>

class DestinoImpresion;
class FuenteLineas;
class Lienzo;

class CInformeImp {
 public:
  // lineas[0] is the column header line, lineas[1 .. numLineas - 1] the body
  // lines in order. Nothing is printed yet. With fewer than one line the
  // report prints its page without header text.
  CInformeImp(const wxString* lineas, int numLineas, const wxString& titulo);
  // The same with the lines read one by one as the pages take them (line 0
  // the column header line); borrowed, as above.
  CInformeImp(FuenteLineas& lineas, const wxString& titulo);
  virtual ~CInformeImp();
  CInformeImp(const CInformeImp&) = delete;
  CInformeImp& operator=(const CInformeImp&) = delete;

  // Prints `copias` copies on the printer the user picks in the print
  // dialog, each copy one job named "Informe" with its pages numbered from
  // 1. Cancelling the dialog prints nothing and says nothing; a printer that
  // is missing or refuses the job is told in a message box and ends the
  // printing. On the printer each copy asks through the dialog again.
  void Imprimir(int copias);
  // The same to a given destination (a PDF file: every copy writes the same
  // file). True when every copy was printed.
  bool Imprimir(int copias, const DestinoImpresion& destino);

  // Pages a report of `numLineas` lines takes: ceil((numLineas - 1) / 50),
  // and at least one.
  static int PaginasNecesarias(int numLineas);

  // Body lines a page takes.
  static constexpr int kLineasPorPagina = 50;

  // Used by the print job: readies one copy (first body line, page 0,
  // fonts), then draws the next page and says whether more follow.
  void PrepararImpresion(Lienzo& lienzo);
  bool ImprimirPagina(Lienzo& lienzo);

 private:
  std::unique_ptr<FuenteLineas> m_arreglo;  // the lines of an array given
  FuenteLineas* m_lineas;                   // borrowed, or m_arreglo
  wxString m_titulo;
  int m_numLineas;
  wxString m_cabecera;  // line 0, read once per copy
  int m_masPaginas = 0;
  int m_pagina = 0;
  int m_siguienteLinea = 1;
  wxFont m_fuenteNormal;  // 2.9 mm: date, header line, body lines, page number
  wxFont m_fuenteTitulo;  // 5 mm, heavy: the title
};
