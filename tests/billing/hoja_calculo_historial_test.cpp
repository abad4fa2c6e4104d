// "Ver en Hoja de Cálculo" of a client's receipt history: the receipts the
// work table holds open as a workbook, and the history's own rows stay put.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base_facturacion.h"
#include "billing/facturaciones_comandos_externos.h"
#include "common/ficheros.h"
#include "db/emision_recibo_set.h"
#include "espia_shell.h"
#include "libro_leido.h"
#include "platform/shell.h"
#include "valores_prueba.h"

namespace fs = std::filesystem;

namespace {

using prueba::Dia;

// The spy program set as the desktop's opener leaves what it was started with in `salida`, so a
// test learns from that file what was opened, or that nothing was.
class HojaCalculoHistorial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CrearCarpetaDatos());
    setenv("SALIDA_PRUEBA", salida.c_str(), 1);
    FijarProgramaAbrir(wxString::FromUTF8(prueba::ProgramaEspia().string()));
  }
  void TearDown() override { FijarProgramaAbrir(""); }

  fs::path Hoja() const { return fs::path(ObtenerCarpetaDatos("temp.xlsx").utf8_string()); }

  prueba::BaseFacturacion b;
  // Initialised with the fixture, before SetUp hands its path to the spy through the environment.
  fs::path salida = prueba::CarpetaTemporal() / "abierto";
};

}  // namespace

TEST_F(HojaCalculoHistorial, LosRecibosDelClienteSeAbrenSinMoverLaLista) {
  b.InsertarRecibo("emision_recibo", Dia(2024, 3, 1), wxString::FromUTF8("PEÑA"), prueba::Euros(123456), 7);
  b.InsertarRecibo("emision_recibo", Dia(2024, 4, 1), wxString::FromUTF8("PEÑA"), prueba::Euros(-1995), 8);
  // The history's own set, standing on its second row.
  CEmisionReciboSet historial(b.Db(), wxString());
  ASSERT_TRUE(historial.IsOpen());
  // Off the first row, so that a set sent back to its start would show up as a different `ref`.
  historial.MoveNext();
  // Copied now because `m_ref` follows the row the set stands on.
  const long enPantalla = historial.m_ref;

  EjecutarHojaCalculoHistorial(nullptr, b.Db());

  const std::vector<std::string> abierto = prueba::EsperarSalida(salida);
  ASSERT_EQ(abierto.size(), 2u);
  EXPECT_EQ(abierto[1], Hoja().string());
  const prueba::LibroLeido libro = prueba::LeerXlsx(Hoja());
  // Row 1 is not a receipt: the two receipts fill rows 2 and 3.
  ASSERT_EQ(libro.UltimaFila("facturacion"), 3);
  // Keyed by date, so the check does not depend on the order of the workbook's rows.
  std::map<std::string, std::string> importePorFecha;
  for (int fila : {2, 3}) {
    EXPECT_EQ(libro.Celda("facturacion", fila, 3).valor, "PEÑA");
    importePorFecha[libro.Celda("facturacion", fila, 2).valor] = libro.Celda("facturacion", fila, 8).valor;
  }
  // Amounts go in as cents and come out as plain decimals: 123456 gives 1234.56, and -1995 keeps
  // its sign as -19.95.
  EXPECT_EQ(importePorFecha, (std::map<std::string, std::string>{{"2024-03-01", "1234.56"},
                                                                  {"2024-04-01", "-19.95"}}));
  EXPECT_FALSE(historial.IsEOF());
  EXPECT_EQ(historial.m_ref, enPantalla);
  // Nothing of the receipts themselves changed.
  EXPECT_EQ(b.Contar("recibo"), 0);
}

TEST_F(HojaCalculoHistorial, UnaTablaDeTrabajoVaciaNoAbreNadaNiDiceNada) {
  EjecutarHojaCalculoHistorial(nullptr, b.Db());
  // With no rows, the command ends before a workbook is written, so there is nothing to hand to
  // the opener either.
  EXPECT_FALSE(fs::exists(Hoja()));
  EXPECT_FALSE(fs::exists(salida));
}
