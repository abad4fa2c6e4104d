// The review list without its window: row texts, marks, and what the
// confirmation writes.
#include <gtest/gtest.h>

#include "base_facturacion.h"
#include "billing/revision_recibos.h"
#include "db/campos_recibo.h"
#include "db/emision_recibo_set.h"
#include "platform/registro.h"
#include "valores_prueba.h"

namespace {

using prueba::BaseFacturacion;
using prueba::Euros;

using prueba::Dia;

// Euros counts in cents. The row text adds rent, IVA and IRPF with their signs: 100000 + 21000 -
// 19000 = 102000, shown as "1.020,00".
TEST(RevisionRecibos, TextosDeUnaFila) {
  CamposRecibo r;
  r.m_numero_recibo = 1234;
  r.m_nom_arrendatario = L"PEÑA";
  r.m_doc_arrendatario_num = "X1234567L";
  r.m_renta = Euros(100000);
  r.m_iva = Euros(21000);
  r.m_irpf = Euros(-19000);
  r.m_otro_concepto2 = "AGUA";
  FilaRevision f = TextosFilaRevision(r);
  EXPECT_EQ(f.num, "1.234");
  EXPECT_EQ(f.cliente, L"PEÑA");
  EXPECT_EQ(f.conceptos, "AGUA");
  EXPECT_EQ(f.nif, "X1234567L");
  EXPECT_EQ(f.importe, "1.020,00");

  // The same receipt is reused, so AGUA is still set from above. Filled concepts are joined by
  // commas in field order and the unset one between them leaves no gap: "CUOTA,AGUA,LUZ".
  r.m_numero_recibo = 0;
  r.m_concepto = "CUOTA";
  r.m_otro_concepto3 = "LUZ";
  f = TextosFilaRevision(r);
  EXPECT_EQ(f.num, "0");
  EXPECT_EQ(f.conceptos, "CUOTA,AGUA,LUZ");
}

class RevisionConRecibos : public ::testing::Test {
 protected:
  void SetUp() override {
    // Receipt order by number, highest first (the default setting).
    for (int i = 1; i <= 5; ++i) {
      // R1 to R5 cost 1,00 to 5,00, and only R2 is left unmarked. Read from number 5 down to 1,
      // the starting marks are therefore SSSNS.
      const long ref = b.InsertarRecibo("emision_recibo", Dia(2024, 3, 1), wxString::Format("R%d", i),
                                        Euros(100 * i), 100 + i);
      b.Ejecutar("UPDATE emision_recibo SET numero_recibo=?, is_recibo_seleccionado=? WHERE ref=?",
                 {COleVariant(static_cast<long>(i)), COleVariant(i != 2), COleVariant(ref)});
    }
  }
  // Reads the marks straight from the table, not from the list under test. The highest number
  // comes first, so letter n matches row n of a list in the default order.
  wxString Marcas() {
    wxString s;
    CDaoRecordset rs(b.Db());
    rs.Open(dbOpenSnapshot, "SELECT is_recibo_seleccionado FROM emision_recibo ORDER BY numero_recibo DESC");
    for (; !rs.IsEOF(); rs.MoveNext()) s += rs.GetFieldValue(0).ComoBool() ? "S" : "N";
    return s;
  }
  BaseFacturacion b;
};

TEST_F(RevisionConRecibos, FilasEnElOrdenConfiguradoYMarcasGuardadas) {
  RevisionRecibos r(b.Db());
  ASSERT_TRUE(r.Abierta());
  ASSERT_EQ(r.NumFilas(), 5);
  EXPECT_EQ(r.Fila(0).cliente, "R5");
  EXPECT_EQ(r.Fila(4).cliente, "R1");
  // Row 2 is R3, stored as Euros(300).
  EXPECT_EQ(r.Fila(2).importe, "3,00");
  EXPECT_EQ(r.Incluidas(), (std::vector<bool>{true, true, true, false, true}));

  EscribirRegistroEntero("Recibo", "OrdenarRecibos", 2);  // by client name
  // A second list is opened after the setting changes; by name R1 moves to the top.
  RevisionRecibos porNombre(b.Db());
  EXPECT_EQ(porNombre.Fila(0).cliente, "R1");
}

TEST_F(RevisionConRecibos, ConfirmarEscribeCadaMarcaYLaFechaDeCobro) {
  RevisionRecibos r(b.Db());
  // From SSSNS, turning row 0 off and row 3 on gives NSSSS.
  r.AlternarSeleccion(0);  // R5 out
  r.AlternarSeleccion(3);  // R2 in
  EXPECT_EQ(r.Incluidas(), (std::vector<bool>{false, true, true, true, true}));
  r.Confirmar(Dia(2024, 3, 8));
  EXPECT_EQ(Marcas(), "NSSSS");
  // The collection date reaches all five rows, the unmarked R5 included.
  EXPECT_EQ(b.Contar("emision_recibo", "fecha_cobro=?", {Dia(2024, 3, 8)}), 5);

  // Rows the user did not touch keep their stored marks, read or not.
  RevisionRecibos unaSola(b.Db());
  unaSola.AlternarSeleccion(1);  // R4 out
  unaSola.Confirmar(Dia(2024, 3, 9));
  // This list started from the stored NSSSS and changed row 1 alone, so R5 stays out without being
  // touched here.
  EXPECT_EQ(Marcas(), "NNSSS");
  EXPECT_EQ(b.Contar("emision_recibo", "fecha_cobro=?", {Dia(2024, 3, 9)}), 5);

  RevisionRecibos ninguno(b.Db());
  ninguno.SeleccionarTodas(false);
  ninguno.Confirmar(Dia(2024, 4, 8));
  EXPECT_EQ(Marcas(), "NNNNN");
  RevisionRecibos todos(b.Db());
  todos.SeleccionarTodas(true);
  // Toggling after selecting all works on the new state: row 4, R1, goes out.
  todos.AlternarSeleccion(4);
  EXPECT_EQ(todos.Incluidas(), (std::vector<bool>{true, true, true, true, false}));
  todos.Confirmar(Dia(2024, 4, 8));
  EXPECT_EQ(Marcas(), "SSSSN");
}

TEST_F(RevisionConRecibos, SinConfirmarNoSeEscribeNada) {
  {
    RevisionRecibos r(b.Db());
    r.SeleccionarTodas(false);
    r.Cerrar();
  }
  // The marks are still those of SetUp, although the list had all of them off when it closed.
  EXPECT_EQ(Marcas(), "SSSNS");
  EXPECT_EQ(b.Contar("emision_recibo", "fecha_cobro IS NOT NULL"), 0);
}

TEST_F(RevisionConRecibos, UnFalloAlConfirmarNoEscribeNingunaFila) {
  // Only R1's update aborts. The other four would go through on their own, so unchanged marks and
  // no dates show that confirming is all or nothing.
  b.Ejecutar("CREATE TRIGGER fallo BEFORE UPDATE ON emision_recibo WHEN OLD.nom_arrendatario='R1' "
             "BEGIN SELECT RAISE(ABORT, 'fallo'); END;");
  RevisionRecibos r(b.Db());
  r.SeleccionarTodas(false);
  EXPECT_THROW(r.Confirmar(Dia(2024, 3, 8)), CDaoException);
  EXPECT_EQ(Marcas(), "SSSNS");
  EXPECT_EQ(b.Contar("emision_recibo", "fecha_cobro IS NOT NULL"), 0);
  // The list is still usable: once the cause is gone it confirms.
  b.Ejecutar("DROP TRIGGER fallo");
  // The selection made before the failure is still held, so the second try writes all five marks
  // off.
  r.Confirmar(Dia(2024, 3, 8));
  EXPECT_EQ(Marcas(), "NNNNN");
}

TEST(RevisionRecibos, SinFilas) {
  BaseFacturacion b;
  RevisionRecibos r(b.Db());
  EXPECT_TRUE(r.Abierta());
  EXPECT_EQ(r.NumFilas(), 0);
  EXPECT_TRUE(r.Incluidas().empty());
  // With no rows even index 0 is out of range, and moving there throws.
  EXPECT_THROW(r.IrAFila(0), CDaoException);
}

}  // namespace
