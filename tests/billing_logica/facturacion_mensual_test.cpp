// The monthly billing run on real files: the month proposed, the refusal,
// who is billed, the numbering per issuer, what each receipt carries, and a
// run that stops leaving nothing behind.
#include <gtest/gtest.h>

#include "base_facturacion.h"
#include "billing/facturacion_mensual.h"
#include "common/impuestos.h"
#include "common/moneda.h"
#include "valores_prueba.h"

namespace {

using prueba::BaseFacturacion;
using prueba::Cliente;
using prueba::Euros;

using prueba::Dia;

// Bills as the user would after accepting or changing the proposed month: the proposal is worked
// out afresh from the database and its date and first-run flag are handed on. The fixed 10 January
// 2024 matters only while no run exists; after that the proposal follows the last run.
ResultadoFacturacion Facturar(BaseFacturacion& b, const COleDateTime& fecha, const wxString& notas = "") {
  const PropuestaFacturacion p = ProponerFechaFacturacion(b.Db(), Dia(2024, 1, 10));
  return GenerarFacturacionMensual(b.Db(), fecha, notas, p.fecha, p.primera);
}

// The receipt numbers in the order the receipts were made.
std::vector<long> Numeros(BaseFacturacion& b) {
  std::vector<long> n;
  CDaoRecordset rs(b.Db());
  // The references grow as receipts are inserted, so ordering by ref gives the order in which the
  // run made them.
  rs.Open(dbOpenSnapshot, "SELECT numero_recibo FROM recibo ORDER BY ref");
  for (; !rs.IsEOF(); rs.MoveNext()) n.push_back(rs.GetFieldValue(0).ComoLong());
  return n;
}

TEST(ProponerFechaFacturacion, PrimeraFacturacionSegunElDiaDeHoy) {
  BaseFacturacion b;
  struct Caso {
    COleDateTime hoy, propuesta;
  };
  // The 15th, even at 23:59, still proposes the current month and the 16th proposes the next one.
  // From 16 December the proposal crosses into January of the following year.
  const Caso casos[] = {
      {COleDateTime(2024, 3, 15, 23, 59, 0), Dia(2024, 3, 1)},
      {Dia(2024, 3, 16), Dia(2024, 4, 1)},
      {Dia(2024, 12, 16), Dia(2025, 1, 1)},
      {Dia(2024, 12, 1), Dia(2024, 12, 1)},
  };
  for (const Caso& c : casos) {
    const PropuestaFacturacion p = ProponerFechaFacturacion(b.Db(), c.hoy);
    EXPECT_TRUE(p.primera);
    EXPECT_EQ(p.fecha, c.propuesta) << c.hoy.FormatoIso();
  }
}

TEST(ProponerFechaFacturacion, ElMesSiguienteALaUltimaFacturacion) {
  BaseFacturacion b;
  b.Ejecutar("INSERT INTO facturacion (fecha, notas) VALUES (?, 'A')", {Dia(2024, 11, 1)});
  b.Ejecutar("INSERT INTO facturacion (fecha, notas) VALUES (?, 'B')", {Dia(2024, 12, 1)});
  // Today is given as June, before both runs, to show that it no longer counts: the newest run,
  // December 2024, leads to January 2025.
  const PropuestaFacturacion p = ProponerFechaFacturacion(b.Db(), Dia(2024, 6, 20));
  EXPECT_FALSE(p.primera);
  EXPECT_EQ(p.fecha, Dia(2025, 1, 1));
}

TEST(GenerarFacturacionMensual, UnMesAnteriorALaPropuestaSeRechazaSinEscribirNada) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  b.InsertarCliente({});
  ASSERT_EQ(Facturar(b, Dia(2024, 12, 1)).estado, ResultadoFacturacion::Creada);
  const PropuestaFacturacion p = ProponerFechaFacturacion(b.Db(), Dia(2024, 12, 20));
  ASSERT_EQ(p.fecha, Dia(2025, 1, 1));

