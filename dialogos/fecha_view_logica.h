#pragma once
// Date building shared by the date and month prompts, without windows.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "platform/ole_datetime.h"

// The twelve month names in calendar order, as the prompts list them.
wxArrayString ListaNombresMeses();

// Midnight of day `dia` of the named month of `anio`. False, leaving `fecha`
// untouched, when that day does not exist (31 "ABRIL", an unknown name...).
bool ConstruirFecha(const wxString& strMes, int nAnio, int nDia, COleDateTime& fecha);
