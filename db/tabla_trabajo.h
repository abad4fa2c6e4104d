#pragma once
// The receipt work table `emision_recibo`.
//
// Every review, print run, bank file, export and report works on a copy of
// the chosen receipts there, never on `recibo` directly, in fixed steps:
//
//   E  empty the work table               VaciarTablaTrabajo
//   F  fill it from `recibo` by a choice  LlenarTablaTrabajo{Fecha,Mes,Banco}
//   M  mark every row selected            MarcarTablaTrabajo
//   P  unmark the rows not on paper       DesmarcarNoFisicos
//   R  review (CModificacionesFacturacionBancoDlg, the caller's)
//   W  write the rows back into `recibo`  EscribirTablaTrabajo(list A, B or C)
//   D  drop the unselected rows           QuitarNoSeleccionados
//
// A copied row keeps the `ref` of its `recibo` row; W matches on it. The
// table keeps what the last command left in it until the next one empties
// it. No function here needs a window: each step runs one statement with
// every outside value bound as a parameter and raises CDaoException when it
// fails, for the command to report as it must.
#include <vector>

#include <wx/string.h>

#include "platform/ole_datetime.h"

class CDaoDatabase;

// The write-back lists of step W.
enum class ListaEscritura {
  A,  // review of a run and paper printing (26 columns)
  B,  // bank file confirmed (27 columns, with fecha_cobro and iban)
  C,  // bank-file dialog left without confirming (list B without those two)
};

// Columns list `lista` copies back, in the order of their assignments.
const std::vector<wxString>& ColumnasEscritura(ListaEscritura lista);

// --- statements, as run (for messages and tests) ---------------------------
wxString SqlVaciarTablaTrabajo();            // E
wxString SqlMarcarTablaTrabajo();            // M
wxString SqlDesmarcarNoFisicos();            // P
wxString SqlEscribirTablaTrabajo(ListaEscritura lista);  // W
// W with a list of columns of its own (the client form writes back a
// shorter one).
wxString SqlEscribirTablaTrabajo(const std::vector<wxString>& columnas);
wxString SqlQuitarNoSeleccionados();         // D
// F with a condition on `recibo` ("fecha_facturacion = ?" ...); names the
// columns of both tables, which may stand in another order in older files.
wxString SqlLlenarTablaTrabajo(CDaoDatabase* pDB, const wxString& condicion);

// --- steps -------------------------------------------------------------------
void VaciarTablaTrabajo(CDaoDatabase* pDB);
// F, one run date: the receipts whose billing date is day 1 of the month of
// `fecha` at midnight.
void LlenarTablaTrabajoFecha(CDaoDatabase* pDB, const COleDateTime& fecha);
// F, month range: billing date from day 1 to the last day of the month of
// `fecha`, both at midnight and both included. A date that is not valid
// selects nothing.
void LlenarTablaTrabajoMes(CDaoDatabase* pDB, const COleDateTime& fecha);
// F, bank receipts of one issuer in the month of `fecha`: `arrendador`
// equal to the issuer's name, billing date in the month range, paid by bank,
// and an account of exactly 4, 4, 2 and 10 characters whose bank and branch
// are not a single blank.
void LlenarTablaTrabajoBanco(CDaoDatabase* pDB, const wxString& emisor, const COleDateTime& fecha);
void MarcarTablaTrabajo(CDaoDatabase* pDB);
void DesmarcarNoFisicos(CDaoDatabase* pDB);
void EscribirTablaTrabajo(CDaoDatabase* pDB, ListaEscritura lista);
void EscribirTablaTrabajo(CDaoDatabase* pDB, const std::vector<wxString>& columnas);
void QuitarNoSeleccionados(CDaoDatabase* pDB);

// E, F and M with the month range, in one transaction: on an error the work
// table is left as it was.
void PrepararTablaTrabajoMes(CDaoDatabase* pDB, const COleDateTime& fecha);
// E, F and M with the bank receipts of the issuer, in one transaction.
void PrepararTablaTrabajoBanco(CDaoDatabase* pDB, const wxString& emisor, const COleDateTime& fecha);

// Day 1 of the month of `fecha` at midnight; a date that is not valid comes
// back unchanged.
COleDateTime PrimerDiaDelMes(const COleDateTime& fecha);
