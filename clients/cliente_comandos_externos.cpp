// The client form's hand-overs to the other parts of the program: the receipt
// editor, the client's receipt history, the collections, the fixed-width bank
// file and the document editor.
#include "clients/cliente_comandos_externos.h"

#include <wx/defs.h>

#include "bank/recibo_banco_cliente.h"
#include "billing/cobros_dlg.h"
#include "billing/facturaciones_inmueble2_dlg.h"
#include "billing/listado_recibos.h"
#include "billing/modificar_recibo_dlg.h"
#include "documents/editar_mailing_dlg.h"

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

void EjecutarReciboBancoCliente(CDaoDatabase* pDB, const CInmuebleSet& cliente) {
  GenerarReciboBancoCliente(pDB, cliente);
}

void EjecutarDocumentoCliente(CDaoDatabase* pDB, const wxString& ruta, CInmuebleSet* pCopia) {
  CDialogEditarMailing editor(nullptr,
                              OpcionesEditor{.fichero = ruta, .db = pDB, .clientes = pCopia, .combinar = true});
  editor.DoModal();
}
