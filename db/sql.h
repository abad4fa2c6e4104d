#pragma once
// Running SQL on the document's database outside the record sets.
#include <vector>

#include <wx/string.h>

#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/ole_datetime.h"

// Runs one statement; a database error never leaves the function. With
// bMostrarError the user sees "Error Sql: <statement>\n<description>"; a
// statement longer than 80 characters shows only its beginning there, and
// goes whole to standard error.
void EjecutarSQL(CDaoDatabase* pDB, const wxString& sql, bool bMostrarError);
void EjecutarSQL(CDaoDatabase* pDB, const wxString& sql,
                 const std::vector<COleVariant>& parametros, bool bMostrarError);
// The same, its error handed back in `errores` as that box would tell it.
void EjecutarSQL(CDaoDatabase* pDB, const wxString& sql, ErroresBase& errores);

// A failed statement's error as EjecutarSQL tells it: its description is
// that box's text (the long statement whole goes to standard error now).
CDaoException ErrorSQL(const wxString& sql, const CDaoException& e);

// Number of rows of an open set, counted by walking it; 0 for a null or
// closed set. Leaves the set on its first row. Database errors pass on.
int ContarRegistros(CDaoRecordset* pRS);

// The date (its day, at midnight) as an SQL literal of the stored form:
// 3 July 2015 -> '2015-07-03 00:00:00'. Prefer binding COleVariant(fecha).
wxString FormatearFechaSQL(const COleDateTime& fecha);
// The day of the date at midnight, as a value to bind.
COleVariant ValorFechaSQL(const COleDateTime& fecha);

// ORDER BY clause of the receipt lists, from the setting "OrdenarRecibos" of
// section "Recibo" (default 1), with a blank before and after; texts sort
// the program's way (COLLATE TEXTO).
wxString ObtenerOrdenRecibos();

// "INSERT INTO destino (c1, c2 ...) SELECT c1, c2 ... FROM origen <resto>"
// with the destination's columns named, so that two tables whose columns
// stand in another order still copy column by column. resto is the rest of
// the statement ("WHERE ref_inmueble=? ORDER BY ..."), may be empty.
wxString SqlCopiarFilas(CDaoDatabase* pDB, const wxString& destino, const wxString& origen,
                        const wxString& resto = wxString());
