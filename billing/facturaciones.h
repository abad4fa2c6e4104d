#pragma once
// The billing-run list without windows: its lines, the run a line names,
// and the deletion of a run.
#include <vector>

#include <wx/string.h>

#include "db/tabla_trabajo.h"
#include "platform/ole_datetime.h"

class CDaoDatabase;

// The list line of a run: the month name padded with blanks to 12
// characters, the year padded to 6, then the notes as stored
// ("SEPTIEMBRE  2024  NOTAS").
wxString LineaFacturacion(const COleDateTime& fecha, const wxString& notas);

// The lines of every run, newest first (the table's last row first); empty
// when there is no run. A database error raises CDaoException.
std::vector<wxString> LineasFacturaciones(CDaoDatabase* pDB);

// The run a list line names: day 1 of the month of characters 1 to 12 in
// the year of characters 13 to 18, at midnight. The status is not valid
// when the line names no month (the empty line of a list without runs).
COleDateTime FechaDeLineaFacturacion(const wxString& linea);

// Deletes the run of `fecha` with its receipts, in one transaction: the
// work table is refilled with the run's receipts, all selected (so that
// they stay there until the next command empties it), and then the
// receipts and the run row go. The issuers' receipt counters stay as they
// are. A database error raises CDaoException and leaves everything as it
// was.
void EliminarFacturacion(CDaoDatabase* pDB, const COleDateTime& fecha);

// Ends the review of a run, however the review was left: what the user
// accepted in the receipt editor goes into the receipts (write-back list
// A, or `lista` for the bank review), ticked or not, and the work table is
// emptied, so that no later command can store those rows again behind the
// user's back. One transaction: a database error raises CDaoException and
// leaves both tables as they were.
void GuardarRevisionFacturacion(CDaoDatabase* pDB, ListaEscritura lista = ListaEscritura::A);
