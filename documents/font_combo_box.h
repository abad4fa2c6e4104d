#pragma once
// The editor's font list: an editable drop-down list that fills itself with
// the face names of the fonts installed on the system, shortly after it is
// created (through a call queued behind its creator's start-up).
#include <wx/combobox.h>

class CFontComboBox : public wxComboBox {
 public:
  CFontComboBox(wxWindow* padre, wxWindowID id, const wxPoint& posicion = wxDefaultPosition,
                const wxSize& tamano = wxDefaultSize, long estilo = wxCB_DROPDOWN | wxCB_SORT);

  // Empties the list and adds every installed face name, in alphabetical
  // order.
  void LlenarFuentes();
};