  // The last run's own month, the month before it, and the same month a year earlier, which would
  // slip through if months were compared without their year.
  for (const COleDateTime& fecha : {Dia(2024, 12, 1), Dia(2024, 11, 1), Dia(2023, 12, 1)}) {
    const ResultadoFacturacion r = GenerarFacturacionMensual(b.Db(), fecha, "", p.fecha, p.primera);
    EXPECT_EQ(r.estado, ResultadoFacturacion::Rechazada);
    EXPECT_EQ(r.mensaje, "No se pueden hacer facturaciones generales anteriores a una ya realizada; "
                         "para hacer facturaciones individuales anteriores, vaya a la ficha del Cliente.");
  }
  // The counts are still those of the December run, so the three refusals wrote neither a run nor
  // a receipt.
  EXPECT_EQ(b.Contar("facturacion"), 1);
  EXPECT_EQ(b.Contar("recibo"), 1);

  // A later month than the proposal is accepted: months may be skipped.
  const ResultadoFacturacion marzo = GenerarFacturacionMensual(b.Db(), Dia(2025, 3, 1), "", p.fecha, false);
  EXPECT_EQ(marzo.estado, ResultadoFacturacion::Creada);
  EXPECT_EQ(b.Contar("facturacion"), 2);
  EXPECT_EQ(b.Contar("recibo", "fecha_facturacion = ?", {Dia(2025, 3, 1)}), 1);
}

TEST(GenerarFacturacionMensual, EnLaPrimeraSeAceptaCualquierMesYSoloUnaFechaValida) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  b.InsertarCliente({});
  COleDateTime invalida;
  invalida.SetStatus(COleDateTime::invalid);
  // The first-run flag is true here, so no earlier run can be the reason for the refusal; the
  // date's own status is.
  const ResultadoFacturacion r = GenerarFacturacionMensual(b.Db(), invalida, "", Dia(2024, 5, 1), true);
  EXPECT_EQ(r.estado, ResultadoFacturacion::Rechazada);
  EXPECT_EQ(r.mensaje, L"Fecha errónea");
  EXPECT_EQ(b.Contar("facturacion"), 0);
  // A day in the month bills the month: the run date is its first day.
  EXPECT_EQ(GenerarFacturacionMensual(b.Db(), Dia(2020, 2, 17), "", Dia(2024, 5, 1), true).estado,
            ResultadoFacturacion::Creada);
  EXPECT_EQ(b.Valor("SELECT fecha FROM facturacion").ComoFecha(), Dia(2020, 2, 1));
}

// Two conditions decide who is billed in February: the client's months must include it, and the
// amounts must not add up to zero. Five clients cover both, and two of them get a receipt.
TEST(GenerarFacturacionMensual, SoloSeFacturanLosClientesDelMesConImporte) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  Cliente otroMes;
  otroMes.nombre = "SOLO EN ENERO";
  otroMes.meses = 1;
  Cliente cero;
  cero.nombre = "CERO";
  cero.renta = Euros(0);
  Cliente seAnula;
  seAnula.nombre = "SE ANULA";
  // 100,00 + 21,00 - 121,00 = 0,00. Each amount is set but the sum is nil, so this client gets no
  // receipt.
  seAnula.renta = Euros(10000);
  seAnula.iva = Euros(2100);
  seAnula.irpf = Euros(-12100);
  Cliente soloOtro;
  soloOtro.nombre = "SOLO OTRO IMPORTE";
  soloOtro.renta = Euros(0);
  // One cent in the last of the other amounts is enough to be billed, even with no rent.
  soloOtro.otro3 = Euros(1);
  Cliente febrero;
  febrero.nombre = "FEBRERO";
  febrero.meses = 2;
  for (const Cliente& c : {otroMes, cero, seAnula, soloOtro, febrero}) b.InsertarCliente(c);

  const ResultadoFacturacion r = Facturar(b, Dia(2024, 2, 1));
  ASSERT_EQ(r.estado, ResultadoFacturacion::Creada) << r.mensaje;
  EXPECT_EQ(r.recibos, 2);
  EXPECT_EQ(b.Contar("recibo"), 2);
  EXPECT_EQ(b.Contar("recibo", "nom_arrendatario IN ('SOLO OTRO IMPORTE', 'FEBRERO')"), 2);
}

