#pragma once
// The work of other parts of the program that the client form starts: the
// receipt editor, the client's receipt history, the collections, the bank
// file of one client and the document editor. The form does its own steps
// (saving the row, filling and writing back the work table, finding the
// issuer) and hands over here; each function is the one place where that
// part's dialog is run.
#include <vector>

#include <wx/string.h>

#include "platform/dao/dao.h"
#include "platform/ole_datetime.h"

class CEmisionReciboSet;
class CInmuebleSet;

// The receipt editor on the work-table row the set stands on (the receipt
// just billed). wxID_OK when the user accepted it: the form then writes the
// work table back to `recibo`.
int EjecutarModificarReciboCliente(CDaoDatabase* pDB, CEmisionReciboSet* pSet);

// The client's receipt history (listing mode 1) over the work table, which
// holds the client's receipts, all selected.
void EjecutarHistorialCliente(CDaoDatabase* pDB);

// The collections over the receipts that `condicion` selects; the condition
// is SQL over `recibo` with a blank before and after it, whose `?` stand for
// `parametros` in order.
void EjecutarCobrosCliente(CDaoDatabase* pDB, const wxString& condicion,
                           const std::vector<COleVariant>& parametros);

// The single-client direct-debit file of the client row the set stands on,
// with its own receipt dialog; nothing is stored.
void EjecutarReciboBancoCliente(CDaoDatabase* pDB, const CInmuebleSet& cliente);

// The document editor on the rich-text file `ruta`, merged with the one
// client row of `pCopia` (a set over the report copy `informe_inmueble`).
void EjecutarDocumentoCliente(CDaoDatabase* pDB, const wxString& ruta, CInmuebleSet* pCopia);
