#pragma once
// The reports' spreadsheet commands: the chosen receipts or every client
// written to a new workbook in the data folder, which the desktop then
// opens. What stops either short (no receipt, no client, a workbook not
// written) goes into `avisos`, and what the desktop says later to
// `avisarLuego`, for the window to show; a database error raises for the
// window to show.
#include "platform/mensajes.h"
#include "reports/lineas_informe_facturacion.h"

class CDaoDatabase;

// "Hoja de Cálculo" of the billing report: the report's selection of
// receipts (SeleccionarRecibosInforme), the check that the work table has
// rows, then the receipts in the receipt order of the settings opened as a
// workbook (temp.xlsx in the data folder). An empty selection says "No hay
// recibos con dichas especificaciones.".
void HojaCalculoInformeFacturacion(CDaoDatabase* pDB, const OpcionesInformeFacturacion& opciones, Avisos& avisos,
                                   const AvisoLuego& avisarLuego);

// "Mostrar Clientes en Hoja de Cálculo." of the report chooser: every
// client, in the table's order, opened as a workbook. Without clients: "No
// existen Clientes. Introduzca uno primero.".
void HojaCalculoClientes(CDaoDatabase* pDB, Avisos& avisos, const AvisoLuego& avisarLuego);
