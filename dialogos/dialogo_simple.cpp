/*
 * Common ground for the program's dialogs: closing, rejecting a bad field, checked reading of text
 * boxes and the final row of buttons. The readers hand the text to a check in validacion that
 * returns a message, where an empty one means the text passed; otherwise Rechazar shows it and the
 * reader returns false. A derived dialog fills its sizer, then calls TerminarConBotones, and its
 * accept callback reads the fields and calls Cerrar.
 */
#include "dialogos/dialogo_simple.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "common/validacion_campos.h"
#include "platform/mensajes.h"

CDialogoSimple::CDialogoSimple(wxWindow* padre, const wxString& titulo, long estilo,
                               wxWindowID id)
    : wxDialog(padre, id, titulo, wxDefaultPosition, wxDefaultSize, estilo) {}

// Serves modal and modeless use alike: EndModal is valid only inside ShowModal, so a modeless
// dialog is hidden instead and its result is left in the return code. Hiding doesn't destroy the
// dialog.
void CDialogoSimple::Cerrar(int resultado) {
  m_bCerrado = true;
  SetReturnCode(resultado);
  if (IsModal())
    EndModal(resultado);
  else
    Hide();
}

void CDialogoSimple::Rechazar(wxWindow* campo, const wxString& mensaje) {
  AfxMessageBox(mensaje, wxOK);
  // Focus moves after the message box closes; a null field gets the message alone.
  if (campo) campo->SetFocus();
}

bool CDialogoSimple::LeerEntero(wxTextCtrl* campo, int minimo, int maximo, int& valor) {
  // The check works on a copy, so the caller's value changes only when the text passes.
  int leido = valor;
  wxString mensaje = validacion::ComprobarEntero(campo->GetValue(), minimo, maximo, leido);
  if (!mensaje.empty()) {
    Rechazar(campo, mensaje);
    return false;
  }
  valor = leido;
  return true;
}

bool CDialogoSimple::LeerDouble(wxTextCtrl* campo, double minimo, double maximo, double& valor) {
  double leido = valor;
  wxString mensaje = validacion::ComprobarDouble(campo->GetValue(), minimo, maximo, leido);
  if (!mensaje.empty()) {
    Rechazar(campo, mensaje);
    return false;
  }
  valor = leido;
  return true;
}

bool CDialogoSimple::LeerTexto(wxTextCtrl* campo, size_t maximo, wxString& valor) {
  wxString texto = campo->GetValue();
  wxString mensaje = validacion::ComprobarLongitud(texto, maximo);
  if (!mensaje.empty()) {
    Rechazar(campo, mensaje);
    return false;
  }
  valor = texto;
  return true;
}

bool CDialogoSimple::LeerImporte(wxTextCtrl* campo, COleCurrency& valor) {
  wxString mensaje = validacion::ComprobarImporte(campo->GetValue(), valor);
  if (!mensaje.empty()) {
    Rechazar(campo, mensaje);
    return false;
  }
  return true;
}

// Call it once everything else is in the sizer. Neither handler skips its event, so the default
// wxDialog closing doesn't run and alAceptar itself has to call Cerrar.
void CDialogoSimple::TerminarConBotones(wxSizer* raiz, const wxString& textoAceptar,
                                        const wxString& textoCancelar,
                                        std::function<void()> alAceptar) {
  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, textoAceptar);
  ok->SetDefault();
  botones->Add(ok, 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_CANCEL, textoCancelar));
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(raiz);
  Centre();
  // The callback is captured by value because it must outlive this call.
  Bind(wxEVT_BUTTON, [alAceptar](wxCommandEvent&) { alAceptar(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
}

void CDialogoSimple::CambiarAnioCampo(wxTextCtrl* campo, int minimo, int maximo,
                                      int anioActual, int paso) {
  int anio = anioActual;
  wxString mensaje = validacion::ComprobarEntero(campo->GetValue(), minimo, maximo, anio);
  // Text that isn't a number gives nothing to step from, so the field is left alone. Any other
  // message is shown but doesn't stop the step.
  if (mensaje == validacion::MensajeEntero()) {
    Rechazar(campo, mensaje);
    return;
  }
  if (!mensaje.empty()) Rechazar(campo, mensaje);
  // Only the text changes, 2024 to 2025 for a step of +1; the caller's year waits for the next
  // read.
  campo->ChangeValue(wxString::Format("%d", anio + paso));
}
