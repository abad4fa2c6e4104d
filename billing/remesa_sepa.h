#pragma once
// The record of each SEPA file, which keeps the file and the marks of its
// receipts together: a file in place has its receipts marked as sent, and
// a receipt is marked as sent only when its file is in place, even when the
// program is stopped at any moment in between.
//
// A bank-file run goes:
//   1. AnotarRemesa: the file's name, message identifier, count, total,
//      collection date and receipts are recorded as pending, before a byte
//      of the file is written (nothing is marked yet);
//   2. the file is written aside and put in place;
//   3. CompletarRemesa: the receipts are marked and the record is done, in
//      one transaction.
// A failure before 3 drops the record (OlvidarRemesa). A stop leaves the
// record pending: ResolverRemesasPendientes, at the next open of the file
// and the next bank-file run, finds the file in place (by its message
// identifier) and completes the marks, or not there and drops the record;
// either way what a stop left beside the file is removed. It never writes a
// file.
#include <vector>

#include <wx/string.h>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class CDaoDatabase;

// States of a record.
constexpr long kRemesaPendiente = 0;
constexpr long kRemesaHecha = 1;

// Records a pending file with the receipts of `refs` (rows of the work
// table, whose IBAN prefix each takes). The work table's selection marks
// then name exactly those receipts. Its key. Raises CDaoException.
long AnotarRemesa(CDaoDatabase* pDB, const wxString& fichero, const wxString& idMensaje,
                  const std::vector<long>& refs, const COleCurrency& total, const COleDateTime& fechaCobro);

// Marks the receipts of the pending record `ref` as sent to the bank
// (state 2) with its collection date and IBAN prefix, their clients' first
// collection as done (by key) on the clients and on their receipts not yet
// sent, and the record as done; all or nothing.
// Raises CDaoException.
void CompletarRemesa(CDaoDatabase* pDB, long ref);

// Drops the pending record `ref`. Raises CDaoException.
void OlvidarRemesa(CDaoDatabase* pDB, long ref);

// Whether `fichero` (followed through links) is the SEPA file with that
// message identifier.
bool FicheroDeRemesa(const wxString& fichero, const wxString& idMensaje);

// Settles every pending record as above; one Spanish text per record for
// the user. Raises CDaoException (what was settled stays so).
std::vector<wxString> ResolverRemesasPendientes(CDaoDatabase* pDB);
