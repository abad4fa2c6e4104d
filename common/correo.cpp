/*
 * Screens an address by its characters and the position of its single @, without checking that the
 * domain exists.
 */
#include "common/correo.h"

bool DireccionCorreoValida(const wxString& email) {
  const size_t arroba = email.find('@');
  if (arroba == wxString::npos || arroba == 0 || arroba + 1 >= email.length()) return false;
  if (email.find('@', arroba + 1) != wxString::npos) return false;
  for (wxUniChar c : email) {
    const wxUniChar::value_type v = c.GetValue();
    // Blanks and control characters, including 0x80 to 0x9F.
    if (v <= 0x20 || v == 0x7F || (v >= 0x80 && v < 0xA0)) return false;
    if (wxString(",;<>\"").Find(c) != wxNOT_FOUND) return false;
  }
  return true;
}
