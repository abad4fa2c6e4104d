// "Recibo Banco" of the client form: the fixed-width direct-debit file of
// one receipt of the client shown.
#include "dialogos/ruta_guardar.h"
#include "bank/inmueble_recibo_banco_dlg.h"
#include "bank/recibo_banco_cliente.h"
#include "dialogos/copias_listado_dlg.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "platform/mensajes.h"

namespace {

// The path the user names for the file, with ".pr1" added to a name typed
// without extension; empty when the user gives none.
wxString PedirRutaFichero() {
  const wxString propuesta = CReciboBanco::RutaPorDefecto();
  return PedirRutaGuardar("Guardar como", "Facturaciones Cuaderno Folleto 19 (*.pr1)|*.pr1", {"pr1"},
                          propuesta.BeforeLast('/'), propuesta.AfterLast('/'));
}

}  // namespace

void GenerarReciboBancoCliente(CDaoDatabase* pDB, const CInmuebleSet& cliente) {
  CPropietarioSet propietario(pDB);
  if (!propietario.IsOpen()) return;  // the set has told why
  // Without the issuer's document the user still fills the receipt in.
  wxString documento;
  EjecutarMostrandoError([&] { documento = DocumentoPrimerEmisor(propietario); });
  const DatosReciboBanco datos = DatosReciboDeCliente(cliente, documento, COleDateTime::GetCurrentTime());

  CInmuebleReciboBancoDlg_2 dlg(nullptr, datos);
  if (dlg.DoModal() != wxID_OK) return;

  if (!propietario.BuscarPorNombre(cliente.m_arrendador)) {
    AfxMessageBox(L"propietario erróneo no encontrado = " + cliente.m_arrendador);
    return;
  }
  const wxString cuentas = MotivoCuentasReciboBanco(propietario, dlg.m_datos);
  if (!cuentas.empty()) {
    AfxMessageBox(cuentas);
    return;
  }
  CReciboBanco remesa(propietario.m_nombre, propietario.m_documento_numero, propietario.m_banco,
                      propietario.m_sucursal, propietario.m_dc, propietario.m_ccc,
                      dlg.m_datos.fecha_emision, dlg.m_datos.fecha_cobro, -1);
  if (!remesa.IncluirRecibo(dlg.m_datos)) {
    AfxMessageBox(remesa.UltimoError());
    return;
  }

  const wxString ruta = PedirRutaFichero();
  if (ruta.empty()) return;
  Avisos avisos;
  if (!remesa.GenerarFichero(ruta, avisos)) {
    MostrarAvisos(avisos);
    AfxMessageBox("Error al generar el fichero");
    return;
  }
  CInformeFacturacionDlg copias(nullptr);
  if (copias.DoModal() == wxID_OK) remesa.ImprimirListado(copias.m_nCopias);
}
