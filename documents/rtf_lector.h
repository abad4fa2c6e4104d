#pragma once
// Reader of rich-text files (RTF) for what the program writes and what a
// word processor saves for such letters: fonts, colours, bold, italic,
// underline, strike-out, size, paragraph alignment, paragraphs, tabs, line
// and page breaks, the "\'xx" escapes of code page 1252 and the "\u"
// characters. Groups it does not use (style sheets, pictures, headers,
// document information, any "\*" group) are skipped with their contents.
//
// Any input ends in time proportional to its length: the reader walks the
// bytes once, keeps its group levels on a list of its own (no recursion),
// and refuses a file that is too large, nested too deeply, cut short or not
// RTF at all.
#include <cstddef>
#include <string>

#include <wx/string.h>

#include "documents/documento_texto.h"

struct LimitesRtf {
  std::size_t maxBytes = 32u << 20;   // whole file
  int maxProfundidad = 256;           // groups inside groups
  std::size_t maxParrafos = 400000;
  std::size_t maxFuentes = 4096;      // entries of the font table
  std::size_t maxColores = 4096;      // entries of the colour table
};

// The document in `bytes`, in the canonical form of Normalizar. False, with
// the reason in Spanish in `error` and the document empty, when the bytes
// are refused.
bool LeerRtf(const std::string& bytes, DocumentoTexto& documento, wxString& error,
             const LimitesRtf& limites = LimitesRtf());
