// The client search driven as a user would, under Xvfb, on a real file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/textctrl.h>

#include "clients/buscar_inmueble_dlg.h"
#include "clients/cliente_dlg.h"
#include "avisos_prueba.h"
#include "clientes_prueba.h"
#include "prueba_dlg.h"
#include "entorno_prueba.h"

namespace {

using prueba::BaseClientes;

wxString Nombre(CClienteDlg* d) {
  return dynamic_cast<wxTextCtrl*>(d->FindWindow(IDC_CLI_NOMBRE))->GetValue();
}

// Opens the row `fila` of the list as a double click does.
void AbrirFila(CBuscarInmuebleDlg* d, long fila) {
  wxListEvent evento(wxEVT_LIST_ITEM_ACTIVATED, IDC_BUSCADOR_LISTA);
  evento.SetEventObject(d->Lista());
  evento.m_itemIndex = fila;
  d->Lista()->HandleWindowEvent(evento);
  prueba::ProcesarEventos();
}

class BuscadorClientes : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIERE_PANTALLA();
    prueba::SilenciarAvisos();
    base.InsertarEmisor("EMISOR");
    base.InsertarCliente("ANA", {{"localidad", COleVariant("Soria")}});
    base.InsertarCliente(wxString::FromUTF8("JOSÉ PEÑA"), {{"email", COleVariant("jose@correo.es")}});
    base.InsertarCliente("LUIS PENA", {{"localidad", COleVariant("Toledo")}});
    base.InsertarCliente("MARTA", {{"administrador", COleVariant("PEÑAS ALTAS")}});
  }
  BaseClientes base;
};

// Opens listing every client; a search with a wildcard and Spanish letters
// lists what it finds; a row opens the form on that client, and the select
// button opens it over exactly the clients found.
TEST_F(BuscadorClientes, BuscarYAbrir) {
  CBuscarInmuebleDlg dlg(base.Db(), nullptr);
  wxTEST_DIALOG(
      dlg.DoModal(),
      ExpectGuion<CBuscarInmuebleDlg>([](CBuscarInmuebleDlg* d) {
        EXPECT_EQ(d->GetTitle(), "Buscador");
        ComprobarBotonesConTexto(d);
        EXPECT_EQ(d->Lista()->GetItemCount(), 4);
        EXPECT_EQ(d->Lista()->GetItemText(0), "Cliente:  ANA");
        d->Texto()->SetValue(wxString::FromUTF8("pe?a"));
        PulsarBoton(d, wxID_OK);
        EXPECT_EQ(d->Lista()->GetItemCount(), 3);
        EXPECT_EQ(d->Lista()->GetItemText(0), wxString::FromUTF8("Cliente:  JOSÉ PEÑA"));
        d->Texto()->SetValue(wxString::FromUTF8("PEÑA"));
        PulsarBoton(d, wxID_OK);
        ASSERT_EQ(d->Lista()->GetItemCount(), 2);  // José and Marta's administrator
        AbrirFila(d, 1);
        PulsarBoton(d, IDC_BUSCADOR_SELECCIONAR);
        EXPECT_EQ(d->Lista()->GetItemCount(), 2) << "the list stays";
        PulsarBoton(d, wxID_CANCEL);
      }),
      ExpectGuion<CClienteDlg>([](CClienteDlg* c) {
        EXPECT_EQ(Nombre(c), "MARTA");
        PulsarBoton(c, wxID_CANCEL);
      }),
      ExpectGuion<CClienteDlg>([](CClienteDlg* c) {
        EXPECT_EQ(Nombre(c), wxString::FromUTF8("JOSÉ PEÑA"));
        PulsarBoton(c, IDC_CLI_SIGUIENTE);
        EXPECT_EQ(Nombre(c), "MARTA");
        PulsarBoton(c, IDC_CLI_SIGUIENTE);
        EXPECT_EQ(Nombre(c), wxString::FromUTF8("JOSÉ PEÑA")) << "only the clients found";
        PulsarBoton(c, wxID_CANCEL);
      }));
}

TEST_F(BuscadorClientes, NadaEncontradoVaciaLaLista) {
  CBuscarInmuebleDlg dlg(base.Db(), nullptr);
  wxTEST_DIALOG(dlg.DoModal(), ExpectGuion<CBuscarInmuebleDlg>([](CBuscarInmuebleDlg* d) {
                  d->Texto()->SetValue("zzz");
                  wxTEST_DIALOG(PulsarBoton(d, wxID_OK),
                                ExpectMensaje(wxString::FromUTF8(
                                    "No se ha encontrado ningún cliente que coincida.")));
                  EXPECT_EQ(d->Lista()->GetItemCount(), 0);
                  EXPECT_FALSE(d->FindWindow(IDC_BUSCADOR_SELECCIONAR)->IsShown());
                  wxTEST_DIALOG(PulsarBoton(d, IDC_BUSCADOR_AYUDA),
                                ExpectMensaje(L"Busca por el nombre del inquilino, DNI, dirección, piso, "
                                              L"código postal, localidad, email, notas, teléfono, "
                                              L"referencia catastral o nombre del arrendador."));
                  PulsarBoton(d, IDC_BUSCADOR_TODOS);
                  EXPECT_EQ(d->Lista()->GetItemCount(), 4);
                  PulsarBoton(d, wxID_CANCEL);
                }));
}

// Thousands of clients open at once: each row is read as it shows. A row
// that cannot be read is told in the engine's words and the search ends.
TEST_F(BuscadorClientes, MilesDeClientesYUnaLecturaQueFalla) {
  base.Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                "INSERT INTO inmueble (nom_arrendatario) SELECT printf('CLIENTE %04d', i) FROM n");
  CBuscarInmuebleDlg dlg(base.Db(), nullptr);
  wxString error;
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CBuscarInmuebleDlg>([&](CBuscarInmuebleDlg* d) {
                  ASSERT_EQ(d->Lista()->GetItemCount(), 5004);
                  EXPECT_EQ(d->Lista()->GetItemText(5003), "Cliente:  CLIENTE 5000");
                  EXPECT_EQ(d->Lista()->GetItemText(4), "Cliente:  CLIENTE 0001");
                  // The table goes from under the list, as a damaged file fails a read.
                  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), "ALTER TABLE inmueble RENAME TO otra", nullptr,
                                         nullptr, nullptr),
                            SQLITE_OK);
                  EXPECT_EQ(d->Lista()->GetItemText(2500), "");
                  prueba::ProcesarEventos();
                  EXPECT_FALSE(d->IsShown()) << "the search ends";
                }),
                ExpectErrorBase(&error));
  EXPECT_TRUE(error.Contains("inmueble")) << error;
  ASSERT_EQ(sqlite3_exec(base.Db()->Conexion(), "ALTER TABLE otra RENAME TO inmueble", nullptr, nullptr, nullptr),
            SQLITE_OK);
}

}  // namespace
