// The client form's hand-overs to the other parts of the program. Until the
// history, the collections and the document editor are part of the program,
// their commands in the client form do their own steps and end here without
// doing anything more: nothing is shown, nothing is written.
#include "clients/cliente_comandos_externos.h"

#include <wx/defs.h>

#include "bank/recibo_banco_cliente.h"
#include "billing/modificar_recibo_dlg.h"
#include "common/textos.h"

int EjecutarModificarReciboCliente(CDaoDatabase* pDB, CEmisionReciboSet* pSet) {
  CModificarReciboDlg dlg(nullptr, pSet, pDB);
  return dlg.DoModal();
}

void EjecutarHistorialCliente(CDaoDatabase*) {}

void EjecutarCobrosCliente(CDaoDatabase*, const wxString&, const std::vector<COleVariant>&) {}

void EjecutarReciboBancoCliente(CDaoDatabase* pDB, const CInmuebleSet& cliente) {
  GenerarReciboBancoCliente(pDB, cliente);
}

void EjecutarDocumentoCliente(CDaoDatabase*, const wxString&, CInmuebleSet*) {}

wxString ConstruirReferenciaAutomatica(const wxString&, const COleDateTime& fecha, long ref) {
  // The name part needs the SEPA character filter; until it is in, the
  // reference is made of its date part (DDMMYY) and number part alone, which
  // is what the full reference holds for a client without a name.
  COleDateTime dia = fecha;
  if (dia.GetStatus() != COleDateTime::valid) dia = COleDateTime::GetCurrentTime();
  return EnteroACeros(dia.GetDay(), 2) + EnteroACeros(dia.GetMonth(), 2) +
         wxString::Format("%d", dia.GetYear()).Right(2) + EnteroACeros(static_cast<int>(ref), 6);
}
