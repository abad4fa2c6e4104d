#pragma once
// The rich text of a letter as the program keeps it outside the editor's
// control: paragraphs of runs, each run one text in one character format.
// The RTF reader and writer, the merge and the printing work on it; the
// editor moves it in and out of its control.
//
// Three characters of a run's text stand for what is not a letter:
//   kTabulador      a tab,
//   kSaltoLinea     a line break inside the paragraph,
//   kSaltoPagina    a page break (what follows starts a new page).
// A paragraph's text holds no other character below U+0020.
#include <wx/string.h>

#include <cstddef>
#include <vector>

constexpr wchar_t kTabulador = L'\t';
constexpr wchar_t kSaltoLinea = L'\v';
constexpr wchar_t kSaltoPagina = L'\f';

// Face of a text whose font is not named.
extern const wchar_t* const kCaraPredeterminada;  // "Arial"

// Sizes in half points (24 is 12 points), the unit of RTF; kept within the
// range rich-text files allow.
constexpr int kMedioPuntosPredeterminado = 24;
constexpr int kMedioPuntosMinimo = 2;
constexpr int kMedioPuntosMaximo = 3276;
// Longest face name kept; longer names are cut.
constexpr std::size_t kLargoMaximoCara = 255;

struct FormatoCaracter {
  wxString cara = kCaraPredeterminada;
  int medioPuntos = kMedioPuntosPredeterminado;
  bool negrita = false;
  bool cursiva = false;
  bool subrayado = false;
  bool tachado = false;
  // The reader's own colour (black on paper) unless a colour is given.
  bool colorAutomatico = true;
  unsigned char rojo = 0;
  unsigned char verde = 0;
  unsigned char azul = 0;

  bool operator==(const FormatoCaracter&) const = default;
};

enum class Alineacion { Izquierda, Derecha, Centrado, Justificado };

struct Tramo {
  wxString texto;
  FormatoCaracter formato;

  bool operator==(const Tramo&) const = default;
};

struct Parrafo {
  std::vector<Tramo> tramos;
  Alineacion alineacion = Alineacion::Izquierda;
  // Format of the paragraph's end: the height of an empty paragraph. In a
  // paragraph with text it is the format of the last character.
  FormatoCaracter marca;

  bool operator==(const Parrafo&) const = default;
  // The runs' texts joined.
  wxString Texto() const;
  std::size_t Largo() const;
};

struct DocumentoTexto {
  std::vector<Parrafo> parrafos;

  bool operator==(const DocumentoTexto&) const = default;
  bool Vacio() const { return parrafos.empty(); }
  // The paragraphs' texts, each followed by "\n".
  wxString TextoPlano() const;
};

// Puts a document in its one canonical form: no empty run, neighbouring
// runs of one format joined, characters a paragraph may not hold removed,
// face names and sizes within their limits. Readers and the merge hand out
// documents in this form, so that two equal texts compare equal.
void Normalizar(DocumentoTexto& documento);
void NormalizarParrafo(Parrafo& parrafo);
void NormalizarFormato(FormatoCaracter& formato);

// Adds text in a format at the end of a paragraph (joined to the last run
// when it has the same format).
void AnadirTexto(Parrafo& parrafo, const wxString& texto, const FormatoCaracter& formato);

// Replaces the characters [desde, desde + largo) of the paragraph's text by
// `texto` in `formato`.
void ReemplazarEnParrafo(Parrafo& parrafo, std::size_t desde, std::size_t largo,
                         const wxString& texto, const FormatoCaracter& formato);

// Pastes whole paragraphs (as a reader gives them, each ended) at a place of
// a paragraph: the text before the place is continued by the first pasted
// paragraph, the other pasted paragraphs follow, and the text after the place
// makes one more paragraph in the format of the one it was cut from. An empty
// document first gets one empty paragraph.
void InsertarFragmento(DocumentoTexto& documento, std::size_t parrafo, std::size_t posicion,
                       const DocumentoTexto& fragmento);

// Format of the character at `posicion` of the paragraph's text (its mark's
// format past the last character).
const FormatoCaracter& FormatoEn(const Parrafo& parrafo, std::size_t posicion);
