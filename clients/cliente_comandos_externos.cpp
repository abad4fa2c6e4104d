// The client form's hand-overs to the other parts of the program. Until the
// history, the collections and the document editor are part of the program,
// their commands in the client form do their own steps and end here without
// doing anything more: nothing is shown, nothing is written.
#include "clients/cliente_comandos_externos.h"

#include <wx/defs.h>

#include "bank/recibo_banco_cliente.h"
#include "bank/referencia_automatica.h"
#include "billing/modificar_recibo_dlg.h"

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

wxString ConstruirReferenciaAutomatica(const wxString& nombre, const COleDateTime& fecha, long ref) {
  return ReferenciaAutomatica(nombre, fecha, static_cast<int>(ref)).ObtenerReferencia();
}
