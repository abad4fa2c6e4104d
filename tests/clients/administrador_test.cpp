// The administrator form on a real file, driven as a user would (its model
// without the window: tests/clients_logica/administrador_logica_test.cpp).
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "base_clientes_prueba.h"
#include "clients/administrador_dlg.h"
#include "clients/administrador_logica.h"
#include "prueba_dlg.h"
#include "valores_prueba.h"

namespace {

using prueba::U;

void Insertar(BaseClientes& base, const wxString& nombre, const wxString& localidad = "SORIA") {
  base.Sql("INSERT INTO administrador (nombre, localidad) VALUES (?, ?)",
           {COleVariant(nombre), COleVariant(localidad)});
}

wxTextCtrl* Campo(wxWindow* dlg, int id) { return static_cast<wxTextCtrl*>(dlg->FindWindow(id)); }

// The form opened on the administrator the client form chose; ">" stores
// and moves; "Nuevo" with its notice; the new name typed; "Aceptar" stores
// and ends.
TEST(AdministradorDlg, RecorrerYAnadir) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  for (const char* n : {"Ana", "Bea", "Carla"}) Insertar(base, n);
  CAdministradorDlg dlg(nullptr, base.Db(), "bea");
  int r = 0;
  wxTEST_DIALOG(
      r = dlg.DoModal(), ExpectGuion<CAdministradorDlg>([&](CAdministradorDlg* d) {
        EXPECT_EQ(d->GetTitle(), "Datos Administrador");
        wxTextCtrl* nombre = Campo(d, IDC_ADMIN_NOMBRE);
        EXPECT_EQ(nombre->GetValue(), "Bea");
        EXPECT_FALSE(nombre->IsEditable());  // a stored administrator keeps its name
        EXPECT_TRUE(Campo(d, IDC_ADMIN_LOCALIDAD)->IsEditable());
        Campo(d, IDC_ADMIN_LOCALIDAD)->SetValue("ZAMORA");
        PulsarBoton(d, IDC_ADMIN_SIGUIENTE);
        EXPECT_EQ(nombre->GetValue(), "Carla");
        EXPECT_EQ(base.Texto("SELECT localidad FROM administrador WHERE nombre = 'Bea'"),
                  "ZAMORA");
        wxTEST_DIALOG(PulsarBoton(d, IDC_ADMIN_NUEVO),
                      wxExpectDismissableModal<CAvisos>(wxID_OK).Describe("aviso 18"));
        EXPECT_TRUE(nombre->IsEditable());
        EXPECT_EQ(nombre->GetValue(), "");
        // An empty name is refused and the new row stays on the form.
        wxTEST_DIALOG(PulsarBoton(d, IDC_ADMIN_ACEPTAR),
                      ExpectMensaje(kMensajeAdministradorSinNombre));
        EXPECT_TRUE(d->IsShown());
        Teclear(nombre, "Dora");
        Teclear(Campo(d, IDC_ADMIN_DOCUMENTO_NUMERO), "12.345.678-z");
        PulsarBoton(d, IDC_ADMIN_ACEPTAR);
      }));
  EXPECT_EQ(r, wxID_CANCEL);
  EXPECT_EQ(base.NombresAdministradores(), "Ana,Bea,Carla,Dora");
  EXPECT_EQ(base.Texto("SELECT documento_numero FROM administrador WHERE nombre = 'Dora'"),
            "12345678Z");
  EXPECT_EQ(base.Texto("SELECT localidad FROM administrador WHERE nombre = 'Carla'"), "SORIA");
}

// "Borrar" asks first: Cancel keeps the row, OK deletes it; "Salir" drops
// what was typed.
TEST(AdministradorDlg, BorrarPreguntaYSalirNoGuarda) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  for (const char* n : {"Ana", "Bea"}) Insertar(base, n);
  CAdministradorDlg dlg(nullptr, base.Db(), "Bea");
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CAdministradorDlg>([&](CAdministradorDlg* d) {
                  wxTEST_DIALOG(PulsarBoton(d, IDC_ADMIN_BORRAR),
                                wxExpectModal<wxMessageDialog>(wxID_CANCEL));
                  EXPECT_EQ(base.Contar("administrador"), 2);
                  wxTEST_DIALOG(PulsarBoton(d, IDC_ADMIN_BORRAR),
                                ExpectMensaje(kPreguntaBorrarAdministrador));
                  EXPECT_EQ(base.NombresAdministradores(), "Ana");
                  EXPECT_EQ(Campo(d, IDC_ADMIN_NOMBRE)->GetValue(), "Ana");
                  Campo(d, IDC_ADMIN_LOCALIDAD)->SetValue("LEON");
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_EQ(base.Texto("SELECT localidad FROM administrador"), "SORIA");
}

// A deletion the database refuses is told with the engine's words once the
// form has moved to the first row; every administrator stays.
TEST(AdministradorDlg, BorradoRechazadoSeDice) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  for (const char* n : {"Ana", "Bea"}) Insertar(base, n);
  base.Sql("CREATE TRIGGER no_borrar BEFORE DELETE ON administrador BEGIN "
           "SELECT RAISE(ABORT, 'borrado rechazado'); END");
  CAdministradorDlg dlg(nullptr, base.Db(), "Bea");
  wxString error;
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CAdministradorDlg>([&](CAdministradorDlg* d) {
                  wxTEST_DIALOG(PulsarBoton(d, IDC_ADMIN_BORRAR), ExpectMensaje(kPreguntaBorrarAdministrador),
                                ExpectErrorBase(&error));
                  EXPECT_EQ(Campo(d, IDC_ADMIN_NOMBRE)->GetValue(), "Ana");
                  EXPECT_TRUE(Campo(d, IDC_ADMIN_LOCALIDAD)->IsEditable());
                  PulsarBoton(d, wxID_CANCEL);
                }));
  EXPECT_TRUE(error.Contains("borrado rechazado")) << error.utf8_string();
  EXPECT_EQ(base.NombresAdministradores(), "Ana,Bea");
}

// An empty table: a new row to fill at once, and "Borrar" there asks
// nothing. Enter in a box stores, as "Aceptar" does.
TEST(AdministradorDlg, TablaVaciaEIntro) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  CAdministradorDlg dlg(nullptr, base.Db(), "");
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CAdministradorDlg>([&](CAdministradorDlg* d) {
                  wxTextCtrl* nombre = Campo(d, IDC_ADMIN_NOMBRE);
                  EXPECT_TRUE(nombre->IsEditable());
                  EXPECT_FALSE(d->FindWindow(IDC_ADMIN_ANTERIOR)->IsEnabled());
                  EXPECT_FALSE(d->FindWindow(IDC_ADMIN_BORRAR)->IsEnabled());
                  EXPECT_TRUE(d->FindWindow(IDC_ADMIN_NUEVO)->IsEnabled());
                  Teclear(nombre, "Primero");
                  wxKeyEvent intro(wxEVT_CHAR);
                  intro.m_keyCode = WXK_RETURN;
                  intro.SetEventObject(nombre);
                  nombre->HandleWindowEvent(intro);
                  prueba::ProcesarEventos();
                }));
  EXPECT_EQ(base.NombresAdministradores(), "Primero");
}

}  // namespace
