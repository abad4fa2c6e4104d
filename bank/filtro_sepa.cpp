#include "bank/filtro_sepa.h"

#include <algorithm>

#include "common/caracteres.h"
#include "common/textos.h"

namespace {

// What a character of the program's own table becomes before the set is
// applied (the Spanish letters, the euro sign, the signs a bank file has
// no room for); 0 when the table does not hold it.
wchar_t TransliterarPropio(char32_t c) {
  switch (c) {
    case L'á': case L'à': case L'ä': return L'a';
    case L'é': case L'è': case L'ë': return L'e';
    case L'í': case L'ì': case L'ï': return L'i';
    case L'ó': case L'ò': case L'ö': return L'o';
    case L'ú': case L'ù': case L'ü': return L'u';
    case L'Á': case L'À': case L'Ä': return L'A';
    case L'É': case L'È': case L'Ë': return L'E';
    case L'Í': case L'Ì': case L'Ï': return L'I';
    case L'Ó': case L'Ò': case L'Ö': return L'O';
    case L'Ú': case L'Ù': case L'Ü': return L'U';
    case L'Ñ': return L'N';
    case L'ñ': return L'n';
    case L'€': return L'e';
    case L'ç': return L'c';
    case L'Ç': return L'C';
    case L'{': case L'[': return L'(';
    case L'}': case L']': return L')';
    case L'\\': return L'/';
    case L'_': return L'-';
    case L'=': case L';': return L':';
    case L'"': case L'`': case L'´': case L'^': case L'·': return L'\'';
    default: return 0;
  }
}

// The Latin letters nearest to each of U+00C0 to U+017F, the letters with
// marks of the European languages written in Latin letters: the mark goes
// (ø o, ł l, ő o), a letter made of two becomes both (æ ae, œ oe, ß ss, þ
// th); an empty text for the two signs among them (× and ÷).
const char* const kLetrasLatinas[] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};

// The nearest characters of the set to a letter or sign beyond the
// program's own table; null when there are none.
const char* LetraLatina(char32_t c) {
  if (c >= 0xC0 && c <= 0x17F) return kLetrasLatinas[c - 0xC0];
  switch (c) {
    case 0xA0: return " ";                                    // no-break space
    case 0x218: return "S"; case 0x219: return "s";           // Romanian comma below
    case 0x21A: return "T"; case 0x21B: return "t";
    case 0x1E9E: return "SS";                                 // capital sharp s
    case 0x2010: case 0x2011: case 0x2013: case 0x2014: return "-";
    case 0x2018: case 0x2019: case 0x201A: case 0x201B:
    case 0x201C: case 0x201D: case 0x201E: return "'";
    default: return nullptr;
  }
}

// What a character becomes before the set is applied: one or two
// characters put in `salida`, their number returned; 0 when it stays.
int Transliterar(char32_t c, wchar_t (&salida)[2]) {
  if (const wchar_t t = TransliterarPropio(c)) {
    salida[0] = t;
    return 1;
  }
  const char* latina = LetraLatina(c);
  if (!latina || !latina[0]) return 0;
  salida[0] = static_cast<wchar_t>(latina[0]);
  if (!latina[1]) return 1;
  salida[1] = static_cast<wchar_t>(latina[1]);
  return 2;
}

bool EsSignoSepa(wchar_t c) {
  switch (c) {
    case L'/': case L'-': case L'?': case L':': case L'(': case L')':
    case L'.': case L',': case L'\'': case L'+': case L' ':
      return true;
    default:
      return false;
  }
}

bool Permitido(wchar_t c, int modo) {
  switch (modo) {
    case 1: return EsDigitoAscii(c);
    case 2: return EsDigitoAscii(c) || c == L'.';
    case 3: return EsMayusculaAscii(c) || EsDigitoAscii(c) || EsSignoSepa(c);
    case 4: return EsAlfanumericoAscii(c) || c == L' ';
    default: return EsAlfanumericoAscii(c) || EsSignoSepa(c);
  }
}

