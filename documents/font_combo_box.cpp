#include "documents/font_combo_box.h"

#include <wx/fontenum.h>

#include <algorithm>

CFontComboBox::CFontComboBox(wxWindow* padre, wxWindowID id, const wxPoint& posicion,
                             const wxSize& tamano, long estilo)
    : wxComboBox(padre, id, wxEmptyString, posicion, tamano, 0, nullptr, estilo) {
  CallAfter([this] { LlenarFuentes(); });
}

void CFontComboBox::LlenarFuentes() {
  wxArrayString caras = wxFontEnumerator::GetFacenames();
  // Names that start with "@" are the vertical variants of a face.
  caras.erase(std::remove_if(caras.begin(), caras.end(), [](const wxString& c) { return c.StartsWith("@"); }),
              caras.end());
  caras.Sort([](const wxString& a, const wxString& b) { return a.CmpNoCase(b); });
  Clear();
  Append(caras);
}
