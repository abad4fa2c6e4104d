#pragma once
// CPrintString: prints a long plain text under a one-line title repeated at the
// top of every page, in a fixed-pitch font (10 points unless told), word-wrapped to the page,
// with an optional page number at the foot of each page.
#include <memory>

#include <wx/string.h>

class DestinoImpresion;
class FuenteLineas;

class CPrintString {
 public:
  // texto: the body; "\r\n" (or "\n") starts a new line. titulo: the line
  // repeated on every page, also part of the job's name. numerarPaginas: page
  // numbers are printed only when it equals 1. puntos: the size of the face.
  CPrintString(const wxString& texto, const wxString& titulo, int numerarPaginas, int puntos = 10);
  // The same with the body read line by line as the pages take it; each
  // line is laid out as a line of the text above would be. The lines are
  // borrowed: they must outlive the object.
  CPrintString(FuenteLineas& lineas, const wxString& titulo, int numerarPaginas, int puntos = 10);
  virtual ~CPrintString();

  // Prints on the printer the user chooses in the print dialog. True when the
  // job was printed. False when the user cancelled the dialog, and also when
  // no printer is installed or the printer refused the job; those two are
  // told to the user in a message box.
  bool Imprimir();
  // The same job sent to a given destination (a PDF file for "print to file");
  // a file that cannot be written is told like a refused job.
  bool Imprimir(const DestinoImpresion& destino);

 private:
  int m_tamanoFuente;  // points
  std::unique_ptr<FuenteLineas> m_propias;  // the lines of a text given whole
  FuenteLineas* m_lineas;
  wxString m_titulo;
  int m_numerarPaginas;
};
