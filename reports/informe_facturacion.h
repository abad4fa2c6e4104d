#pragma once
// The billing report over the database: the receipts of a range of months
// (and of one client, or all) copied into the work table `emision_recibo`,
// then read back ordered by client and date and turned into its lines
// (lineas_informe_facturacion.h).
#include <memory>
#include <vector>

#include <wx/string.h>

#include "db/lineas_consulta.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"
#include "reports/lineas_informe_facturacion.h"

class CDaoDatabase;
class CEmisionReciboSet;

// What the window runs before the report or its workbook: brings the
// file's tables up to date (ActualizarTablas), what the upgrade met into
// `avisos` for the window to show before it goes on. Nothing for a range
// that makes no dates, which the selection then refuses, nor without a
// database.
void ActualizarTablasInforme(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones,
                             ErroresBase& avisos);

// Empties `emision_recibo` and copies into it every receipt of `recibo`
// billed from day 1 of the first month to the last day of the last month
// (both included), of the client when one is named (letter case ignored),
// all in one transaction. False with the message "Fecha errónea" in
// `avisos` for a range that makes no dates, and without a database. A
// database error raises, and the work table is then left as it was.
bool SeleccionarRecibosInforme(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones,
                               Avisos& avisos);

// The whole report: the selection, the check that the work table has rows
// (with the shared precondition message when it has none), the walk over
// the selected receipts and the lines. Writes the three headings; no list
// after any message (in `avisos`) that stops it. A database error before
// the walk raises; one during the walk goes into `errores` for the window
// to show, and the report is made from the receipts read until then.
std::unique_ptr<CListaLineas> GenerarInforme(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones,
                                             wxString& titulo, wxString& subtitulo, wxString& cabecera,
                                             Avisos& avisos, ErroresBase& errores);

// The lines of every receipt of the open set, read one by one from its
// first row (the set must give them ordered by client name, then billing
// date). A database error while they are read goes into `errores`, and the
// lines are made from the receipts read until then.
std::unique_ptr<CListaLineas> LineasInformeFacturacion(CEmisionReciboSet& recibos,
                                                       const OpcionesInformeFacturacion& opciones,
                                                       ErroresBase& errores);

// What the dialog proposes on opening: the three months around `hoy` (from
// the month before to the month after, across the turn of the year), every
// client, no option.
OpcionesInformeFacturacion OpcionesInicialesInformeFacturacion(const COleDateTime& hoy);

// The entries of the client box: "TODOS", then every client's
// `nom_arrendatario` in the table's order, repeated and empty ones too,
// each read as the list shows it. A database error while opening raises.
std::unique_ptr<LineasConsulta> NombresClientesInforme(CDaoDatabase* pDB);
