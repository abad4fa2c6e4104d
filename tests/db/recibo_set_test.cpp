/*
 * Tests the receipt set: the values of a new receipt, the choice between table and query by the
 * text given, and saves that fail. Unlike the client and issuer tests, these take no result from
 * GuardarRegistro; they tell success from failure by the edit mode and by what the table holds.
 */
#include <memory>

#include "common/impuestos.h"
#include "db/recibo_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

TEST(ReciboSet, UnReciboNuevoLlevaLosImpuestosActualesYDejaImportesYFechasSinValor) {
  BaseRegistros base;
  const struct {
    const char* impuesto1;  // nullptr: the default names
    const char* impuesto2;
  } casos[] = {{nullptr, nullptr}, {"IVA 10%", "IRPF 15%"}};
  for (const auto& c : casos) {
    // Written before NuevoRegistro, since the new row takes the tax names in force at that moment.
    if (c.impuesto1) {
      EscribirNombreImpuesto1(c.impuesto1);
      EscribirNombreImpuesto2(c.impuesto2);
    }
    CReciboSet rs(base.Db(), "");
    ASSERT_TRUE(rs.IsOpen());
    rs.NuevoRegistro();
    const long clave = rs.GetFieldValue("ref").ComoLong();
    EXPECT_EQ(rs.m_impuesto1, c.impuesto1 ? c.impuesto1 : "IVA 21%");
    EXPECT_EQ(rs.m_impuesto2, c.impuesto2 ? c.impuesto2 : "- IRPF");
    EXPECT_EQ(rs.m_estado, 0);
    EXPECT_TRUE(rs.m_iSPrimero);
    EXPECT_FALSE(rs.m_is_recibo_banco || rs.m_is_recibo_fisico || rs.m_is_recibo_numerar ||
                 rs.m_is_recibo_seleccionado);
    rs.GuardarRegistro();
    // No pending edit is left, which is how a completed save shows here.
    EXPECT_EQ(rs.GetEditMode(), dbEditNone);

    const std::vector<COleVariant> p{COleVariant(clave)};
    auto valor = [&](const char* col) {
      return base.Valor(wxString("SELECT ") + col + " FROM recibo WHERE ref = ?", p);
    };
    EXPECT_EQ(valor("impuesto1").ComoTexto(), c.impuesto1 ? c.impuesto1 : "IVA 21%");
    EXPECT_EQ(valor("estado").ComoLong(), 0);
    EXPECT_EQ(valor("iSPrimero").ComoLong(), 1);
    EXPECT_EQ(valor("is_recibo_fisico").ComoLong(), 0);
    // References and states start as 0, whereas the amounts and dates below stay NULL until they
    // are given a value.
    EXPECT_EQ(valor("ref_inmueble").ComoLong(), 0);
    for (const char* col : {"renta", "iva", "irpf", "otro_importe1", "otro_importe2", "otro_importe3",
                            "fecha_facturacion", "fecha_cobro", "fecha_FirmaSEPA"})
      EXPECT_TRUE(valor(col).EsNulo()) << col;
  }
  EXPECT_EQ(base.Contar("recibo"), 2);
}

TEST(ReciboSet, ElTextoDecideTablaOConsulta) {
  BaseRegistros base;
  base.Ejecutar("INSERT INTO recibo (nom_arrendatario, estado) VALUES ('ANA', 1), ('BEA', 3)");
  // Both texts open the whole table, so the count is 2 whatever the state of the receipts.
  for (const char* texto : {"", "[recibo]"}) {
    CReciboSet rs(base.Db(), texto);
    ASSERT_TRUE(rs.IsOpen()) << texto;
    EXPECT_EQ(rs.GetType(), dbOpenTable) << texto;
    EXPECT_EQ(rs.GetRecordCount(), 2) << texto;
  }
  // The final semicolon is accepted as part of the query.
  CReciboSet rs(base.Db(), "SELECT * FROM recibo WHERE estado = 3;");
  ASSERT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetType(), dbOpenDynaset);
  EXPECT_EQ(rs.m_nom_arrendatario, "BEA");
  // The dynaset reads a single table, so it can be changed.
  rs.Edit();
  rs.m_estado = 1;
  rs.GuardarRegistro();
  // ANA had state 1 already and BEA goes from 3 to 1, which makes 2.
  EXPECT_EQ(base.Valor("SELECT count(*) FROM recibo WHERE estado = 1").ComoLong(), 2);
}

TEST(ReciboSet, UnGuardadoFallidoSoloSeMuestra) {
  BaseRegistros base;
  CReciboSet rs(base.Db(), "");
  rs.NuevoRegistro();
  rs.m_codref = wxString('9', 36);  // one more than the column holds
  // The box is the only report of the failure to the caller.
  ESPERAR_MENSAJES(rs.GuardarRegistro(), prueba::MensajeDeError());
  // The receipt is still being added, so its values are not lost.
  EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
  EXPECT_EQ(base.Contar("recibo"), 0);
}

TEST(ReciboSet, ValoresDeArranqueCuandoNoAbre) {
  std::unique_ptr<CReciboSet> rs;
  ESPERAR_MENSAJES(rs = std::make_unique<CReciboSet>(nullptr, ""), prueba::MensajeExacto("No hay Base"));
  // A closed set starts with this mark on, the same as a new receipt.
  EXPECT_TRUE(rs->m_iSPrimero);
  EXPECT_EQ(rs->m_tipoPersona, 0);
  EXPECT_EQ(rs->m_renta.m_cur, 0);
  EXPECT_EQ(rs->m_renta.GetStatus(), COleCurrency::valid);
  // In a closed set the date is a valid 0.0, not the NULL that a new receipt stores.
  EXPECT_EQ(rs->m_fecha_cobro.m_dt, 0.0);
  EXPECT_EQ(rs->m_fecha_cobro.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(rs->m_nFields, 44);
}

}  // namespace
