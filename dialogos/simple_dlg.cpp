/*
 * Gives dialogs their shared closing, field checking and button row. Each reader passes the
 * field's text to a validation function, where an empty message means accepted and any other text
 * goes to Rechazar. Amount fields can also be checked on losing the focus: the event only queues
 * the check, which runs once the focus has settled. Cerrar marks the dialog as closed, and a
 * queued check that finds the mark does nothing.
 */
#include "dialogos/simple_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "common/validacion_campos.h"
#include "platform/ole_currency.h"
#include "platform/mensajes.h"

CDialogoSimple::CDialogoSimple(wxWindow* padre, const wxString& titulo, long estilo,
                               wxWindowID id)
    : wxDialog(padre, id, titulo, wxDefaultPosition, wxDefaultSize, estilo) {}

// EndModal is valid only while the dialog runs modally; otherwise the result is kept with
// SetReturnCode and the window just hidden. m_bCerrado is never cleared, so it stays set for the
// life of the object.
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
  // Done after the message has been shown, so that the focus ends on the field and not where the
  // message leaves it.
  if (campo) campo->SetFocus();
}

bool CDialogoSimple::LeerEntero(wxTextCtrl* campo, int minimo, int maximo, int& valor) {
  // The check works on a copy, so the caller's value stays as it was when the text is refused.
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

bool CDialogoSimple::LeerImporte(wxTextCtrl* campo, COleCurrency& valor, const wxString& nombre) {
  wxString mensaje = validacion::ComprobarImporte(campo->GetValue(), valor, nombre);
  if (!mensaje.empty()) {
    Rechazar(campo, mensaje);
    return false;
  }
  return true;
}

namespace {
// Set while a field's refusal is on screen: the focus moves it causes (to
// the message, back to the field) check nothing, in this dialog or another.
bool g_bRechazandoImporte = false;
}  // namespace

void CDialogoSimple::ComprobarImporteAlSalir(wxTextCtrl* campo, std::function<wxString()> nombre) {
  campo->Bind(wxEVT_KILL_FOCUS, [this, campo, nombre](wxFocusEvent& evento) {
    // Lets the control's own handling of the lost focus run as well.
    evento.Skip();
    // Checked once the toolkit has moved the focus: where it went decides,
    // and no message opens in the middle of the move. A dialog destroyed
    // meanwhile drops the call.
    CallAfter([this, campo, nombre] { ComprobarImporteAbandonado(campo, nombre ? nombre() : wxString()); });
  });
}

void CDialogoSimple::ComprobarImporteAbandonado(wxTextCtrl* campo, const wxString& nombre) {
  // Conditions are read now, not when the focus left: by this time the dialog may have closed or
  // the field been disabled or made read-only.
  if (g_bRechazandoImporte || m_bCerrado || !IsShown() || !campo->IsEnabled() || !campo->IsEditable()) return;
  wxWindow* foco = wxWindow::FindFocus();
  // Still in the field (or back in it), in another window, or on the way out.
  if (foco == nullptr || foco == campo || wxGetTopLevelParent(foco) != this || foco->GetId() == wxID_CANCEL)
    return;
  // Only the message matters here; the amount read is thrown away, and the dialog reads the field
  // again when it needs the value.
  COleCurrency valor;
  const wxString mensaje = validacion::ComprobarImporte(campo->GetValue(), valor, nombre);
  if (mensaje.empty()) return;
  g_bRechazandoImporte = true;
  Rechazar(campo, mensaje);
  // With the whole text selected, typing replaces it, while it can still be corrected in place.
  campo->SelectAll();
  g_bRechazandoImporte = false;
}

void CDialogoSimple::TerminarConBotones(wxSizer* raiz, const wxString& textoAceptar,
                                        const wxString& textoCancelar,
                                        std::function<void()> alAceptar) {
  // Must come after the rest of the contents are in raiz, because SetSizerAndFit sizes the window
  // to what the sizer holds at that moment.
  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, textoAceptar);
  ok->SetDefault();
  botones->Add(ok, 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_CANCEL, textoCancelar));
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(raiz);
  Centre();
  // Neither handler skips the event, so wxDialog's own treatment of these buttons does not run
  // too: alAceptar alone decides whether accepting closes the dialog.
  Bind(wxEVT_BUTTON, [alAceptar](wxCommandEvent&) { alAceptar(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
}

void CDialogoSimple::CambiarAnioCampo(wxTextCtrl* campo, int minimo, int maximo,
                                      int anioActual, int paso) {
  int anio = anioActual;
  wxString mensaje = validacion::ComprobarEntero(campo->GetValue(), minimo, maximo, anio);
  // The message itself tells the cases apart: this one means that the text is no number, so there
  // is nothing to step from.
  if (mensaje == validacion::MensajeEntero()) {
    Rechazar(campo, mensaje);
    return;
  }
  // Out of range is reported but does not stop the step: with a minimum of 1990, typing 1985 and
  // pressing "+" shows the message and then writes 1986.
  if (!mensaje.empty()) Rechazar(campo, mensaje);
  campo->ChangeValue(wxString::Format("%d", anio + paso));
}