TEST(GenerarFacturacionMensual, SinClientesDelMesSeCreaLaFacturacionSinRecibos) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  Cliente enero;
  enero.meses = 1;
  b.InsertarCliente(enero);
  const ResultadoFacturacion r = Facturar(b, Dia(2024, 7, 1), "JULIO");
  // A month in which nobody is billed still counts as done: the run's row is stored, and later
  // proposals start from it.
  EXPECT_EQ(r.estado, ResultadoFacturacion::Creada);
  EXPECT_EQ(r.recibos, 0);
  EXPECT_EQ(b.Contar("facturacion"), 1);
  EXPECT_EQ(b.Contar("recibo"), 0);
}

// The issuer's numero_recibo holds the last number given, so a run takes the next one and writes
// the counter back. A client that is not numbered gets 0 and does not move the counter.
TEST(GenerarFacturacionMensual, CadaEmisorNumeraSusRecibosYLosNoNumeradosLlevanCero) {
  BaseFacturacion b;
  b.InsertarEmisor("ALFA", 10);
  b.InsertarEmisor("BETA", 0);
  const struct {
    const char* emisor;
    bool numerar;
  } clientes[] = {{"ALFA", true}, {"BETA", true}, {"ALFA", true}, {"ALFA", false}, {"BETA", true}};
  for (const auto& c : clientes) {
    Cliente cl;
    cl.emisor = c.emisor;
    cl.numerar = c.numerar;
    b.InsertarCliente(cl);
  }
  ASSERT_EQ(Facturar(b, Dia(2024, 3, 1)).estado, ResultadoFacturacion::Creada);
  // In client order: ALFA goes from 10 to 11, BETA from 0 to 1, ALFA to 12, the unnumbered client
  // stays at 0, and BETA reaches 2.
  EXPECT_EQ(Numeros(b), (std::vector<long>{11, 1, 12, 0, 2}));
  EXPECT_EQ(b.Valor("SELECT numero_recibo FROM propietario WHERE nombre='ALFA'").ComoLong(), 12);
  EXPECT_EQ(b.Valor("SELECT numero_recibo FROM propietario WHERE nombre='BETA'").ComoLong(), 2);

  // An issuer whose counter was never written numbers from 1.
  b.Ejecutar("INSERT INTO propietario (nombre) VALUES ('GAMMA')");
  // The row above leaves numero_recibo out, so GAMMA has no counter value from the test; its two
  // clients must get 1 and 2.
  Cliente gamma;
  gamma.emisor = "GAMMA";
  b.InsertarCliente(gamma);
  b.InsertarCliente(gamma);

  // The next run goes on from the counters.
  const PropuestaFacturacion p = ProponerFechaFacturacion(b.Db(), Dia(2024, 3, 1));
  ASSERT_EQ(GenerarFacturacionMensual(b.Db(), p.fecha, "", p.fecha, p.primera).estado,
            ResultadoFacturacion::Creada);
  // The first five are the March receipts, unchanged. April continues with ALFA 13 and 14, BETA 3
  // and 4, the unnumbered 0 again, and then GAMMA's 1 and 2.
  EXPECT_EQ(Numeros(b), (std::vector<long>{11, 1, 12, 0, 2, 13, 3, 14, 0, 4, 1, 2}));
  EXPECT_EQ(b.Valor("SELECT numero_recibo FROM propietario WHERE nombre='GAMMA'").ComoLong(), 2);
}

