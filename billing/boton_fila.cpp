/*
 * Makes the button a child of the window and appends it to the row's sizer, 6 pixels apart from
 * the next.
 */
#include "billing/boton_fila.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxButton* AnadirBoton(wxWindow* ventana, wxSizer* fila, int id, const wxString& texto,
                      const wxString& ayuda) {
  auto* b = new wxButton(ventana, id, texto);
  if (!ayuda.empty()) b->SetToolTip(ayuda);
  fila->Add(b, 0, wxRIGHT, 6);
  return b;
}
