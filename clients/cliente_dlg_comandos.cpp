// The client form's commands: each works on the client shown and, but for
// the calculator, the date and the number proposal, stores the row first.
// The member card ("Carnet Socio") is one of them too.
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogos/avisos.h"
#include "dialogos/calculadora.h"
#include "dialogos/fecha_view.h"
#include "dialogos/iban_dlg.h"
#include "dialogos/select_mes_dlg.h"
#include "clients/administrador_dlg.h"
#include "clients/cliente_comandos_externos.h"
#include "clients/cliente_dlg.h"
#include "clients/cliente_operaciones.h"
#include "clients/ficha_cliente.h"
#include "clients/recibo_fisico.h"
#include "common/banco.h"
#include "common/correo.h"
#include "common/fechas.h"
#include "db/cerrar_recordset.h"
#include "db/emision_recibo_set.h"
#include "db/esquema.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "db/recordset_tipado.h"
#include "documents/formularios_editor.h"
#include "platform/mensajes.h"
#include "platform/shell.h"
#include "printing/carnet_dlg.h"
#include "printing/recibo.h"

namespace {

// Most handlers here open with PasoGuardar, which stores the row and leaves it shown and in edit
// mode, and they stop at once when it refuses. From there they take their data mainly from m_pSet
// and hand it to other dialogs, to printing or to the work table of issued receipts. Billing and
// history take the same path through that table: it is filled, the user works on it, and its
// columns are written back to the receipts. Each use empties the table first, so it serves one
// command at a time.
const wchar_t* const kEmisorNoEncontrado = L"propietario erróneo no encontrado = ";

}  // namespace

// Bills the client for the chosen month and then offers the new receipt for editing. The receipt
// is already committed when the editing window opens, so cancelling there keeps it as billed and
// only skips the write back.
void CClienteDlg::OnBnClickedFacturar() {
  if (!PasoGuardar()) return;
  const COleCurrency total = TotalFila(*m_pSet);
  if (total == COleCurrency()) {
    AfxMessageBox(wxString::FromUTF8("Debe haber algún importe: todos los conceptos están a cero."));
    return;
  }
  CAvisos(nullptr, 15).DoModal();
  CSelectMesDlg mes(nullptr);
  if (mes.DoModal() != wxID_OK) return;

  const Facturacion f = FacturarCliente(m_pBaseDatos, *m_pSet, mes.m_Fecha);
  // A missing issuer is told apart because it comes without an error text. Any other failure with
  // an empty text has already been reported by the set that did not open, so nothing more is shown
  // for it.
  if (f.resultado == ResultadoFacturar::EmisorNoEncontrado) {
    AfxMessageBox(kEmisorNoEncontrado + m_pSet->m_arrendador);
    return;
  }
  if (f.resultado != ResultadoFacturar::Facturado) {
    if (!f.error.empty()) AfxMessageBox(f.error);
    return;
  }
  // The work table ends up holding this one receipt, which is why MoveFirst below is enough to
  // stand on it.
  if (!EjecutarMostrandoError([&] { LlenarEmisionConRecibo(m_pBaseDatos, f.refRecibo); })) return;
  CEmisionReciboSet emision(m_pBaseDatos, wxString());
  if (!emision.IsOpen()) return;
  if (!EjecutarMostrandoError([&] { emision.MoveFirst(); })) return;
  if (EjecutarModificarReciboCliente(m_pBaseDatos, &emision) == wxID_OK) {
    EjecutarMostrandoError([&] { DevolverEmisionARecibos(m_pBaseDatos); });
  }
}

// Prints from the client row and the issuer's row without calling FacturarCliente, so the issuer's
// receipt counter does not advance here.
void CClienteDlg::OnBnClickedReciboFisico() {
  if (!PasoGuardar()) return;
  CAvisos(nullptr, 4).DoModal();
  CFechaView fecha(nullptr);
  fecha.m_bMostrarTamano = 1;
  if (fecha.DoModal() != wxID_OK) return;
  CPropietarioSet emisor(m_pBaseDatos);
  DoDataExchange(true);
  if (!emisor.IsOpen() || !emisor.BuscarPorNombre(m_pSet->m_arrendador)) {
    AfxMessageBox(kEmisorNoEncontrado + m_pSet->m_arrendador);
    return;
  }
  CRecibo recibo(m_pBaseDatos);
  // The size chosen is translated for the receipt: a choice of 1 is passed as 2, and any other
  // choice as 1.
  RellenarReciboFisico(recibo, *m_pSet, emisor, fecha.m_Fecha, fecha.m_nTamanoRecibo == 1 ? 2 : 1);
  recibo.Imprimir(DestinoImpresionCliente());
}

