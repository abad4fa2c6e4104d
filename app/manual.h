#pragma once
// The user manual as a printed document. Its text is kept in docs/manual.md
// in a small markup: "# " the title, "## " a section, "- " an item of a
// list, "1. " a numbered step; lines of text next to each other form one
// paragraph, and an empty line ends it. The build lays it out with the
// program's own print layer into the manual.pdf that "Ayuda / Manual" opens.
#include <wx/string.h>

#include <vector>

class Lienzo;

struct BloqueManual {
  enum Tipo { Titulo, Seccion, Parrafo, Punto, Paso };
  Tipo tipo = Parrafo;
  wxString texto;
  wxString marca;  // the number of a step ("3.")
  bool operator==(const BloqueManual&) const = default;
};

// The blocks of the manual's text, in order.
std::vector<BloqueManual> LeerTextoManual(const wxString& texto);

// Writes the manual's text as a PDF file (A4). False, with the reason in
// `error`, when the file could not be written.
bool EscribirManualPdf(const wxString& texto, const wxString& pdf, wxString& error);
