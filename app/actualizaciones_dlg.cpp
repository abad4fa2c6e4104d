/*
 * Lets the user start an update by hand and choose whether updates run automatically. The choice
 * is read from the settings into m_nActualizacionAutomatica, follows the radio buttons, and is
 * written back by GuardarEleccion. Both update buttons go through m_actualizar: a started update
 * saves a choice and closes with OK, while any other result closes with Cancel and leaves the
 * setting as it was.
 */
#include "app/actualizaciones_dlg.h"

#include "app/actualizacion.h"
#include "dialogos/introducir_texto.h"
#include "platform/registro.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {

// Only a started update closes the dialog with OK.
bool ActualizacionIniciada(int resultado) { return resultado == kActualizacionIniciada; }

}  // namespace

CDlgActualizaciones::CDlgActualizaciones(wxWindow* pParent)
    : CDialogoSimple(pParent, "Actualizaciones") {
  m_nActualizacionAutomatica =
      LeerRegistroEntero(kSeccionActualizaciones, kValorActualizacionAutomatica, 0);
  // The lambda selects the one-argument overload; the bare function name would be ambiguous to
  // std::function.
  m_actualizar = [](const wxString& nombre) { return ActualizarPrograma(nombre); };

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP opens the group and the next radio button joins it, so choosing one clears the
  // other.
  m_pNo = new wxRadioButton(this, IDC_NO_ACTUALIZAR_AUTOMATICAMENTE, L"No actualizar automáticamente",
                            wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pSi = new wxRadioButton(this, IDC_ACTUALIZAR_AUTOMATICAMENTE, L"Actualizar automáticamente");
  raiz->Add(m_pNo, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  raiz->Add(m_pSi, 0, wxALL, 12);
  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  auto* ahora = new wxButton(this, wxID_OK, "Actualizar Ahora");
  ahora->SetDefault();
  botones->Add(ahora, 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, IDC_ACTUALIZACION_PERSONALIZADA, L"Actualización Personalizada"),
               0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_CANCEL, "Salir"));
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(raiz);

  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedNoActualizarAutomaticamente(); },
       IDC_NO_ACTUALIZAR_AUTOMATICAMENTE);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedActualizarAutomaticamente(); },
       IDC_ACTUALIZAR_AUTOMATICAMENTE);
  // These handlers do not skip the event, so the standard closing by wxID_OK and wxID_CANCEL does
  // not run and each handler must call Cerrar itself.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedActualizarAhora(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedActualizacionPersonalizada(); },
       IDC_ACTUALIZACION_PERSONALIZADA);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSalir(); }, wxID_CANCEL);
}

bool CDlgActualizaciones::TransferDataToWindow() {
  m_pSi->SetValue(m_nActualizacionAutomatica == 1);
  // Values other than 1 show as "no", which matches the test made at the end of a session.
  m_pNo->SetValue(m_nActualizacionAutomatica != 1);
  return true;
}

bool CDlgActualizaciones::TransferDataFromWindow() {
  m_nActualizacionAutomatica = m_pSi->GetValue() ? 1 : 0;
  return true;
}

void CDlgActualizaciones::OnBnClickedNoActualizarAutomaticamente() { m_nActualizacionAutomatica = 0; }

void CDlgActualizaciones::OnBnClickedActualizarAutomaticamente() { m_nActualizacionAutomatica = 1; }

void CDlgActualizaciones::GuardarEleccion(int valor) {
  EscribirRegistroEntero(kSeccionActualizaciones, kValorActualizacionAutomatica, valor);
}

void CDlgActualizaciones::OnBnClickedActualizarAhora() {
  // The results are codes, not truth values: 2 (already attempted) is nonzero and still counts
  // here as not started.
  if (!ActualizacionIniciada(m_actualizar(wxString()))) {
    Cerrar(wxID_CANCEL);
    return;
  }
  GuardarEleccion(m_nActualizacionAutomatica);
  Cerrar(wxID_OK);
}

void CDlgActualizaciones::OnBnClickedActualizacionPersonalizada() {
  CCIntroducirTexto pregunta(nullptr);
  pregunta.m_strPregunta = wxString::FromUTF8(
      "Introducir nombre del fichero de actualización\n"
      "En caso de no conocerlo deje el campo en blanco.");
  // Cancelling the question returns to this dialog, which stays open with nothing saved.
  if (pregunta.DoModal() != wxID_OK) return;
  // An empty answer takes the same path as the other button: the server is asked for its version.
  if (!ActualizacionIniciada(m_actualizar(pregunta.m_strRespuesta))) {
    Cerrar(wxID_CANCEL);
    return;
  }
  // A file chosen by hand is not followed by automatic updates.
  GuardarEleccion(0);
  Cerrar(wxID_OK);
}

void CDlgActualizaciones::OnBnClickedSalir() {
  // Takes the choice from the radio buttons themselves before it is saved.
  TransferDataFromWindow();
  GuardarEleccion(m_nActualizacionAutomatica);
  // The choice is stored although the dialog reports Cancel, so a caller cannot tell from the
  // result whether the setting changed.
  Cerrar(wxID_CANCEL);
}
