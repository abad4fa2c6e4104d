#pragma once
// The one character filter of the SEPA files and of the mandate reference:
// accented and special characters are transliterated, then the text is
// reduced to one of five allowed character sets. Besides the Spanish
// letters, every letter with marks of the languages written in Latin
// letters becomes its nearest letters of the set (ø o, ł l, ş s, æ ae, ß
// ss, þ th), and typographic quotes and dashes the plain ones; a letter of
// another script is outside the set.
#include <wx/string.h>

#include <string>
#include <string_view>

// Allowed sets by mode:
//   1  "0123456789"
//   2  "0123456789."
//   3  capitals, digits and "/-?:().,'+ " (the text is upper-cased first)
//   4  letters, digits and the blank
//   6  (and any other mode) letters, digits and "/-?:().,'+ ", the SEPA
//      basic Latin set
// The set and the maximum apply to the text once transliterated (ß counts
// as its two letters). A character outside the set becomes `reemplazo`. A
// replacement of "*" drops it in modes 1 to 4 and puts "?" in its place in
// the other modes; a replacement of code 0 also drops it.
wxString FiltrarCaracteresSepa(const wxString& texto, int modo, wxUniChar reemplazo);

// Mode 6 with a replacement of the set, as the ASCII bytes a file takes;
// at most `maximo` characters (all of them for a negative maximum).
std::string FiltrarCaracteresSepaAscii(const wxString& texto, char reemplazo, int maximo = -1);
// FiltrarCaracteresSepaAscii over UTF-8 text; a byte that does not begin a whole character
// counts as one character outside the set.
std::string FiltrarCaracteresSepaUtf8(std::string_view utf8, char reemplazo, int maximo = -1);

// FiltrarCaracteresSepaAscii appended to `destino` from one or more pieces,
// `maximo` characters at most in all (no limit when negative); with `xml`,
// &, <, >, " and ' go as their XML entities once filtered, so that no entity
// is ever cut. For texts written in bulk: no text is made on the way.
class FiltroSepaAscii {
 public:
  FiltroSepaAscii(std::string& destino, char reemplazo, int maximo, bool xml)
      : m_destino(destino), m_reemplazo(reemplazo), m_quedan(maximo < 0 ? SIZE_MAX : static_cast<size_t>(maximo)), m_xml(xml) {}
  FiltroSepaAscii& operator<<(const wxString& texto);
  FiltroSepaAscii& operator<<(std::string_view utf8);
  FiltroSepaAscii& operator<<(const std::string& utf8) { return *this << std::string_view(utf8); }
  FiltroSepaAscii& operator<<(const char* utf8) { return *this << std::string_view(utf8); }
  FiltroSepaAscii& operator<<(char32_t caracter) {
    Poner(caracter);
    return *this;
  }

 private:
  void Poner(char32_t caracter);
  void PonerFiltrado(wchar_t caracter);

  std::string& m_destino;
  char m_reemplazo;
  size_t m_quedan;
  bool m_xml;
};
