/*
 * Fills a drop-down list with the installed font faces in a deferred call, so the list is still
 * empty when the constructor returns.
 */
#include "documents/font_combo_box.h"

#include <wx/fontenum.h>

CFontComboBox::CFontComboBox(wxWindow* padre, wxWindowID id, const wxPoint& posicion,
                             const wxSize& tamano, long estilo)
    : wxComboBox(padre, id, wxEmptyString, posicion, tamano, 0, nullptr, estilo) {
  CallAfter([this] { LlenarFuentes(); });
}

void CFontComboBox::LlenarFuentes() {
  wxArrayString caras;
  // Names that start with "@" are the vertical variants of a face.
  for (const wxString& cara : wxFontEnumerator::GetFacenames())
    if (!cara.StartsWith("@")) caras.Add(cara);
  // Letter case is ignored, so a lower-case name is not sent behind all the capitalised ones.
  caras.Sort([](const wxString& a, const wxString& b) { return a.CmpNoCase(b); });
  Clear();
  Append(caras);
}
