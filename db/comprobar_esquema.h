#pragma once
// Whether a file's schema is the one this program makes. A file is a plain
// database file that any tool can change, and one can arrive from anyone:
// a trigger, a view, a table or an index of someone else's would run or
// answer inside the program's own statements (a trigger on the client
// table fires at the upgrade's first UPDATE). Such a file is refused before
// anything is written to it.
#include <vector>

#include <wx/string.h>

#include "platform/dao/dao.h"

// What sets the open file's schema apart from the program's, one Spanish
// line per difference; empty when there is none. Each table's whole
// declaration counts, not only its columns' names and types: a key, a
// check, a default, a collation or a link to another table that the
// program does not declare is a difference. A file stamped with the current
// layout must hold that layout, every table of it; an older file any layout
// an older version of the program made (tables, columns and keys the
// upgrade adds or changes), and the tables it lacks are judged by
// ComprobarArchivoCompleto. Database errors pass on.
std::vector<wxString> DiferenciasEsquema(CDaoDatabase* pDB);

// Raises CDaoException (DAO_ERROR_FORMATO, the file's name and the
// differences) when DiferenciasEsquema finds any. Reads only.
void ComprobarEsquemaPropio(CDaoDatabase* pDB);
