/*
 * Writes a DocumentoTexto as RTF in one pass over its paragraphs. The body is produced first, and
 * each face and colour gets its number when it is first used; the header with the font and colour
 * tables is built afterwards and put ahead of the body. The writer remembers the format in force,
 * so control words are written just for what changes between runs.
 */
#include "documents/rtf_escritor.h"

#include <map>
#include <tuple>
#include <vector>

#include "common/ficheros.h"

namespace {

using ClaveColor = std::tuple<int, int, int>;

// Text of a document in RTF: "\", "{" and "}" escaped, the rest of ASCII as
// it is, code page 1252 as "\'xx", anything else as "\uN?".
void EscribirTexto(std::string& salida, const wxString& texto) {
  static const char hex[] = "0123456789abcdef";
  for (wxUniChar c : texto) {
    const wxUint32 v = c.GetValue();
    // These three are tested before the control characters, since the branch that drops those
    // would lose any of them below 0x20. The space after the word ends it and is not part of the
    // text.
    if (c == kTabulador) {
      salida += "\\tab ";
    } else if (c == kSaltoLinea) {
      salida += "\\line ";
    } else if (c == kSaltoPagina) {
      salida += "\\page ";
    } else if (v == '\\' || v == '{' || v == '}') {
      salida += '\\';
      salida += static_cast<char>(v);
    } else if (v >= 0x20 && v < 0x7F) {
      salida += static_cast<char>(v);
    } else if (v < 0x20 || v == 0x7F) {
      // no other control character belongs to a text
    } else if (const int byte = ByteWindows1252(c); byte >= 0) {
      salida += "\\'";
      salida += hex[byte >> 4];
      salida += hex[byte & 0xF];
    } else {
      // 16-bit signed values; characters beyond them as surrogate pairs.
      auto unidad = [&](wxUint32 u) {
        salida += "\\u" + std::to_string(u > 32767 ? static_cast<long>(u) - 65536 : static_cast<long>(u)) + "?";
      };
      if (v > 0xFFFF) {
        // U+1F600 leaves 0xF600, which gives the pair 0xD83D and 0xDE00, written as -10179 and
        // -8704.
        const wxUint32 w = v - 0x10000;
        unidad(0xD800 + (w >> 10));
        unidad(0xDC00 + (w & 0x3FF));
      } else {
        unidad(v);
      }
    }
  }
}

// Serves for one document: the tables and the body are not emptied between calls. The document is
// held by reference and must outlive the writer.
class Escritor {
 public:
  explicit Escritor(const DocumentoTexto& doc) : m_doc(doc) {}
  std::string Escribir();

 private:
  int NumeroFuente(const wxString& cara);
  int NumeroColor(const FormatoCaracter& f);
  void CambiarA(const FormatoCaracter& f);

