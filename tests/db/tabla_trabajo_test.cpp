// The work-table steps on real files: which receipts each selection copies,
// the marks, the write-back lists and the drop of unselected rows.
#include <gtest/gtest.h>

#include <set>

#include <sqlite3.h>

#include "base_facturacion.h"
#include "db/tabla_trabajo.h"
#include "valores_prueba.h"

namespace {

using prueba::BaseFacturacion;
using prueba::Euros;

using prueba::Dia;

// Returns the tenant names of the matching rows as a set, so neither row order nor repeated names
// affect a comparison. The default condition "1" is true for every row. Both texts are joined
// straight into the SQL, so they have to be valid SQL fragments.
std::set<wxString> Nombres(BaseFacturacion& b, const wxString& tabla, const wxString& condicion = "1") {
  std::set<wxString> n;
  CDaoRecordset rs(b.Db());
  rs.Open(dbOpenSnapshot, "SELECT nom_arrendatario FROM " + tabla + " WHERE " + condicion);
  for (; !rs.IsEOF(); rs.MoveNext()) n.insert(rs.GetFieldValue(0).ComoTexto());
  return n;
}

// Fixes the exact columns and their order for each write-back list, so adding or moving one in the
// code fails here until the test is changed too.
TEST(TablaTrabajo, ListasDeEscritura) {
  const std::vector<wxString> a = {
      "nota_recibo", "renta", "nom_arrendatario", "doc_arrendatario_tipo", "doc_arrendatario_num",
      "iva", "irpf", "otro_importe1", "otro_importe2", "otro_importe3", "otro_concepto1",
      "otro_concepto2", "otro_concepto3", "is_recibo_banco", "is_recibo_fisico", "is_recibo_numerar",
      "banco", "sucursal", "dc", "ccc", "notas", "numero_recibo", "codref", "impuesto1", "impuesto2",
      "concepto"};
  const std::vector<wxString> bl = {
      "fecha_facturacion", "fecha_cobro", "renta", "nom_arrendatario", "doc_arrendatario_tipo",
      "doc_arrendatario_num", "iva", "irpf", "otro_importe1", "otro_importe2", "otro_importe3",
      "concepto", "otro_concepto1", "otro_concepto2", "otro_concepto3", "is_recibo_banco",
      "is_recibo_fisico", "is_recibo_numerar", "banco", "sucursal", "dc", "ccc", "notas",
      "nota_recibo", "numero_recibo", "codref", "iban"};
  std::vector<wxString> c;
  // List C is list B without the collection date and the IBAN: 27 columns less 2 gives the 25
  // checked below.
  for (const wxString& col : bl)
    if (col != "fecha_cobro" && col != "iban") c.push_back(col);
  EXPECT_EQ(ColumnasEscritura(ListaEscritura::A), a);
  EXPECT_EQ(ColumnasEscritura(ListaEscritura::B), bl);
  EXPECT_EQ(ColumnasEscritura(ListaEscritura::C), c);
  EXPECT_EQ(c.size(), 25u);
  EXPECT_TRUE(SqlEscribirTablaTrabajo(ListaEscritura::A)
                  .StartsWith("UPDATE recibo SET \"nota_recibo\"=emision_recibo.\"nota_recibo\", "));
}

// The month range takes its first and last day, one run date only day 1.
TEST(TablaTrabajo, SeleccionPorMesYPorFecha) {
  BaseFacturacion b;
  b.InsertarRecibo("recibo", Dia(2024, 2, 29), "FEBRERO", Euros(1));
  b.InsertarRecibo("recibo", Dia(2024, 3, 1), "UNO", Euros(1));
  b.InsertarRecibo("recibo", Dia(2024, 3, 15), "QUINCE", Euros(1));
  b.InsertarRecibo("recibo", Dia(2024, 3, 31), "TREINTA Y UNO", Euros(1));
  b.InsertarRecibo("recibo", Dia(2024, 4, 1), "ABRIL", Euros(1));
  // A leftover row with key 999, which matches no receipt; preparing the month must remove it
  // before filling.
  b.InsertarRecibo("emision_recibo", Dia(2020, 1, 1), "RESTO", Euros(1), 999);

  // Any day names its month: the 20th selects 1 to 31 March, while 29 February and 1 April, one
  // day outside on either side, are left out.
  PrepararTablaTrabajoMes(b.Db(), Dia(2024, 3, 20));
  EXPECT_EQ(Nombres(b, "emision_recibo"), (std::set<wxString>{"UNO", "QUINCE", "TREINTA Y UNO"}));
  // Every copied row starts out selected.
  EXPECT_EQ(b.Contar("emision_recibo", "is_recibo_seleccionado=0"), 0);
  // A copy keeps the key of its receipt.
  EXPECT_EQ(b.Contar("emision_recibo e JOIN recibo r ON r.ref=e.ref AND r.nom_arrendatario=e.nom_arrendatario"), 3);

  VaciarTablaTrabajo(b.Db());
  LlenarTablaTrabajoFecha(b.Db(), Dia(2024, 3, 1));
  EXPECT_EQ(Nombres(b, "emision_recibo"), (std::set<wxString>{"UNO"}));

  // A date that names no month selects nothing.
  COleDateTime invalida;
  invalida.SetStatus(COleDateTime::invalid);
  PrepararTablaTrabajoMes(b.Db(), invalida);
  // The table still held "UNO" from the step before, so a date that is not valid empties the work
  // table and then adds nothing.
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
}

// A receipt enters only if it is a bank receipt of that issuer and month with a complete account:
// 4 digits of bank, 4 of branch, 2 of check digits and 10 of account number. The rejected cases
// each depart from "BUENO" in one respect, so a failure points to the condition that was lost.
TEST(TablaTrabajo, SeleccionDeRecibosDelBancoDeUnEmisor) {
  BaseFacturacion b;
  struct Caso {
    const char* nombre;
    const char* emisor;
    bool banco;
    const char* entidad;
    const char* sucursal;
    const char* dc;
    const char* cuenta;
    int mes;
    bool entra;
  };
  // "MAYUSCULAS" enters because the issuer's name is compared without regard to letter case. The
  // short cases lack just one digit, which shows that an exact length is asked for and not merely
  // a value that is present.
  const Caso casos[] = {
      {"BUENO", "ALFA", true, "2100", "0418", "45", "0200051332", 3, true},
      {"MAYUSCULAS", "alfa", true, "2100", "0418", "45", "0200051332", 3, true},
      {"NO BANCO", "ALFA", false, "2100", "0418", "45", "0200051332", 3, false},
      {"BANCO CORTO", "ALFA", true, "210", "0418", "45", "0200051332", 3, false},
      {"CUENTA CORTA", "ALFA", true, "2100", "0418", "45", "020005133", 3, false},
      {"DC CORTO", "ALFA", true, "2100", "0418", "4", "0200051332", 3, false},
      {"SIN CUENTA", "ALFA", true, "", "", "", "", 3, false},
      {"OTRO EMISOR", "BETA", true, "2100", "0418", "45", "0200051332", 3, false},
      {"OTRO MES", "ALFA", true, "2100", "0418", "45", "0200051332", 4, false},
  };
  for (const Caso& c : casos) {
    const long ref = b.InsertarRecibo("recibo", Dia(2024, c.mes, 1), c.nombre, Euros(100));
    // InsertarRecibo takes none of the bank fields, so they are set afterwards through the key it
    // returns.
    b.Ejecutar("UPDATE recibo SET arrendador=?, is_recibo_banco=?, banco=?, sucursal=?, dc=?, ccc=? WHERE ref=?",
               {c.emisor, c.banco, c.entidad, c.sucursal, c.dc, c.cuenta, ref});
  }
  // What the previous command left (all of March, say) is replaced.
  PrepararTablaTrabajoMes(b.Db(), Dia(2024, 3, 1));
  // Eight of the nine cases are in March; "OTRO MES" is in April. The work table therefore holds
  // rows that the bank selection must throw out.
  EXPECT_EQ(b.Contar("emision_recibo"), 8);
  PrepararTablaTrabajoBanco(b.Db(), "ALFA", Dia(2024, 3, 1));
  std::set<wxString> esperados;
  for (const Caso& c : casos)
    if (c.entra) esperados.insert(c.nombre);
  // Only "BUENO" and "MAYUSCULAS" remain.
  EXPECT_EQ(Nombres(b, "emision_recibo"), esperados);
  EXPECT_EQ(b.Contar("emision_recibo", "is_recibo_seleccionado=0"), 0);

  // A name with quotes is a value, never part of the statement.
  PrepararTablaTrabajoBanco(b.Db(), "ALFA' OR '1'='1", Dia(2024, 3, 1));
  // The whole text is compared as one issuer name, which no receipt has, so nothing is copied. Had
  // it been joined into the SQL, its OR would have let other rows in.
  EXPECT_EQ(b.Contar("emision_recibo"), 0);
}

TEST(TablaTrabajo, SoloPapelYQuitarNoSeleccionados) {
  BaseFacturacion b;
  const long papel = b.InsertarRecibo("recibo", Dia(2024, 3, 1), "PAPEL", Euros(1));
  const long banco = b.InsertarRecibo("recibo", Dia(2024, 3, 1), "BANCO", Euros(1));
  // The comparison yields 1 for the paper receipt and 0 for the other, so one statement sets both
  // flags.
  b.Ejecutar("UPDATE recibo SET is_recibo_fisico = (ref = ?)", {papel});
  PrepararTablaTrabajoMes(b.Db(), Dia(2024, 3, 1));
  // This step only clears marks; the unmarked row stays in the work table until
  // QuitarNoSeleccionados deletes it.
  DesmarcarNoFisicos(b.Db());
  EXPECT_EQ(Nombres(b, "emision_recibo", "is_recibo_seleccionado<>0"), (std::set<wxString>{"PAPEL"}));
  QuitarNoSeleccionados(b.Db());
  EXPECT_EQ(Nombres(b, "emision_recibo"), (std::set<wxString>{"PAPEL"}));
  EXPECT_EQ(b.Contar("recibo"), 2);  // the receipts themselves stay
  (void)banco;
}

// Each list copies its own columns back, matched on ref, for the selected
// and the unselected rows alike; the columns of no list stay in the work
// table.
TEST(TablaTrabajo, EscrituraDeVueltaPorLista) {
  for (ListaEscritura lista : {ListaEscritura::A, ListaEscritura::B, ListaEscritura::C}) {
    // One file per list, named after the enum value, so that no pass sees rows written by the one
    // before.
    const std::string nombre = "lista" + std::to_string(static_cast<int>(lista)) + ".lmb";
    BaseFacturacion b(nombre.c_str());
    const long r1 = b.InsertarRecibo("recibo", Dia(2024, 3, 1), "UNO", Euros(100));
    const long r2 = b.InsertarRecibo("recibo", Dia(2024, 3, 1), "DOS", Euros(200));
    b.InsertarRecibo("recibo", Dia(2024, 4, 1), "OTRO MES", Euros(300));
    PrepararTablaTrabajoMes(b.Db(), Dia(2024, 3, 1));
    // Edits both copied rows but leaves only r1 selected. The columns are chosen to tell the lists
    // apart: renta and notas are in all three, impuesto1 only in A, iban and fecha_cobro only in
    // B, estado and bic in none.
    b.Ejecutar("UPDATE emision_recibo SET renta=?, notas='EDITADO', iban='ES12', fecha_cobro=?, "
               "estado=3, bic='XXXXESMM', impuesto1='IVA 4%', is_recibo_seleccionado=(ref=?)",
               {Euros(999), Dia(2024, 3, 8), r1});
    EscribirTablaTrabajo(b.Db(), lista);
    // r2 was unselected and must still show the new values, since the write-back does not look at
    // the mark.
    for (long ref : {r1, r2}) {
      auto v = [&](const char* col) {
        return b.Valor(wxString("SELECT ") + col + " FROM recibo WHERE ref=?", {ref});
      };
      EXPECT_EQ(v("renta").ComoMoneda(), Euros(999));
      EXPECT_EQ(v("notas").ComoTexto(), "EDITADO");
      EXPECT_EQ(v("estado").ComoLong(), 0);
      EXPECT_EQ(v("bic").ComoTexto(), "");
      EXPECT_EQ(v("impuesto1").ComoTexto(), lista == ListaEscritura::A ? "IVA 4%" : "");
      EXPECT_EQ(v("iban").ComoTexto(), lista == ListaEscritura::B ? "ES12" : "");
      // Without list B the collection date stays NULL, as it was when the receipt was inserted.
      EXPECT_EQ(v("fecha_cobro").EsNulo(), lista != ListaEscritura::B);
    }
    // The April receipt was never copied to the work table, so no key matches it and its 300
    // stays.
    EXPECT_EQ(b.Valor("SELECT renta FROM recibo WHERE nom_arrendatario='OTRO MES'").ComoMoneda(), Euros(300));
  }
}

// Filling is all or nothing: a failure leaves the work table as it was.
TEST(TablaTrabajo, UnFalloAlLlenarDejaLaTablaComoEstaba) {
  BaseFacturacion b;
  b.InsertarRecibo("recibo", Dia(2024, 3, 1), "UNO", Euros(1));
  b.InsertarRecibo("recibo", Dia(2024, 3, 2), "FALLA", Euros(1));
  b.InsertarRecibo("emision_recibo", Dia(2020, 1, 1), "ANTERIOR", Euros(1), 500);
  // The trigger makes the engine refuse one particular row, so the fill fails after the old rows
  // have been deleted.
  b.Ejecutar("CREATE TRIGGER fallo BEFORE INSERT ON emision_recibo WHEN NEW.nom_arrendatario='FALLA' "
             "BEGIN SELECT RAISE(ABORT, 'fallo'); END;");
  EXPECT_THROW(PrepararTablaTrabajoMes(b.Db(), Dia(2024, 3, 1)), CDaoException);
  // "ANTERIOR" is back and "UNO" is absent: the emptying and the copying are undone together.
  EXPECT_EQ(Nombres(b, "emision_recibo"), (std::set<wxString>{"ANTERIOR"}));
  // The exception must not leave a transaction open, or the next command would run inside it.
  EXPECT_EQ(b.Db()->NivelTransaccion(), 0);
}

}  // namespace