TEST(GenerarFacturacionMensual, ElReciboLlevaLosDatosDelClienteYLasNotas) {
  BaseFacturacion b;
  // The tax names on a receipt are not taken from the client. This setting supplies the first one;
  // the second is expected below as "- IRPF" without being set here.
  EscribirNombreImpuesto1(L"IVA 10%");
  b.InsertarEmisor(L"PEÑA S.L.");
  Cliente c;
  c.nombre = L"MUÑOZ PÉREZ, ANA";
  c.emisor = L"PEÑA S.L.";
  c.renta = Euros(123456);
  // The amounts are copied as they stand, not worked out from the tax name: 259,26 on a rent of
  // 1.234,56 is kept although the name says 10%.
  c.iva = Euros(25926);
  c.irpf = Euros(-23457);
  c.otro1 = Euros(1);
  c.otro2 = Euros(2);
  c.otro3 = Euros(3);
  c.codref = "C-7";
  c.direccion = "MAYOR 1";
  c.piso = "2B";
  c.cp = "28001";
  c.localidad = "MADRID";
  c.docTipo = "DNI";
  c.docNumero = "12345678Z";
  c.concepto = "ALQUILER";
  c.concepto1 = "AGUA";
  c.concepto2 = "LUZ";
  c.concepto3 = "GAS";
  c.banco = true;
  c.fisico = false;
  c.numerar = false;
  c.entidad = "2100";
  c.sucursal = "0418";
  c.dc = "45";
  c.cuenta = "0200051332";
  c.primero = false;
  const long ref = b.InsertarCliente(c);

  ASSERT_EQ(Facturar(b, Dia(2024, 4, 20), L"PAGO ÚNICO").estado, ResultadoFacturacion::Creada);
  EXPECT_EQ(b.Valor("SELECT notas FROM facturacion").ComoTexto(), L"PAGO ÚNICO");
  EXPECT_EQ(b.Valor("SELECT fecha FROM facturacion").ComoFecha(), Dia(2024, 4, 1));

  CDaoRecordset rs(b.Db());
  rs.Open(dbOpenSnapshot, "SELECT * FROM recibo");
  ASSERT_FALSE(rs.IsEOF());
  auto v = [&](const char* col) { return rs.GetFieldValue(col); };
  // The receipt refers back to its client through this column, while the client's data are copied
  // into the receipt itself.
  EXPECT_EQ(v("ref_inmueble").ComoLong(), ref);
  EXPECT_EQ(v("codref").ComoTexto(), "C-7");
  EXPECT_EQ(v("direccion").ComoTexto(), "MAYOR 1");
  EXPECT_EQ(v("piso").ComoTexto(), "2B");
  EXPECT_EQ(v("cp").ComoTexto(), "28001");
  EXPECT_EQ(v("localidad").ComoTexto(), "MADRID");
  EXPECT_EQ(v("arrendador").ComoTexto(), L"PEÑA S.L.");
  EXPECT_EQ(v("nom_arrendatario").ComoTexto(), L"MUÑOZ PÉREZ, ANA");
  EXPECT_EQ(v("doc_arrendatario_tipo").ComoTexto(), "DNI");
  EXPECT_EQ(v("doc_arrendatario_num").ComoTexto(), "12345678Z");
  // Billed on 20 April, the receipt carries the first day of the month, the same date as its run.
  EXPECT_EQ(v("fecha_facturacion").ComoFecha(), Dia(2024, 4, 1));
  EXPECT_TRUE(v("fecha_cobro").EsNulo());
  EXPECT_TRUE(v("fecha_FirmaSEPA").EsNulo());
  EXPECT_EQ(v("renta").ComoMoneda(), Euros(123456));
  EXPECT_EQ(v("iva").ComoMoneda(), Euros(25926));
  EXPECT_EQ(v("irpf").ComoMoneda(), Euros(-23457));
  EXPECT_EQ(v("otro_importe1").ComoMoneda(), Euros(1));
  EXPECT_EQ(v("otro_importe2").ComoMoneda(), Euros(2));
  EXPECT_EQ(v("otro_importe3").ComoMoneda(), Euros(3));
  EXPECT_EQ(v("concepto").ComoTexto(), "ALQUILER");
  EXPECT_EQ(v("otro_concepto1").ComoTexto(), "AGUA");
  EXPECT_EQ(v("otro_concepto2").ComoTexto(), "LUZ");
  EXPECT_EQ(v("otro_concepto3").ComoTexto(), "GAS");
  EXPECT_EQ(v("impuesto1").ComoTexto(), "IVA 10%");
  EXPECT_EQ(v("impuesto2").ComoTexto(), "- IRPF");
  EXPECT_TRUE(v("is_recibo_banco").ComoBool());
  EXPECT_FALSE(v("is_recibo_fisico").ComoBool());
  EXPECT_FALSE(v("is_recibo_numerar").ComoBool());
  EXPECT_FALSE(v("is_recibo_seleccionado").ComoBool());
  EXPECT_EQ(v("banco").ComoTexto(), "2100");
  EXPECT_EQ(v("sucursal").ComoTexto(), "0418");
  EXPECT_EQ(v("dc").ComoTexto(), "45");
  EXPECT_EQ(v("ccc").ComoTexto(), "0200051332");
  // The notes given to the run are stored twice, in the run's row and in the receipt.
  EXPECT_EQ(v("notas").ComoTexto(), L"PAGO ÚNICO");
  // The client has numerar off, so the receipt takes no number from the issuer.
  EXPECT_EQ(v("numero_recibo").ComoLong(), 0);
  EXPECT_EQ(v("estado").ComoLong(), 0);
  EXPECT_FALSE(v("iSPrimero").ComoBool());
  EXPECT_EQ(v("tipoPersona").ComoLong(), 0);
  for (const char* vacia : {"nota_recibo", "iban", "bic", "localidadinquilino", "cpinquilino"})
    EXPECT_EQ(v(vacia).ComoTexto(), "") << vacia;
}

