// The issuer form on a real file, driven as a user would (its rules without
// the window: tests/clients_logica/propietario_logica_test.cpp).
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "dialogos/config_moneda_dlg.h"
#include "dialogos/impuestos_dlg.h"
#include "common/validacion_campos.h"
#include "base_clientes_prueba.h"
#include "emisor_prueba.h"
#include "clients/propietario_dlg.h"
#include "clients/propietario_logica.h"
#include "common/bic.h"
#include "common/iban.h"
#include "common/identificadores.h"
#include "common/textos.h"
#include "db/propietario_set.h"
#include "prueba_dlg.h"
#include "valores_prueba.h"

namespace {

using prueba::U;

wxTextCtrl* Campo(wxWindow* dlg, int id) { return static_cast<wxTextCtrl*>(dlg->FindWindow(id)); }

bool Activo(wxWindow* dlg, int id) { return dlg->FindWindow(id)->IsEnabled(); }

// Enter pressed in a box, as the keyboard sends it.
void PulsarIntro(wxWindow* campo) {
  wxKeyEvent tecla(wxEVT_CHAR);
  tecla.m_keyCode = WXK_RETURN;
  tecla.SetEventObject(campo);
  campo->HandleWindowEvent(tecla);
  prueba::ProcesarEventos();
}

void PulsarEscape(wxWindow* dlg) {
  wxKeyEvent tecla(wxEVT_CHAR_HOOK);
  tecla.m_keyCode = WXK_ESCAPE;
  tecla.SetEventObject(dlg);
  dlg->HandleWindowEvent(tecla);
  prueba::ProcesarEventos();
}

// Viewing, "Modificar", typing as a user would, "Confirmar": the file gets
// the new issuer everywhere and the form ends.
TEST(PropietarioDlg, ModificarYConfirmar) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  int r = 0;
  wxTEST_DIALOG(
      r = dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
        EXPECT_EQ(d->GetTitle(), "Datos emisor Recibos y Facturas");
        wxTextCtrl* nombre = Campo(d, IDC_PROP_NOMBRE);
        EXPECT_EQ(nombre->GetValue(), "Viejo Emisor");
        EXPECT_EQ(Campo(d, IDC_PROP_DOCUMENTO_NUMERO)->GetValue(), "12345678Z");
        EXPECT_EQ(Campo(d, IDC_PROP_NUMERO_RECIBO)->GetValue(), "40");
        // Which part of the stored account is wrong, and what a right one is.
        EXPECT_EQ(Campo(d, IDC_PROP_ESTADO_CUENTA)->GetValue(),
                  "Error en Cuenta: " + iban::ParteErronea("ES0021000001001234567890") + ".\n" +
                      iban::kCuentaCorrecta);
        EXPECT_FALSE(iban::ParteErronea("ES0021000001001234567890").empty());
        EXPECT_EQ(Campo(d, IDC_PROP_BIC)->GetValue(), "CAIXESBBXXX");  // the stored one
        // Viewing: nothing can be typed.
        EXPECT_FALSE(nombre->IsEditable());
        EXPECT_FALSE(Campo(d, IDC_PROP_NOTAS)->IsEditable());
        EXPECT_FALSE(Activo(d, IDC_PROP_VIA));
        EXPECT_FALSE(Activo(d, IDC_PROP_CONFIRMAR));
        EXPECT_TRUE(Activo(d, IDC_PROP_MODIFICAR));
        EXPECT_TRUE(d->FindWindow(wxID_CANCEL)->IsShown());

        // What cannot be typed looks it.
        const wxColour fondoFijo = nombre->GetBackgroundColour();
        EXPECT_EQ(fondoFijo, d->GetBackgroundColour());

        PulsarBoton(d, IDC_PROP_MODIFICAR);
        EXPECT_TRUE(nombre->IsEditable());
        EXPECT_NE(nombre->GetBackgroundColour(), fondoFijo) << "an editable field looks editable";
        EXPECT_EQ(Campo(d, IDC_PROP_ESTADO_CUENTA)->GetBackgroundColour(), fondoFijo);
        EXPECT_TRUE(Activo(d, IDC_PROP_VIA));
        EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
        EXPECT_FALSE(Activo(d, IDC_PROP_MODIFICAR));
        EXPECT_FALSE(Campo(d, IDC_PROP_ESTADO_CUENTA)->IsEditable());

        nombre->SetValue("");
        Teclear(nombre, U("O'Brien & Cía"));
        wxTextCtrl* documento = Campo(d, IDC_PROP_DOCUMENTO_NUMERO);
        documento->SetValue("");
        Teclear(documento, "x-12.345 67l");
        EXPECT_EQ(documento->GetValue(), "X-12.345 67L");  // capitals as typed
        // The account in groups and small letters: it checks and brings its BIC.
        wxTextCtrl* iban = Campo(d, IDC_PROP_IBAN);
        iban->SetValue("");
        Teclear(iban, EnGrupos(kCuenta).Lower());
        EXPECT_EQ(iban->GetValue(), EnGrupos(kCuenta));
        EXPECT_EQ(Campo(d, IDC_PROP_ESTADO_CUENTA)->GetValue(), L"Cuenta Válida");
        EXPECT_EQ(Campo(d, IDC_PROP_BIC)->GetValue(), BuscarBIC("0019"));
        Campo(d, IDC_PROP_BIC)->SetValue("");
        auto* via = static_cast<wxComboBox*>(d->FindWindow(IDC_PROP_VIA));
        via->SetValue("paseo");
        PulsarBoton(d, IDC_PROP_CONFIRMAR);
      }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(base.Contar("propietario"), 1);
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), U("O'Brien & Cía"));
  EXPECT_EQ(base.Texto("SELECT documento_numero FROM propietario"), "X1234567L");
  EXPECT_EQ(base.Texto("SELECT via FROM propietario"), "PASEO");
  EXPECT_EQ(base.Texto("SELECT iban || banco || sucursal || dc || ccc FROM propietario"), kCuenta);
  EXPECT_EQ(base.Texto("SELECT bic FROM propietario"), BuscarBIC("0019"));
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 40);
  EXPECT_EQ(Nombrados(base, U("O'Brien & Cía")), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// A confirmation the database refuses is told with the engine's words; the
// form stays open and editing what was typed, and nothing is stored.
TEST(PropietarioDlg, ConfirmarRechazadoSeDiceYNoGuardaNada) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  base.Sql("CREATE TRIGGER bloqueo BEFORE UPDATE ON inmueble BEGIN "
           "SELECT RAISE(ABORT, 'fichero bloqueado'); END");
  CPropietarioDlg dlg(nullptr, base.Db());
  wxString error;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  PulsarBoton(d, IDC_PROP_MODIFICAR);
                  wxTextCtrl* nombre = Campo(d, IDC_PROP_NOMBRE);
                  nombre->SetValue("Nuevo Nombre");
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR), ExpectErrorBase(&error));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
                  EXPECT_EQ(nombre->GetValue(), "Nuevo Nombre");
                  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_TRUE(error.Contains("fichero bloqueado")) << error.utf8_string();
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Viejo Emisor");
  EXPECT_EQ(Nombrados(base, "Viejo Emisor"), 5);
  EXPECT_EQ(base.Contar("emision_recibo"), 2);
}

