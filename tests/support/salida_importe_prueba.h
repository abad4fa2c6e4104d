#pragma once
// How an amount field of a dialog must behave when the focus leaves it, as
// a user moves through the dialog: the dialog runs under a script
// (ExpectGuion) and the focus really moves between its controls.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "common/validacion_campos.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

// Moves the focus to `destino` and lets the toolkit deliver what follows.
inline void LlevarFoco(wxWindow* destino) {
  destino->SetFocus();
  for (int i = 0; i < 5; ++i) prueba::ProcesarEventos();
}

// Leaves `campo`, which holds no amount, for `otro`: the refusal puts the
// focus back in the field once the toolkit has moved it.
inline void SalirConImporteMalo(wxTextCtrl* campo, wxWindow* otro) {
  otro->SetFocus();
  for (int i = 0; i < 10 && !TieneFoco(campo); ++i) prueba::ProcesarEventos();
}

// A message box with exactly `texto` that, like the real one, takes the
// keyboard focus away from the dialog while it is up (a window of its own
// stands in for it), and is answered with OK. Whether it got the focus goes
// into `*tomoFoco`.
class ExpectMensajeConFoco : public wxExpectModalBase<wxMessageDialog, ExpectMensajeConFoco> {
 public:
  ExpectMensajeConFoco(const wxString& texto, bool* tomoFoco) : m_texto(texto), m_tomoFoco(tomoFoco) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_EQ(dlg->GetMessage().utf8_string(), m_texto.utf8_string());
    auto* caja = new wxDialog(nullptr, wxID_ANY, dlg->GetTitle());
    auto* ok = new wxButton(caja, wxID_OK, "Aceptar");
    caja->Show();
    caja->Raise();
    ok->SetFocus();
    *m_tomoFoco = TieneFoco(ok);
    caja->Destroy();
    prueba::ProcesarEventos();
    return wxID_OK;
  }

 private:
  wxString m_texto;
  bool* m_tomoFoco;
};

// `campo` of `dlg` left with an amount typed the English way ("12.50") for
// `otro`, another control of the dialog: the refusal comes at once, naming
// the field as `nombre` and showing the form expected, only once, however
// the focus goes to the message and back; the field keeps its text and
// gets the focus back. Accepted from there (`idAceptar`, with the focus
// still in the field), the dialog refuses it once more, and only once.
// Mended, the field is left without a word. With the text refused again,
// leaving it for the dialog's "Cancel" button (when the dialog shows one)
// says nothing, so that the dialog can be closed; the field is left so.
inline void ComprobarSalidaDeImporte(wxDialog* dlg, wxTextCtrl* campo, wxWindow* otro, const wxString& nombre,
                                     int idAceptar) {
  const wxString mensaje = validacion::MensajeImporte(nombre);
  LlevarFoco(campo);
  ASSERT_TRUE(TieneFoco(campo)) << nombre.utf8_string();
  campo->SetValue("12.50");
  bool tomoFoco = false;
  wxTEST_DIALOG(SalirConImporteMalo(campo, otro), ExpectMensajeConFoco(mensaje, &tomoFoco));
  EXPECT_TRUE(tomoFoco) << "the stand-in message did not take the focus: the test shows nothing";
  EXPECT_EQ(campo->GetValue(), "12.50") << "kept to be mended";
  EXPECT_TRUE(TieneFoco(campo));
  // Nothing more comes of the refusal and of the focus's way back: any
  // further message would fail the test.
  for (int i = 0; i < 20; ++i) prueba::ProcesarEventos();

  // The message takes the focus from the field itself: still only one.
  wxTEST_DIALOG(PulsarBoton(dlg, idAceptar), ExpectMensajeConFoco(mensaje, &tomoFoco));
  for (int i = 0; i < 20; ++i) prueba::ProcesarEventos();
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_TRUE(TieneFoco(campo));

  campo->SetValue("12,50");
  LlevarFoco(otro);
  EXPECT_TRUE(TieneFoco(otro)) << "a good amount lets the focus go";

  wxWindow* cancelar = dlg->FindWindow(wxID_CANCEL);
  if (cancelar == nullptr || !cancelar->IsShown()) return;
  LlevarFoco(campo);
  campo->SetValue("abc");
  LlevarFoco(cancelar);
  EXPECT_TRUE(TieneFoco(cancelar)) << "on the way out nothing is checked";
  for (int i = 0; i < 20; ++i) prueba::ProcesarEventos();
}