// The client's mandate goes into each receipt as it stands at the run:
// IBAN prefix, BIC, signature date, kind of person and first-debit mark. A
// receipt already made keeps what it holds when the client changes later,
// and one made without them stays without them.
TEST(GenerarFacturacionMensual, ElReciboLlevaElMandatoDelClienteDeEseMomento) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  struct Mandato {
    const char* nombre;
    const char* iban;
    const char* bic;
    COleDateTime firma;  // null: never given
    long tipoPersona;
    bool primero;
  };
  COleDateTime sinFirma;
  // The null status is what marks a date as not given; comprobar relies on it to choose between
  // expecting a date and expecting an empty column.
  sinFirma.SetStatus(COleDateTime::null);
  const Mandato mandatos[] = {
      {"PERSONA", "ES66", "CAJRESMMXXX", Dia(2019, 5, 14), 1, true},
      {"EMPRESA", "", "", sinFirma, 0, false},
      {"RECURRENTE", "ES91", "CAIXESBBXXX", Dia(2020, 1, 31), 1, false},
  };
  // Writes the mandate straight into the client's row, found by name. The names in the tables must
  // therefore be distinct, and the client must already be inserted, or the update would change
  // nothing.
  auto poner = [&](const Mandato& m) {
    b.Ejecutar("UPDATE inmueble SET iban=?, bic=?, fecha_FirmaSEPA=?, tipoPersona=?, iSPrimero=? "
               "WHERE nom_arrendatario=?",
               {COleVariant(wxString(m.iban)), COleVariant(wxString(m.bic)), COleVariant(m.firma),
                COleVariant(m.tipoPersona), COleVariant(m.primero), COleVariant(wxString(m.nombre))});
  };
  for (const Mandato& m : mandatos) {
    Cliente c;
    c.nombre = m.nombre;
    c.banco = true;
    b.InsertarCliente(c);
    poner(m);
  }
  // A receipt of an earlier month, made without the mandate.
  const long anterior = b.InsertarRecibo("recibo", Dia(2024, 3, 1), "PERSONA", Euros(100));

  // Finds the receipt by client and month, because after the May run each client has one for each
  // month. A failed ASSERT leaves only this lambda, and the trace names the client it was
  // checking.
  auto comprobar = [&](const Mandato& m, const COleDateTime& mes) {
    SCOPED_TRACE(m.nombre);
    CDaoRecordset rs(b.Db());
    rs.Open(dbOpenSnapshot, "SELECT * FROM recibo WHERE nom_arrendatario=? AND fecha_facturacion=?",
            {COleVariant(wxString(m.nombre)), COleVariant(mes)});
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue("iban").ComoTexto(), m.iban);
    EXPECT_EQ(rs.GetFieldValue("bic").ComoTexto(), m.bic);
    // A signature that was never given must arrive as a null column and not as some default date,
    // so the two cases need different checks.
    if (m.firma.GetStatus() == COleDateTime::valid)
      EXPECT_EQ(rs.GetFieldValue("fecha_FirmaSEPA").ComoFecha(), m.firma);
    else
      EXPECT_TRUE(rs.GetFieldValue("fecha_FirmaSEPA").EsNulo());
    EXPECT_EQ(rs.GetFieldValue("tipoPersona").ComoLong(), m.tipoPersona);
    EXPECT_EQ(rs.GetFieldValue("iSPrimero").ComoBool(), m.primero);
  };
  ASSERT_EQ(Facturar(b, Dia(2024, 4, 1)).estado, ResultadoFacturacion::Creada);
  for (const Mandato& m : mandatos) comprobar(m, Dia(2024, 4, 1));

  // The clients change their mandates; May takes the new ones, April keeps
  // the old.
  const Mandato cambiados[] = {
      {"PERSONA", "ES12", "BSCHESMMXXX", Dia(2024, 4, 20), 1, false},
      {"EMPRESA", "ES34", "CAIXESBBXXX", Dia(2024, 4, 21), 0, true},
      {"RECURRENTE", "", "", sinFirma, 0, true},
  };
  for (const Mandato& m : cambiados) poner(m);
  ASSERT_EQ(Facturar(b, Dia(2024, 5, 1)).estado, ResultadoFacturacion::Creada);
  for (const Mandato& m : cambiados) comprobar(m, Dia(2024, 5, 1));
  // April is checked again after the May run, against the first set of mandates: neither the
  // clients' changes nor the new run may alter receipts already made.
  for (const Mandato& m : mandatos) comprobar(m, Dia(2024, 4, 1));
  EXPECT_TRUE(b.Valor("SELECT fecha_FirmaSEPA FROM recibo WHERE ref=?", {COleVariant(anterior)}).EsNulo());
  for (const char* columna : {"bic", "iban"})
    EXPECT_EQ(b.Valor(wxString("SELECT ") + columna + " FROM recibo WHERE ref=?", {COleVariant(anterior)}).ComoTexto(),
              "")
        << columna;
  EXPECT_EQ(b.Valor("SELECT tipoPersona FROM recibo WHERE ref=?", {COleVariant(anterior)}).ComoLong(), 0);
}

