/*
 * Keeps letter text in one comparable form and edits it in place, outside any editor control.
 * Edits count positions over a paragraph's joined text, so a cut may fall inside a run or span
 * several. The two editing routines rebuild the run list by walking a running offset and splitting
 * the runs at the cuts. NormalizarParrafo then filters characters, drops empty runs, joins equal
 * neighbours and sets the paragraph's mark. InsertarFragmento calls it on both halves of the
 * paragraph it splits, while ReemplazarEnParrafo and AnadirTexto leave it to the caller.
 */
#include "documents/documento_texto.h"

#include <algorithm>
#include <iterator>

const wchar_t* const kCaraPredeterminada = L"Arial";

namespace {

bool CaracterPermitido(wxUniChar c) {
  // These three lie below 0x20, so they must pass before the range test rejects that block. A
  // plain "\n" is refused.
  if (c == kTabulador || c == kSaltoLinea || c == kSaltoPagina) return true;
  const wxUint32 v = c.GetValue();
  if (v < 0x20 || v == 0x7F || (v >= 0x80 && v < 0xA0)) return false;
  // Halves of a surrogate pair never stand alone in a text.
  return !(v >= 0xD800 && v <= 0xDFFF) && v <= 0x10FFFF;
}

wxString Filtrar(const wxString& texto) {
  // The first pass looks for a character to remove, so a text that needs no change is returned
  // without being rebuilt.
  bool limpio = true;
  for (wxUniChar c : texto)
    if (!CaracterPermitido(c)) {
      limpio = false;
      break;
    }
  if (limpio) return texto;
  wxString r;
  r.reserve(texto.length());
  for (wxUniChar c : texto)
    if (CaracterPermitido(c)) r += c;
  return r;
}

}  // namespace

wxString Parrafo::Texto() const {
  wxString t;
  for (const Tramo& tramo : tramos) t += tramo.texto;
  return t;
}

std::size_t Parrafo::Largo() const {
  std::size_t n = 0;
  for (const Tramo& tramo : tramos) n += tramo.texto.length();
  return n;
}

wxString DocumentoTexto::TextoPlano() const {
  wxString t;
  for (const Parrafo& p : parrafos) t << p.Texto() << "\n";
  return t;
}

void NormalizarFormato(FormatoCaracter& formato) {
  wxString cara;
  // The test against 0x20 is not redundant: CaracterPermitido would let a tab through.
  for (wxUniChar c : formato.cara)
    // A face name ends at ";" in a font table and holds no control character.
    if (c.GetValue() >= 0x20 && c != ';' && CaracterPermitido(c)) cara += c;
  cara.Trim(true).Trim(false);
  if (cara.length() > kLargoMaximoCara) cara.Truncate(kLargoMaximoCara);
  formato.cara = cara.empty() ? wxString(kCaraPredeterminada) : cara;
  // A size of 0 becomes 2 and one of 5000 becomes 3276.
  formato.medioPuntos = std::clamp(formato.medioPuntos, kMedioPuntosMinimo, kMedioPuntosMaximo);
  // Unused colour values would otherwise make two automatic formats compare unequal and keep their
  // runs apart.
  if (formato.colorAutomatico) formato.rojo = formato.verde = formato.azul = 0;
}

void NormalizarParrafo(Parrafo& parrafo) {
  NormalizarFormato(parrafo.marca);
  std::vector<Tramo> tramos;
  tramos.reserve(parrafo.tramos.size());
  for (Tramo& tramo : parrafo.tramos) {
    tramo.texto = Filtrar(tramo.texto);
    // A run emptied by the filter goes before neighbours are compared, so bold "A", a lone control
    // character in italics and bold "B" end as one bold run "AB".
    if (tramo.texto.empty()) continue;
    NormalizarFormato(tramo.formato);
    if (!tramos.empty() && tramos.back().formato == tramo.formato)
      tramos.back().texto += tramo.texto;
    else
      tramos.push_back(std::move(tramo));
  }
  parrafo.tramos = std::move(tramos);
  // An empty paragraph keeps its own mark, which still gives its height.
  if (!parrafo.tramos.empty()) parrafo.marca = parrafo.tramos.back().formato;
}

void Normalizar(DocumentoTexto& documento) {
  for (Parrafo& p : documento.parrafos) NormalizarParrafo(p);
}

