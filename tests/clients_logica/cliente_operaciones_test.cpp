// What the client form does to the file, on real files: browsing, deleting
// with receipts, the town list, billing one receipt, the work-table steps and
// the condition of the client's collections.
#include <gtest/gtest.h>

#include "clients/cliente_operaciones.h"
#include "clientes_prueba.h"
#include "common/impuestos.h"
#include "common/textos.h"
#include "consulta_prueba.h"
#include "db/inmueble_set.h"

namespace {

using prueba::BaseClientes;
using prueba::Euros;

// Clients named 1 .. n, in stored order.
void LlenarClientes(BaseClientes& base, int n) {
  // The name is also the position, so a test can name the row it expects: the fifth client is "5".
  for (int i = 1; i <= n; ++i) base.InsertarCliente(wxString::Format("%d", i));
}

// The name of the row the set stands on after moving from row `desde`.
template <class Movimiento>
wxString Destino(CInmuebleSet& set, int desde, Movimiento mover) {
  // Starting over from the first row keeps the cases apart, as each one leaves the set somewhere
  // else. Row 5 takes four MoveNext calls.
  set.MoveFirst();
  for (int i = 1; i < desde; ++i) set.MoveNext();
  mover(set);
  return set.m_nom_arrendatario;
}

// A single step goes round the ends, 1 back to 20 and 20 on to 1. A jump of ten that would leave
// the list does not count on round: it stops at the end row and wraps to a fixed one, so 15
// forward gives 1, not 5, and 5 back gives 20, not 15.
TEST(Navegacion, DaLaVueltaEnLosDosSentidos) {
  BaseClientes base;
  LlenarClientes(base, 20);
  CInmuebleSet set(base.Db(), "");
  struct Caso {
    int desde;
    void (*mover)(CDaoRecordset&);
    const char* destino;
  };
  const Caso casos[] = {
      {1, IrAnterior, "20"},  {5, IrAnterior, "4"},      {20, IrSiguiente, "1"},
      {5, IrSiguiente, "6"},  {1, AvanzarDiez, "11"},    {15, AvanzarDiez, "1"},
      {11, RetrocederDiez, "1"}, {5, RetrocederDiez, "20"}, {20, RetrocederDiez, "10"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Destino(set, c.desde, c.mover), c.destino) << "desde " << c.desde;

  // A second file with fewer rows than one jump. Counting on round from 5 would give 15 - 8 = 7;
  // the expected row is the first.
  BaseClientes ocho("ocho.lmb");
  LlenarClientes(ocho, 8);
  CInmuebleSet set8(ocho.Db(), "");
  EXPECT_EQ(Destino(set8, 5, AvanzarDiez), "1") << "passes 6, 7 and 8";
}

TEST(Borrar, ElClienteYSusRecibosJuntos) {
  BaseClientes base;
  const long ana = base.InsertarCliente("ANA");
  const long luis = base.InsertarCliente("LUIS");
  // Three receipts against one, so that the counts below tell whose receipts went.
  for (int i = 0; i < 3; ++i) base.InsertarRecibo(ana);
  base.InsertarRecibo(luis);
  CInmuebleSet set(base.Db(), "");
  ASSERT_TRUE(set.MoverARef(ana));
  wxString error;
  ASSERT_TRUE(BorrarClienteYRecibos(base.Db(), set, error)) << error;
  EXPECT_EQ(base.Contar("inmueble"), 1);
  EXPECT_EQ(base.Contar("recibo"), 1);
  // The count of 1 alone would also fit a wrong receipt left behind; this one ties it to LUIS.
  EXPECT_EQ(base.Contar("recibo", "ref_inmueble=?", {COleVariant(luis)}), 1);
  // The set still stands where the deleted client was, so it is moved on before a name is read or
  // the next delete is made.
  IrSiguienteTrasBorrar(set);
  EXPECT_EQ(set.m_nom_arrendatario, "LUIS");
  ASSERT_TRUE(BorrarClienteYRecibos(base.Db(), set, error)) << error;
  IrSiguienteTrasBorrar(set);
  EXPECT_TRUE(SinFilas(set)) << "the last client gone, no row is left to stand on";
}

// When the client row cannot be deleted, its receipts stay too.
TEST(Borrar, UnFalloNoDejaNiRecibosSinClienteNiClienteSinRecibos) {
  BaseClientes base;
  const long ana = base.InsertarCliente("ANA");
  base.InsertarRecibo(ana);
  base.InsertarRecibo(ana);
  // The trigger stops only the delete on inmueble, so the receipts could already be gone when the
  // error comes. ABORT undoes just the failing statement and leaves an open transaction open:
  // earlier deletes come back only if the transaction is rolled back.
  base.Ejecutar("CREATE TRIGGER no_borrar BEFORE DELETE ON inmueble BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
  CInmuebleSet set(base.Db(), "");
  ASSERT_TRUE(set.MoverARef(ana));
  wxString error;
  EXPECT_FALSE(BorrarClienteYRecibos(base.Db(), set, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(base.Contar("inmueble"), 1);
  EXPECT_EQ(base.Contar("recibo"), 2);
  // A transaction left open after the failure would take in whatever is written next, so the
  // nesting level has to be back at 0.
  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
}

// Eight clients give three towns: the empty and the blank text count as none, as does the client
// stored without the column, and Málaga and Malaga stay two.
TEST(Localidades, UnaVezCadaPuebloSinDistinguirMayusculas) {
  BaseClientes base;
  for (const char* pueblo : {"Madrid", "MADRID", "", "   ", "Málaga", "MÁLAGA", "Malaga", "madrid"})
    base.InsertarCliente("X", {{"localidad", COleVariant(wxString::FromUTF8(pueblo))}});
  base.InsertarCliente("SIN PUEBLO");
  // Rows left from before: the rebuild has to empty direccion and drop the town Vieja, which no
  // client has.
  base.Ejecutar("INSERT INTO direccion (direccion) VALUES ('vieja')");
  base.Ejecutar("INSERT INTO localidad (localidad) VALUES ('Vieja')");
  ReconstruirLocalidades(base.Db());
  std::vector<wxString> pueblos = LeerLocalidades(base.Db());
  std::vector<wxString> mayusculas;
  // Upper case first, so this check does not depend on which spelling was kept; the sort makes it
  // independent of the order of reading.
  for (const wxString& p : pueblos) mayusculas.push_back(ConvertirMayusculas(p));
  std::sort(mayusculas.begin(), mayusculas.end());
  const std::vector<wxString> esperados{"MADRID", "MALAGA", wxString::FromUTF8("MÁLAGA")};
  EXPECT_EQ(mayusculas, esperados) << "accents still count";
  // Of each town's spellings, the first in the bytes' order.
  std::sort(pueblos.begin(), pueblos.end());
  // Capitals have the lower bytes: MADRID comes before Madrid and madrid. In UTF-8 Á is C3 81 and
  // á is C3 A1, so MÁLAGA comes before Málaga.
  EXPECT_EQ(pueblos, (std::vector<wxString>{"MADRID", "Malaga", wxString::FromUTF8("MÁLAGA")}));
  EXPECT_EQ(base.Contar("direccion"), 0);
}

// One issuer whose counter stands at 41 and one client tied to it by name through arrendador.
// Googletest builds a new fixture for each test, so the tables and the counter start afresh and a
// test may change them at will.
class Facturar : public ::testing::Test {
 protected:
  void SetUp() override {
    emisor = base.InsertarEmisor("EMISOR", 41);
    // The values differ from column to column, so a receipt column filled from the wrong one shows
    // up. is_recibo_numerar is on; the test of unnumbered receipts turns it off.
    cliente = base.InsertarCliente(
        "ANA", {{"arrendador", COleVariant("EMISOR")},
                {"renta", COleVariant(Euros(100000))},
                {"iva", COleVariant(Euros(21000))},
                {"irpf", COleVariant(Euros(-19000))},
                {"otro_importe1", COleVariant(Euros(500))},
                {"concepto", COleVariant("Cuota")},
                {"otro_concepto1", COleVariant("Extra")},
                {"codref", COleVariant("C-7")},
                {"cp", COleVariant("28001")},
                {"doc_arrendatario_tipo", COleVariant("NIF")},
                {"doc_arrendatario_num", COleVariant("12345678Z")},
                {"banco", COleVariant("0019")},
                {"is_recibo_banco", COleVariant(true)},
                {"is_recibo_numerar", COleVariant(true)},
                {"iSPrimero", COleVariant(true)},
                {"nota_recibo", COleVariant("Nota")}});
  }
  // Bills the client for March 2014.
  Facturacion FacturarMarzo() {
    // Opened anew on each call, so that a client row changed through Ejecutar just before is the
    // one billed. EXPECT and not ASSERT, since ASSERT can only be used in functions that return
    // nothing.
    CInmuebleSet set(base.Db(), "");
    EXPECT_TRUE(set.MoverARef(cliente));
    return FacturarCliente(base.Db(), set, COleDateTime(2014, 3, 1, 0, 0, 0));
  }
  // No WHERE is needed while the fixture's issuer is the only row of propietario.
  long Contador() { return base.Valor("SELECT numero_recibo FROM propietario").ComoLong(); }
  // A column name cannot be a bound parameter, so it is joined to the text; the ref is bound.
  COleVariant Recibo(const char* columna, long ref) {
    return base.Valor(wxString("SELECT ") + columna + " FROM recibo WHERE ref=?", {COleVariant(ref)});
  }

  BaseClientes base;
  long emisor = 0, cliente = 0;
};

TEST_F(Facturar, UnReciboNumeradoLlevaElContadorMasUno) {
  const Facturacion f = FacturarMarzo();
  ASSERT_EQ(f.resultado, ResultadoFacturar::Facturado) << f.error;
  // The counter holds the last number given: 41 before, so the receipt gets 42 and the counter is
  // stored as 42 with it.
  EXPECT_EQ(f.numeroRecibo, 42);
  EXPECT_EQ(Contador(), 42);
  EXPECT_EQ(Recibo("numero_recibo", f.refRecibo).ComoLong(), 42);
  EXPECT_EQ(Recibo("fecha_facturacion", f.refRecibo).ComoFecha(), COleDateTime(2014, 3, 1, 0, 0, 0));
  EXPECT_EQ(Recibo("ref_inmueble", f.refRecibo).ComoLong(), cliente);
  EXPECT_EQ(Recibo("renta", f.refRecibo).ComoMoneda(), Euros(100000));
  EXPECT_EQ(Recibo("irpf", f.refRecibo).ComoMoneda(), Euros(-19000));
  EXPECT_EQ(Recibo("otro_importe1", f.refRecibo).ComoMoneda(), Euros(500));
  EXPECT_EQ(Recibo("concepto", f.refRecibo).ComoTexto(), "Cuota");
  EXPECT_EQ(Recibo("codref", f.refRecibo).ComoTexto(), "C-7");
  EXPECT_EQ(Recibo("cp", f.refRecibo).ComoTexto(), "28001");
  EXPECT_EQ(Recibo("nota_recibo", f.refRecibo).ComoTexto(), "Nota");
  EXPECT_EQ(Recibo("is_recibo_banco", f.refRecibo).ComoLong(), 1);
  EXPECT_EQ(Recibo("estado", f.refRecibo).ComoLong(), 0);
  EXPECT_EQ(Recibo("iSPrimero", f.refRecibo).ComoLong(), 1);
  // The tax name comes from the settings and not from the client's row.
  EXPECT_EQ(Recibo("impuesto1", f.refRecibo).ComoTexto(), LeerNombreImpuesto1());
  EXPECT_TRUE(Recibo("fecha_cobro", f.refRecibo).EsNulo());

  // A second receipt of the same month is billed too, with the next number.
  const Facturacion g = FacturarMarzo();
  EXPECT_EQ(g.numeroRecibo, 43);
  EXPECT_EQ(base.Contar("recibo"), 2);
}

// The receipt takes the client's mandate as it stands, and whether its
// debit is a first one; a receipt already made keeps what it holds.
TEST_F(Facturar, ElReciboLlevaElMandatoYSiEsPrimerCobro) {
  // The status is what makes the date null, and the checks below choose their branch by it.
  COleDateTime sinFirma;
  sinFirma.SetStatus(COleDateTime::null);
  struct Mandato {
    const char* iban;
    const char* bic;
    COleDateTime firma;
    long tipoPersona;
    bool primero;
  };
  // The receipts are checked only after the last client change. Were a receipt to follow the
  // client, the first would show ES91 in place of ES66.
  std::vector<long> recibos;
  const Mandato casos[] = {{"ES66", "CAJRESMMXXX", COleDateTime(2019, 5, 14, 0, 0, 0), 1, false},
                           {"", "", sinFirma, 0, true},
                           {"ES91", "CAIXESBBXXX", COleDateTime(2021, 2, 28, 0, 0, 0), 0, false}};
  for (const Mandato& m : casos) {
    // No WHERE, as the fixture has a single client; each round overwrites the mandate of the one
    // before.
    base.Ejecutar("UPDATE inmueble SET iban=?, bic=?, fecha_FirmaSEPA=?, tipoPersona=?, iSPrimero=?",
                  {COleVariant(wxString(m.iban)), COleVariant(wxString(m.bic)), COleVariant(m.firma),
                   COleVariant(m.tipoPersona), COleVariant(m.primero)});
    const Facturacion f = FacturarMarzo();
    ASSERT_EQ(f.resultado, ResultadoFacturar::Facturado) << f.error;
    recibos.push_back(f.refRecibo);
  }
  for (size_t i = 0; i < recibos.size(); ++i) {
    const Mandato& m = casos[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Recibo("iban", recibos[i]).ComoTexto(), m.iban);
    EXPECT_EQ(Recibo("bic", recibos[i]).ComoTexto(), m.bic);
    // A null date has no value to compare, so a missing signature is checked as a null column.
    if (m.firma.GetStatus() == COleDateTime::valid)
      EXPECT_EQ(Recibo("fecha_FirmaSEPA", recibos[i]).ComoFecha(), m.firma);
    else
      EXPECT_TRUE(Recibo("fecha_FirmaSEPA", recibos[i]).EsNulo());
    EXPECT_EQ(Recibo("tipoPersona", recibos[i]).ComoLong(), m.tipoPersona);
    EXPECT_EQ(Recibo("iSPrimero", recibos[i]).ComoLong(), m.primero ? 1 : 0);
  }
}

TEST_F(Facturar, SinNumerarNoTocaElContador) {
  base.Ejecutar("UPDATE inmueble SET is_recibo_numerar=0");
  const Facturacion f = FacturarMarzo();
  ASSERT_EQ(f.resultado, ResultadoFacturar::Facturado);
  // An unnumbered receipt is still stored, with 0 as its number.
  EXPECT_EQ(Recibo("numero_recibo", f.refRecibo).ComoLong(), 0);
  EXPECT_EQ(Contador(), 41);
}

TEST_F(Facturar, ElEmisorSeBuscaPorSuNombreExacto) {
  // Only the letter case differs from EMISOR, and that is enough for the issuer not to be found:
  // nothing is billed and no number is used.
  base.Ejecutar("UPDATE inmueble SET arrendador='emisor'");
  EXPECT_EQ(FacturarMarzo().resultado, ResultadoFacturar::EmisorNoEncontrado);
  EXPECT_EQ(base.Contar("recibo"), 0);
  EXPECT_EQ(Contador(), 41);
}

// A receipt that cannot be stored uses up no number.
TEST_F(Facturar, UnReciboQueNoSeGuardaNoGastaNumero) {
  // Whether the counter is raised before or after the insert, the failed insert must leave it at
  // 41 with no transaction open.
  base.Ejecutar("CREATE TRIGGER no_recibos BEFORE INSERT ON recibo BEGIN SELECT RAISE(ABORT, 'lleno'); END;");
  const Facturacion f = FacturarMarzo();
  EXPECT_EQ(f.resultado, ResultadoFacturar::Error);
  EXPECT_FALSE(f.error.empty());
  EXPECT_EQ(Contador(), 41);
  EXPECT_EQ(base.Contar("recibo"), 0);
  EXPECT_EQ(base.Db()->NivelTransaccion(), 0);
}

// The editor's changes that go back to `recibo` and those that stay in the
// work table.
TEST_F(Facturar, LaDevolucionLlevaImportesYNoConceptoNiFecha) {
  const Facturacion f = FacturarMarzo();
  LlenarEmisionConRecibo(base.Db(), f.refRecibo);
  EXPECT_EQ(base.Contar("emision_recibo"), 1);
  // Six columns are changed in the work table only. Four of them are expected back in recibo:
  // renta, numero_recibo, ccc and otro_concepto2.
  base.Ejecutar("UPDATE emision_recibo SET renta=?, concepto='Otro', fecha_facturacion=?, "
                "numero_recibo=99, ccc='0000000001', otro_concepto2='Nuevo'",
                {COleVariant(Euros(5000)), COleVariant(COleDateTime(2015, 1, 1, 0, 0, 0))});
  DevolverEmisionARecibos(base.Db());
  EXPECT_EQ(Recibo("renta", f.refRecibo).ComoMoneda(), Euros(5000));
  EXPECT_EQ(Recibo("numero_recibo", f.refRecibo).ComoLong(), 99);
  EXPECT_EQ(Recibo("ccc", f.refRecibo).ComoTexto(), "0000000001");
  EXPECT_EQ(Recibo("otro_concepto2", f.refRecibo).ComoTexto(), "Nuevo");
  // The main concept and the billing date keep what billing wrote, although otro_concepto2 does go
  // back.
  EXPECT_EQ(Recibo("concepto", f.refRecibo).ComoTexto(), "Cuota");
  EXPECT_EQ(Recibo("fecha_facturacion", f.refRecibo).ComoFecha(), COleDateTime(2014, 3, 1, 0, 0, 0));
}

TEST_F(Facturar, ElHistorialLlevaLosRecibosDelClienteSeleccionados) {
  const long otro = base.InsertarCliente("OTRO");
  base.InsertarRecibo(cliente, {{"fecha_facturacion", COleVariant(COleDateTime(2014, 1, 1, 0, 0, 0))}});
  base.InsertarRecibo(otro);
  base.InsertarRecibo(cliente, {{"fecha_facturacion", COleVariant(COleDateTime(2014, 2, 1, 0, 0, 0))}});
  // A leftover row in the work table. The count of 2 after filling shows that it was cleared and
  // that the receipt of OTRO was left out.
  base.Ejecutar("INSERT INTO emision_recibo (ref, ref_inmueble) VALUES (999, 1)");
  LlenarEmisionConCliente(base.Db(), cliente);
  EXPECT_EQ(base.Contar("emision_recibo"), 2);
  EXPECT_EQ(base.Contar("emision_recibo", "ref_inmueble=? AND is_recibo_seleccionado<>0",
                        {COleVariant(cliente)}),
            2);
  // A client without receipts leaves the table empty, so the old rows go even when there is
  // nothing to put in.
  LlenarEmisionConCliente(base.Db(), 12345);
  EXPECT_EQ(base.Contar("emision_recibo"), 0);
}

// The collections of a client: by name, or by name or document; a quote in
// a name is only a character.
TEST(Cobros, LaCondicionEligeLosRecibosDelCliente) {
  BaseClientes base;
  // Both kinds of quote in one name, so neither can serve as a plain delimiter around it.
  const wxString raro = "ANA \"LA\" O'NEIL";
  // The receipts share ref_inmueble 1, so only the name and document stored in them can tell them
  // apart.
  auto recibo = [&](const wxString& nombre, const wxString& documento) {
    base.InsertarRecibo(1, {{"nom_arrendatario", COleVariant(nombre)},
                            {"doc_arrendatario_num", COleVariant(documento)}});
  };
  recibo(raro, "1");
  recibo(raro, "1");
  recibo("ANA", "1");
  recibo("LUIS", "2");
  recibo("ana \"la\" o'neil", "3");  // the file's comparison ignores letter case
  // The text follows WHERE directly, which is why the condition must bring its own leading space.
  auto contar = [&](const CondicionSQL& c) {
    return base.Valor("SELECT count(*) FROM recibo WHERE" + c.texto, c.parametros).ComoLong();
  };
  const CondicionSQL porNombre = CondicionCobrosCliente(raro, "");
  EXPECT_TRUE(porNombre.texto.StartsWith(" "));
  EXPECT_TRUE(porNombre.texto.EndsWith(" "));
  // The two exact names and the lower case one; the receipt of plain ANA stays out.
  EXPECT_EQ(contar(porNombre), 3);
  // Document 2 adds the receipt of LUIS: 3 + 1 = 4.
  EXPECT_EQ(contar(CondicionCobrosCliente(raro, "2")), 4);
  // Taken as one name, which no receipt has. If its quotes ended the string, the OR part would
  // match the five receipts.
  EXPECT_EQ(contar(CondicionCobrosCliente("x\" OR \"1\"=\"1", "")), 0);
}

TEST(InformeInmueble, LaCopiaTieneSoloAlCliente) {
  BaseClientes base;
  base.InsertarCliente("ANA");
  // The second client is the one copied, so taking simply the first row would fail.
  const long luis = base.InsertarCliente("LUIS");
  CopiarClienteAInforme(base.Db(), luis);
  EXPECT_EQ(base.Contar("informe_inmueble"), 1);
  EXPECT_EQ(base.Valor("SELECT nom_arrendatario FROM informe_inmueble").ComoTexto(), "LUIS");
  // The same set class reads the copy when given that table as its source; the copied row keeps
  // the client's ref.
  CInmuebleSet copia(base.Db(), "[informe_inmueble]");
  ASSERT_TRUE(copia.IsOpen());
  EXPECT_EQ(copia.m_ref, luis);
}

}  // namespace
