/*
 * Shows a FuenteLineas through a virtual list of one column: the control knows just the number of
 * lines and asks OnGetItemText for the text it needs to paint. The count is taken once, at
 * construction, so a source that grows later is not followed. Copying reads the selected lines
 * from the source again.
 */
#include "reports/vista_lineas.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// Room at first for the longest line of the reports the program makes
// (121 characters); a longer line widens the column when it shows.
constexpr int kCaracteresIniciales = 132;

}  // namespace

VistaLineas::VistaLineas(wxWindow* padre, wxWindowID id, FuenteLineas& lineas, const wxFont& fuente,
                         std::function<void()> alLeer)
    : wxListCtrl(padre, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxBORDER_SIMPLE),
      m_lineas(&lineas),
      m_alLeer(std::move(alLeer)) {
  SetFont(fuente);
  // At least 1, since column widths are multiples of it.
  m_anchoLetra = std::max(1, GetTextExtent("M").x);
  InsertColumn(0, wxString());
  AjustarAncho(kCaracteresIniciales);
  SetItemCount(m_lineas->NumeroLineas());
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& evento) {
    if (evento.GetModifiers() == wxMOD_CONTROL && evento.GetKeyCode() == 'C') {
      Copiar();
      return;
    }
    if (evento.GetModifiers() == wxMOD_CONTROL && evento.GetKeyCode() == 'A') {
      // Item -1 stands for the whole list.
      SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      return;
    }
    // Other keys go on to the list, which scrolls and selects with them.
    evento.Skip();
  });
}

void VistaLineas::AjustarAncho(int caracteres) const {
  // The column only grows. With letters 8 pixels wide, 132 characters give (132 + 2) * 8 = 1072
  // pixels.
  if (caracteres <= m_caracteres) return;
  m_caracteres = caracteres;
  // Set after the current paint: the column is widened for the next one.
  auto* vista = const_cast<VistaLineas*>(this);
  const int ancho = (caracteres + 2) * m_anchoLetra;
  if (IsShown())
    vista->CallAfter([vista, ancho] { vista->SetColumnWidth(0, ancho); });
  else
    vista->SetColumnWidth(0, ancho);
}

wxString VistaLineas::OnGetItemText(long linea, long) const {
  const wxString texto = m_lineas->Linea(static_cast<int>(linea));
  if (static_cast<int>(texto.length()) > m_caracteres) AjustarAncho(static_cast<int>(texto.length()));
  if (m_alLeer) m_alLeer();
  return texto;
}

wxString VistaLineas::TextoSeleccionado() const {
  wxString texto;
  for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    texto << m_lineas->Linea(static_cast<int>(i)) << "\n";
  // Once for the whole selection, not for each line.
  if (m_alLeer) m_alLeer();
  return texto;
}

void VistaLineas::Copiar() {
  const wxString texto = TextoSeleccionado();
  // With nothing selected the clipboard keeps what it had.
  if (texto.empty()) return;
  wxClipboardLocker portapapeles;
  // The clipboard takes ownership of the data object.
  if (!!portapapeles) wxTheClipboard->SetData(new wxTextDataObject(texto));
}
