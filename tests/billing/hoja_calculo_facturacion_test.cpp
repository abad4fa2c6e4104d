// "Ver en Hoja de Cálculo" of the billing-run list, pressed as a user does:
// the run's month opens as a workbook in the desktop's program.
#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <filesystem>

#include "base_facturacion.h"
#include "billing/facturacion_mensual.h"
#include "billing/facturaciones_dlg.h"
#include "common/ficheros.h"
#include "dialogo_prueba.h"
#include "espia_shell.h"
#include "libro_leido.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

COleDateTime Dia(int anio, int mes, int dia) { return COleDateTime(anio, mes, dia, 0, 0, 0); }

class HojaCalculoFacturacion : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIERE_PANTALLA();
    ASSERT_TRUE(CrearCarpetaDatos());
    setenv("SALIDA_PRUEBA", salida.c_str(), 1);
    FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaEspia().string()));
  }
  void TearDown() override { FijarProgramaAbrir(""); }

  // Presses the button with the list as it stands.
  void Pulsar(std::initializer_list<const char*> mensajes = {}) {
    CFacturacionesDlg dlg(nullptr, b.Db());
    auto guion = ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
      PulsarBoton(d, IDC_FACTURACIONES_HOJA_CALCULO);
      PulsarBoton(d, wxID_CANCEL);
    });
    if (mensajes.size() == 0) {
      wxTEST_DIALOG(dlg.DoModal(), guion);
    } else {
      wxTEST_DIALOG(dlg.DoModal(), guion, ExpectMensaje(wxString::FromUTF8(*mensajes.begin())));
    }
  }

  prueba::BaseFacturacion b;
  fs::path salida = prueba::CarpetaTemporal() / "abierto";
};

}  // namespace

TEST_F(HojaCalculoFacturacion, ElMesDeLaFacturacionSeAbreEnUnLibro) {
  b.InsertarEmisor("EMISOR", 0);
  for (const char* nombre : {"ANA", "BEA"}) {
    prueba::Cliente c;
    c.nombre = wxString::FromUTF8(nombre);
    c.renta = prueba::Euros(nombre[0] == 'A' ? 12345 : 100);
    b.InsertarCliente(c);
  }
  ASSERT_EQ(GenerarFacturacionMensual(b.Db(), Dia(2024, 9, 1), "SEPT", Dia(2024, 9, 1), true).estado,
            ResultadoFacturacion::Creada);
  // A receipt of another month stays out.
  b.InsertarRecibo("recibo", Dia(2024, 8, 1), "AGOSTO", prueba::Euros(1));
  Pulsar();
  const fs::path hoja = fs::path(ObtenerCarpetaDatos("temp.xlsx").utf8_string());
  const std::vector<std::string> abierto = prueba::EsperarSalida(salida);
  ASSERT_EQ(abierto.size(), 2u);
  EXPECT_EQ(abierto[1], hoja.string());
  const prueba::LibroLeido libro = prueba::LeerXlsx(hoja);
  EXPECT_EQ(libro.UltimaFila("facturacion"), 3);
  // Highest number first: BEA (2), ANA (1).
  EXPECT_EQ(libro.Textos("facturacion", 2, 3), (std::vector<std::string>{"2", "2024-09-01", "BEA"}));
  EXPECT_EQ(libro.Celda("facturacion", 3, 8).valor, "123.45");
  // The work table keeps the month, all selected; the receipts are untouched.
  EXPECT_EQ(b.Contar("emision_recibo", "is_recibo_seleccionado<>0"), 2);
}

TEST_F(HojaCalculoFacturacion, SinFacturacionLaTablaDeTrabajoVaciaLoDice) {
  b.InsertarEmisor("EMISOR", 0);
  b.InsertarCliente(prueba::Cliente());
  Pulsar({"No hay recibos y/o facturas en la sección actual."});
  EXPECT_FALSE(fs::exists(salida));
  EXPECT_FALSE(fs::exists(ObtenerCarpetaDatos("temp.xlsx").utf8_string()));
}