  const DocumentoTexto& m_doc;
  std::vector<wxString> m_caras;
  std::map<wxString, int> m_numeroCara;
  std::vector<ClaveColor> m_colores;
  std::map<ClaveColor, int> m_numeroColor;
  std::string m_cuerpo;
  FormatoCaracter m_actual;
};

int Escritor::NumeroFuente(const wxString& cara) {
  const auto it = m_numeroCara.find(cara);
  if (it != m_numeroCara.end()) return it->second;
  // The number is the face's place in m_caras, and the font table is written in that same order.
  const int n = static_cast<int>(m_caras.size());
  m_caras.push_back(cara);
  m_numeroCara[cara] = n;
  return n;
}

int Escritor::NumeroColor(const FormatoCaracter& f) {
  if (f.colorAutomatico) return 0;
  const ClaveColor clave{f.rojo, f.verde, f.azul};
  const auto it = m_numeroColor.find(clave);
  if (it != m_numeroColor.end()) return it->second;
  m_colores.push_back(clave);
  const int n = static_cast<int>(m_colores.size());  // entry 0 is the automatic colour
  m_numeroColor[clave] = n;
  return n;
}

// Writes the control words that turn the current format into `f`.
void Escritor::CambiarA(const FormatoCaracter& f) {
  std::string c;
  if (f.cara != m_actual.cara) c += "\\f" + std::to_string(NumeroFuente(f.cara));
  if (f.medioPuntos != m_actual.medioPuntos) c += "\\fs" + std::to_string(f.medioPuntos);
  if (f.negrita != m_actual.negrita) c += f.negrita ? "\\b" : "\\b0";
  if (f.cursiva != m_actual.cursiva) c += f.cursiva ? "\\i" : "\\i0";
  if (f.subrayado != m_actual.subrayado) c += f.subrayado ? "\\ul" : "\\ulnone";
  if (f.tachado != m_actual.tachado) c += f.tachado ? "\\strike" : "\\strike0";
  // Comparing numbers and not components makes two automatic colours equal whatever their red,
  // green and blue hold.
  if (NumeroColor(f) != NumeroColor(m_actual)) c += "\\cf" + std::to_string(NumeroColor(f));
  // One space ends the last control word, so that the text after it is not read as part of it.
  // Turning bold on at 24 half points gives "\fs24\b ". With no change nothing is written.
  if (!c.empty()) m_cuerpo += c + " ";
  m_actual = f;
}

std::string Escritor::Escribir() {
  // The body starts in the reader's plain format in font 0, so that font 0
  // is the first face used.
  FormatoCaracter primero;
  for (const Parrafo& p : m_doc.parrafos) {
    primero.cara = p.tramos.empty() ? p.marca.cara : p.tramos.front().formato.cara;
    break;
  }
  // The face is normalised as the runs are later; otherwise the same face could be registered
  // under two spellings and font 0 might not be the one used first.
  NormalizarFormato(primero);
  NumeroFuente(primero.cara);
  m_actual = FormatoCaracter();
  m_actual.cara = primero.cara;

  for (const Parrafo& parrafo : m_doc.parrafos) {
    // \pard returns the paragraph to left alignment, so Izquierda needs no word. It does not touch
    // the character format, so m_actual stays valid from one paragraph to the next.
    m_cuerpo += "\\pard";
    switch (parrafo.alineacion) {
      case Alineacion::Izquierda: break;
      case Alineacion::Derecha: m_cuerpo += "\\qr"; break;
      case Alineacion::Centrado: m_cuerpo += "\\qc"; break;
      case Alineacion::Justificado: m_cuerpo += "\\qj"; break;
    }
    m_cuerpo += " ";
    for (const Tramo& tramo : parrafo.tramos) {
      if (tramo.texto.empty()) continue;
      FormatoCaracter f = tramo.formato;
      NormalizarFormato(f);
      CambiarA(f);
      EscribirTexto(m_cuerpo, tramo.texto);
    }
    FormatoCaracter marca = parrafo.marca;
    NormalizarFormato(marca);
    // The paragraph end has a format of its own, so it is set before \par even when the paragraph
    // has no text.
    CambiarA(marca);
    m_cuerpo += "\\par\r\n";
  }

  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3082{\\fonttbl";
  for (std::size_t i = 0; i < m_caras.size(); ++i) {
    rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    EscribirTexto(rtf, m_caras[i]);
    rtf += ";}";
  }
  rtf += "}\r\n";
  if (!m_colores.empty()) {
    // The lone ";" is entry 0, the automatic colour, which is why NumeroColor counts chosen
    // colours from 1.
    rtf += "{\\colortbl ;";
    for (const ClaveColor& c : m_colores)
      rtf += "\\red" + std::to_string(std::get<0>(c)) + "\\green" + std::to_string(std::get<1>(c)) +
             "\\blue" + std::to_string(std::get<2>(c)) + ";";
    rtf += "}\r\n";
  }
  rtf += "{\\*\\generator brindel;}\\viewkind4\\uc1\r\n";
  rtf += m_cuerpo;
  rtf += "}\r\n";
  return rtf;
}

}  // namespace

std::string EscribirRtf(const DocumentoTexto& documento) {
  Escritor escritor(documento);
  return escritor.Escribir();
}
