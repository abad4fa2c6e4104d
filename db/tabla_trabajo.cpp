/*
 * Copies receipts from recibo into emision_recibo, marks or drops rows there and writes chosen
 * columns back. The Sql functions only build text; the step functions run it through the local
 * Ejecutar, which lets errors out to the caller. The steps share no state but the table itself, so
 * their order matters. The two Preparar functions run empty, fill and mark as one transaction.
 */
#include "db/tabla_trabajo.h"

#include "db/transaccion.h"
#include "common/fechas.h"
#include "db/sql.h"
#include "platform/dao/dao.h"

namespace {

// List B in its order; list C is the same without fecha_cobro and iban.
const std::vector<wxString> kListaB = {
    "fecha_facturacion", "fecha_cobro",   "renta",          "nom_arrendatario",
    "doc_arrendatario_tipo", "doc_arrendatario_num", "iva", "irpf",
    "otro_importe1",     "otro_importe2", "otro_importe3",  "concepto",
    "otro_concepto1",    "otro_concepto2", "otro_concepto3", "is_recibo_banco",
    "is_recibo_fisico",  "is_recibo_numerar", "banco",      "sucursal",
    "dc",                "ccc",           "notas",          "nota_recibo",
    "numero_recibo",     "codref",        "iban"};

// Derived from list B, so a column added there is also written back by list C: 27 columns less two
// gives 25.
std::vector<wxString> ListaC() {
  std::vector<wxString> c;
  for (const wxString& col : kListaB)
    if (col != "fecha_cobro" && col != "iban") c.push_back(col);
  return c;
}

// Unlike EjecutarSQL this one catches nothing. The exception has to get out, or the Preparar
// functions would go on to confirm a half-done table.
void Ejecutar(CDaoDatabase* pDB, const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
  if (!pDB) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base de datos.");
  pDB->Execute(sql, parametros, dbFailOnError);
}

// The month range of `fecha` as two bound values; nulls (which select
// nothing) for a date that is not valid.
std::vector<COleVariant> RangoMes(const COleDateTime& fecha) {
  // First day, then last, in the order BETWEEN ? AND ? takes them: 17 February 2015 gives the 1st
  // and the 28th.
  return {ValorFechaSQL(PrimerDiaDelMes(fecha)), ValorFechaSQL(UltimoDiaDelMes(fecha))};
}

}  // namespace

// The reference points to a static list and stays valid after the call. List A leaves out
// fecha_facturacion, fecha_cobro and iban, so changes to those in the work table do not reach
// recibo through it.
const std::vector<wxString>& ColumnasEscritura(ListaEscritura lista) {
  static const std::vector<wxString> a = {
      "nota_recibo",    "renta",          "nom_arrendatario", "doc_arrendatario_tipo",
      "doc_arrendatario_num", "iva",      "irpf",             "otro_importe1",
      "otro_importe2",  "otro_importe3",  "otro_concepto1",   "otro_concepto2",
      "otro_concepto3", "is_recibo_banco", "is_recibo_fisico", "is_recibo_numerar",
      "banco",          "sucursal",       "dc",               "ccc",
      "notas",          "numero_recibo",  "codref",           "impuesto1",
      "impuesto2",      "concepto"};
  static const std::vector<wxString> c = ListaC();
  switch (lista) {
    case ListaEscritura::A: return a;
    case ListaEscritura::B: return kListaB;
    case ListaEscritura::C: break;
  }
  return c;
}

wxString SqlVaciarTablaTrabajo() { return "DELETE FROM emision_recibo;"; }

// The fill copies is_recibo_seleccionado from recibo like the other columns; this overwrites
// whatever value came along.
wxString SqlMarcarTablaTrabajo() { return "UPDATE emision_recibo SET is_recibo_seleccionado=1;"; }

// Only clears marks, so it has to run after SqlMarcarTablaTrabajo, which would set them all again.
wxString SqlDesmarcarNoFisicos() {
  return "UPDATE emision_recibo SET is_recibo_seleccionado=0 WHERE is_recibo_fisico=0;";
}

wxString SqlQuitarNoSeleccionados() {
  return "DELETE FROM emision_recibo WHERE is_recibo_seleccionado=0;";
}

wxString SqlEscribirTablaTrabajo(ListaEscritura lista) {
  return SqlEscribirTablaTrabajo(ColumnasEscritura(lista));
}

