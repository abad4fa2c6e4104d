// Until the history, the collections and the bank file are part of the
// program, their commands in the client form do their own steps and end here
// without doing anything more: nothing is shown, nothing is written.
#include "clients/cliente_comandos_externos.h"

#include <wx/defs.h>

#include "bank/referencia_automatica.h"
#include "billing/modificar_recibo_dlg.h"
#include "documents/dialog_editar_mailing.h"

int EjecutarModificarReciboCliente(CDaoDatabase* pDB, CEmisionReciboSet* pSet) {
  CModificarReciboDlg dlg(nullptr, pSet, pDB);
  return dlg.DoModal();
}

void EjecutarHistorialCliente(CDaoDatabase*) {}

void EjecutarCobrosCliente(CDaoDatabase*, const wxString&, const std::vector<COleVariant>&) {}

void EjecutarReciboBancoCliente(CDaoDatabase*, const CInmuebleSet&) {}

void EjecutarDocumentoCliente(CDaoDatabase* pDB, const wxString& ruta, CInmuebleSet* pCopia) {
  CDialogEditarMailing editor(nullptr, ruta, 0, pDB, pCopia, 1, 0);
  editor.DoModal();
}

wxString ConstruirReferenciaAutomatica(const wxString& nombre, const COleDateTime& fecha, long ref) {
  return ReferenciaAutomatica(nombre, fecha, static_cast<int>(ref)).ObtenerReferencia();
}
