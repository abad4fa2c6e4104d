#include "bank/filtro_sepa.h"

#include <algorithm>

#include "common/textos.h"

namespace {

// What a character becomes before the set is applied; 0 when it stays.
wchar_t Transliterar(wchar_t c) {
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

bool EsDigito(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool EsMayuscula(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool EsMinuscula(wchar_t c) { return c >= L'a' && c <= L'z'; }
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
    case 1: return EsDigito(c);
    case 2: return EsDigito(c) || c == L'.';
    case 3: return EsMayuscula(c) || EsDigito(c) || EsSignoSepa(c);
    case 4: return EsMayuscula(c) || EsMinuscula(c) || EsDigito(c) || c == L' ';
    default: return EsMayuscula(c) || EsMinuscula(c) || EsDigito(c) || EsSignoSepa(c);
  }
}

}  // namespace

std::string FiltrarCaracteresSepaAscii(const wxString& texto, char reemplazo, int maximo) {
  std::string resultado;
  const size_t limite = maximo < 0 ? texto.length() : std::min(texto.length(), static_cast<size_t>(maximo));
  resultado.reserve(limite);
  for (auto it = texto.begin(); it != texto.end() && resultado.size() < limite; ++it) {
    wchar_t c = static_cast<wchar_t>((*it).GetValue());
    if (const wchar_t t = Transliterar(c)) c = t;
    resultado += Permitido(c, 6) ? static_cast<char>(c) : reemplazo;
  }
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
  for (wxUniChar u : origen) {
    wchar_t c = static_cast<wchar_t>(u.GetValue());
    if (const wchar_t t = Transliterar(c)) c = t;
    if (Permitido(c, modo))
      resultado += c;
    else if (!quitar)
      resultado += sustituto;
  }
  return wxString(resultado);
}
