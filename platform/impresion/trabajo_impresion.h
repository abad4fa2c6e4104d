#pragma once
// A print job: a sequence of pages drawn on a Lienzo (see lienzo.h for units),
// sent either to a printer chosen in the print dialog or to a PDF file. The
// drawing code is the same for both.
//
// Writing a job: derive from TrabajoImpresion and give
//   - Comenzar(): go back to the first page (called before every pass: the
//     layer may first run the pages in measuring mode to count them);
//   - QuedanPaginas(): whether another page follows;
//   - DibujarPagina(): draw the next page (numbered from 1) and advance.
// Then call Imprimir(DestinoImpresion::Impresora(parent)) for the user, or
// Imprimir(DestinoImpresion::Pdf(path)) for a file.
//
// A job whose page count is known beforehand needs no class of its own:
//
//   TrabajoDePaginas trabajo("Recibos", paginas, [&](Lienzo& lienzo, int pagina) {
//     lienzo.PonerFuente(lienzo.CrearFuente(40, "Times New Roman"));
//     lienzo.DibujarTexto(texto, wxRect(350, 450, 1650, 85), kTextoIzquierda);
//   });
//   if (trabajo.Imprimir(DestinoImpresion::Pdf(ruta)) == ResultadoImpresion::Fallo)
//     AfxMessageBox(trabajo.UltimoError());
#include <wx/string.h>

#include <functional>

class Lienzo;
class wxWindow;

// Where a job goes.
class DestinoImpresion {
 public:
  // The printer, through the print dialog (shared print settings; see
  // datos_impresion.h). `padre` may be null.
  static DestinoImpresion Impresora(wxWindow* padre = nullptr);
  // The printer last chosen in the print dialog, with its settings, without
  // asking again (the next document of one command); the dialog when the
  // choice is not a printer of the print server.
  static DestinoImpresion ImpresoraElegida(wxWindow* padre = nullptr);
  // A PDF file, written whole or not at all. Paper: that of the shared print
  // settings when one is chosen there, else A4; the printable area is the
  // whole sheet. A job with no page gives a file with one blank page (readers
  // refuse a PDF without pages).
  static DestinoImpresion Pdf(const wxString& ruta);

  bool EsPdf() const { return m_pdf; }
  const wxString& Ruta() const { return m_ruta; }
  wxWindow* Padre() const { return m_padre; }
  bool Preguntar() const { return m_preguntar; }

 private:
  bool m_pdf = false;
  bool m_preguntar = true;
  wxString m_ruta;
  wxWindow* m_padre = nullptr;
};

enum class ResultadoImpresion {
  Impreso,       // the job ran to its end (possibly with no page at all)
  Cancelado,     // the user cancelled the print dialog: nothing printed
  SinImpresora,  // no printer is installed (or the print server is not running)
  Fallo,         // the printer refused the job or the file could not be written;
                 // UltimoError() says why
};

// For tests: the printer target prints on the print server's default printer
// without showing the print dialog, exactly as after the user confirmed it.
// False puts the dialog back.
void FijarImpresionSinDialogo(bool sinDialogo);
// For tests: jobs sent to the printer are written to this PDF file instead,
// with no dialog; an empty path puts the printer back.
void FijarImpresoraPdf(const wxString& ruta);

// Shows the failure of a job in a message box: the text of UltimoError() for
// SinImpresora and Fallo; nothing for the other results. True when the job
// was printed.
class TrabajoImpresion;
bool InformarResultadoImpresion(const TrabajoImpresion& trabajo, ResultadoImpresion resultado);

class TrabajoImpresion {
 public:
  virtual ~TrabajoImpresion() = default;

  // Name of the job (the printer queue's entry, the PDF's title).
  virtual wxString Nombre() const = 0;
  virtual void Comenzar(Lienzo& lienzo) = 0;
  virtual bool QuedanPaginas() const = 0;
  virtual void DibujarPagina(Lienzo& lienzo, int pagina) = 0;

  ResultadoImpresion Imprimir(const DestinoImpresion& destino);
  // Spanish text of the last failure, for a message to the user.
  const wxString& UltimoError() const { return m_error; }

  // Used by the targets (not by the jobs): counts the pages in measuring mode,
  // and draws page `pagina` (from 1), going back to the start when a page
  // before the last one drawn is asked for.
  int ContarPaginas(Lienzo& lienzo);
  void ImprimirPagina(Lienzo& lienzo, int pagina);

 protected:
  void PonerError(const wxString& error) { m_error = error; }

 private:
  ResultadoImpresion ImprimirEnPdf(const wxString& ruta);
  ResultadoImpresion ImprimirEnImpresora(wxWindow* padre, bool preguntar);

  wxString m_error;
  int m_ultimaDibujada = 0;  // last page drawn or skipped since Comenzar
};

// A job of a fixed number of pages, each drawn by one function.
class TrabajoDePaginas : public TrabajoImpresion {
 public:
  using Dibujo = std::function<void(Lienzo& lienzo, int pagina)>;
  TrabajoDePaginas(const wxString& nombre, int paginas, Dibujo dibujo)
      : m_nombre(nombre), m_paginas(paginas), m_dibujo(std::move(dibujo)) {}

  wxString Nombre() const override { return m_nombre; }
  void Comenzar(Lienzo&) override { m_siguiente = 1; }
  bool QuedanPaginas() const override { return m_siguiente <= m_paginas; }
  void DibujarPagina(Lienzo& lienzo, int pagina) override {
    ++m_siguiente;
    if (m_dibujo) m_dibujo(lienzo, pagina);
  }

 private:
  wxString m_nombre;
  int m_paginas;
  Dibujo m_dibujo;
  int m_siguiente = 1;
};