// A counter out of range is refused: the message, the form still editing,
// nothing stored; a right one is then stored as typed.
TEST(PropietarioDlg, ContadorFueraDeRango) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  PulsarBoton(d, IDC_PROP_MODIFICAR);
                  wxTextCtrl* contador = Campo(d, IDC_PROP_NUMERO_RECIBO);
                  contador->SetValue("100000000");
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR),
                                ExpectMensaje(kMensajeNumeroRecibo));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
                  EXPECT_EQ(contador->GetValue(), "100000000");
                  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 40);
                  contador->SetValue("41");
                  PulsarBoton(d, IDC_PROP_CONFIRMAR);
                }));
  EXPECT_EQ(base.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 41);
}

// A file without issuer: a new row at once, "Salir" hidden. Enter in a box
// does not end the form; Escape does, storing nothing.
TEST(PropietarioDlg, SinEmisorEmpiezaUnoNuevo) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  CPropietarioDlg dlg(nullptr, base.Db());
  int r = 0;
  wxTEST_DIALOG(r = dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  EXPECT_FALSE(d->FindWindow(wxID_CANCEL)->IsShown());
                  EXPECT_TRUE(Campo(d, IDC_PROP_NOMBRE)->IsEditable());
                  EXPECT_TRUE(Activo(d, IDC_PROP_CONFIRMAR));
                  EXPECT_FALSE(Activo(d, IDC_PROP_MODIFICAR));
                  EXPECT_EQ(Campo(d, IDC_PROP_NOTAS_RECIBO)->GetValue(), kAvisoProteccionDatos);
                  EXPECT_EQ(Campo(d, IDC_PROP_NUMERO_RECIBO)->GetValue(), "0");
                  Teclear(Campo(d, IDC_PROP_NOMBRE), "Sin Guardar");
                  PulsarIntro(Campo(d, IDC_PROP_NOMBRE));
                  PulsarIntro(d->FindWindow(IDC_PROP_VIA));
                  EXPECT_TRUE(d->IsShown());
                  EXPECT_EQ(base.Contar("propietario"), 0);
                  PulsarEscape(d);
                  EXPECT_FALSE(d->IsShown());
                }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(base.Contar("propietario"), 0);
}

