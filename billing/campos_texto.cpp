/*
 * Gives text fields their input rules by attaching a text handler or a validator to the control.
 */
#include "billing/campos_texto.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "common/textos.h"

namespace {

void Mayusculas(wxWindow* ventana, wxTextEntry* campo) {
  ventana->Bind(wxEVT_TEXT, [campo](wxCommandEvent& evento) {
    evento.Skip();
    const wxString texto = campo->GetValue();
    const wxString mayusculas = ConvertirMayusculas(texto);
    if (mayusculas == texto) return;
    const long punto = campo->GetInsertionPoint();
    // ChangeValue sends no wxEVT_TEXT, so the handler does not set itself off again; the cursor is
    // put back after it.
    campo->ChangeValue(mayusculas);
    campo->SetInsertionPoint(punto);
  });
}

}  // namespace

void ForzarMayusculas(wxTextCtrl* campo) { Mayusculas(campo, campo); }

void ForzarMayusculas(wxComboBox* campo) { Mayusculas(campo, campo); }

void SoloDigitos(wxTextCtrl* campo) { campo->SetValidator(wxTextValidator(wxFILTER_DIGITS)); }
