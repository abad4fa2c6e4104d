#pragma once
// The receipt design settings that the design dialog edits (section
// "Recibo"): background style, the left box and its three texts, the margins
// and the receipts a page takes. Margins are whole millimetres here and
// tenths of a millimetre in the settings.
#include <wx/string.h>

struct DisenoRecibo {
  wxString fondo;                 // "LINEAS" or "SOLIDO"
  wxString texto1, texto2, texto3;
  int tipoCuadroIzquierdo = 0;    // 0 nothing, 1 the texts, 2 the logo
  int recibosPorPagina = 0;       // 0 one receipt a page, 1 three
  int margenSuperior = 0;         // mm
  int margenIzquierdo = 0;        // mm

  static constexpr size_t kLargoTexto = 40;
  static constexpr int kSuperiorMinimo = -60, kSuperiorMaximo = 210;
  static constexpr int kIzquierdoMinimo = -100, kIzquierdoMaximo = 100;

  // The stored settings; margins cut to whole millimetres toward zero.
  static DisenoRecibo Leer();
  // Stores every value; a margin outside its range is stored at the nearer
  // bound, in tenths of a millimetre.
  void Guardar() const;
};

// The logo file, a colour chosen for the background: both are stored at
// once, whatever happens to the dialog afterwards.
void GuardarLogoRecibo(const wxString& ruta);
wxString LeerLogoRecibo();
void GuardarColorRecibo(int rojo, int verde, int azul);