void AnadirTexto(Parrafo& parrafo, const wxString& texto, const FormatoCaracter& formato) {
  if (texto.empty()) return;
  if (!parrafo.tramos.empty() && parrafo.tramos.back().formato == formato)
    parrafo.tramos.back().texto += texto;
  else
    parrafo.tramos.push_back({texto, formato});
}

// Replacing [1, 3) of runs "ab" and "cd" by "Z" gives "a", "Z", "d", the outer pieces in their old
// formats. An empty `texto` deletes, and `largo` 0 inserts. The mark is not updated here.
void ReemplazarEnParrafo(Parrafo& parrafo, std::size_t desde, std::size_t largo,
                         const wxString& texto, const FormatoCaracter& formato) {
  std::vector<Tramo> tramos;
  tramos.reserve(parrafo.tramos.size() + 2);
  const std::size_t hasta = desde + largo;
  std::size_t inicio = 0;
  bool puesto = false;
  // Puts the new text once, however many runs the range crosses.
  auto poner = [&] {
    if (!puesto && !texto.empty()) tramos.push_back({texto, formato});
    puesto = true;
  };
  for (Tramo& tramo : parrafo.tramos) {
    const std::size_t fin = inicio + tramo.texto.length();
    if (fin <= desde || inicio >= hasta) {
      if (inicio >= hasta) poner();
      tramos.push_back(std::move(tramo));
    } else {
      if (inicio < desde) tramos.push_back({tramo.texto.Mid(0, desde - inicio), tramo.formato});
      if (fin > hasta) {
        poner();
        tramos.push_back({tramo.texto.Mid(hasta - inicio), tramo.formato});
      }
    }
    inicio = fin;
  }
  // Reached with the text still pending when the range runs to the end of the paragraph or starts
  // past it.
  poner();
  // Joins what the cut left side by side in one format.
  parrafo.tramos.clear();
  for (Tramo& t : tramos) AnadirTexto(parrafo, t.texto, t.formato);
}

// Pasting paragraphs "X" and "Y" at position 4 of "HolaAdios" gives "HolaX", "Y" and "Adios".
// Places past the end are brought back to the last paragraph or character.
void InsertarFragmento(DocumentoTexto& documento, std::size_t parrafo, std::size_t posicion,
                       const DocumentoTexto& fragmento) {
  if (documento.parrafos.empty()) documento.parrafos.emplace_back();
  if (fragmento.parrafos.empty()) return;
  parrafo = std::min(parrafo, documento.parrafos.size() - 1);
  Parrafo& destino = documento.parrafos[parrafo];
  posicion = std::min(posicion, destino.Largo());

  // The text after the place, in its own paragraph.
  Parrafo resto;
  resto.alineacion = destino.alineacion;
  // Counts when nothing follows the place: the empty last paragraph then takes its height from
  // this mark.
  resto.marca = destino.marca;
  std::size_t inicio = 0;
  std::vector<Tramo> antes;
  for (Tramo& tramo : destino.tramos) {
    const std::size_t fin = inicio + tramo.texto.length();
    if (fin <= posicion) {
      antes.push_back(std::move(tramo));
    } else if (inicio >= posicion) {
      resto.tramos.push_back(std::move(tramo));
    } else {
      antes.push_back({tramo.texto.Mid(0, posicion - inicio), tramo.formato});
      resto.tramos.push_back({tramo.texto.Mid(posicion - inicio), tramo.formato});
    }
    inicio = fin;
  }
  destino.tramos = std::move(antes);
  for (const Tramo& t : fragmento.parrafos.front().tramos) destino.tramos.push_back(t);
  NormalizarParrafo(destino);
  NormalizarParrafo(resto);

  std::vector<Parrafo> nuevos(fragmento.parrafos.begin() + 1, fragmento.parrafos.end());
  nuevos.push_back(std::move(resto));
  // The insertion may move the paragraphs in memory, so `destino` must not be used after it.
  documento.parrafos.insert(documento.parrafos.begin() + static_cast<std::ptrdiff_t>(parrafo) + 1,
                            std::make_move_iterator(nuevos.begin()), std::make_move_iterator(nuevos.end()));
}

// With runs of 3 and 2 characters, position 3 gives the second run's format and position 5 the
// mark's. The reference points into the paragraph and lasts until its runs change.
const FormatoCaracter& FormatoEn(const Parrafo& parrafo, std::size_t posicion) {
  std::size_t inicio = 0;
  for (const Tramo& tramo : parrafo.tramos) {
    if (posicion < inicio + tramo.texto.length()) return tramo.formato;
    inicio += tramo.texto.length();
  }
  return parrafo.marca;
}
