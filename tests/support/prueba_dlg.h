#pragma once
// Driving a program dialog from a test as a user would: the dialog's
// ShowModal is answered by a script that shows the dialog (so it fills its
// controls), types into it and presses its buttons. The dialog must have
// closed itself by the end of the script.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/gtk/print.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "entorno_prueba.h"

// Sends a click of the control `id` of `ventana`, as a press of the button.
inline void PulsarBoton(wxWindow* ventana, int id) {
  wxWindow* control = ventana->FindWindow(id);
  ASSERT_TRUE(control) << "no hay control " << id;
  EXPECT_TRUE(control->IsShown()) << "control " << id << " oculto";
  EXPECT_TRUE(control->IsEnabled()) << "control " << id << " desactivado";
  wxCommandEvent evento(wxEVT_BUTTON, id);
  evento.SetEventObject(control);
  control->HandleWindowEvent(evento);
  prueba::ProcesarEventos();
}

// Whether the keyboard focus is on `ventana`, after giving the toolkit a
// moment to move it there.
inline bool TieneFoco(wxWindow* ventana) {
  for (int i = 0; i < 100 && wxWindow::FindFocus() != ventana; ++i) {
    prueba::ProcesarEventos();
    wxMilliSleep(5);
  }
  return wxWindow::FindFocus() == ventana;
}

// The controls the Tab key visits in `ventana`, in order: the toolkit
// moves the focus through the children in the order they stand in their
// parent, into the controls that take the keyboard focus and are shown and
// enabled, and through the panels that hold such controls.
inline void RecorrerTabulador(wxWindow* ventana, std::vector<wxWindow*>& recorrido) {
  for (wxWindow* hijo : ventana->GetChildren()) {
    if (hijo->IsTopLevel() || !hijo->IsShown() || !hijo->IsEnabled()) continue;
    if (dynamic_cast<wxControl*>(hijo) == nullptr && !hijo->GetChildren().empty()) {
      RecorrerTabulador(hijo, recorrido);
    } else if (hijo->CanAcceptFocusFromKeyboard()) {
      recorrido.push_back(hijo);
    }
  }
}
inline std::vector<wxWindow*> RecorridoTabulador(wxWindow* ventana) {
  std::vector<wxWindow*> recorrido;
  RecorrerTabulador(ventana, recorrido);
  return recorrido;
}

// The ids of the controls of `recorrido` that are among `ids`, in the order
// of the walk.
inline std::vector<int> IdsEnRecorrido(const std::vector<wxWindow*>& recorrido, const std::vector<int>& ids) {
  std::vector<int> r;
  for (wxWindow* w : recorrido)
    if (std::find(ids.begin(), ids.end(), w->GetId()) != ids.end()) r.push_back(w->GetId());
  return r;
}

// Every shown button of `ventana` shows its caption whole: a caption, and
// room for it.
inline void ComprobarBotonesConTexto(wxWindow* ventana) {
  for (wxWindow* hijo : ventana->GetChildren()) {
    if (auto* boton = dynamic_cast<wxButton*>(hijo); boton && boton->IsShown()) {
      const wxString texto = boton->GetLabel();
      EXPECT_FALSE(texto.empty()) << "botón " << boton->GetId() << " sin texto";
      EXPECT_GE(boton->GetSize().x, boton->GetBestSize().x) << "botón «" << texto.utf8_string() << "» recortado";
    }
    ComprobarBotonesConTexto(hijo);
  }
}

// A click of the check box `id` of `ventana` that leaves it set to `valor`,
// as the user gives it.
inline void MarcarCasilla(wxWindow* ventana, int id, bool valor) {
  auto* casilla = dynamic_cast<wxCheckBox*>(ventana->FindWindow(id));
  ASSERT_TRUE(casilla) << "no hay casilla " << id;
  casilla->SetValue(valor);
  wxCommandEvent evento(wxEVT_CHECKBOX, id);
  evento.SetEventObject(casilla);
  evento.SetInt(valor ? 1 : 0);
  casilla->HandleWindowEvent(evento);
  prueba::ProcesarEventos();
}

// A key pressed while `ventana` has the keyboard focus.
inline void PulsarTecla(wxWindow* ventana, int codigo) {
  wxKeyEvent tecla(wxEVT_KEY_DOWN);
  tecla.m_keyCode = codigo;
  tecla.SetEventObject(ventana);
  ventana->GetEventHandler()->ProcessEvent(tecla);
  prueba::ProcesarEventos();
}

// The window in which a list control draws its rows, and which takes the
// list's clicks and keys.
inline wxWindow* FilasDeLista(wxWindow* lista) {
  const wxWindowList& hijos = lista->GetChildren();
  return hijos.empty() ? lista : hijos.front();
}

