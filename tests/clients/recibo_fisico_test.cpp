// The paper receipt of the client form: what it takes from the client and
// the issuer, and the page it prints.
#include <gtest/gtest.h>

#include "clients/recibo_fisico.h"
#include "avisos_prueba.h"
#include "clientes_prueba.h"
#include "common/impuestos.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "entorno_prueba.h"
#include "platform/impresion/impresion.h"
#include "printing/recibo.h"

namespace {

using prueba::Euros;

// Fills a receipt from one client row and one issuer row and checks the result field by field,
// without printing. The column values set here are the ones expected back below, so a change to
// one needs the matching change to the other.
TEST(ReciboFisico, DelClienteYDelEmisor) {
  prueba::BaseClientes base;
  base.InsertarEmisor("EMISOR");
  // No WHERE is needed while the table holds a single issuer. The update has to come before the
  // issuer is looked up, so that the row read already has the notice.
  base.Ejecutar("UPDATE propietario SET notas_recibo='Aviso legal'");
  // Amounts are given in hundredths: 7500 is 75,00. The tax is 21% of it, 1575, and the
  // withholding 19%, 1425, stored negative because it is subtracted.
  const long ref = base.InsertarCliente(
      wxString::FromUTF8("ANA PEÑA"),
      {{"arrendador", COleVariant("EMISOR")},     {"direccion", COleVariant("MAYOR 5")},
       {"piso", COleVariant("3 IZQ")},            {"localidad", COleVariant("Soria")},
       {"doc_arrendatario_tipo", COleVariant("NIF")},
       {"doc_arrendatario_num", COleVariant("12345678Z")},
       {"renta", COleVariant(Euros(7500))},   {"iva", COleVariant(Euros(1575))},
       {"irpf", COleVariant(Euros(-1425))},   {"concepto", COleVariant("Cuota")},
       {"otro_concepto1", COleVariant("Extra")}, {"refcatastral", COleVariant("RC1")},
       {"nota_recibo", COleVariant("Gracias")}});
  CInmuebleSet cliente(base.Db(), "");
  ASSERT_TRUE(cliente.MoverARef(ref));
  CPropietarioSet emisor(base.Db());
  ASSERT_TRUE(emisor.BuscarPorNombre("EMISOR"));
  const COleDateTime fecha(2024, 3, 5, 0, 0, 0);

  // Only 2 gives document type 2; any other value tried falls back to 1, so 7 ends as 1.
  for (int tipo : {1, 2, 7}) {
    SCOPED_TRACE(tipo);
    // A new receipt for each type, so no field filled in an earlier pass can make a later check
    // succeed.
    CRecibo r(base.Db());
    RellenarReciboFisico(r, cliente, emisor, fecha, tipo);
    EXPECT_EQ(r.m_tipo_documento, tipo == 2 ? 2 : 1);
    EXPECT_EQ(r.m_documento_emisor, "CIF B12345678");
    EXPECT_EQ(r.m_notas_recibo, "Aviso legal");
    EXPECT_EQ(r.m_arrendador, "EMISOR");
    // Type and number sit in two columns of the client and are joined here with a space.
    EXPECT_EQ(r.m_documento_cliente, "NIF 12345678Z");
    EXPECT_EQ(r.m_nom_arrendatario, wxString::FromUTF8("ANA PEÑA"));
    EXPECT_EQ(r.m_direccion, "MAYOR 5");
    EXPECT_EQ(r.m_fecha, fecha);
    EXPECT_EQ(r.m_irpf, Euros(-1425));
    EXPECT_EQ(r.m_otro_concepto1, "Extra");
    EXPECT_EQ(r.m_refcatastral, "RC1");
    EXPECT_EQ(r.m_nota_recibo, "Gracias");
    EXPECT_EQ(r.m_ref_inmueble, ref);
    // Filling leaves the number empty; it assigns none.
    EXPECT_TRUE(r.m_numero_recibo.empty());
    EXPECT_EQ(r.m_impuesto1, LeerNombreImpuesto1());
    EXPECT_EQ(r.m_impuesto2, LeerNombreImpuesto2());
  }
}

TEST(ReciboFisico, ReciboYFacturaSeImprimen) {
  REQUIERE_PANTALLA();
  prueba::SilenciarAvisos();
  prueba::BaseClientes base;
  base.InsertarEmisor("EMISOR");
  const long ref = base.InsertarCliente("ANA", {{"arrendador", COleVariant("EMISOR")},
                                                {"renta", COleVariant(Euros(7500))},
                                                {"iva", COleVariant(Euros(1575))},
                                                {"concepto", COleVariant("Cuota")}});
  CInmuebleSet cliente(base.Db(), "");
  ASSERT_TRUE(cliente.MoverARef(ref));
  CPropietarioSet emisor(base.Db());
  ASSERT_TRUE(emisor.BuscarPorNombre("EMISOR"));
  for (int tipo : {1, 2}) {
    SCOPED_TRACE(tipo);
    // One file per type, recibo1.pdf and recibo2.pdf, so the second pass cannot read the first
    // one's page.
    const auto pdf = prueba::CarpetaTemporal() / ("recibo" + std::to_string(tipo) + ".pdf");
    CRecibo r(base.Db());
    RellenarReciboFisico(r, cliente, emisor, COleDateTime(2024, 3, 5, 0, 0, 0), tipo);
    ASSERT_TRUE(r.Imprimir(DestinoImpresion::Pdf(wxString::FromUTF8(pdf.string()))));
    const std::string texto = prueba::PdfATexto(pdf);
    // Amounts are searched as printed, with a decimal comma: 1575 appears as 15,75. This proves
    // that each text is on the page, not where.
    for (const char* buscado : {"ANA", "EMISOR", "Cuota", "75,00", "15,75", "IVA"})
      EXPECT_NE(texto.find(buscado), std::string::npos) << buscado << "\n" << texto;
  }
}

}  // namespace
