// The receipt editor's rules without its window.
#include <gtest/gtest.h>

#include "base_facturacion.h"
#include "billing/edicion_recibo.h"
#include "common/identificadores.h"
#include "db/campos_recibo.h"

namespace {

using prueba::Euros;

// The comma marks the decimals and the dot groups thousands, so "1250" becomes "1.250,00" and an
// empty text becomes "0,00". "12.50" and "12,345" fit neither use and come back untouched.
TEST(EdicionRecibo, ImportesTecleados) {
  struct Caso {
    const char* texto;
    const char* normal;
  };
  // A text that is no amount is left as typed, for the user to mend.
  const Caso casos[] = {
      {"12,35", "12,35"},      {"-3,5", "-3,50"},   {"1250", "1.250,00"}, {"(3,00)", "(3,00)"},
      {"1.234,5", "1.234,50"}, {"", "0,00"},        {"abc", "abc"},       {"12.50", "12.50"},
      {"12,345", "12,345"},
  };
  for (const Caso& c : casos) EXPECT_EQ(NormalizarImporteEditor(c.texto), c.normal) << c.texto;

  // What is no amount yet adds nothing to the total shown while typing.
  wxString importes[kNumImportesEditor] = {"100", "12,35", "", "12.50", "21", "-3,5"};
  // 100 + 12,35 + 21 - 3,50 = 129,85; the empty text and "12.50" count as nothing.
  EXPECT_EQ(TotalImportesEditor(importes), "129,85");
}

TEST(EdicionRecibo, ValoresDeUnRecibo) {
  CamposRecibo r;
  r.m_nom_arrendatario = "ANA";
  r.m_numero_recibo = 77;
  // The field holds four decimals but the editor shows two, so 12,3456 appears as 12,35. With the
  // -2,50 below, the total is 9,8456, shown as 9,85.
  r.m_renta = COleCurrency::DesdeDiezmilesimas(123456);  // 12,3456
  r.m_irpf = Euros(-250);
  r.m_banco = "2100";
  r.m_sucursal = "0418";
  r.m_dc = "99";
  r.m_ccc = "0200051332";
  r.m_fecha_facturacion = COleDateTime(2024, 3, 1, 0, 0, 0);
  // A null date has to load as an empty text, unlike the billing date, which is formatted.
  r.m_fecha_cobro.SetStatus(COleDateTime::null);
  const ValoresEditorRecibo v = CargarValoresEditor(r);
  EXPECT_EQ(v.numero, "77");
  EXPECT_EQ(v.importes[ImpRenta], "12,35");
  EXPECT_EQ(v.importes[ImpIrpf], "-2,50");
  EXPECT_EQ(v.total, "9,85");
  EXPECT_EQ(v.fechaFacturacion, COleDateTime(2024, 3, 1, 0, 0, 0).Format(VAR_DATEVALUEONLY));
  EXPECT_EQ(v.fechaCobro, "");
  // Digits that do not verify are kept as stored, and said not to verify.
  EXPECT_EQ(v.dc, "99");
  EXPECT_FALSE(CuentaEditorVerifica(v.banco, v.sucursal, v.dc, v.cuenta));
  // The valid digits are computed rather than written out, so this case checks that the
  // calculation and the verification agree with each other.
  const wxString buenos = CalcularDigitosControlCuenta("2100", "0418", "0200051332");
  EXPECT_TRUE(CuentaEditorVerifica("2100", "0418", buenos, "0200051332"));
  EXPECT_TRUE(CuentaEditorVerifica("", "", "7", ""));  // no account, nothing to check
}

TEST(EdicionRecibo, AplicarLosValoresAlRegistro) {
  CamposRecibo r;
  r.m_numero_recibo = 5;
  r.m_fecha_facturacion = COleDateTime(2024, 3, 1, 0, 0, 0);
  ValoresEditorRecibo v = CargarValoresEditor(r);
  v.numero = "";
  EXPECT_EQ(AplicarValoresEditor(v, r), "Especifique un entero.");
  v.numero = "12a";
  EXPECT_EQ(AplicarValoresEditor(v, r), "Especifique un entero.");
  // A refused number is reported through the returned text, and the record keeps the 5 it had.
  EXPECT_EQ(r.m_numero_recibo, 5);

  v.numero = "1234";
  v.cliente = "ANA";
  v.documentoTipo = "N.I.F.";
  v.documentoNumero = "12345678Z";
  v.notas = "NOTA";
  v.banco = "2100";
  v.sucursal = "0418";
  v.dc = "99";
  v.cuenta = "0200051332";
  v.conceptos[0] = "CUOTA";
  v.conceptos[3] = "LUZ";
  v.impuesto1 = "IVA 10%";
  v.impuesto2 = "RETENCION";
  v.importes[ImpRenta] = "12,35";
  v.importes[ImpIrpf] = "-3,00";
  v.reciboBanco = true;
  v.reciboFisico = false;
  v.fechaFacturacion = "01/01/1999";  // shown only: never written back
  // An empty result means that the values were applied.
  EXPECT_EQ(AplicarValoresEditor(v, r), "");
  EXPECT_EQ(r.m_numero_recibo, 1234);
  EXPECT_EQ(r.m_renta, Euros(1235));
  EXPECT_EQ(r.m_irpf, Euros(-300));
  // This amount was not edited, so it keeps the zero loaded from the record.
  EXPECT_EQ(r.m_iva, Euros(0));
  // Check digits that do not verify are stored all the same: this is the account that fails
  // CuentaEditorVerifica in the test above.
  EXPECT_EQ(r.m_dc, "99");
  EXPECT_EQ(r.m_concepto, "CUOTA");
  EXPECT_EQ(r.m_otro_concepto3, "LUZ");
  EXPECT_EQ(r.m_impuesto1, "IVA 10%");
  EXPECT_EQ(r.m_impuesto2, "RETENCION");
  EXPECT_TRUE(r.m_is_recibo_banco);
  EXPECT_FALSE(r.m_is_recibo_fisico);
  EXPECT_EQ(r.m_doc_arrendatario_tipo, "N.I.F.");
  EXPECT_EQ(r.m_fecha_facturacion, COleDateTime(2024, 3, 1, 0, 0, 0));
}

}  // namespace
