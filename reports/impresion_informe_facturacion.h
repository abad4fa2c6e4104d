#pragma once
// The billing report on paper: on every page the title, the subtitle and
// the column header centred in bands 5 mm high from y = 10 mm, the body
// lines in bands 5.3 mm high from y = 26.5 mm (one line each, at the top of
// its band, never wrapped), and "Página n" centred in the footer band. The
// face is fixed-pitch, 3.4 mm high; x runs from 5 mm to 200 mm.
//
// Lines per page follow from the printable height: every body line ends
// above the footer band, which stands at y = 270 mm or 5 mm above the foot
// of a shorter printable area, so that a page holds 45 lines on A4. Each line
// is printed once, in order; a list that ends with a page starts no empty
// page.
#include <wx/font.h>
#include <wx/string.h>

#include "platform/impresion/trabajo_impresion.h"
#include "reports/lineas_informe_facturacion.h"

// Top of the footer band and body lines a page holds, for a printable area
// of `altoImprimible` (0.1 mm). At least one line, so that printing ends.
int PiePaginaInformeFacturacion(int altoImprimible);
int LineasPorPaginaInformeFacturacion(int altoImprimible);

class TrabajoInformeFacturacion : public TrabajoImpresion {
 public:
  // The texts and the list are borrowed for the job's life.
  TrabajoInformeFacturacion(const wxString& titulo, const wxString& subtitulo, const wxString& cabecera,
                            const CListaLineas& lineas);
  wxString Nombre() const override { return "Informe"; }
  void Comenzar(Lienzo& lienzo) override;
  bool QuedanPaginas() const override;
  void DibujarPagina(Lienzo& lienzo, int pagina) override;

 private:
  const wxString& m_titulo;
  const wxString& m_subtitulo;
  const wxString& m_cabecera;
  const CListaLineas& m_lineas;
  wxFont m_fuente;
  int m_siguiente = 0;
  bool m_primera = true;
};

// Prints the report on `destino`. The failures are told to the user: no
// printer, "Error al imprimir, salga del programa y vuelva a intentarlo";
// a refused job or an unwritable file, why. Cancelling the print dialog
// prints nothing and says nothing. True when it was printed.
bool ImprimirInformeFacturacion(const wxString& titulo, const wxString& subtitulo, const wxString& cabecera,
                                const CListaLineas& lineas, const DestinoImpresion& destino);