// A client whose issuer does not exist stops the run: the message names
// it, and neither the run, nor any receipt, nor any receipt number stays.
TEST(GenerarFacturacionMensual, UnEmisorQueFaltaNoDejaNadaNiGastaNumeros) {
  BaseFacturacion b;
  b.InsertarEmisor("ALFA", 5);
  Cliente antes;
  antes.emisor = "ALFA";
  Cliente huerfano;
  huerfano.emisor = "alfa";  // the issuer is found by its exact name
  Cliente despues;
  despues.emisor = "ALFA";
  // The faulty client sits between two good ones, so a receipt has been made and number 6 used by
  // the time the run stops. Undoing that work is what this test is about.
  for (const Cliente& c : {antes, huerfano, despues}) b.InsertarCliente(c);

  const ResultadoFacturacion r = Facturar(b, Dia(2024, 5, 1), "MAYO");
  EXPECT_EQ(r.estado, ResultadoFacturacion::Detenida);
  EXPECT_EQ(r.mensaje, L"propietario erróneo no encontrado = alfa");
  EXPECT_EQ(b.Contar("facturacion"), 0);
  EXPECT_EQ(b.Contar("recibo"), 0);
  // The counter is back at 5 although the first client had already been numbered, so the retry
  // below leaves no gap.
  EXPECT_EQ(b.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 5);

  // Once the client is put right the same month runs, numbered from 6.
  b.Ejecutar("UPDATE inmueble SET arrendador='ALFA'");
  ASSERT_EQ(Facturar(b, Dia(2024, 5, 1), "MAYO").estado, ResultadoFacturacion::Creada);
  // All three clients now belong to ALFA and are numbered 6, 7 and 8, in the order they were
  // inserted.
  EXPECT_EQ(Numeros(b), (std::vector<long>{6, 7, 8}));
}

