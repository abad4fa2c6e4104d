#pragma once
// Row selection button of the client search: it carries the record reference
// of the row it selects, set by its owner and read back when it is pressed.
#include <wx/button.h>

class CButtonSeleccionar : public wxButton {
 public:
  CButtonSeleccionar() = default;
  CButtonSeleccionar(wxWindow* padre, wxWindowID id, const wxString& texto,
                     const wxPoint& posicion = wxDefaultPosition,
                     const wxSize& tamano = wxDefaultSize, long estilo = 0)
      : wxButton(padre, id, texto, posicion, tamano, estilo) {}

  int m_nReferencia = 0;
};
