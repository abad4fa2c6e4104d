/*
 * Builds and reads the input boxes of the record forms, so that limits, letter case and Enter
 * behave alike in them. The creating functions set the length limit and attach the case
 * conversion, which then works on each text event. LeerCampo checks the length again when the form
 * collects its values, and reports a refusal itself, so a caller only has to stop on false.
 */
#include "dialogos/campos_formulario.h"

#include <algorithm>

#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "common/validacion_campos.h"
#include "common/textos.h"
#include "platform/mensajes.h"

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const wxArrayString& ListaTiposDocumento() {
  static const wxArrayString lista = [] {
    wxArrayString l;
    l.Add("NIF");
    l.Add("CIF");
    return l;
  }();
  return lista;
}

const wxArrayString& ListaVias() {
  static const wxArrayString lista = [] {
    wxArrayString l;
    // The names hold accented letters in UTF-8, so they are converted explicitly; a plain
    // conversion would depend on the current locale.
    for (const char* via : {"CALLE", "AVENIDA", "CAMINO", "CARRETERA", "COLONIA", "GLORIETA",
                            "PASEO", "PLAZA", "POLÍGONO", "TRAVESÍA", "URBANIZACIÓN"})
      l.Add(wxString::FromUTF8(via));
    return l;
  }();
  return lista;
}

namespace {

// Capitals (or small letters) as the user types: the box takes its own text
// back converted before anyone else hears of the change.
template <class Control>
void ForzarCaso(Control* campo, unsigned estilo) {
  // With neither case flag no handler is bound. If both are given, capitals win.
  if (!(estilo & (kCampoMayusculas | kCampoMinusculas))) return;
  const bool mayusculas = estilo & kCampoMayusculas;
  campo->Bind(wxEVT_TEXT, [campo, mayusculas](wxCommandEvent& evento) {
    const wxString texto = campo->GetValue();
    const wxString convertido = mayusculas ? ConvertirMayusculas(texto) : texto.Lower();
    // The box is rewritten only when the case differs, so text already converted keeps its cursor
    // and selection. ChangeValue raises no text event, which keeps this handler from calling
    // itself, but it can move the cursor, hence the saved position.
    if (convertido != texto) {
      const long posicion = campo->GetInsertionPoint();
      campo->ChangeValue(convertido);
      campo->SetInsertionPoint(posicion);
    }
    // Skipping lets other handlers of the same change run too.
    evento.Skip();
  });
}

}  // namespace

void ForzarMayusculas(wxTextCtrl* campo) { ForzarCaso(campo, kCampoMayusculas); }

void ForzarMayusculas(wxComboBox* campo) { ForzarCaso(campo, kCampoMayusculas); }

void ForzarMayusculas(wxComboCtrl* campo) { ForzarCaso(campo, kCampoMayusculas); }

wxTextCtrl* CrearCampoTexto(wxWindow* padre, int id, std::size_t largo, int ancho,
                            unsigned estilo) {
  // Without wxTE_PROCESS_ENTER the box would not send the wxEVT_TEXT_ENTER that AlPulsarIntro
  // listens for.
  auto* campo = new wxTextCtrl(padre, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1),
                               wxTE_PROCESS_ENTER,
                               (estilo & kCampoDigitos) ? wxTextValidator(wxFILTER_DIGITS)
                                                        : wxTextValidator(wxFILTER_NONE));
  if (largo > 0) campo->SetMaxLength(static_cast<unsigned long>(largo));
  ForzarCaso(campo, estilo);
  return campo;
}

// No length limit is set here; a form applies one through the maximum it passes to LeerCampo.
wxTextCtrl* CrearCampoNotas(wxWindow* padre, int id, const wxSize& tamano) {
  return new wxTextCtrl(padre, id, wxEmptyString, wxDefaultPosition, tamano,
                        wxTE_MULTILINE | wxVSCROLL | wxTE_WORDWRAP);
}

wxComboBox* CrearComboEditable(wxWindow* padre, int id, const wxArrayString& lista,
                               std::size_t largo, int ancho, unsigned estilo) {
  auto* combo = new wxComboBox(padre, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1),
                               lista, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
  if (largo > 0) combo->SetMaxLength(static_cast<unsigned long>(largo));
  ForzarCaso(combo, estilo);
  return combo;
}

void AjustarAnchoA(wxComboBox* combo, const wxArrayString& textos) {
  int texto = 0;
  for (const wxString& t : textos) texto = std::max(texto, combo->GetTextExtent(t).x);
  // Room besides for the cursor and for the box's own font, which the
  // desktop may only settle once the window is shown.
  texto += combo->GetTextExtent("MM").x;
  // Adds the box's own borders and drop-down button to the text width.
  const wxSize necesario = combo->GetSizeFromTextSize(texto);
  if (combo->GetSize().x >= necesario.x) return;
  // The minimum width is raised as well as the current one, so that a later sizer layout does not
  // shrink the box again. Both heights stay as they were.
  combo->SetMinSize(wxSize(necesario.x, combo->GetMinSize().y));
  combo->SetSize(wxSize(necesario.x, combo->GetSize().y));
}

bool LeerCampo(wxWindow* campo, std::size_t maximo, wxString& valor) {
  // wxTextEntry is the interface text and combo boxes share, but it is not a wxWindow, hence the
  // dynamic cast. A null pointer or another kind of control gives false without a message.
  auto* entrada = dynamic_cast<wxTextEntry*>(campo);
  if (entrada == nullptr) return false;
  const wxString texto = entrada->GetValue();
  const wxString mensaje = maximo ? validacion::ComprobarLongitud(texto, maximo) : wxString();
  if (!mensaje.empty()) {
    AfxMessageBox(mensaje, wxOK);
    campo->SetFocus();
    return false;
  }
  valor = texto;
  return true;
}

// List order decides between several matches: "ca" chooses "CALLE" before "CAMINO" or "CARRETERA".
// An empty text begins every item, so it chooses the first one in a list that has any.
void PonerTextoCombo(wxComboBox* combo, const wxString& texto) {
  const wxString buscado = ConvertirMayusculas(texto);
  for (unsigned i = 0; i < combo->GetCount(); ++i) {
    if (ConvertirMayusculas(combo->GetString(i)).StartsWith(buscado)) {
      combo->SetSelection(static_cast<int>(i));
      return;
    }
  }
  // The old selection is dropped before the unmatched text goes in, so no list item stays chosen
  // beside it.
  combo->SetSelection(wxNOT_FOUND);
  combo->ChangeValue(texto);
}

bool ConfirmarBorrado(bool bNuevo, const wxString& pregunta) {
  return bNuevo || ConfirmarPerdida(pregunta, wxOK | wxCANCEL | wxICON_EXCLAMATION);
}

// The event travels up from the box to its parents, so one binding on the window serves the boxes
// inside it. The handler keeps its own copy of the action, and tests it because calling an empty
// std::function throws.
void AlPulsarIntro(wxWindow* ventana, std::function<void()> accion) {
  // Handled here, the key goes no further: left alone, a one-line box would
  // press the form's default button, or GTK would end the dialog.
  ventana->Bind(wxEVT_TEXT_ENTER, [accion](wxCommandEvent&) {
    if (accion) accion();
  });
}
