// The drop-down box of a million entries, driven as a user does on a real
// window: typing into it, opening its list, paging through it with the
// keys, choosing with a click or with Enter. Only what shows is read.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "dialogos/campos_formulario.h"
#include "dialogos/combo_virtual.h"
#include "entorno_prueba.h"
#include "prueba_dlg.h"
#include "platform/lineas_texto.h"

namespace {

constexpr int kEntradas = 1000000;

// A list that writes its lines as it is asked for them, and notes which.
class FuenteContada : public FuenteLineas {
 public:
  int NumeroLineas() override {
    ++contadas;
    return kEntradas;
  }
  wxString Linea(int i) override {
    leidas.insert(i);
    return Texto(i);
  }
  static wxString Texto(int i) { return wxString::Format("CLIENTE %07d", i); }
  std::set<int> leidas;
  int contadas = 0;  // times the list was asked how long it is
};

// A window with the box on it, shown.
class ComboVirtual : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIERE_PANTALLA();
    marco = new wxFrame(nullptr, wxID_ANY, "Prueba");
    combo = new CComboVirtual(marco, wxID_ANY, 300, kCampoMayusculas);
    combo->PonerLista(&fuente, [this] { ++avisos; });
    marco->Show();
    prueba::ProcesarEventos();
  }
  void TearDown() override {
    if (!marco) return;
    if (combo->IsPopupShown()) combo->Dismiss();
    combo->PonerLista(nullptr);
    marco->Destroy();
    prueba::ProcesarEventos();
  }

  // A key as the keyboard gives it to the window that has the focus: the
  // open list, or the box's field while the list is closed.
  void Tecla(int codigo) { PulsarTecla(combo->IsPopupShown() ? Filas() : combo->GetTextCtrl(), codigo); }
  wxWindow* Filas() const { return FilasDeLista(combo->Lista()); }
  void Abrir() {
    combo->Popup();
    prueba::ProcesarEventos();
    combo->Lista()->Update();
    prueba::ProcesarEventos();
  }
  // Gives the toolkit up to three seconds for `hecho` to come true.
  static bool Esperar(const std::function<bool()>& hecho) {
    for (int i = 0; i < 300 && !hecho(); ++i) {
      prueba::ProcesarEventos();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return hecho();
  }
  long Resaltada() const { return combo->Lista()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
  // Lines read from `desde` to `hasta`.
  long LeidasEntre(int desde, int hasta) const {
    return std::count_if(fuente.leidas.begin(), fuente.leidas.end(), [&](int i) { return i >= desde && i <= hasta; });
  }

  FuenteContada fuente;
  wxFrame* marco = nullptr;
  CComboVirtual* combo = nullptr;
  int avisos = 0;
};

}  // namespace

// What is typed goes into the field, in capitals, and asks nothing of the
// list, which is not wanted yet.
TEST_F(ComboVirtual, EscribirNoLeeLaLista) {
  combo->SetFocus();
  for (wxUniChar c : wxString::FromUTF8("ana peña")) combo->WriteText(wxString(c));
  prueba::ProcesarEventos();
  EXPECT_EQ(combo->GetValue(), wxString::FromUTF8("ANA PEÑA"));
  EXPECT_EQ(combo->Elegida(), -1);
  EXPECT_TRUE(fuente.leidas.empty());
  EXPECT_EQ(fuente.contadas, 0);
  EXPECT_EQ(combo->NumeroEntradas(), kEntradas);
}

// The open list holds every entry but reads only those on screen; a click
// on one puts it in the field and closes the list.
TEST_F(ComboVirtual, AbrirLeeSoloLoVisibleYUnClicElige) {
  Abrir();
  ASSERT_TRUE(combo->IsPopupShown());
  EXPECT_EQ(combo->Lista()->GetItemCount(), kEntradas);
  EXPECT_FALSE(fuente.leidas.empty());
  EXPECT_EQ(LeidasEntre(41, kEntradas), 0) << "only the first screen is read";
  EXPECT_GT(avisos, 0) << "the owner hears of every read";

  wxRect fila;
  ASSERT_TRUE(combo->Lista()->GetItemRect(3, fila));
  wxMouseEvent clic(wxEVT_LEFT_UP);
  clic.SetPosition(fila.GetPosition() + wxPoint(5, fila.height / 2));
  clic.SetEventObject(Filas());
  Filas()->GetEventHandler()->ProcessEvent(clic);
  prueba::ProcesarEventos();
  EXPECT_FALSE(combo->IsPopupShown());
  EXPECT_EQ(combo->GetValue(), FuenteContada::Texto(3));
  EXPECT_EQ(combo->Elegida(), 3);
}

