#pragma once
// The boxes the issuer and administrator forms share for a person's or
// business's name, tax document, address, telephones and notes (their
// working copy and row columns: clients/datos_persona.h).
#include <wx/string.h>

#include "clients/datos_persona.h"
#include "dialogos/campos_formulario.h"

class wxComboBox;
class wxGridBagSizer;
class wxTextCtrl;
class wxWindow;

// Control ids, the same on both forms.
constexpr int IDC_PERSONA_NOMBRE = 1000;
constexpr int IDC_PERSONA_DIRECCION = 1002;
constexpr int IDC_PERSONA_PISO = 1003;
constexpr int IDC_PERSONA_LOCALIDAD = 1004;
constexpr int IDC_PERSONA_CP = 1005;
constexpr int IDC_PERSONA_DOCUMENTO_NUMERO = 1007;
constexpr int IDC_PERSONA_TELEFONO_CASA = 1009;
constexpr int IDC_PERSONA_TELEFONO_MOVIL = 1010;
constexpr int IDC_PERSONA_NOTAS = 1011;
constexpr int IDC_PERSONA_DOCUMENTO_TIPO = 1017;
constexpr int IDC_PERSONA_VIA = 1095;

// The boxes on a form.
class CamposPersona {
 public:
  // Creates the boxes on `padre` and lays out all but the notes in the
  // four-column grid from row `fila` on (which it moves past them).
  void Crear(wxWindow* padre, wxGridBagSizer* rejilla, int& fila);

  void Mostrar(const DatosPersona& d);
  // False, with the refusal shown, when a box holds too long a text.
  bool Leer(DatosPersona& d) const;
  // Every box but the name's; the drop-down boxes are disabled.
  void SoloLectura(bool bSoloLectura);

  wxTextCtrl* nombre = nullptr;
  wxComboBox* documentoTipo = nullptr;
  wxTextCtrl* documentoNumero = nullptr;
  wxComboBox* via = nullptr;
  wxTextCtrl* direccion = nullptr;
  wxTextCtrl* piso = nullptr;
  wxTextCtrl* localidad = nullptr;
  wxTextCtrl* telefonoCasa = nullptr;
  wxTextCtrl* telefonoMovil = nullptr;
  wxTextCtrl* cp = nullptr;
  wxTextCtrl* notas = nullptr;
};

// Adds a label and a box to a four-column form grid.
void AnadirRotulo(wxGridBagSizer* rejilla, wxWindow* padre, const char* texto, int fila,
                  int columna);
void AnadirCampo(wxGridBagSizer* rejilla, wxWindow* control, int fila, int columna,
                 int columnas = 1);
