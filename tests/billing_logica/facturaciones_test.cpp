// The billing-run list without its window: lines, the run a line names, and
// deleting a run.
#include <gtest/gtest.h>

#include "base_facturacion.h"
#include "billing/facturacion_mensual.h"
#include "billing/facturaciones.h"
#include "valores_prueba.h"

namespace {

using prueba::BaseFacturacion;
using prueba::Cliente;

using prueba::Dia;

// Bills the next month as the program would: the proposal fixes the date, and generation reuses
// it. With no runs the base date gives September 2024; after that each call moves on one month, so
// repeated calls build consecutive runs.
ResultadoFacturacion Siguiente(BaseFacturacion& b, const wxString& notas = "") {
  const PropuestaFacturacion p = ProponerFechaFacturacion(b.Db(), Dia(2024, 9, 1));
  return GenerarFacturacionMensual(b.Db(), p.fecha, notas, p.fecha, p.primera);
}

TEST(Facturaciones, LineasDeLaListaLaMasNuevaPrimero) {
  BaseFacturacion b;
  EXPECT_TRUE(LineasFacturaciones(b.Db()).empty());
  b.Ejecutar("INSERT INTO facturacion (fecha, notas) VALUES (?, ?)", {Dia(2024, 9, 1), L"CUOTA AÑO"});
  b.Ejecutar("INSERT INTO facturacion (fecha, notas) VALUES (?, ?)", {Dia(2024, 10, 1), ""});
  const std::vector<wxString> lineas = LineasFacturaciones(b.Db());
  ASSERT_EQ(lineas.size(), 2u);
  // The month is padded to 12 characters (OCTUBRE plus 5 spaces, SEPTIEMBRE plus 2), then come the
  // year, two spaces and the notes. Empty notes still leave those two trailing spaces.
  EXPECT_EQ(lineas[0], "OCTUBRE     2024  ");
  EXPECT_EQ(lineas[1], L"SEPTIEMBRE  2024  CUOTA AÑO");
}

TEST(Facturaciones, FechaDeUnaLinea) {
  struct Caso {
    wxString linea;
    COleDateTime fecha;
  };
  // The year must come from its own column: the 2025 in the first case's notes must not replace
  // 2024. The last case makes a round trip through the function that writes the line.
  const Caso casos[] = {
      {"SEPTIEMBRE  2024  NOTAS 2025", Dia(2024, 9, 1)},
      {"ENERO       1999  ", Dia(1999, 1, 1)},
      {LineaFacturacion(Dia(2031, 12, 1), "X"), Dia(2031, 12, 1)},
  };
  for (const Caso& c : casos) EXPECT_EQ(FechaDeLineaFacturacion(c.linea), c.fecha) << c.linea;
  // Text that names no run, and a month with year 0, must give a date whose status is not valid,
  // so callers have to check the status.
  for (const wxString& mala : {wxString(), wxString("NOTAS SUELTAS"), wxString("ENERO       0     ")})
    EXPECT_NE(FechaDeLineaFacturacion(mala).GetStatus(), COleDateTime::valid) << mala;
}

// The run and its receipts go; the receipts wait, all selected, in the work
// table; the counters stay, so the next run of the same month goes on
// numbering after the deleted receipts.
TEST(Facturaciones, EliminarLaUltimaYVolverAFacturar) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR", 0);
  b.InsertarCliente({});
  b.InsertarCliente({});
  ASSERT_EQ(Siguiente(b).estado, ResultadoFacturacion::Creada);  // September
  ASSERT_EQ(Siguiente(b).estado, ResultadoFacturacion::Creada);  // October
  // The work table starts empty, so the two rows counted below can only come from the deletion.
  b.Ejecutar("DELETE FROM emision_recibo");

  EliminarFacturacion(b.Db(), Dia(2024, 10, 1));
  EXPECT_EQ(b.Contar("facturacion"), 1);
  EXPECT_EQ(b.Contar("recibo"), 2);
  EXPECT_EQ(b.Contar("recibo", "fecha_facturacion=?", {Dia(2024, 10, 1)}), 0);
  EXPECT_EQ(b.Contar("emision_recibo"), 2);
  EXPECT_EQ(b.Contar("emision_recibo", "is_recibo_seleccionado<>0 AND fecha_facturacion=?", {Dia(2024, 10, 1)}), 2);
  // Two clients over two runs took numbers 1 to 4. October's 3 and 4 are gone, yet the counter
  // stays at 4, so the repeated October starts at 5.
  EXPECT_EQ(b.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 4);

  const PropuestaFacturacion p = ProponerFechaFacturacion(b.Db(), Dia(2024, 9, 1));
  EXPECT_EQ(p.fecha, Dia(2024, 10, 1));
  ASSERT_EQ(Siguiente(b).estado, ResultadoFacturacion::Creada);
  EXPECT_EQ(b.Valor("SELECT min(numero_recibo) FROM recibo WHERE fecha_facturacion=?", {Dia(2024, 10, 1)})
                .ComoLong(),
            5);
}

// One client and three runs give one receipt each for September, October and November. Deleting
// the middle one leaves two receipts and both neighbouring runs.
TEST(Facturaciones, EliminarUnaAnteriorDejaLasNuevas) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR", 0);
  b.InsertarCliente({});
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Siguiente(b).estado, ResultadoFacturacion::Creada);
  EliminarFacturacion(b.Db(), Dia(2024, 10, 1));
  // The parentheses around the vector keep the macro from splitting its arguments at the comma
  // inside the braces.
  EXPECT_EQ(LineasFacturaciones(b.Db()), (std::vector<wxString>{"NOVIEMBRE   2024  ", "SEPTIEMBRE  2024  "}));
  EXPECT_EQ(b.Contar("recibo"), 2);
}

// Deleting is all or nothing.
TEST(Facturaciones, UnFalloAlEliminarNoBorraNada) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR", 0);
  b.InsertarCliente({});
  ASSERT_EQ(Siguiente(b).estado, ResultadoFacturacion::Creada);
  // The trigger makes the deletion of the run's row fail, so anything the same call did to the
  // receipts or the work table has to be undone with it.
  b.Ejecutar("CREATE TRIGGER fallo BEFORE DELETE ON facturacion BEGIN SELECT RAISE(ABORT, 'fallo'); END;");
  EXPECT_THROW(EliminarFacturacion(b.Db(), Dia(2024, 9, 1)), CDaoException);
  EXPECT_EQ(b.Contar("facturacion"), 1);
  EXPECT_EQ(b.Contar("recibo"), 1);
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
  // The exception must not leave a transaction open, or later work on this connection would run
  // inside it.
  EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
}

}  // namespace
