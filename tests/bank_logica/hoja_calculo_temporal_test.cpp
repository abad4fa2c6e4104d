// Receipts and clients opened as a spreadsheet: the temporary workbook in
// the data folder, private to the user, handed to the desktop's program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <vector>

#include "bank/hoja_calculo_temporal.h"
#include "base_banco.h"
#include "common/ficheros.h"
#include "db/emision_recibo_set.h"
#include "db/inmueble_set.h"
#include "espia_shell.h"
#include "libro_leido.h"
#include "mensajes_prueba.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

class VerHoja : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CrearCarpetaDatos());
    carpeta = fs::path(ObtenerCarpetaDatos(wxString()).utf8_string());
    setenv("SALIDA_PRUEBA", salida.c_str(), 1);
    FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaEspia().string()));
  }
  void TearDown() override { FijarProgramaAbrir(""); }

  prueba::BaseBanco base;
  fs::path carpeta;
  fs::path salida = prueba::CarpetaTemporal() / "abierto";
  // What the look hands back for the user to be told, and what it tells
  // later (when the desktop has given up).
  Avisos avisos;
  std::vector<wxString> luego;
  AvisoLuego avisarLuego = [this](const wxString& texto) { luego.push_back(texto); };
};

mode_t Modo(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST_F(VerHoja, LosRecibosSeAbrenDesdeUnFicheroPrivadoDeLaCarpetaDeDatos) {
  base.Insertar("emision_recibo", {{"ref", 1L}, {"nom_arrendatario", wxString::FromUTF8("Núñez")},
                                   {"renta", prueba::Euros(12345)}});
  base.Insertar("emision_recibo", {{"ref", 2L}, {"nom_arrendatario", "Ana"}});
  // An old workbook of an earlier look is replaced.
  std::ofstream(carpeta / "temp.xlsx") << "viejo";
  CEmisionReciboSet recibos(base.Db(), wxString());
  ASSERT_TRUE(VerFacturacionEnHojaCalculo(&recibos, avisos, avisarLuego));

  const fs::path hoja = carpeta / "temp.xlsx";
  const std::vector<std::string> abierto = prueba::EsperarSalida(salida);
  ASSERT_EQ(abierto.size(), 2u);
  EXPECT_EQ(fs::canonical(abierto[0]), fs::canonical(carpeta));
  EXPECT_EQ(abierto[1], hoja.string());
  EXPECT_EQ(Modo(hoja), 0600u);
  const prueba::LibroLeido libro = prueba::LeerXlsx(hoja);
  EXPECT_EQ(libro.UltimaFila("facturacion"), 3);
  EXPECT_EQ(libro.Celda("facturacion", 2, 3).valor, "Núñez");
  EXPECT_EQ(libro.Celda("facturacion", 2, 8).valor, "123.45");
  EXPECT_TRUE(avisos.empty());
  EXPECT_TRUE(luego.empty());
}

TEST_F(VerHoja, LosClientesTambien) {
  base.Insertar("inmueble", {{"nom_arrendatario", "Luis"}, {"codref", "L1"}});
  CInmuebleSet clientes(base.Db(), wxString());
  ASSERT_TRUE(VerClientesEnHojaCalculo(&clientes, avisos, avisarLuego));
  ASSERT_EQ(prueba::EsperarSalida(salida).size(), 2u);
  const prueba::LibroLeido libro = prueba::LeerXlsx(carpeta / "temp.xlsx");
  EXPECT_EQ(libro.Textos("Clientes", 2, 2), (std::vector<std::string>{"L1", "Luis"}));
}

TEST_F(VerHoja, SinRecibosNadaSeAbreNiQuedaFichero) {
  CEmisionReciboSet vacio(base.Db(), wxString());
  EXPECT_FALSE(VerFacturacionEnHojaCalculo(&vacio, avisos, avisarLuego));
  EXPECT_EQ(prueba::Textos(avisos), prueba::ListaTextos{"No hay recibos o facturas para este rango de fechas."});
  EXPECT_FALSE(fs::exists(carpeta / "temp.xlsx"));
  // Nothing was handed to the desktop.
  EXPECT_FALSE(fs::exists(salida));
}

TEST_F(VerHoja, LaTablaDeTrabajoEnteraYVaciaSinDecirNada) {
  EXPECT_FALSE(VerTablaTrabajoEnHojaCalculo(base.Db(), avisos, avisarLuego));
  EXPECT_FALSE(fs::exists(carpeta / "temp.xlsx"));
  EXPECT_TRUE(avisos.empty());
  base.Insertar("emision_recibo", {{"ref", 5L}, {"nom_arrendatario", "Historia"}});
  ASSERT_TRUE(VerTablaTrabajoEnHojaCalculo(base.Db(), avisos, avisarLuego));
  ASSERT_EQ(prueba::EsperarSalida(salida).size(), 2u);
  EXPECT_EQ(prueba::LeerXlsx(carpeta / "temp.xlsx").Celda("facturacion", 2, 3).valor, "Historia");
}

// On a desktop that opens nothing the workbook is still written, and the
// user is told where it is: at once when there is no "open" program at all,
// and once it has given up when it finds no program for workbooks.
TEST_F(VerHoja, SinProgramaQueLaAbraDiceDondeEsta) {
  base.Insertar("emision_recibo", {{"ref", 1L}, {"nom_arrendatario", "Ana"}});
  const fs::path hoja = carpeta / "temp.xlsx";
  const wxString mensaje = MensajeHojaCalculoSinPrograma(wxString::FromUTF8(hoja.string()));
  EXPECT_NE(mensaje.Find(wxString::FromUTF8(hoja.string())), wxNOT_FOUND);
  EXPECT_NE(mensaje.Find(wxString::FromUTF8("No se ha encontrado ningún programa")), wxNOT_FOUND);
  const fs::path programas[] = {prueba::CarpetaTemporal() / "no existe" / "xdg-open",
                                prueba::ProgramaSinAplicacion()};
  for (const fs::path& programa : programas) {
    SCOPED_TRACE(programa.string());
    FijarProgramaAbrir(wxString::FromUTF8(programa.string()));
    // Told once, from whatever thread, however long the desktop takes.
    auto dicho = std::make_shared<std::promise<wxString>>();
    CEmisionReciboSet recibos(base.Db(), wxString());
    const bool escrito = VerFacturacionEnHojaCalculo(
        &recibos, avisos, [dicho](const wxString& texto) { dicho->set_value(texto); });
    EXPECT_EQ(dicho->get_future().get().utf8_string(), mensaje.utf8_string());
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(escrito);
    EXPECT_EQ(prueba::LeerXlsx(hoja).Celda("facturacion", 2, 3).valor, "Ana");
  }
}