// An empty name is refused; an empty account brings notice 3 and the
// issuer is stored without one; the work table is emptied all the same.
TEST(PropietarioDlg, NombreVacioYCuentaVacia) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  base.Sql("INSERT INTO emision_recibo (ref) VALUES (1)");
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR),
                                ExpectMensaje(kMensajeSinNombre));
                  EXPECT_TRUE(d->IsShown());
                  Teclear(Campo(d, IDC_PROP_NOMBRE), "Emisor Primero");
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR),
                                wxExpectDismissableModal<CAvisos>(wxID_OK).Describe("aviso 3"));
                }));
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Emisor Primero");
  EXPECT_EQ(base.Texto("SELECT documento_tipo || '/' || via FROM propietario"), "NIF/CALLE");
  EXPECT_TRUE(base.Valor("SELECT banco FROM propietario").EsNulo());
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// A tax number that is not a Spanish NIF, NIE or CIF is stored as typed;
// for an issuer with a bank account, which bank files are collected into,
// the form first says why and that no bank file can be made with it. An
// issuer without an account, or with a right number, hears nothing. A BIC
// of 8 characters is stored as its 11.
TEST(PropietarioDlg, NifQueNoEsEspanolSeAvisaSiHayCuentaYSeGuarda) {
  REQUIERE_PANTALLA();
  const struct {
    const char* nif;
    bool cuenta;  // a right account typed
    const char* aviso;
  } casos[] = {
      {"B12345678", true, "el carácter de control (8) no corresponde al número"},
      {"FR12345678901", true, "tiene 13 letras y cifras, y un NIF, NIE o CIF español tiene 9"},
      {"B-12345674", true, ""},
      {"FR12345678901", false, ""},  // the stored account is wrong: no bank files
      {"", true, ""},                // none yet: the bank run asks for it
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nif) + (c.cuenta ? " con cuenta" : ""));
    BaseClientes base(("nif" + std::to_string(++n) + ".lmb").c_str());
    Rellenar(base);
    CPropietarioDlg dlg(nullptr, base.Db());
    wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                    PulsarBoton(d, IDC_PROP_MODIFICAR);
                    Campo(d, IDC_PROP_DOCUMENTO_NUMERO)->SetValue(c.nif);
                    if (c.cuenta) Campo(d, IDC_PROP_IBAN)->SetValue(kCuenta);
                    Campo(d, IDC_PROP_BIC)->SetValue("DEUTESBB");
                    const wxString nif = DejarAlfanumericos(c.nif);
                    if (*c.aviso) {
                      wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_CONFIRMAR),
                                    ExpectMensajeQueEmpieza(wxString::Format(
                                        U("El NIF del emisor (%s) no es un NIF, NIE ni CIF español válido: %s."), nif,
                                        U(c.aviso))));
                    } else {
                      PulsarBoton(d, IDC_PROP_CONFIRMAR);
                    }
                  }));
    EXPECT_EQ(base.Texto("SELECT documento_numero FROM propietario"), DejarAlfanumericos(c.nif));
    EXPECT_EQ(base.Texto("SELECT iban || banco || sucursal || dc || ccc FROM propietario"),
              c.cuenta ? kCuenta : wxString("ES0021000001001234567890"));
    EXPECT_EQ(base.Texto("SELECT bic FROM propietario"), "DEUTESBBXXX");
  }
}

// The currency and tax dialogs open from any state.
TEST(PropietarioDlg, MonedaEImpuestos) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_MONEDA),
                                wxExpectDismissableModal<CConfigMonedaDlg>(wxID_CANCEL));
                  PulsarBoton(d, IDC_PROP_MODIFICAR);
                  wxTEST_DIALOG(PulsarBoton(d, IDC_PROP_IMPUESTOS),
                                wxExpectDismissableModal<CImpuestosDlg3>(wxID_CANCEL));
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(base.Texto("SELECT nombre FROM propietario"), "Viejo Emisor");
}

}  // namespace

// The Tab key goes through the issuer form as it reads, from top left to
// bottom right; the street-kind box shows its longest entry whole.
TEST(PropietarioDlg, TabuladorSigueElFormularioYLaViaSeVeEntera) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Rellenar(base);
  CPropietarioDlg dlg(nullptr, base.Db());
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CPropietarioDlg>([&](CPropietarioDlg* d) {
    PulsarBoton(d, IDC_PROP_MODIFICAR);
    const std::vector<int> orden = {
        IDC_PROP_NOMBRE,        IDC_PROP_DOCUMENTO_TIPO, IDC_PROP_DOCUMENTO_NUMERO, IDC_PROP_VIA,
        IDC_PROP_DIRECCION,     IDC_PROP_PISO,           IDC_PROP_CP,               IDC_PROP_LOCALIDAD,
        IDC_PROP_TELEFONO_CASA, IDC_PROP_TELEFONO_MOVIL, IDC_PROP_IBAN,             IDC_PROP_BIC,
        IDC_PROP_DATOS_BANCO,   IDC_PROP_NUMERO_RECIBO,  IDC_PROP_NOTAS,            IDC_PROP_NOTAS_RECIBO,
    };
    const std::vector<wxWindow*> recorrido = RecorridoTabulador(d);
    EXPECT_EQ(IdsEnRecorrido(recorrido, orden), orden);

    auto* via = static_cast<wxComboBox*>(d->FindWindow(IDC_PROP_VIA));
    for (const char* texto : {"POLÍGONO", "URBANIZACIÓN"})
      EXPECT_GE(via->GetSize().x, via->GetSizeFromTextSize(via->GetTextExtent(U(texto)).x).x) << texto;
    PulsarBoton(d, wxID_CANCEL);
  }));
}
