#pragma once
// A drop-down box with an editable field whose list may hold every client
// of a large file: the list is a virtual one, each entry read from its
// source (a FuenteLineas, which reads a page at a time) only when it shows,
// never copied into the toolkit item by item.
//
//   CComboVirtual* cliente = new CComboVirtual(this, IDC_CLIENTE, 430, kCampoMayusculas);
//   cliente->PonerLista(&nombres, [this] { AvisarErroresLectura(); });
//   cliente->GetValue();   // what was typed, or the entry chosen
//
// The user types into the field, or opens the list (its button, Alt+Down
// or F4) and chooses an entry with a click or with the arrow and page keys
// and Enter; Escape closes the list and keeps the field as it was. With the
// list closed, Up and Down put the entry before or after the one chosen in
// the field.
#include <functional>

#include <wx/combo.h>

class FuenteLineas;
class wxListCtrl;
class ListaDesplegable;

class CComboVirtual : public wxComboCtrl {
 public:
  // `estilo` as for the form fields (kCampoMayusculas: what is typed shows
  // in capitals).
  CComboVirtual(wxWindow* padre, wxWindowID id, int ancho, unsigned estilo = 0);

  // The entries: the lines of `fuente`, which is borrowed and must outlive
  // the box (or be replaced first), and is asked for nothing until the list
  // is wanted. `alLeer` runs after entries were read, for the owner to take
  // up any read error of the source.
  void PonerLista(FuenteLineas* fuente, std::function<void()> alLeer = {});
  long NumeroEntradas() const;
  // The text of entry `i`; empty outside the list.
  wxString Entrada(long i) const;

  // Puts entry `i` in the field, as choosing it from the list does.
  void Elegir(long i);
  // The entry the field holds as chosen from the list; -1 when the field
  // holds what was typed (or nothing was chosen).
  long Elegida() const { return m_elegida; }

  // The list shown while the box is open.
  wxListCtrl* Lista() const;

 private:
  friend class ListaDesplegable;
  // Notes entry `i`, of text `texto`, as the one the field holds.
  void AnotarElegida(long i, const wxString& texto);

  ListaDesplegable* m_lista = nullptr;
  long m_elegida = -1;
  wxString m_textoElegido;
};