// The next character of UTF-8 text, moving `i` past it; U+FFFD for a byte
// that does not begin a whole character (which then counts alone).
char32_t SiguienteUtf8(std::string_view t, size_t& i) {
  const unsigned char b = static_cast<unsigned char>(t[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  const int largo = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  if (largo == 0 || (largo == 3 && b >= 0xF0) || i + largo > t.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = b & (largo == 2 ? 0x1F : largo == 3 ? 0x0F : 0x07);
  for (int k = 1; k < largo; ++k) {
    const unsigned char s = static_cast<unsigned char>(t[i + k]);
    if ((s & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (s & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  if ((largo == 3 && c < 0x800) || (largo == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(largo);
  return c;
}

}  // namespace

void FiltroSepaAscii::Poner(char32_t caracter) {
  wchar_t salida[2];
  const int n = Transliterar(caracter, salida);
  if (n == 0) {
    PonerFiltrado(static_cast<wchar_t>(caracter));
    return;
  }
  for (int i = 0; i < n; ++i) PonerFiltrado(salida[i]);
}

void FiltroSepaAscii::PonerFiltrado(wchar_t c) {
  if (m_quedan == 0) return;
  --m_quedan;
  const char filtrado = Permitido(c, 6) ? static_cast<char>(c) : m_reemplazo;
  if (m_xml) {
    switch (filtrado) {
      case '&': m_destino += "&amp;"; return;
      case '<': m_destino += "&lt;"; return;
      case '>': m_destino += "&gt;"; return;
      case '"': m_destino += "&quot;"; return;
      case '\'': m_destino += "&apos;"; return;
      default: break;
    }
  }
  m_destino += filtrado;
}

FiltroSepaAscii& FiltroSepaAscii::operator<<(const wxString& texto) {
  // Read in place: the text's own characters, no copy of them.
  const wxStringCharType* c = texto.wx_str();
  for (size_t i = 0, n = texto.length(); i < n && m_quedan > 0; ++i) Poner(static_cast<char32_t>(c[i]));
  return *this;
}

FiltroSepaAscii& FiltroSepaAscii::operator<<(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size() && m_quedan > 0;) Poner(SiguienteUtf8(utf8, i));
  return *this;
}

std::string FiltrarCaracteresSepaAscii(const wxString& texto, char reemplazo, int maximo) {
  std::string resultado;
  resultado.reserve(maximo < 0 ? texto.length() : std::min(texto.length(), static_cast<size_t>(maximo)));
  FiltroSepaAscii(resultado, reemplazo, maximo, false) << texto;
  return resultado;
}

std::string FiltrarCaracteresSepaUtf8(std::string_view utf8, char reemplazo, int maximo) {
  std::string resultado;
  FiltroSepaAscii(resultado, reemplazo, maximo, false) << utf8;
  return resultado;
}

wxString FiltrarCaracteresSepa(const wxString& texto, int modo, wxUniChar reemplazo) {
  const wxString origen = modo == 3 ? ConvertirMayusculas(texto) : texto;
  const bool modoQueQuita = modo >= 1 && modo <= 4;
  bool quitar = false;
  wchar_t sustituto = static_cast<wchar_t>(reemplazo.GetValue());
  if (reemplazo == '*') {
    if (modoQueQuita)
      quitar = true;
    else
      sustituto = L'?';
  } else if (reemplazo == 0) {
    quitar = true;
  }

  std::wstring resultado;
  resultado.reserve(origen.length());
  auto poner = [&](wchar_t c) {
    if (Permitido(c, modo))
      resultado += c;
    else if (!quitar)
      resultado += sustituto;
  };
  for (wxUniChar u : origen) {
    wchar_t salida[2];
    const int n = Transliterar(u.GetValue(), salida);
    if (n == 0) poner(static_cast<wchar_t>(u.GetValue()));
    for (int i = 0; i < n; ++i) poner(salida[i]);
  }
  return wxString(resultado);
}
