// "Ver en Hoja de Cálculo" of the billing-run list, pressed as a user does:
// the run's month opens as a workbook in the desktop's program.
#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <sys/stat.h>

#include <filesystem>

#include "bank/hoja_calculo_temporal.h"
#include "base_facturacion.h"
#include "billing/facturacion_mensual.h"
#include "billing/facturaciones_dlg.h"
#include "common/ficheros.h"
#include "prueba_dlg.h"
#include "espia_shell.h"
#include "libro_leido.h"
#include "platform/shell.h"
#include "sin_privilegios.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::Dia;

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

  // An issuer, one client and its September run.
  void ConFacturacionDeSeptiembre() {
    b.InsertarEmisor("EMISOR", 0);
    prueba::Cliente c;
    c.nombre = "ANA";
    b.InsertarCliente(c);
    ASSERT_EQ(GenerarFacturacionMensual(b.Db(), Dia(2024, 9, 1), "SEPT", Dia(2024, 9, 1), true).estado,
              ResultadoFacturacion::Creada);
  }

  prueba::BaseFacturacion b;
  fs::path salida = prueba::CarpetaTemporal() / "abierto";
};

// A message box whose text must be exactly `texto`, and which tells when it
// has been shown.
class ExpectMensajeVisto : public wxExpectModalBase<wxMessageDialog, ExpectMensajeVisto> {
 public:
  ExpectMensajeVisto(const wxString& texto, bool* visto) : m_texto(texto), m_visto(visto) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    EXPECT_EQ(dlg->GetMessage().utf8_string(), m_texto.utf8_string());
    *m_visto = true;
    return wxID_OK;
  }

 private:
  wxString m_texto;
  bool* m_visto;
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

// A workbook that cannot be written (a data folder the user may not write
// in) says why, and then that the month has nothing to show; nothing is
// handed to the desktop.
TEST_F(HojaCalculoFacturacion, UnLibroQueNoSePuedeEscribirLoDice) {
  ConFacturacionDeSeptiembre();
  const fs::path carpeta = fs::path(ObtenerCarpetaDatos(wxString()).utf8_string());
  ::chmod(carpeta.c_str(), 0500);
  {
    prueba::SinPrivilegios sinPrivilegios;
    if (!sinPrivilegios.Activo()) ::chmod(carpeta.c_str(), 0700);
    REQUIERE_PERMISOS(sinPrivilegios);
    CFacturacionesDlg dlg(nullptr, b.Db());
    wxTEST_DIALOG(dlg.DoModal(),
                  ExpectGuion<CFacturacionesDlg>([](CFacturacionesDlg* d) {
                    PulsarBoton(d, IDC_FACTURACIONES_HOJA_CALCULO);
                    PulsarBoton(d, wxID_CANCEL);
                  }),
                  ExpectErrorBase(), ExpectMensaje("No hay datos para mostrar en este mes"));
  }
  ::chmod(carpeta.c_str(), 0700);
  EXPECT_FALSE(fs::exists(carpeta / "temp.xlsx"));
  EXPECT_FALSE(fs::exists(salida));
}

// With no program for workbooks on the desktop, the user is told where the
// month's workbook is once the desktop has given up.
TEST_F(HojaCalculoFacturacion, SinProgramaQueLaAbraDiceDondeEsta) {
  ConFacturacionDeSeptiembre();
  FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaSinAplicacion().string()));
  const fs::path hoja = fs::path(ObtenerCarpetaDatos("temp.xlsx").utf8_string());
  bool visto = false;
  CFacturacionesDlg dlg(nullptr, b.Db());
  wxTEST_DIALOG(dlg.DoModal(),
                ExpectGuion<CFacturacionesDlg>([&visto](CFacturacionesDlg* d) {
                  PulsarBoton(d, IDC_FACTURACIONES_HOJA_CALCULO);
                  for (int i = 0; i < 1000 && !visto; ++i) {
                    prueba::ProcesarEventos();
                    wxMilliSleep(10);
                  }
                  PulsarBoton(d, wxID_CANCEL);
                }),
                ExpectMensajeVisto(MensajeHojaCalculoSinPrograma(wxString::FromUTF8(hoja.string())), &visto));
  EXPECT_TRUE(visto);
  ASSERT_EQ(prueba::EsperarSalida(salida).size(), 2u);
  EXPECT_EQ(prueba::LeerXlsx(hoja).Celda("facturacion", 2, 3).valor, "ANA");
}