// For renta and iva the SET part reads "renta"=emision_recibo."renta", "iva"=emision_recibo."iva".
// Names go in as they are, so they must come from the code, and the list needs at least one. The
// selection mark is not looked at: unselected rows still in the work table are written back too.
wxString SqlEscribirTablaTrabajo(const std::vector<wxString>& columnas) {
  wxString asignaciones;
  for (const wxString& col : columnas) {
    if (!asignaciones.empty()) asignaciones += ", ";
    asignaciones += "\"" + col + "\"=emision_recibo.\"" + col + "\"";
  }
  return "UPDATE recibo SET " + asignaciones +
         " FROM emision_recibo WHERE recibo.ref=emision_recibo.ref;";
}

wxString SqlLlenarTablaTrabajo(CDaoDatabase* pDB, const wxString& condicion) {
  // Checked here because SqlCopiarFilas asks the database for its columns before anything is run.
  if (!pDB) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base de datos.");
  return SqlCopiarFilas(pDB, "emision_recibo", "recibo", "WHERE " + condicion);
}

void VaciarTablaTrabajo(CDaoDatabase* pDB) { Ejecutar(pDB, SqlVaciarTablaTrabajo()); }

void LlenarTablaTrabajoFecha(CDaoDatabase* pDB, const COleDateTime& fecha) {
  Ejecutar(pDB, SqlLlenarTablaTrabajo(pDB, "recibo.fecha_facturacion=?"),
           {ValorFechaSQL(PrimerDiaDelMes(fecha))});
}

void LlenarTablaTrabajoMes(CDaoDatabase* pDB, const COleDateTime& fecha) {
  Ejecutar(pDB, SqlLlenarTablaTrabajo(pDB, "recibo.fecha_facturacion BETWEEN ? AND ?"),
           RangoMes(fecha));
}

void LlenarTablaTrabajoBanco(CDaoDatabase* pDB, const wxString& emisor, const COleDateTime& fecha) {
  // The issuer's name is compared the way the program compares names
  // (letter case ignored), like every other text equality of its tables.
  std::vector<COleVariant> parametros{COleVariant(emisor)};
  // The dates follow the name because values are bound in the order of the question marks below.
  for (const COleVariant& v : RangoMes(fecha)) parametros.push_back(v);
  // A null in any tested column also leaves the receipt out, since no comparison with null is
  // true.
  Ejecutar(pDB,
           SqlLlenarTablaTrabajo(
               pDB,
               "recibo.arrendador=? COLLATE TEXTO AND recibo.fecha_facturacion BETWEEN ? AND ? "
               "AND recibo.is_recibo_banco<>0 AND recibo.banco<>' ' AND recibo.sucursal<>' ' "
               "AND length(recibo.banco)=4 AND length(recibo.sucursal)=4 "
               "AND length(recibo.dc)=2 AND length(recibo.ccc)=10"),
           parametros);
}

void MarcarTablaTrabajo(CDaoDatabase* pDB) { Ejecutar(pDB, SqlMarcarTablaTrabajo()); }

void DesmarcarNoFisicos(CDaoDatabase* pDB) { Ejecutar(pDB, SqlDesmarcarNoFisicos()); }

void EscribirTablaTrabajo(CDaoDatabase* pDB, ListaEscritura lista) {
  Ejecutar(pDB, SqlEscribirTablaTrabajo(lista));
}

void EscribirTablaTrabajo(CDaoDatabase* pDB, const std::vector<wxString>& columnas) {
  Ejecutar(pDB, SqlEscribirTablaTrabajo(columnas));
}

void QuitarNoSeleccionados(CDaoDatabase* pDB) { Ejecutar(pDB, SqlQuitarNoSeleccionados()); }

void PrepararTablaTrabajoMes(CDaoDatabase* pDB, const COleDateTime& fecha) {
  Transaccion transaccion(pDB);
  VaciarTablaTrabajo(pDB);
  LlenarTablaTrabajoMes(pDB, fecha);
  MarcarTablaTrabajo(pDB);
  // Reached only when all three steps succeeded. If one raises, the destructor of transaccion
  // undoes the emptying as well, and the earlier rows are back.
  transaccion.Confirmar();
}

void PrepararTablaTrabajoBanco(CDaoDatabase* pDB, const wxString& emisor, const COleDateTime& fecha) {
  Transaccion transaccion(pDB);
  VaciarTablaTrabajo(pDB);
  LlenarTablaTrabajoBanco(pDB, emisor, fecha);
  MarcarTablaTrabajo(pDB);
  // As for the month: without this call the destructor would undo the new contents.
  transaccion.Confirmar();
}

COleDateTime PrimerDiaDelMes(const COleDateTime& fecha) {
  // Passed through so that ValorFechaSQL can later turn it into null.
  if (fecha.GetStatus() != COleDateTime::valid) return fecha;
  return COleDateTime(fecha.GetYear(), fecha.GetMonth(), 1, 0, 0, 0);
}
