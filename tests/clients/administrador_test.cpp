// The administrator form: its model on a real file (positioning by name,
// storing under a unique name, moves, new rows, deletion) and the form
// itself driven as a user would.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "base_clientes_prueba.h"
#include "clients/administrador_dlg.h"
#include "clients/administrador_logica.h"
#include "dialogo_prueba.h"
#include "valores_prueba.h"

namespace {

// Removes the current row where the database refuses nothing.
void Borrar(ModeloAdministrador& modelo) {
  ErroresBase errores;
  modelo.Borrar(errores);
  EXPECT_TRUE(errores.empty());
}

using prueba::U;

void Insertar(BaseClientes& base, const wxString& nombre, const wxString& localidad = "SORIA") {
  base.Sql("INSERT INTO administrador (nombre, localidad) VALUES (?, ?)",
           {COleVariant(nombre), COleVariant(localidad)});
}

DatosAdministrador Con(const wxString& nombre) {
  DatosAdministrador d;
  d.nombre = nombre;
  d.localidad = "TERUEL";
  d.documento_numero = "b-12.345 678";
  return d;
}

wxString Nombres(BaseClientes& base) {
  CDaoRecordset rs(base.Db());
  rs.Open(dbOpenSnapshot, "SELECT nombre FROM administrador ORDER BY ref");
  wxString lista;
  for (; !rs.IsEOF(); rs.MoveNext()) lista << (lista.empty() ? "" : ",") << rs.GetFieldValue(0).ComoTexto();
  return lista;
}

wxTextCtrl* Campo(wxWindow* dlg, int id) { return static_cast<wxTextCtrl*>(dlg->FindWindow(id)); }

TEST(AdministradorLogica, SeSituaEnElNombreDadoSinMirarMayusculas) {
  BaseClientes base;
  for (const char* n : {"Ana", "Gestoría Peña", "Zoe"}) Insertar(base, U(n));
  struct Caso {
    const char* dado;
    const char* actual;
  };
  for (const Caso& c : {Caso{"GESTORÍA PEÑA", "Gestoría Peña"}, Caso{"zoe", "Zoe"},
                        Caso{"Nadie", "Ana"}, Caso{"", "Ana"}}) {
    ModeloAdministrador modelo(base.Db());
    modelo.Situar(U(c.dado));
    EXPECT_EQ(LeerDatosAdministrador(modelo.Registros()).nombre, U(c.actual)) << c.dado;
  }
}

// Storing: an empty name stores nothing; a name another administrator has,
// letter case ignored, is refused and the row waits as typed; the document
// number loses its separators.
TEST(AdministradorLogica, GuardarConNombreUnico) {
  REQUIERE_PANTALLA();
  BaseClientes base;
  Insertar(base, U("Gestoría Peña"));
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("");
  ASSERT_TRUE(modelo.IniciarEdicion());
  EXPECT_FALSE(modelo.EsNuevo());
  modelo.Nuevo();
  EXPECT_TRUE(modelo.EsNuevo());
  EXPECT_EQ(modelo.Guardar(Con("")), ModeloAdministrador::Guardado::SinNombre);
  ModeloAdministrador::Guardado g{};
  wxTEST_DIALOG(g = modelo.Guardar(Con(U("GESTORÍA PEÑA"))),
                ExpectMensaje("Ya existe un administrador con ese nombre"));
  EXPECT_EQ(g, ModeloAdministrador::Guardado::Rechazado);
  EXPECT_TRUE(modelo.EsNuevo());
  EXPECT_EQ(modelo.Registros().GetEditMode(), dbEditAdd);
  EXPECT_EQ(base.Contar("administrador"), 1);

  EXPECT_EQ(modelo.Guardar(Con("Fincas Sol")), ModeloAdministrador::Guardado::Si);
  EXPECT_FALSE(modelo.EsNuevo());
  EXPECT_EQ(Nombres(base), U("Gestoría Peña,Fincas Sol"));
  EXPECT_EQ(base.Texto("SELECT documento_numero FROM administrador WHERE nombre = 'Fincas Sol'"),
            "b12345678");
  // The stored row is current, and the other one is as it was.
  EXPECT_EQ(modelo.Registros().m_nombre, "Fincas Sol");
  EXPECT_EQ(base.Texto("SELECT localidad FROM administrador WHERE ref = 1"), "SORIA");
}

// "<" on the first row and ">" on the last stay there.
TEST(AdministradorLogica, LosExtremosNoSeSalen) {
  BaseClientes base;
  for (const char* n : {"Ana", "Bea", "Carla"}) Insertar(base, n);
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("Ana");
  const auto actual = [&] { return modelo.Registros().m_nombre; };
  modelo.Anterior();
  EXPECT_EQ(actual(), "Ana");
  modelo.Siguiente();
  modelo.Siguiente();
  EXPECT_EQ(actual(), "Carla");
  modelo.Siguiente();
  EXPECT_EQ(actual(), "Carla");
  modelo.Anterior();
  EXPECT_EQ(actual(), "Bea");
}

// A new row removed before it is stored takes no administrator with it;
// deleting the last one leaves an empty table and a new row at once.
TEST(AdministradorLogica, Borrar) {
  BaseClientes base;
  Insertar(base, "Ana");
  base.Sql("INSERT INTO inmueble (nom_arrendatario, administrador) VALUES ('Cliente', 'Ana')");
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("");
  ASSERT_TRUE(modelo.IniciarEdicion());
  modelo.Nuevo();
  Borrar(modelo);
  EXPECT_FALSE(modelo.EsNuevo());
  EXPECT_EQ(base.Contar("administrador"), 1);
  EXPECT_EQ(modelo.Registros().m_nombre, "Ana");

  ASSERT_TRUE(modelo.IniciarEdicion());
  Borrar(modelo);
  EXPECT_EQ(base.Contar("administrador"), 0);
  EXPECT_TRUE(modelo.TablaVacia());
  ASSERT_TRUE(modelo.IniciarEdicion());
  EXPECT_TRUE(modelo.EsNuevo());
  // The client keeps the name it had.
  EXPECT_EQ(base.Texto("SELECT administrador FROM inmueble"), "Ana");
}

// A deletion the database refuses is handed back, not shown: the row
// stays, and the model stands on the first row all the same.
TEST(AdministradorLogica, UnBorradoRechazadoSeDevuelve) {
  BaseClientes base;
  for (const char* n : {"Ana", "Bea"}) Insertar(base, n);
  base.Sql("CREATE TRIGGER no_borrar BEFORE DELETE ON administrador BEGIN "
           "SELECT RAISE(ABORT, 'borrado rechazado'); END");
  ModeloAdministrador modelo(base.Db());
  modelo.Situar("Bea");
  ASSERT_TRUE(modelo.IniciarEdicion());
  ErroresBase errores;
  modelo.Borrar(errores);
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_TRUE(TextoErrorBase(errores[0]).Contains("borrado rechazado"));
  EXPECT_EQ(Nombres(base), "Ana,Bea");
  EXPECT_EQ(modelo.Registros().m_nombre, "Ana");
  EXPECT_FALSE(modelo.EsNuevo());
}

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
  EXPECT_EQ(Nombres(base), "Ana,Bea,Carla,Dora");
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
                  EXPECT_EQ(Nombres(base), "Ana");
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
  EXPECT_EQ(Nombres(base), "Ana,Bea");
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
  EXPECT_EQ(Nombres(base), "Primero");
}

}  // namespace