// Shows the client's issued receipts. Errors from updating the tables are shown but do not stop
// the command; a failure to fill the work table does.
void CClienteDlg::OnBnClickedFacturado() {
  if (!PasoGuardar()) return;
  ErroresBase avisos;
  ActualizarTablas(m_pBaseDatos, avisos);
  MostrarErroresBase(avisos);
  if (!EjecutarMostrandoError([&] { LlenarEmisionConCliente(m_pBaseDatos, m_pSet->m_ref); })) return;
  {
    // This set only tests whether there are rows. Its block ends before the history window opens,
    // so it is not left open on the work table while that window and the write back use it.
    CEmisionReciboSet emision(m_pBaseDatos, wxString());
    if (!emision.IsOpen()) {
      AfxMessageBox("No hay base abierta");
      return;
    }
    if (SinFilas(emision)) {
      AfxMessageBox(wxString::FromUTF8("Este cliente no tiene ningún recibo emitido mediante facturación."));
      return;
    }
  }
  EjecutarHistorialCliente(m_pBaseDatos);
  // Written back however the history window was left: unlike billing, no result is asked of it.
  EjecutarMostrandoError([&] { DevolverEmisionARecibos(m_pBaseDatos); });
}

void CClienteDlg::OnBnClickedCobros() {
  if (!PasoGuardar()) return;
  // With no name there is nothing to look the payments up by, as the condition always compares the
  // name.
  if (m_pSet->m_nom_arrendatario.empty()) return;
  const CondicionSQL condicion =
      CondicionCobrosCliente(m_pSet->m_nom_arrendatario, m_pSet->m_doc_arrendatario_num);
  if (m_pBaseDatos->IsOpen())
    EjecutarCobrosCliente(m_pBaseDatos, condicion.texto, condicion.parametros);
}

void CClienteDlg::OnBnClickedEnviarEmail() {
  if (!PasoGuardar()) return;
  if (!DireccionCorreoValida(m_Copia.email)) {
    AfxMessageBox(wxString::FromUTF8("La dirección de email no es válida: ") + m_Copia.email);
    return;
  }
  AbrirConShell(CrearEnlaceCorreo(m_Copia.email));
}

// Runs while the user types, so it reads the field itself and does not store the row.
void CClienteDlg::OnEnChangeEmail() {
  FindWindow(IDC_CLI_ENVIAR_EMAIL)->Enable(PuedeEnviarEmail(TextoCampo(IDC_CLI_EMAIL)));
}

// The template is asked for before the copy is made, so cancelling leaves informe_inmueble as the
// last document left it.
void CClienteDlg::OnBnClickedDocumento() {
  if (!PasoGuardar()) return;
  const wxString plantilla = PedirFicheroRtf(true);
  if (plantilla.empty()) return;
  CopiarClienteAInforme(m_pBaseDatos, m_pSet->m_ref);
  // Opened only after the copy has been filled. The set belongs to this handler, which releases it
  // once the document command returns.
  CInmuebleSet* copia = new CInmuebleSet(m_pBaseDatos, "[informe_inmueble]");
  EjecutarDocumentoCliente(m_pBaseDatos, plantilla, copia);
  CerrarYBorrarRecordset(copia);
}

// Edits the bank account through m_pBanco and stores it in the row. The dialog works on m_pBanco,
// not on the row, so a failed save has to bring m_pBanco back to what is stored.
void CClienteDlg::OnBnClickedIban() {
  // Taken before anything can change it, to tell afterwards whether the account number is a new
  // one.
  const wxString cuentaAntes = m_pBanco->ObtenerCuenta();
  // The account is what this command mends: the save asks nothing of it.
  if (!PasoGuardar(false, false)) return;
  CIBANDlg dlg(nullptr, m_pBanco);
  bool noGuardada = false;
  if (dlg.DoModal() == wxID_OK) {
    bool enEdicion = false;
    for (int intento = 0; intento < 10 && !enEdicion; ++intento) {
      // The first two tries run back to back; the other eight wait 100 ms each, so a row that
      // stays held costs about 0.8 seconds before giving up.
      if (intento > 1) wxMilliSleep(100);
      try {
        m_pSet->Edit();
        enEdicion = true;
      } catch (const CDaoException&) {
        // Another try: the row may be held for a moment.
      }
    }
    wxString error;
    if (enEdicion) {
      m_pSet->m_fecha_FirmaSEPA = m_pBanco->ObtenerFechaMandato();
      m_pSet->m_iban = m_pBanco->ObtenerPrefijoIBAN();
      m_pSet->m_bic = m_pBanco->ObtenerBIC();
      m_pSet->m_dc = m_pBanco->ObtenerDC();
      m_pSet->m_ccc = m_pBanco->ObtenerCuenta();
      m_pSet->m_banco = m_pBanco->ObtenerEntidad();
      m_pSet->m_sucursal = m_pBanco->ObtenerOficina();
      // A new account number makes the next debit a first one. With the same number the flag keeps
      // its value, even if the BIC or the mandate date changed.
      if (m_pBanco->ObtenerCuenta() != cuentaAntes) m_pSet->m_iSPrimero = true;
      try {
        m_pSet->Update();
      } catch (const CDaoException& e) {
        error = e.GetDescription();
      }
    } else {
      error = "El registro del cliente no se pudo editar.";
    }
    if (!error.empty()) {
      AfxMessageBox("No se ha guardado la cuenta bancaria.\n" + error);
      noGuardada = true;
    }
  }
  try {
    // Update ended the edit, and the other commands expect to find the row being edited, so it is
    // opened again whether the dialog was accepted or not.
    m_pSet->Edit();
    // The form shows the account as stored, not the one that failed.
    if (noGuardada) m_pBanco->CargarDeInmueble(*m_pSet);
  } catch (const CDaoException&) {
  }
  PonerTextoCampo(IDC_CLI_CUENTA, m_pBanco->ObtenerIBANFormateado(wxString()));
}

