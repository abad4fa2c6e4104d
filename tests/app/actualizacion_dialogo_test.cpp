// The "Actualizaciones" dialog on the real settings file.
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <optional>

#include "app/actualizacion.h"
#include "app/actualizaciones_dlg.h"
#include "dialogos/introducir_texto.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "platform/registro.h"

namespace {

// Drives the update dialog through scripted clicks and checks the code DoModal returns, what the
// dialog asked its updater for, and what ended up in the settings. Each test replaces m_actualizar
// with a lambda, so no update runs and the test picks its result. The dialog reads the stored
// choice when it is built, so settings must be prepared before the object is declared. They also
// outlive a dialog, so a test that expects no saved value has to clear them first.
constexpr int kSinValor = 77;

// Falls back to 77 when the entry is absent. A choice is stored as 0 or 1, so 77 means that
// nothing was saved.
int Guardado() {
  return LeerRegistroEntero("Actualizaciones", "Actualizacion_automatica", kSinValor);
}

void MarcarRadio(wxWindow* dlg, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(dlg->FindWindow(id));
  ASSERT_TRUE(radio);
  radio->SetValue(true);
  // SetValue changes the button without sending an event, so the event of a real click is sent by
  // hand; otherwise a handler bound to the button would not run.
  wxCommandEvent evento(wxEVT_RADIOBUTTON, id);
  evento.SetEventObject(radio);
  evento.SetInt(1);
  radio->HandleWindowEvent(evento);
}

bool Marcado(wxWindow* dlg, int id) {
  return dynamic_cast<wxRadioButton*>(dlg->FindWindow(id))->GetValue();
}

TEST(DlgActualizaciones, ActualizarAhoraGuardaLaEleccionSoloSiLaActualizacionEmpezo) {
  REQUIERE_PANTALLA();
  struct Caso {
    int radio;
    int resultado;
    int codigo, guardado;
  };
  // Only kActualizacionIniciada closes with wxID_OK and saves the choice. The other five results
  // give wxID_CANCEL and leave the entry absent, so 77 is read back.
  const Caso casos[] = {
      {CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE, kActualizacionIniciada, wxID_OK, 1},
      {CDlgActualizaciones::IDC_NO_ACTUALIZAR_AUTOMATICAMENTE, kActualizacionIniciada, wxID_OK, 0},
      {CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE, kProgramaAlDia, wxID_CANCEL, kSinValor},
      {CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE, kVersionServidorAntigua, wxID_CANCEL,
       kSinValor},
      {CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE, kSinRespuestaVersion, wxID_CANCEL,
       kSinValor},
      {CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE, kDescargaFallida, wxID_CANCEL, kSinValor},
      {CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE, kActualizacionYaIntentada, wxID_CANCEL,
       kSinValor},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(::testing::Message() << caso.radio << " " << caso.resultado);
    // Without this, the 0 saved by the second case would still be there for the later ones, which
    // expect 77.
    std::filesystem::remove_all(CarpetaAjustes().utf8_string());
    CDlgActualizaciones dlg;
    // An optional tells a call never made from a call with an empty name, which is what the OK
    // button passes.
    std::optional<wxString> pedido;
    dlg.m_actualizar = [&](const wxString& nombre) {
      pedido = nombre;
      return caso.resultado;
    };
    int r = 0;
    wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CDlgActualizaciones>([&](CDlgActualizaciones* d) {
                    EXPECT_TRUE(Marcado(d, CDlgActualizaciones::IDC_NO_ACTUALIZAR_AUTOMATICAMENTE));
                    MarcarRadio(d, caso.radio);
                    PulsarBoton(d, wxID_OK);
                  }));
    EXPECT_EQ(r, caso.codigo);
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(pedido->empty());
    EXPECT_EQ(Guardado(), caso.guardado);
  }
}

TEST(DlgActualizaciones, LaActualizacionPersonalizadaPideElNombreYApagaLaAutomatica) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Actualizaciones", "Actualizacion_automatica", 1);
  CDlgActualizaciones dlg;
  EXPECT_EQ(dlg.m_nActualizacionAutomatica, 1);
  std::vector<wxString> pedidos;
  dlg.m_actualizar = [&](const wxString& nombre) {
    pedidos.push_back(nombre);
    return kActualizacionIniciada;
  };
  int r = 0;
  // The expectations are used in order: the dialog's script runs first, and each press inside it
  // opens the next text box, the first cancelled and the second answered.
  wxTEST_DIALOG(
      r = dlg.DoModal(),
      ExpectGuion<CDlgActualizaciones>([&](CDlgActualizaciones* d) {
        EXPECT_TRUE(Marcado(d, CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE));
        PulsarBoton(d, CDlgActualizaciones::IDC_ACTUALIZACION_PERSONALIZADA);  // cancelled
        EXPECT_TRUE(d->IsShown());
        PulsarBoton(d, CDlgActualizaciones::IDC_ACTUALIZACION_PERSONALIZADA);
      }),
      ExpectGuion<CCIntroducirTexto>([](CCIntroducirTexto* p) {
        EXPECT_EQ(p->m_strPregunta,
                  wxString::FromUTF8("Introducir nombre del fichero de actualización\n"
                                     "En caso de no conocerlo deje el campo en blanco."));
        PulsarBoton(p, wxID_CANCEL);
      }),
      ExpectGuion<CCIntroducirTexto>([](CCIntroducirTexto* p) {
        p->Respuesta()->ChangeValue("brindel_9001");
        PulsarBoton(p, wxID_OK);
      }));
  EXPECT_EQ(r, wxID_OK);
  // A single entry shows that the cancelled text box never reached m_actualizar.
  EXPECT_EQ(pedidos, std::vector<wxString>{"brindel_9001"});
  EXPECT_EQ(Guardado(), 0);
}

TEST(DlgActualizaciones, SalirGuardaLaEleccionQueSeVe) {
  REQUIERE_PANTALLA();
  for (int radio : {CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE,
                    CDlgActualizaciones::IDC_NO_ACTUALIZAR_AUTOMATICAMENTE}) {
    // The second pass starts from the 1 saved by the first, so reading 0 afterwards shows that
    // leaving really overwrote it.
    CDlgActualizaciones dlg;
    bool llamado = false;
    dlg.m_actualizar = [&](const wxString&) {
      llamado = true;
      return kActualizacionIniciada;
    };
    int r = 0;
    wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CDlgActualizaciones>([&](CDlgActualizaciones* d) {
                    MarcarRadio(d, radio);
                    PulsarBoton(d, wxID_CANCEL);
                  }));
    EXPECT_EQ(r, wxID_CANCEL);
    EXPECT_FALSE(llamado);
    EXPECT_EQ(Guardado(), radio == CDlgActualizaciones::IDC_ACTUALIZAR_AUTOMATICAMENTE ? 1 : 0);
  }
}

}  // namespace
