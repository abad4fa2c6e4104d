/*
 * Switches text boxes between editable and read-only, matching their background to that state, for
 * one field or a whole window tree.
 */
#include "dialogos/solo_lectura.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

void MarcarSoloLectura(wxTextCtrl* campo, bool soloLectura) {
  campo->SetEditable(!soloLectura);
  // The null colour gives an editable field its default background back.
  wxColour fondo = wxNullColour;
  if (soloLectura)
    fondo = campo->GetParent() ? campo->GetParent()->GetBackgroundColour()
                               : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  campo->SetBackgroundColour(fondo);
  campo->Refresh();
}

void MarcarCamposSoloLectura(wxWindow* ventana) {
  for (wxWindow* hijo : ventana->GetChildren()) {
    if (auto* campo = dynamic_cast<wxTextCtrl*>(hijo); campo && !campo->IsMultiLine() && !campo->IsEditable())
      MarcarSoloLectura(campo);
    // Goes down into every child, so fields nested in panels are reached too.
    MarcarCamposSoloLectura(hijo);
  }
}