// Types a text into a field one character at a time, as from the keyboard:
// what the field's length limit does not take is lost.
inline void Teclear(wxTextCtrl* campo, const wxString& texto) {
  for (wxUniChar c : texto) campo->WriteText(wxString(c));
  prueba::ProcesarEventos();
}

template <class T>
class ExpectGuion : public wxExpectModalBase<T, ExpectGuion<T>> {
 public:
  explicit ExpectGuion(std::function<void(T*)> guion) : m_guion(std::move(guion)) {}

 protected:
  int OnInvoked(T* dlg) const override {
    dlg->SetReturnCode(0);
    dlg->Show();
    prueba::ProcesarEventos();
    m_guion(dlg);
    if (dlg->IsShown()) {
      ADD_FAILURE() << "el diálogo sigue abierto al acabar el guion";
      dlg->Hide();
      return wxID_CANCEL;
    }
    return dlg->GetReturnCode();
  }

 private:
  std::function<void(T*)> m_guion;
};

// A message box whose text must be exactly `texto`; answered with OK, or
// with the button given (wxID_YES, wxID_NO ...).
class ExpectMensaje : public wxExpectModalBase<wxMessageDialog, ExpectMensaje> {
 public:
  explicit ExpectMensaje(const wxString& texto, int respuesta = wxID_OK)
      : m_texto(texto), m_respuesta(respuesta) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_EQ(dlg->GetMessage().utf8_string(), m_texto.utf8_string());
    return m_respuesta;
  }

 private:
  wxString m_texto;
  int m_respuesta;
};

// A message box whose text starts with `inicio` (the rest depends on the
// data), answered with OK.
class ExpectMensajeQueEmpieza : public wxExpectModalBase<wxMessageDialog, ExpectMensajeQueEmpieza> {
 public:
  explicit ExpectMensajeQueEmpieza(const wxString& inicio) : m_inicio(inicio) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_TRUE(dlg->GetMessage().StartsWith(m_inicio)) << dlg->GetMessage().utf8_string();
    return wxID_OK;
  }

 private:
  wxString m_inicio;
};

// A message box showing an engine error: any text that is not one of the
// program's own fixed messages. Its text is kept for the test to look at.
class ExpectErrorBase : public wxExpectModalBase<wxMessageDialog, ExpectErrorBase> {
 public:
  explicit ExpectErrorBase(wxString* texto = nullptr) : m_texto(texto) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_FALSE(dlg->GetMessage().empty());
    if (m_texto) *m_texto = dlg->GetMessage();
    return wxID_OK;
  }

 private:
  wxString* m_texto;
};

// The colour dialog answered with a colour.
class ExpectColor : public wxExpectModalBase<wxColourDialog, ExpectColor> {
 public:
  explicit ExpectColor(const wxColour& color) : m_color(color) {}

 protected:
  int OnInvoked(wxColourDialog* dlg) const override {
    dlg->GetColourData().SetColour(m_color);
    return wxID_OK;
  }

 private:
  wxColour m_color;
};

// A file form answered with `ruta` and OK. GTK's chooser takes a path it is
// given only once it has read the folder, so the answer waits for that.
inline int ResponderRuta(wxFileDialog* dlg, const wxString& ruta) {
  dlg->SetPath(ruta);
  for (int i = 0; i < 200 && dlg->GetPath() != ruta; ++i) {
    prueba::ProcesarEventos();
    wxMilliSleep(10);
  }
  EXPECT_EQ(dlg->GetPath(), ruta);
  return wxID_OK;
}

// The picture file form "Imagen" answered with a path.
class ExpectFichero : public wxExpectModalBase<wxFileDialog, ExpectFichero> {
 public:
  explicit ExpectFichero(const std::filesystem::path& ruta)
      : m_ruta(wxString::FromUTF8(ruta.string())) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    EXPECT_EQ(dlg->GetMessage(), "Imagen");
    EXPECT_TRUE(dlg->HasFlag(wxFD_FILE_MUST_EXIST));
    return ResponderRuta(dlg, m_ruta);
  }

 private:
  wxString m_ruta;
};

// The print dialog, shown to the user (not a job sent straight to the
// default printer), checked to offer printing to a file and answered with
// Cancel before the toolkit draws it: no test ever shows it.
class ExpectDialogoImpresion : public wxExpectModalBase<wxGtkPrintDialog, ExpectDialogoImpresion> {
 protected:
  int OnInvoked(wxGtkPrintDialog* dlg) const override {
    EXPECT_TRUE(dlg->GetShowDialog());
    EXPECT_TRUE(dlg->GetPrintDialogData().GetEnablePrintToFile());
    return wxID_CANCEL;
  }
};
