// Notices: their table, and the "don't show again" flag kept per notice.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"
#include "platform/registro.h"

namespace {

// The Escape key as the dialog receives it from the keyboard.
void PulsarEscape(wxWindow* ventana) {
  wxKeyEvent tecla(wxEVT_CHAR_HOOK);
  tecla.m_keyCode = WXK_ESCAPE;
  tecla.SetEventObject(ventana);
  ventana->GetEventHandler()->ProcessEvent(tecla);
  prueba::ProcesarEventos();
}

TEST(Avisos, ClavesYTextosDeLaTabla) {
  struct Caso {
    int numero;
    const char* clave;
    const char* texto;
  };
  const Caso casos[] = {
      {0, "MENSAJE_AVISO_INMUEBLE_PONER_DIRECCION",
       "Los Clientes deben tener obligatoriamente un nombre."},
      {4, "MENSAJE_AVISO_RECIBOS_GENERAR", "Los recibos se imprimen en papel en blanco."},
      {9, "MENSAJE_AVISO_IMPRESION_RECIBO_COLOR",
       "Está imprimiendo en blanco y negro; si selecciona color en las propiedades de la "
       "impresora, obtendrá mejores resultados."},
      {13, "MENSAJE_AVISO_EMPEZAR",
       "Para comenzar:\r\n1.- Introduzca sus datos.\r\n2.- Introduzca los datos de los "
       "Clientes."},
      {15, "MENSAJE_AVISO_RECIBOS_FACTURACION_INDIVIDUAL",
       "Va a crear una nueva factura o recibo para este Cliente. Las facturaciones se pueden "
       "hacer desde el menú principal, Facturación nueva, facturándose así todos los Clientes; "
       "las facturaciones que se hacen desde la ficha Cliente son para facturaciones "
       "adicionales."},
      {16, "MENSAJE_AVISO_IRPF_IVA_CAMBIO",
       "Las modificaciones de impuestos como IVA y IRPF solo modifican el concepto de la línea "
       "de los recibos; los importes debe modificarlos luego en cada uno de los Clientes."},
      {17, "MENSAJE_AVISO_LONGITUD_CUENTA_CORRIENTE",
       "La cuenta bancaria no tiene la longitud correcta."},
      {21, "MENSAJE_AVISO_DIALOGO_SALIDA_CANCELAR_DATOS",
       "Al salir sin pulsar Aceptar se perderán los cambios de esta ficha."},
      {-1, "Aviso no definido", "Aviso no definido"},
      {22, "Aviso no definido", "Aviso no definido"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(CAvisos::ObtenerClave(c.numero).utf8_string(), c.clave) << c.numero;
    EXPECT_EQ(CAvisos::ObtenerTexto(c.numero).utf8_string(), c.texto) << c.numero;
  }
  // Every defined notice has its own key.
  for (int i = 0; i < CAvisos::kNumeroAvisos; ++i)
    for (int j = i + 1; j < CAvisos::kNumeroAvisos; ++j)
      EXPECT_NE(CAvisos::ObtenerClave(i), CAvisos::ObtenerClave(j)) << i << " " << j;
}

TEST(Avisos, UnAvisoDesactivadoNoSeMuestra) {
  REQUIERE_PANTALLA();
  EscribirRegistroEntero("Avisos", "MENSAJE_AVISO_RECIBOS_GENERAR", 1);
  CAvisos aviso(nullptr, 4);
  EXPECT_EQ(aviso.m_bNoMostrar, 1);
  // Any dialog shown here would fail the test.
  EXPECT_EQ(aviso.DoModal(), wxID_CANCEL);
}

// Ticking the box and pressing OK stores 1; the notice is then skipped.
// OK with the box clear stores 0; Escape stores nothing.
TEST(Avisos, LaCasillaSeGuardaSoloConOK) {
  REQUIERE_PANTALLA();
  const wxString clave = "MENSAJE_AVISO_CONTRATO_PAPEL";

  {  // Escape with the box ticked: nothing stored.
    CAvisos aviso(nullptr, 5);
    int r = 0;
    wxTEST_DIALOG(r = aviso.DoModal(), ExpectGuion<CAvisos>([](CAvisos* d) {
                    EXPECT_EQ(d->Texto()->GetValue(),
                              wxString::FromUTF8("Los contratos se imprimen en hojas tamaño folio."));
                    d->CasillaNoMostrar()->SetValue(true);
                    d->Close();
                    prueba::ProcesarEventos();
                  }));
    EXPECT_EQ(r, wxID_CANCEL);
    EXPECT_EQ(LeerRegistroEntero("Avisos", clave, -7), -7);
  }
  {  // OK with the box clear stores 0, and the notice shows again.
    CAvisos aviso(nullptr, 5);
    int r = 0;
    wxTEST_DIALOG(r = aviso.DoModal(),
                  ExpectGuion<CAvisos>([](CAvisos* d) { PulsarBoton(d, wxID_OK); }));
    EXPECT_EQ(r, wxID_OK);
    EXPECT_EQ(LeerRegistroEntero("Avisos", clave, -7), 0);
  }
  {  // OK with the box ticked stores 1.
    CAvisos aviso(nullptr, 5);
    EXPECT_EQ(aviso.m_bNoMostrar, 0);
    wxTEST_DIALOG(aviso.DoModal(), ExpectGuion<CAvisos>([](CAvisos* d) {
                    d->CasillaNoMostrar()->SetValue(true);
                    PulsarBoton(d, wxID_OK);
                  }));
    EXPECT_EQ(LeerRegistroEntero("Avisos", clave, -7), 1);
  }
  CAvisos otraVez(nullptr, 5);
  EXPECT_EQ(otraVez.DoModal(), wxID_CANCEL);
  // OK is the dialog's only button, yet Escape is no OK: a value other than 1
  // still shows the notice, and clearing the box then pressing Escape keeps
  // the stored value as it was.
  EscribirRegistroEntero("Avisos", clave, 2);
  CAvisos conEscape(nullptr, 5);
  int r = 0;
  wxTEST_DIALOG(r = conEscape.DoModal(), ExpectGuion<CAvisos>([](CAvisos* d) {
                  d->CasillaNoMostrar()->SetValue(false);
                  PulsarEscape(d);
                }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(LeerRegistroEntero("Avisos", clave, -7), 2);
  // Other notices are not affected.
  CAvisos otro(nullptr, 4);
  EXPECT_EQ(otro.m_bNoMostrar, 0);
}

TEST(Avisos, ElAvisoDeInicioOcupaTresLineasYUnoDesconocidoGuardaSuPropiaClave) {
  REQUIERE_PANTALLA();
  CAvisos inicio(nullptr, 13);
  wxTEST_DIALOG(inicio.DoModal(), ExpectGuion<CAvisos>([](CAvisos* d) {
                  EXPECT_EQ(d->Texto()->GetNumberOfLines(), 3);
                  EXPECT_EQ(d->Texto()->GetLineText(0), "Para comenzar:");
                  EXPECT_TRUE(d->Texto()->GetLineText(2).EndsWith("Clientes."));
                  PulsarBoton(d, wxID_OK);
                }));

  CAvisos desconocido(nullptr, 40);
  wxTEST_DIALOG(desconocido.DoModal(), ExpectGuion<CAvisos>([](CAvisos* d) {
                  EXPECT_EQ(d->Texto()->GetValue(), "Aviso no definido");
                  d->CasillaNoMostrar()->SetValue(true);
                  PulsarBoton(d, wxID_OK);
                }));
  EXPECT_EQ(LeerRegistroEntero("Avisos", "Aviso no definido", 0), 1);
  // Every undefined number shares that flag.
  CAvisos otroDesconocido(nullptr, -3);
  EXPECT_EQ(otroDesconocido.DoModal(), wxID_CANCEL);
}

}  // namespace
