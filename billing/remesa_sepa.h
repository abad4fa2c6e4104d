#pragma once
// The record of each SEPA file, which keeps the file and the marks of its
// receipts together: a file in place has its receipts marked as sent, and
// a receipt is marked as sent only when its file is in place, even when the
// program is stopped at any moment in between.
//
// A bank-file run goes:
//   1. AnotarRemesa: the file's name, message identifier, the exact path of
//      its temporary, count, total, collection date and receipts (with the
//      IBAN prefix each debit carries) are recorded as pending, before the
//      temporary exists (nothing is marked yet);
//   2. the file is written aside, whole;
//   3. AnotarResumenRemesa: its digest and length are recorded;
//   4. the file is put in place;
//   5. CompletarRemesa: the receipts are marked and the record is done, in
//      one transaction.
// A failure before 5 drops the record (OlvidarRemesa). A stop leaves the
// record pending: ResolverRemesasPendientes, at the next open of the file
// and the next bank-file run, completes the marks when the file at the
// recorded path is byte for byte the one written (by its digest) and the
// direct-debit document of the record's receipts, and otherwise drops the
// record; either way the temporary a stop left goes, when it still is that
// run's. It never writes a file.
//
// A database file is data from outside (mailed, copied, restored): what a
// record says never removes anything but the temporary it names, when that
// still holds the run's own header, never marks a receipt but those it
// lists, all of them or none, and only against a file that carries them;
// its paths reach the user quoted as what they are; and however many
// records it holds, whatever files they name, settling them reads a bounded
// number of records, files and bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "bank/comprobacion_sepa.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class CDaoDatabase;

// What one settling looks at, at most, so that no record can hold up the
// opening of a file: so many records, so many files read through, so many
// bytes of them in all. Records beyond wait for the next settling; a file
// longer than the bytes of one is never read.
constexpr size_t kRemesasPorResolucion = 30000;
constexpr size_t kFicherosPorResolucion = 64;
constexpr long long kBytesPorResolucion = 96LL << 20;

// States of a record.
constexpr long kRemesaPendiente = 0;
constexpr long kRemesaHecha = 1;

// Records a pending file with the receipts of `refs` (rows of the work
// table, in the order of the file); `ibans[i]` is the IBAN prefix the debit
// of `refs[i]` carries in the file, `temporal` the exact path its temporary
// will take (empty when it takes none). The first `primeros` receipts go as
// first debits (FRST), the others in the recurring batch (all of them FRST
// when `primeros` is not given). A receipt whose row in the work table is
// DEVUELTO is recorded as taken in again by the user after the bank
// returned it. The work table's selection marks then name exactly those
// receipts. Its key. Raises CDaoException.
std::int64_t AnotarRemesa(CDaoDatabase* pDB, const wxString& fichero, const wxString& idMensaje,
                          const wxString& temporal, const std::vector<long>& refs,
                          const std::vector<wxString>& ibans, const COleCurrency& total,
                          const COleDateTime& fechaCobro, size_t primeros = SIZE_MAX);

// Records the digest (ResumenSha256) and length of the file written for the
// pending record `ref`, before it takes its name. Raises CDaoException.
void AnotarResumenRemesa(CDaoDatabase* pDB, std::int64_t ref, const std::string& resumen, long long largo);

// Marks exactly the receipts of the pending record `ref` as sent to the bank
// with its collection date (and, with `ponerIban`, the IBAN prefixes noted:
// the run that noted them has just written the file), their clients' first
// collection as done (by key) on the clients and on their receipts not yet
// sent, and on those of its receipts that went in the recurring batch, and
// the record as done; all or nothing. A receipt missing, listed twice, or
// in a state a bank file does not change (collected; returned, unless
// recorded as taken in again after the return) marks none and raises
// CDaoException saying so, as does any error of the database.
void CompletarRemesa(CDaoDatabase* pDB, std::int64_t ref, bool ponerIban = true);

// Drops the pending record `ref`. Raises CDaoException.
void OlvidarRemesa(CDaoDatabase* pDB, std::int64_t ref);

// Settles the pending records as above, in one transaction, and says what
// was settled in one Spanish text for the user (none when nothing was
// pending). A receipt settled so keeps its own IBAN prefix. An empty file
// at a temporary's path stays, and the text names it. What one settling
// reads is bounded (records, files, bytes): the records beyond stay
// pending for the next one, and the text says so. Raises CDaoException,
// whose text says what happened and what to do (then nothing is settled).
std::vector<wxString> ResolverRemesasPendientes(CDaoDatabase* pDB);

// Takes out of the work table the receipts a bank file may not mark as
// sent (collected; returned, unless the work table's copy was DEVUELTO too,
// the user having taken it in knowing so; of a state the program does not
// know, or no longer there), and gives them as left out, with the reason.
// Raises CDaoException.
std::vector<ReciboExcluido> ApartarRecibosNoMarcables(CDaoDatabase* pDB);