namespace {

// Rows the engine stepped through in full-table scans, over the prepared
// statements of the connection that select receipts by billing date.
long PasosDeRecorridoCompleto(BaseFacturacion& b) {
  long pasos = 0;
  for (sqlite3_stmt* st = sqlite3_next_stmt(b.Db()->Conexion(), nullptr); st;
       st = sqlite3_next_stmt(b.Db()->Conexion(), st)) {
    const char* sql = sqlite3_sql(st);
    // Statements are recognised by this piece of their text. If the fills were worded differently
    // the sum would be 0 and the indexed pass would succeed without measuring anything; the pass
    // without the index would then fail and reveal it.
    if (sql && std::string(sql).find("fecha_facturacion BETWEEN") != std::string::npos)
      pasos += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  }
  return pasos;
}

}  // namespace

// The month's fills read the month's receipts only, not every receipt ever
// made: the billing date has its index.
TEST(TablaTrabajo, LlenarUnMesNoRecorreTodosLosRecibos) {
  BaseFacturacion b;
  b.InsertarEmisor("EMISOR");
  // One transaction around the 240 inserts, 12 months of 20 receipts, avoids a separate commit to
  // disk for each.
  b.Db()->BeginTrans();
  for (int mes = 1; mes <= 12; ++mes)
    for (int i = 0; i < 20; ++i)
      b.InsertarRecibo("recibo", Dia(2023, mes, 1), wxString::Format("C%d", i), Euros(1));
  b.Db()->CommitTrans();
  // Gives every receipt a complete account of 4, 4, 2 and 10 digits, so the bank fill takes all 20
  // of the month just as the plain month fill does.
  b.Db()->Execute("UPDATE recibo SET arrendador='EMISOR', is_recibo_banco=1, banco='0049', sucursal='1500', "
                  "dc='05', ccc='1234567892';");
  // The indexed pass has to come first, because the second drops the index for good. Both must
  // copy the same 20 rows: the index changes the cost, not the result.
  for (bool conIndice : {true, false}) {
    SCOPED_TRACE(conIndice);
    if (!conIndice) b.Db()->Execute("DROP INDEX idx_recibo_fecha_facturacion;");
    // The result is ignored on purpose: reading the counters also sets them to zero, so the later
    // call measures only the two fills in this pass.
    PasosDeRecorridoCompleto(b);
    VaciarTablaTrabajo(b.Db());
    LlenarTablaTrabajoMes(b.Db(), Dia(2023, 3, 10));
    EXPECT_EQ(b.Contar("emision_recibo"), 20);
    VaciarTablaTrabajo(b.Db());
    LlenarTablaTrabajoBanco(b.Db(), "EMISOR", Dia(2023, 3, 10));
    EXPECT_EQ(b.Contar("emision_recibo"), 20);
    // Without the index the same fills read all 240 receipts each.
    if (conIndice) {
      // With the index no row is reached by a full scan. Without it, the engine goes to the first
      // of the 240 rows and then steps forward 239 times, so the two fills add up to at least 478.
      EXPECT_EQ(PasosDeRecorridoCompleto(b), 0);
    }
    else EXPECT_GE(PasosDeRecorridoCompleto(b), 2 * 239);
  }
}
