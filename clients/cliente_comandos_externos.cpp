// The receipt editor, the client's receipt history, the collections and the
// document editor run from here. Until the fixed-width bank file is part of the
// program, their commands in the client form do their own steps and end here
// without doing anything more: nothing is shown, nothing is written.
#include "clients/cliente_comandos_externos.h"

#include <wx/defs.h>

#include "bank/referencia_automatica.h"
#include "billing/cobros_dlg.h"
#include "billing/facturaciones_inmueble2_dlg.h"
#include "billing/listado_recibos.h"
#include "billing/modificar_recibo_dlg.h"
#include "documents/dialog_editar_mailing.h"

int EjecutarModificarReciboCliente(CDaoDatabase* pDB, CEmisionReciboSet* pSet) {
  CModificarReciboDlg dlg(nullptr, pSet, pDB);
  return dlg.DoModal();
}

void EjecutarHistorialCliente(CDaoDatabase* pDB) {
  CFacturacionesInmueble2Dlg dlg(nullptr, pDB, MODO_LISTADO_RECIBOS);
  dlg.DoModal();
}

void EjecutarCobrosCliente(CDaoDatabase* pDB, const wxString& condicion,
                           const std::vector<COleVariant>& parametros) {
  CCobrosDlg dlg(nullptr, pDB, ConsultaCobros{condicion, parametros});
  dlg.DoModal();
}

void EjecutarReciboBancoCliente(CDaoDatabase*, const CInmuebleSet&) {}

void EjecutarDocumentoCliente(CDaoDatabase* pDB, const wxString& ruta, CInmuebleSet* pCopia) {
  CDialogEditarMailing editor(nullptr, ruta, 0, pDB, pCopia, 1, 0);
  editor.DoModal();
}

wxString ConstruirReferenciaAutomatica(const wxString& nombre, const COleDateTime& fecha, long ref) {
  return ReferenciaAutomatica(nombre, fecha, static_cast<int>(ref)).ObtenerReferencia();
}