// The keys page through the open list, each page read as it shows; Enter
// chooses the entry that stands out; the list opens again on it.
TEST_F(ComboVirtual, LasTeclasPasanPaginasYEnterElige) {
  Abrir();
  Tecla(WXK_END);
  EXPECT_EQ(Resaltada(), kEntradas - 1);
  Tecla(WXK_PAGEUP);
  const long arriba = Resaltada();
  EXPECT_LT(arriba, kEntradas - 1);
  EXPECT_GT(arriba, kEntradas - 60);
  Tecla(WXK_UP);
  EXPECT_EQ(Resaltada(), arriba - 1);
  combo->Lista()->Update();
  prueba::ProcesarEventos();
  EXPECT_EQ(LeidasEntre(41, kEntradas - 81), 0) << "only the first screen and the last ones are read";
  EXPECT_LT(fuente.leidas.size(), 200u);

  Tecla(WXK_RETURN);
  EXPECT_FALSE(combo->IsPopupShown());
  EXPECT_EQ(combo->GetValue(), FuenteContada::Texto(arriba - 1));
  EXPECT_EQ(combo->Elegida(), arriba - 1);

  Abrir();
  EXPECT_EQ(Resaltada(), arriba - 1) << "the entry chosen stands out again";
  Tecla(WXK_HOME);
  EXPECT_EQ(Resaltada(), 0);
  Tecla(WXK_PAGEDOWN);
  EXPECT_GT(Resaltada(), 1);
  Tecla(WXK_RETURN);
  EXPECT_EQ(combo->GetValue(), FuenteContada::Texto(static_cast<int>(combo->Elegida())));
}

// Escape closes the list and keeps what was typed; so does a click
// outside the rows.
TEST_F(ComboVirtual, EscapeDejaLoEscrito) {
  combo->SetValue("garcia");
  EXPECT_EQ(combo->GetValue(), "GARCIA");
  Abrir();
  EXPECT_EQ(Resaltada(), -1) << "no entry stands for a typed text";
  Tecla(WXK_DOWN);
  Tecla(WXK_DOWN);
  EXPECT_EQ(Resaltada(), 1);
  Tecla(WXK_ESCAPE);
  EXPECT_FALSE(combo->IsPopupShown());
  EXPECT_EQ(combo->GetValue(), "GARCIA");
  EXPECT_EQ(combo->Elegida(), -1);
}

// With the list closed, Up and Down step through the entries in the field;
// typing over an entry chosen leaves it behind.
TEST_F(ComboVirtual, FlechasConLaListaCerrada) {
  Tecla(WXK_DOWN);
  EXPECT_EQ(combo->GetValue(), FuenteContada::Texto(0));
  Tecla(WXK_DOWN);
  Tecla(WXK_DOWN);
  Tecla(WXK_UP);
  EXPECT_EQ(combo->GetValue(), FuenteContada::Texto(1));
  EXPECT_EQ(combo->Elegida(), 1);
  combo->SetInsertionPointEnd();
  combo->WriteText("X");
  prueba::ProcesarEventos();
  EXPECT_EQ(combo->Elegida(), -1);
  EXPECT_EQ(combo->GetValue(), FuenteContada::Texto(1) + "X");
  EXPECT_LE(fuente.leidas.size(), 4u);
}

// A box given no list, or one without lines, opens empty and chooses
// nothing.
TEST_F(ComboVirtual, SinLista) {
  combo->PonerLista(nullptr);
  EXPECT_EQ(combo->NumeroEntradas(), 0);
  combo->Elegir(0);
  EXPECT_EQ(combo->GetValue(), "");
  Abrir();
  EXPECT_EQ(combo->Lista()->GetItemCount(), 0);
  Tecla(WXK_END);
  Tecla(WXK_RETURN);
  EXPECT_FALSE(combo->IsPopupShown());
  EXPECT_EQ(combo->Elegida(), -1);
  LineasDeTexto una("TODOS");
  combo->PonerLista(&una);
  combo->Elegir(0);
  EXPECT_EQ(combo->GetValue(), "TODOS");
  combo->PonerLista(nullptr);
}

// The same from the keyboard itself: a letter typed, Alt+Down opens the
// list with the focus in it, End and Up move, Enter chooses; Enter again,
// in the field, goes to the window.
TEST_F(ComboVirtual, ConElTeclado) {
  wxUIActionSimulator teclado;
  // Without a window manager the keys go to the window under the pointer.
  marco->Raise();
  teclado.MouseMove(combo->GetScreenRect().GetPosition() + wxPoint(5, 5));
  combo->SetFocus();
  Esperar([&] { return combo->GetTextCtrl()->HasFocus() || combo->HasFocus(); });
  teclado.Char('a');
  ASSERT_TRUE(Esperar([&] { return combo->GetValue() == "A"; })) << combo->GetValue();
  teclado.KeyDown(WXK_DOWN, wxMOD_ALT);
  teclado.KeyUp(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(Esperar([&] { return combo->IsPopupShown(); }));
  teclado.Char(WXK_END);
  ASSERT_TRUE(Esperar([&] { return Resaltada() == kEntradas - 1; })) << Resaltada();
  teclado.Char(WXK_UP);
  ASSERT_TRUE(Esperar([&] { return Resaltada() == kEntradas - 2; })) << Resaltada();
  teclado.Char(WXK_RETURN);
  ASSERT_TRUE(Esperar([&] { return !combo->IsPopupShown(); }));
  EXPECT_EQ(combo->GetValue(), FuenteContada::Texto(kEntradas - 2));
  EXPECT_EQ(combo->Elegida(), kEntradas - 2);
  EXPECT_LT(fuente.leidas.size(), 200u);
  // With the list closed, Enter is the window's, as in any field.
  bool intro = false;
  marco->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { intro = true; });
  teclado.Char(WXK_RETURN);
  EXPECT_TRUE(Esperar([&] { return intro; }));
  EXPECT_FALSE(combo->IsPopupShown());
}