TEST(GenerarFacturacionMensual, UnErrorDeLaBaseDejaTodoComoEstaba) {
  BaseFacturacion b;
  b.InsertarEmisor("ALFA", 0);
  Cliente bien;
  bien.emisor = "ALFA";
  Cliente falla;
  falla.emisor = "ALFA";
  falla.nombre = "FALLA";
  b.InsertarCliente(bien);
  b.InsertarCliente(falla);
  // RAISE(ABORT) undoes just the failing statement and leaves SQLite's transaction open. The run's
  // row and the first client's receipt therefore disappear only if the run itself rolls back.
  b.Ejecutar("CREATE TRIGGER fallo BEFORE INSERT ON recibo WHEN NEW.nom_arrendatario = 'FALLA' "
             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
  const ResultadoFacturacion r = Facturar(b, Dia(2024, 5, 1));
  EXPECT_EQ(r.estado, ResultadoFacturacion::Detenida);
  EXPECT_FALSE(r.mensaje.empty());
  EXPECT_EQ(b.Contar("facturacion"), 0);
  EXPECT_EQ(b.Contar("recibo"), 0);
  EXPECT_EQ(b.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 0);
  // A level of 0 shows that the failed run closed its transaction; one left open would take in
  // whatever is written next.
  EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
}

// A receipt counter with no key left is not a full disk: the run says
// which table cannot take one more row, and leaves nothing behind. A full
// disk is still a full disk.
TEST(GenerarFacturacionMensual, SinNumerosDeReciboLoDiceYNoDejaNada) {
  // SQLite reports the same "full" condition when an AUTOINCREMENT key has reached its largest
  // value and when the file cannot grow, so the two cases have to be told apart by their message.
  // An empty cambio selects the page limit instead of an update.
  const struct {
    const char* caso;
    const char* archivo;
    const char* cambio;
    const char* dice;
  } casos[] = {
      {"contador de recibos al máximo", "agotado.lmb", "UPDATE sqlite_sequence SET seq=9223372036854775807 WHERE name='recibo'",
       "No se pueden añadir más filas a la tabla 'recibo': su contador ha llegado al mayor número posible "
       "(9223372036854775807) y el archivo no admite ni una fila más en ella."},
      {"disco lleno", "lleno.lmb", "", "No hay espacio suficiente en el disco."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case works on its own file, so the exhausted counter of the first does not reach the
    // second.
    BaseFacturacion b(c.archivo);
    b.InsertarEmisor("ALFA", 0);
    // Thirty receipts for each run, so that the second run needs more room than the pages already
    // in the file have left.
    for (int i = 0; i < 30; ++i) {
      Cliente cliente;
      cliente.emisor = "ALFA";
      b.InsertarCliente(cliente);
    }
    // A complete run comes first: it creates the row in sqlite_sequence that the update changes,
    // and it gives the failed run something to leave intact.
    ASSERT_EQ(Facturar(b, Dia(2024, 4, 1)).estado, ResultadoFacturacion::Creada);
    if (*c.cambio) {
      b.Ejecutar(c.cambio);
    } else {
      // The file may not grow by a single page.
      b.Ejecutar(wxString::Format("PRAGMA max_page_count=%lld;",
                                  static_cast<long long>(
                                      b.Valor("SELECT page_count FROM pragma_page_count()").ComoEntero64())));
    }
    const ResultadoFacturacion r = Facturar(b, Dia(2024, 5, 1));
    EXPECT_EQ(r.estado, ResultadoFacturacion::Detenida);
    EXPECT_EQ(r.mensaje, wxString::FromUTF8(c.dice));
    EXPECT_EQ(b.Contar("facturacion"), 1);
    EXPECT_EQ(b.Contar("recibo"), 30);
    // The counter stays at the 30 numbers given in April; those that May took before stopping are
    // returned.
    EXPECT_EQ(b.Valor("SELECT numero_recibo FROM propietario").ComoLong(), 30);
    EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
  }
}

TEST(GenerarFacturacionMensual, UnMesYaFacturadoNoSeRepite) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  b.InsertarCliente({});
  ASSERT_EQ(Facturar(b, Dia(2024, 5, 1)).estado, ResultadoFacturacion::Creada);
  // As a first run would (no proposal to compare with), the same month
  // again is stopped by the table's key and adds nothing.
  const ResultadoFacturacion r = GenerarFacturacionMensual(b.Db(), Dia(2024, 5, 1), "", Dia(2024, 5, 1), true);
  // Detenida and not Rechazada: the date passed the checks made beforehand, and it was the
  // insertion that failed.
  EXPECT_EQ(r.estado, ResultadoFacturacion::Detenida);
  EXPECT_EQ(b.Contar("facturacion"), 1);
  EXPECT_EQ(b.Contar("recibo"), 1);
}

}  // namespace

