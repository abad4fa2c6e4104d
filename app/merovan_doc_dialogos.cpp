// The windows the document opens: its file dialogs, its notices and the
// dialogs of the other parts of the program, each run modally without a
// parent on the document's database and destroyed when it returns.
//
// The dialogs of the parts of the program still to come have their commands
// in place already: each empty body below is where its dialog will be run.
#include <wx/defs.h>
#include <wx/filedlg.h>

#include "app/actualizacion.h"
#include "app/avisos.h"
#include "app/calculadora.h"
#include "app/config_moneda_dlg.h"
#include "app/dlg_actualizaciones.h"
#include "app/herramientas_dlg.h"
#include "app/impuestos_dlg.h"
#include "app/merovan_doc.h"
#include "billing/diseno_recibo_dlg.h"
#include "billing/dlg_recibo.h"
#include "billing/facturaciones_dlg.h"
#include "clients/buscar_inmueble_dlg.h"
#include "clients/cliente_dlg.h"
#include "clients/dlg_imagen.h"
#include "clients/propietario_dlg.h"
#include "documents/dialog_editar_mailing.h"
#include "documents/mailing_dlg.h"
#include "platform/dao/dao.h"
#include "printing/texto_cuadro_recibo_factura.h"

namespace {
const char* const kFiltro = "Lumbra (*.lmb)|*.lmb|All Files (*.*)|*.*";
}

wxString CMerovanDoc::PedirFichero(bool abrir, const wxString& extension) {
  long estilo = abrir ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  wxFileDialog dlg(nullptr, abrir ? wxString("Abrir") : wxString("Guardar como"), wxString(),
                   wxString(), kFiltro, estilo);
  if (dlg.ShowModal() != wxID_OK) return wxString();
  const wxString ruta = dlg.GetPath();
  if (abrir) return ruta;
  // A name typed without extension takes the default one; the file so named
  // may exist although the name as typed did not.
  return CompletarRutaGuardar(ruta, extension, [this](const wxString& completa) {
    return Mensaje(wxString::Format(wxString::FromUTF8("El archivo %s ya existe.\n¿Desea reemplazarlo?"),
                                    completa),
                   wxYES_NO) == wxYES;
  });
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
  // The report chooser (CSelectTipoInformeDlg on m_pBaseDatos).
}

void CMerovanDoc::EjecutarFacturacionesDlg() {
  CFacturacionesDlg dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarMailingDlg() {
  if (!HayBaseAbierta()) {
    Mensaje("No hay una base abierta.\n\rPrimero pulse en menu Archivo / Nuevo o Abrir.");
    return;
  }
  CMailingDlg dlg(nullptr, m_pBaseDatos);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarEditarMailingDlg() {
  // Plain editing: no file, no database, nothing to merge.
  CDialogEditarMailing dlg(nullptr, wxString(), 0, nullptr, nullptr, 0, 0);
  dlg.DoModal();
}

void CMerovanDoc::EjecutarCobrosDlg() {
  // The collections (CCobrosDlg on m_pBaseDatos, empty extra condition).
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
  // The due-date rule (CDlgVencimientoRecibos).
}

void CMerovanDoc::EjecutarCalculadoraDlg() {
  CCalculadoraDlg dlg(nullptr);
  dlg.DoModal();
}

bool CMerovanDoc::EjecutarSufijoDlg(int& sufijo) {
  // The bank suffix (CDlgSufijo): after OK its suffix value goes to `sufijo`.
  (void)sufijo;
  return false;
}

bool CMerovanDoc::EjecutarActualizacionesDlg() {
  CDlgActualizaciones dlg(nullptr);
  return dlg.DoModal() == wxID_OK;
}

bool CMerovanDoc::ActualizacionIniciada() {
  return ActualizacionYaIntentada();
}