// Only the field changes; the proposed number reaches the row with the next save. Cancel is the
// default button, so a stray Enter assigns nothing.
void CClienteDlg::OnBnClickedReferenciaCliente() {
  if (AfxMessageBox(wxString::FromUTF8("¿Asignar automáticamente un nuevo número al socio?"),
                    wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_QUESTION,
                    wxString::FromUTF8("Número Socio")) != wxOK)
    return;
  PonerTextoCampo(IDC_CLI_NUMERO, wxString());
  PonerTextoCampo(IDC_CLI_NUMERO,
                  SiguienteNumeroCliente(ExaminarNumerosCliente(m_pBaseDatos, m_pSet->m_ref, wxString())));
}

void CClienteDlg::OnBnClickedCalculadora() {
  CCalculadoraDlg dlg(nullptr);
  dlg.DoModal();
}

void CClienteDlg::OnBnClickedFechaAlta() {
  CFechaView dlg(nullptr);
  if (dlg.DoModal() == wxID_OK) PonerTextoCampo(IDC_CLI_FECHA, FechaATexto(dlg.m_Fecha));
}

// The row is stored before the form is cancelled, so no edit is lost. The flag must be set before
// closing, since the caller reads it once DoModal returns.
void CClienteDlg::OnBnClickedBuscar() {
  if (!PasoGuardar()) return;
  BusquedaSolicitada = 1;
  OnCancel();
}

// Several names, or none, get a blank entry in front and no selection. A single name loses the
// blank and is selected: one name gives a list of one, two names give a list of three.
void CClienteDlg::LlenarAdministradores(const std::vector<wxString>& nombres) {
  auto* lista = static_cast<wxChoice*>(FindWindow(IDC_CLI_ADMINISTRADOR));
  lista->Clear();
  lista->Append(wxString());
  for (const wxString& nombre : nombres) lista->Append(nombre);
  if (nombres.size() == 1) {
    lista->Delete(static_cast<unsigned>(lista->FindString(wxString(), true)));
    lista->SetSelection(0);
  } else {
    lista->SetSelection(wxNOT_FOUND);
  }
}

void CClienteDlg::OnBnClickedAdministrador() {
  if (!PasoGuardar()) return;
  auto* lista = static_cast<wxChoice*>(FindWindow(IDC_CLI_ADMINISTRADOR));
  const wxString nombre = lista->GetStringSelection();
  CAdministradorDlg administrador(nullptr, m_pBaseDatos, nombre);
  administrador.DoModal();
  // Read again because the administrators may have been changed in the dialog.
  LlenarAdministradores(LeerAdministradores(m_pBaseDatos));
}

void CClienteDlg::OnCbnSelchangeAdministrador() {
  if (!PasoGuardar()) return;
  const wxString texto = static_cast<wxChoice*>(FindWindow(IDC_CLI_ADMINISTRADOR))->GetStringSelection();
  // The choice goes to the working copy and to the row, so that both agree. The row is still in
  // edit mode and is written by the next save.
  m_Copia.administrador = texto;
  m_pSet->m_administrador = texto;
}

void CClienteDlg::OnBnClickedImprimir() {
  if (!PasoGuardar()) return;
  ImprimirFichaCliente(DatosFichaDeCliente(*m_pSet, *m_pBanco, m_Total), DestinoImpresionCliente());
}

void CClienteDlg::OnBnClickedReciboBanco() {
  if (!PasoGuardar()) return;
  EjecutarReciboBancoCliente(m_pBaseDatos, *m_pSet);
}

void CClienteDlg::OnBnClickedCarnet() {
  if (!PasoGuardar()) return;
  CCarnetDlg dlg(nullptr, m_pSet->m_nom_arrendatario, m_pSet->m_arrendador,
                 static_cast<int>(m_pSet->m_ref), m_pSet->m_codref);
  dlg.DoModal();
}
