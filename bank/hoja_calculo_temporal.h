#pragma once
// Receipts or clients shown in the user's spreadsheet program: written to a
// new workbook in the data folder and handed to the desktop to open.
//
// The workbook is temp.xlsx there, or temp_1.xlsx, temp_2.xlsx ... while an
// earlier one cannot be freed; its name is taken by creating the file
// exclusively with mode 0600 (ObtenerNombreFicheroLibre), and it stays until
// a later export of the same name replaces it. When the export fails, what
// it has to tell is in the caller's `avisos`, the reserved name is freed
// and nothing opens. When no program opens the workbook the user is told
// where it is (MensajeHojaCalculoSinPrograma) through the caller's
// `avisarLuego`, once the desktop has given up (from another thread).
#include <functional>

#include <wx/string.h>

#include "platform/mensajes.h"

class CDaoDatabase;
class CEmisionReciboSet;
class CInmuebleSet;

// What the user is told when no program opens the workbook at `ruta`.
wxString MensajeHojaCalculoSinPrograma(const wxString& ruta);

// Every row of the receipt set (the work table, from its first row) opened
// as a spreadsheet. True when the workbook was written (and handed on, or
// its place told).
bool VerFacturacionEnHojaCalculo(CEmisionReciboSet* recibos, Avisos& avisos, const AvisoLuego& avisarLuego);

// Every row of the work table `emision_recibo`, in the receipt order of
// the settings, opened as a spreadsheet: a client's receipt history. An
// empty work table opens nothing and says nothing.
bool VerTablaTrabajoEnHojaCalculo(CDaoDatabase* pDB, Avisos& avisos, const AvisoLuego& avisarLuego);

// Every client of the set opened as a spreadsheet.
bool VerClientesEnHojaCalculo(CInmuebleSet* clientes, Avisos& avisos, const AvisoLuego& avisarLuego);

// The steps under both: `exportar` writes the workbook at the path it is
// given and returns 1 when it did, or puts in `avisos` why not. A database
// error raises, and no workbook is left behind.
bool VerEnHojaCalculo(const std::function<int(const wxString& ruta, Avisos& avisos)>& exportar, Avisos& avisos,
                      const AvisoLuego& avisarLuego);
