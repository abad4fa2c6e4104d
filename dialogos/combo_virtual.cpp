#include "dialogos/combo_virtual.h"

#include <algorithm>

#include <wx/listctrl.h>

#include "dialogos/campos_formulario.h"
#include "platform/lineas_texto.h"

namespace {

// Rows the open list shows at most; more scroll.
constexpr int kFilasVisibles = 12;

}  // namespace

// The open list: a virtual list over the box's source. It keeps the field's
// text while open and hands back either that text or the entry chosen.
class ListaDesplegable : public wxListCtrl, public wxComboPopup {
 public:
  explicit ListaDesplegable(CComboVirtual* combo) : m_combo(combo) {}

  // The source is asked for nothing until the list is wanted.
  void Poner(FuenteLineas* fuente, std::function<void()> alLeer) {
    m_fuente = fuente;
    m_alLeer = std::move(alLeer);
    if (IsCreated() && m_combo->IsPopupShown()) SetItemCount(Cuenta());
  }
  long Cuenta() const { return m_fuente ? std::max(0, m_fuente->NumeroLineas()) : 0; }
  wxString Texto(long i) const {
    if (!m_fuente || i < 0 || i >= Cuenta()) return wxString();
    const wxString texto = m_fuente->Linea(static_cast<int>(i));
    if (m_alLeer) m_alLeer();
    return texto;
  }

  // wxComboPopup.
  bool Create(wxWindow* padre) override {
    if (!wxListCtrl::Create(padre, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE))
      return false;
    InsertColumn(0, wxString());
    // A click on a row chooses it; the rows are drawn (and clicked) in the
    // list's inner window, and the keys reach the list or that window,
    // whichever has the focus.
    for (wxWindow* filas : GetChildren()) {
      filas->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& evento) {
        int donde = 0;
        const long fila = HitTest(evento.GetPosition(), donde);
        if (fila >= 0) Elegir(fila);
        else evento.Skip();
      });
      filas->Bind(wxEVT_MOTION, [this](wxMouseEvent& evento) {
        int donde = 0;
        const long fila = HitTest(evento.GetPosition(), donde);
        if (fila >= 0 && fila != Resaltada()) Resaltar(fila);
        evento.Skip();
      });
      filas->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& evento) {
        if (!Tecla(evento)) evento.Skip();
      });
    }
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& evento) {
      if (!Tecla(evento)) evento.Skip();
    });
    return true;
  }
  wxWindow* GetControl() override { return this; }
  void SetStringValue(const wxString& valor) override {
    m_texto = valor;
    m_elegidaAhora = -1;
  }
  wxString GetStringValue() const override { return m_elegidaAhora >= 0 ? Texto(m_elegidaAhora) : m_texto; }
  void OnPopup() override {
    m_elegidaAhora = -1;
    SetItemCount(Cuenta());
    SetColumnWidth(0, GetClientSize().x);
    // The entry chosen last stands out while the field still holds it.
    const long elegida = m_combo->Elegida();
    if (elegida >= 0 && elegida < Cuenta()) {
      Resaltar(elegida);
    } else {
      const long resaltada = Resaltada();
      if (resaltada >= 0) SetItemState(resaltada, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      if (Cuenta() > 0) EnsureVisible(0);
    }
  }
  wxSize GetAdjustedSize(int anchoMinimo, int, int altoMaximo) override {
    const int fila = std::max(GetCharHeight() + 6, 16);
    const int filas = static_cast<int>(std::clamp<long>(Cuenta(), 1, kFilasVisibles));
    return wxSize(anchoMinimo, std::min(altoMaximo, fila * filas + 4));
  }
  // Keys in the field: with the list closed, Up and Down step through the
  // entries.
  void OnComboKeyEvent(wxKeyEvent& evento) override {
    const int tecla = evento.GetKeyCode();
    if (evento.HasAnyModifiers() || (tecla != WXK_DOWN && tecla != WXK_UP)) {
      evento.Skip();
      return;
    }
    const long n = Cuenta();
    if (n == 0) return;
    const long actual = m_combo->Elegida();
    const long siguiente = tecla == WXK_DOWN ? (actual < 0 ? 0 : std::min(n - 1, actual + 1))
                                             : (actual < 0 ? 0 : std::max(0L, actual - 1));
    m_combo->Elegir(siguiente);
  }

 protected:
  wxString OnGetItemText(long fila, long) const override { return Texto(fila); }

 private:
  long Resaltada() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
  void Resaltar(long fila) {
    SetItemState(fila, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(fila);
  }
  void Elegir(long fila) {
    m_elegidaAhora = fila;
    const wxString texto = Texto(fila);
    // Closing hands the entry to the field (GetStringValue).
    Dismiss();
    m_combo->AnotarElegida(fila, texto);
  }
  // The keys of the open list; false for those it leaves alone.
  bool Tecla(const wxKeyEvent& evento) {
    const long n = Cuenta();
    const long actual = Resaltada();
    const int pagina = std::max(1, GetCountPerPage() - 1);
    long destino = -1;
    switch (evento.GetKeyCode()) {
      case WXK_DOWN: destino = actual < 0 ? 0 : actual + 1; break;
      case WXK_UP: destino = actual < 0 ? 0 : actual - 1; break;
      case WXK_PAGEDOWN: destino = actual < 0 ? pagina : actual + pagina; break;
      case WXK_PAGEUP: destino = actual - pagina; break;
      case WXK_HOME: destino = 0; break;
      case WXK_END: destino = n - 1; break;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
        if (actual >= 0) Elegir(actual);
        else Dismiss();
        return true;
      case WXK_ESCAPE:
        Dismiss();
        return true;
      default: return false;
    }
    if (n > 0) Resaltar(std::clamp(destino, 0L, n - 1));
    return true;
  }

  CComboVirtual* m_combo;
  FuenteLineas* m_fuente = nullptr;
  std::function<void()> m_alLeer;
  wxString m_texto;           // the field's text when the list opened
  long m_elegidaAhora = -1;   // the entry chosen while open
};

CComboVirtual::CComboVirtual(wxWindow* padre, wxWindowID id, int ancho, unsigned estilo)
    : wxComboCtrl(padre, id, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1), wxTE_PROCESS_ENTER) {
  m_lista = new ListaDesplegable(this);
  SetPopupControl(m_lista);
  if (estilo & kCampoMayusculas) ForzarMayusculas(this);
  // Typing leaves the entry chosen behind.
  Bind(wxEVT_TEXT, [this](wxCommandEvent& evento) {
    if (m_elegida >= 0 && GetValue() != m_textoElegido) m_elegida = -1;
    evento.Skip();
  });
}

void CComboVirtual::PonerLista(FuenteLineas* fuente, std::function<void()> alLeer) {
  m_elegida = -1;
  m_lista->Poner(fuente, std::move(alLeer));
}

long CComboVirtual::NumeroEntradas() const { return m_lista->Cuenta(); }

wxString CComboVirtual::Entrada(long i) const { return m_lista->Texto(i); }

void CComboVirtual::Elegir(long i) {
  if (i < 0 || i >= NumeroEntradas()) return;
  const wxString texto = Entrada(i);
  AnotarElegida(i, texto);
  SetValue(texto);
  // The field took it (in capitals, maybe): it still holds that entry.
  m_elegida = i;
}

void CComboVirtual::AnotarElegida(long i, const wxString& texto) {
  m_elegida = i;
  m_textoElegido = texto;
}

wxListCtrl* CComboVirtual::Lista() const { return m_lista; }
