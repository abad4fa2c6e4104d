#pragma once
// VistaLineas: a long text shown line by line, read-only, for reports too
// long to be held whole in a text control: only the lines on the screen
// are asked of their source, as the view scrolls. It scrolls as a text
// control does (the bars, the wheel, the arrows, page up and down, Home and
// End, Ctrl+Home and Ctrl+End), and its lines can be selected (a click,
// with Shift or Ctrl, a drag, Ctrl+A) and copied (Ctrl+C).
//
//   VistaLineas vista(padre, id, lineas, fuente);   // lineas outlive it
#include <functional>

#include <wx/listctrl.h>

#include "platform/lineas_texto.h"

class VistaLineas : public wxListCtrl {
 public:
  // `alLeer` runs after lines were read from the source (to show what the
  // source met, for instance); the view never shows an error itself.
  VistaLineas(wxWindow* padre, wxWindowID id, FuenteLineas& lineas, const wxFont& fuente,
              std::function<void()> alLeer = {});

  // The selected lines joined, each followed by "\n" (what Ctrl+C copies).
  wxString TextoSeleccionado() const;
  // The first line on the screen.
  long PrimeraVisible() const { return GetTopItem(); }

 protected:
  wxString OnGetItemText(long linea, long columna) const override;

 private:
  void Copiar();
  void AjustarAncho(int caracteres) const;

  FuenteLineas* m_lineas;
  std::function<void()> m_alLeer;
  int m_anchoLetra = 1;
  mutable int m_caracteres = 0;  // the longest line the column has room for
};
