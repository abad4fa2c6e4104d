/*
 * Gives dialogs one way to close and one way to read a text field. Each reader takes the field's
 * text, has a validacion function check it and goes by the message that comes back: empty means
 * accepted, otherwise Rechazar shows it and the reader gives false.
 */
#include "app/dialogo_simple.h"

#include <wx/textctrl.h>

#include "app/validacion_campos.h"
#include "platform/mensajes.h"

CDialogoSimple::CDialogoSimple(wxWindow* padre, const wxString& titulo, long estilo,
                               wxWindowID id)
    : wxDialog(padre, id, titulo, wxDefaultPosition, wxDefaultSize, estilo) {}

void CDialogoSimple::Cerrar(int resultado) {
  // Set first, so that a caller of a modeless dialog, which is only hidden and not destroyed, can
  // still read the result.
  SetReturnCode(resultado);
  if (IsModal())
    EndModal(resultado);
  else
    Hide();
}

void CDialogoSimple::Rechazar(wxWindow* campo, const wxString& mensaje) {
  AfxMessageBox(mensaje, wxOK);
  // After the message box, which takes the focus itself while open.
  if (campo) campo->SetFocus();
}

bool CDialogoSimple::LeerEntero(wxTextCtrl* campo, int minimo, int maximo, int& valor) {
  // The check works on a copy, so a refused text leaves valor as it was.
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
