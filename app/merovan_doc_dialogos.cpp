// The windows the document opens: its file dialogs, its notices and the
// dialogs of the other parts of the program, each run modally without a
// parent on the document's database and destroyed when it returns.
#include <wx/defs.h>
#include <wx/filedlg.h>

#include "app/actualizacion.h"
#include "dialogos/avisos.h"
#include "dialogos/calculadora.h"
#include "dialogos/config_moneda_dlg.h"
#include "app/actualizaciones_dlg.h"
#include "app/herramientas_dlg.h"
#include "dialogos/impuestos_dlg.h"
#include "app/merovan_doc.h"
#include "bank/exportacion_facturacion_dlg.h"
#include "billing/cobros_dlg.h"
#include "billing/diseno_recibo_dlg.h"
#include "billing/recibo_dlg.h"
#include "billing/facturaciones_dlg.h"
#include "billing/sufijo_dlg.h"
#include "billing/vencimiento_recibos_dlg.h"
#include "clients/buscar_inmueble_dlg.h"
#include "clients/cliente_dlg.h"
#include "clients/imagen_dlg.h"
#include "clients/propietario_dlg.h"
#include "common/ficheros.h"
#include "documents/editar_mailing_dlg.h"
#include "documents/mailing_dlg.h"
#include "platform/dao/dao.h"
#include "platform/mensajes.h"
#include "printing/texto_cuadro_recibo_factura.h"
#include "reports/select_tipo_informe_dlg.h"

namespace {
const char* const kFiltro = "Lumbra (*.lmb)|*.lmb|Todos los archivos (*.*)|*.*";
}

wxString CMerovanDoc::PedirFichero(bool abrir, const wxString& extension, const wxString& nombre,
                                  const wxString& enCarpeta) {
  // Database files live in the data folder: the forms start there, not in
  // whatever folder the program was started from.
  const wxString carpeta = enCarpeta.empty() ? ObtenerCarpetaDatos(wxString()) : enCarpeta;
  // Whichever filter is left chosen, a bare name becomes a database file.
  if (!abrir) return PedirRutaGuardar("Guardar como", kFiltro, {extension, extension}, carpeta, nombre);
  wxFileDialog dlg(nullptr, "Abrir", carpeta, wxString(), kFiltro, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dlg.ShowModal() != wxID_OK) return wxString();
  return dlg.GetPath();
}

void CMerovanDoc::MostrarAviso(int numero) {
  CAvisos aviso(nullptr, numero);
  aviso.DoModal();  // the answer changes nothing
}

int CMerovanDoc::EjecutarPropietarioDlg() {
  CPropietarioDlg dlg(nullptr, m_pBaseDatos);
  return dlg.DoModal();
}

bool CMerovanDoc::EjecutarClienteDlg() {
  CClienteDlg dlg(nullptr, m_pBaseDatos, 0, wxString());
  dlg.DoModal();
  return dlg.BusquedaSolicitada == 1;
}

void CMerovanDoc::EjecutarBuscarInmuebleDlg() {
  if (!HayBaseAbierta()) return;
  CBuscarInmuebleDlg dlg(m_pBaseDatos, nullptr);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarSelectTipoInformeDlg() {
  CSelectTipoInformeDlg dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarFacturacionesDlg() {
  CFacturacionesDlg dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarExportacionFacturacionDlg() {
  CExportacionFacturacion dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarMailingDlg() {
  if (!HayBaseAbierta()) {
    Mensaje(L"No hay una base abierta.\n\rPrimero pulse en el menú Archivo / Nuevo o Abrir.");
    return;
  }
  CMailingDlg dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarEditarMailingDlg() {
  // Plain editing: no file, no database, nothing to merge.
  CDialogEditarMailing dlg(nullptr, OpcionesEditor{});
  dlg.DoModal();
}

void CMerovanDoc::EjecutarCobrosDlg() {
  CCobrosDlg dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarImagenDlg() {
  CDlgImagen dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarDisenoReciboDlg() {
  CDisenoReciboDlg dlg(nullptr);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarTextoCuadroReciboFacturaDlg() {
  CTextoCuadroReciboFactura dlg(nullptr);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarHerramientasDlg() {
  CHerramientasDlg dlg(nullptr);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarReciboManualDlg() {
  CDlgRecibo dlg(nullptr);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarConfigMonedaDlg() {
  CConfigMonedaDlg dlg(nullptr);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarImpuestosDlg() {
  CImpuestosDlg3 dlg(nullptr);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarVencimientoRecibosDlg() {
  CDlgVencimientoRecibos dlg(nullptr);
  dlg.DoModal();  // the dialog stores the rule itself
}

void CMerovanDoc::EjecutarCalculadoraDlg() {
  CCalculadoraDlg dlg(nullptr);
  dlg.DoModal();
}

bool CMerovanDoc::EjecutarSufijoDlg(int& sufijo) {
  CDlgSufijo dlg(nullptr);
  if (dlg.DoModal() != wxID_OK) return false;
  sufijo = dlg.m_nSufijo;
  return true;
}

bool CMerovanDoc::EjecutarActualizacionesDlg() {
  CDlgActualizaciones dlg(nullptr);
  return dlg.DoModal() == wxID_OK;
}

bool CMerovanDoc::ActualizacionIniciada() {
  return ActualizacionYaIntentada();
}
