#pragma once
// CPrintString: prints a long plain text under a one-line title repeated at the
// top of every page, in a 10-point fixed-pitch font, word-wrapped to the page,
// with an optional page number at the foot of each page.
#include <wx/string.h>

class DestinoImpresion;

class CPrintString {
 public:
  // texto: the body; "\r\n" (or "\n") starts a new line. titulo: the line
  // repeated on every page, also part of the job's name. numerarPaginas: page
  // numbers are printed only when it equals 1.
  CPrintString(const wxString& texto, const wxString& titulo, int numerarPaginas);
  virtual ~CPrintString();

  // Prints on the printer the user chooses in the print dialog. False when the
  // user cancelled the dialog; true otherwise, also when the printer then
  // refused the job (nothing is printed and nothing is said then).
  bool Imprimir();
  // The same job sent to a given destination (a PDF file for "print to file").
  // For a PDF, false also when the file could not be written.
  bool Imprimir(const DestinoImpresion& destino);

 private:
  int m_tamanoFuente;  // points
  wxString m_texto;
  wxString m_titulo;
  int m_numerarPaginas;
};
