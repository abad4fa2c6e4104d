#include "common/texto_ajeno.h"

#include <algorithm>

namespace {

// Characters that break the line, move the cursor or turn the direction of
// what follows: nothing a name or a path needs, and enough to make a
// message's words look like the program's.
bool EsControl(wxUniChar::value_type c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

wxString CitarTextoAjeno(const wxString& texto, size_t maximo) {
  wxString limpio;
  limpio.reserve(std::min(texto.length(), maximo + 1));
  bool blanco = false;
  for (const wxUniChar u : texto) {
    const wxUniChar::value_type c = u.GetValue();
    if (EsControl(c)) {
      if (!blanco) limpio += ' ';
      blanco = true;
      continue;
    }
    blanco = false;
    limpio += (c == 0x00AB || c == 0x00BB) ? wxUniChar('"') : u;
  }
  if (maximo < 3) maximo = 3;
  if (limpio.length() > maximo) {
    const size_t inicio = (maximo - 1) / 2, fin = maximo - 1 - inicio;
    limpio = limpio.Left(inicio) + wxString::FromUTF8("…") + limpio.Right(fin);
  }
  return wxString::FromUTF8("«") + limpio + wxString::FromUTF8("»");
}
