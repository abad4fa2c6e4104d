#pragma once
// Controls the record forms share: one-line boxes with their limits, boxes
// that keep capitals, the document-kind and street-kind lists, and the
// Enter key, which in a one-line box never ends a form by itself.
#include <cstddef>
#include <functional>

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxComboBox;
class wxComboCtrl;
class wxTextCtrl;
class wxWindow;

// "NIF", "CIF".
const wxArrayString& ListaTiposDocumento();
// "CALLE", "AVENIDA", "CAMINO" ... "URBANIZACIÓN".
const wxArrayString& ListaVias();

enum EstiloCampo : unsigned {
  kCampoNormal = 0,
  kCampoMayusculas = 1,  // what is typed shows in capitals (ñ, accented vowels too)
  kCampoDigitos = 2,     // only digits can be typed
  kCampoMinusculas = 4,  // what is typed shows in small letters
};

// A one-line box of at most `largo` characters (0: no limit), `ancho`
// pixels wide. Enter in it is reported as wxEVT_TEXT_ENTER (see AlPulsarIntro).
wxTextCtrl* CrearCampoTexto(wxWindow* padre, int id, std::size_t largo, int ancho,
                            unsigned estilo = kCampoNormal);
// What is typed into the box is shown and kept in capitals (ñ and the
// accented vowels too), the cursor staying where it was.
void ForzarMayusculas(wxTextCtrl* campo);
void ForzarMayusculas(wxComboBox* campo);
void ForzarMayusculas(wxComboCtrl* campo);

// Widens the box, when needed, so that the longest of `textos` shows whole
// in it ("URBANIZACIÓN" in a street-kind box).
void AjustarAnchoA(wxComboBox* combo, const wxArrayString& textos);

// A multi-line box with a vertical scroll bar.
wxTextCtrl* CrearCampoNotas(wxWindow* padre, int id, const wxSize& tamano);
// A drop-down box with a list that also takes typed text.
wxComboBox* CrearComboEditable(wxWindow* padre, int id, const wxArrayString& lista,
                               std::size_t largo, int ancho, unsigned estilo = kCampoNormal);

// The text of a box (one-line, multi-line or drop-down). A text longer than
// `maximo` characters (0: no limit) is refused with a message and the box
// gets the focus; then `valor` is left as it was and the result is false.
bool LeerCampo(wxWindow* campo, std::size_t maximo, wxString& valor);

// How a drop-down box shows a stored text: the first item of its list that
// begins with the text, letter case ignored, is chosen; when none does the
// text is put in as it is.
void PonerTextoCombo(wxComboBox* combo, const wxString& texto);

// Whether the row on a form may go: a new row not stored yet goes without a
// question, a stored one only when the user answers OK to `pregunta`, a
// question whose default answer is Cancel.
bool ConfirmarBorrado(bool bNuevo, const wxString& pregunta);

// Enter in any one-line box or drop-down box of `ventana` runs `accion`, or
// does nothing when `accion` is empty.
void AlPulsarIntro(wxWindow* ventana, std::function<void()> accion);
