#pragma once
// How a document reads in a failed test's message: paragraph by paragraph,
// each run with its text and format.
#include <ostream>

#include "documents/documento_texto.h"

inline void PrintTo(const FormatoCaracter& f, std::ostream* os) {
  *os << f.cara.utf8_string() << " " << f.medioPuntos << (f.negrita ? " N" : "") << (f.cursiva ? " K" : "")
      << (f.subrayado ? " S" : "") << (f.tachado ? " T" : "");
  if (!f.colorAutomatico) *os << " #" << int(f.rojo) << "," << int(f.verde) << "," << int(f.azul);
}

inline void PrintTo(const DocumentoTexto& d, std::ostream* os) {
  for (const Parrafo& p : d.parrafos) {
    *os << "\n  [" << static_cast<int>(p.alineacion) << " marca ";
    PrintTo(p.marca, os);
    *os << "]";
    for (const Tramo& t : p.tramos) {
      wxString texto = t.texto;
      texto.Replace("\f", "\\f");
      texto.Replace("\v", "\\v");
      texto.Replace("\t", "\\t");
      *os << " «" << texto.utf8_string() << "» (";
      PrintTo(t.formato, os);
      *os << ")";
    }
  }
}
