#pragma once
// The user manual. Its text is kept in docs/manual.md, in Markdown; the
// pictures of its windows are drawn by the program itself at each build
// (docs/captura). The build turns them into the help book that "Ayuda /
// Manual" shows in the program (manual.htb) and into manual.pdf, both beside
// the program; the Markdown is read by the md4c library, which writes the
// HTML that both are made from.
#include <wx/string.h>

#include <vector>

// One page of the help book: a chapter ("## " heading) of the manual.
struct CapituloManual {
  struct Apartado {
    wxString titulo;  // plain text
    wxString ancla;   // the name of its anchor in the page
  };
  wxString titulo;   // plain text
  wxString fichero;  // the page's name in the book ("capitulo_01.html")
  wxString html;     // the chapter's body, from its heading on
  std::vector<Apartado> apartados;  // its "### " sections, in order
};

// The manual split the way the help book shows it.
struct ManualHtml {
  wxString titulo;    // the "# " heading
  wxString prologo;   // what comes between the title and the first chapter
  std::vector<CapituloManual> capitulos;
  std::vector<wxString> imagenes;  // the pictures it shows, as written, once each
};

// The manual's Markdown as the body of an HTML page (UTF-8 text), as the
// Markdown library writes it (tables understood, raw HTML left as text).
// False when the library refused the text.
bool MarkdownAHtml(const wxString& markdown, wxString& html);

// The body of the manual's HTML split into its title, its prologue and its
// chapters.
ManualHtml PartirManual(const wxString& html);

// Writes the help book (a zip archive with the book's project, contents,
// index, one page per chapter and the pictures read from `carpetaImagenes`)
// to `htb`. False, with the reason in `error`, when it could not.
bool EscribirLibroAyuda(const wxString& markdown, const wxString& carpetaImagenes, const wxString& htb,
                        wxString& error);

// Writes the manual as a PDF file (A4), its pictures read from
// `carpetaImagenes`. False, with the reason in `error`, when the file could
// not be written. Needs the toolkit started (it draws text).
bool EscribirManualPdf(const wxString& markdown, const wxString& pdf, wxString& error,
                       const wxString& carpetaImagenes = wxString());