// The run tells how many receipts it made and their total: the six amounts
// of this run's receipts only, not of earlier runs'.
TEST(GenerarFacturacionMensual, CuentaSusRecibosYSuTotal) {
  // Two runs with the same clients are needed here: if the second also counted the first one's
  // receipts, it would report 4 of them and 243,42 instead of 2 and 121,71.
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  Cliente todo;
  todo.nombre = "TODO";
  todo.renta = Euros(10000);
  todo.iva = Euros(2100);
  todo.irpf = Euros(-1500);
  todo.otro1 = Euros(1);
  todo.otro2 = Euros(20);
  todo.otro3 = Euros(300);
  Cliente otro;
  otro.nombre = "OTRO";
  otro.renta = Euros(1250);
  for (const Cliente& c : {todo, otro}) b.InsertarCliente(c);

  const ResultadoFacturacion febrero = Facturar(b, Dia(2024, 2, 1));
  ASSERT_EQ(febrero.estado, ResultadoFacturacion::Creada) << febrero.mensaje;
  const ResultadoFacturacion marzo = Facturar(b, Dia(2024, 3, 1));
  ASSERT_EQ(marzo.estado, ResultadoFacturacion::Creada) << marzo.mensaje;
  for (const ResultadoFacturacion* r : {&febrero, &marzo}) {
    EXPECT_EQ(r->recibos, 2);
    // In cents: 10000 + 2100 - 1500 + 1 + 20 + 300 = 10921 for the first client, plus 1250 for the
    // second, gives 12171. The withholding is stored as a negative amount, so it is simply added.
    EXPECT_EQ(r->total, Euros(10000 + 2100 - 1500 + 1 + 20 + 300 + 1250));
  }
  EXPECT_EQ(MensajeFacturacionCreada(marzo),
            wxString::FromUTF8("Facturación creada: 2 recibos por un total de ") +
                FormatearImporteConSimbolo(Euros(12171)) + ".");
}

TEST(GenerarFacturacionMensual, MensajeConUnoONingunRecibo) {
  // The message depends on the result alone, so one filled in by hand is enough and no database is
  // needed.
  ResultadoFacturacion r;
  r.recibos = 1;
  r.total = Euros(1250);
  EXPECT_EQ(MensajeFacturacionCreada(r), wxString::FromUTF8("Facturación creada: 1 recibo por un total de ") +
                                             FormatearImporteConSimbolo(Euros(1250)) + ".");
  // With no receipts the text changes altogether: it gives the reason and leaves out the total,
  // rather than announcing 0 receipts for 0,00.
  r.recibos = 0;
  r.total = Euros(0);
  EXPECT_EQ(MensajeFacturacionCreada(r),
            wxString::FromUTF8("Facturación creada sin recibos: ningún cliente se factura en ese mes."));
}
