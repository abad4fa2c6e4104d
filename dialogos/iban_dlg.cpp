/*
 * Edits an account's IBAN, BIC and mandate date on a private copy, m_Copia. Each change to the
 * IBAN text is passed to iban::AlCambiarIBAN, which supplies the status line and sometimes a BIC.
 * Accepting reads the fields into the members and gives them to iban::Aceptar, which either lets
 * the dialog close or names the field to mend. The caller's account is overwritten just before
 * that successful close. The rules on accounts live in the iban functions, while this code moves
 * text, focus and status.
 */
#include "dialogos/iban_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/campo_fecha.h"
#include "common/iban.h"
#include "platform/mensajes.h"

// pBanco may be null: the dialog then works on a default CBanco and accepting writes nothing back.
// Otherwise the account must outlive the dialog, which keeps the pointer.
CIBANDlg::CIBANDlg(wxWindow* pParent, CBanco* pBanco, const COleDateTime& hoy)
    : CDialogoSimple(pParent, "IBAN"), m_pBanco(pBanco), m_hoy(hoy) {
  if (m_pBanco) m_Copia = *m_pBanco;
  m_strIBAN = iban::TextoInicial(m_Copia);
  m_strBIC = m_Copia.ObtenerBIC();
  m_FechaMandato = m_Copia.ObtenerFechaMandato();
  // Comes after m_strIBAN is set, because the first status is worked out from that text as well as
  // from the account.
  m_strEstado = iban::EstadoInicial(m_Copia, m_strIBAN);

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* tabla = new wxFlexGridSizer(2, 6, 8);
  tabla->AddGrowableCol(1);
  tabla->Add(new wxStaticText(this, wxID_ANY, "IBAN"), 0, wxALIGN_CENTER_VERTICAL);
  m_pIBAN = new wxTextCtrl(this, IDC_IBAN_IBAN, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
  m_pIBAN->SetMaxLength(kLargoIBAN);
  tabla->Add(m_pIBAN, 1, wxEXPAND);
  tabla->Add(new wxStaticText(this, wxID_ANY, "BIC"), 0, wxALIGN_CENTER_VERTICAL);
  m_pBIC = new wxTextCtrl(this, IDC_IBAN_BIC, wxEmptyString, wxDefaultPosition, wxSize(140, -1));
  m_pBIC->SetMaxLength(kLargoBIC);
  tabla->Add(m_pBIC);
  raiz->Add(tabla, 0, wxEXPAND | wxALL, 10);

  auto* fecha = new wxBoxSizer(wxHORIZONTAL);
  fecha->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(
                                  "Fecha Firma Orden Domiciliación SEPA")),
             0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_pFecha = new CCampoFecha(this, IDC_IBAN_FECHA, true);
  fecha->Add(m_pFecha);
  raiz->Add(fecha, 0, wxLEFT | wxRIGHT, 10);

  // Room for the status of a wrong account: which part is wrong and what a
  // right one looks like, wrapped to the dialog's width.
  m_pEstado = new wxStaticText(this, IDC_IBAN_ESTADO, wxEmptyString, wxDefaultPosition,
                               wxSize(200, 5 * GetCharHeight()), wxST_NO_AUTORESIZE);
  raiz->Add(m_pEstado, 0, wxEXPAND | wxALL, 10);

  // The row is built here and not with TerminarConBotones because it has a third button, "Borrar";
  // the sizing and the bindings are therefore repeated below.
  auto* botones = new wxBoxSizer(wxHORIZONTAL);
  botones->Add(new wxButton(this, IDC_IBAN_BORRAR, "Borrar"), 0, wxRIGHT, 18);
  auto* ok = new wxButton(this, wxID_OK, "Aceptar");
  ok->SetDefault();
  botones->Add(ok, 0, wxRIGHT, 6);
  botones->Add(new wxButton(this, wxID_CANCEL, "Cancelar"));
  raiz->Add(botones, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(raiz);
  Centre();

  // Bound to text events, which ChangeValue doesn't send: filling the box from code never runs
  // OnChangeIBAN.
  Bind(wxEVT_TEXT, &CIBANDlg::OnChangeIBAN, this, IDC_IBAN_IBAN);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBorrar(); }, IDC_IBAN_BORRAR);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAceptar(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cerrar(wxID_CANCEL); }, wxID_CANCEL);
}

void CIBANDlg::MostrarEstado(const wxString& estado) {
  m_strEstado = estado;
  m_pEstado->SetLabel(estado);
  // Wrap puts line breaks into the label itself, so the full text is set again before each wrap
  // and m_strEstado keeps the unbroken version. The control doesn't resize itself, so its width is
  // a steady measure.
  m_pEstado->Wrap(m_pEstado->GetSize().GetWidth());
}

bool CIBANDlg::TransferDataToWindow() {
  m_pIBAN->ChangeValue(m_strIBAN);
  m_pBIC->ChangeValue(m_strBIC);
  m_pFecha->PonerFecha(m_FechaMandato);
  MostrarEstado(m_strEstado);
  return true;
}

bool CIBANDlg::TransferDataFromWindow() {
  wxString textoIBAN, textoBIC;
  if (!LeerTexto(m_pIBAN, kLargoIBAN, textoIBAN) || !LeerTexto(m_pBIC, kLargoBIC, textoBIC))
    return false;
  // All three fields are read into locals before any member changes. LeerFecha reports a failure
  // as a message, and the focus goes to the text part of the date field.
  COleDateTime fecha;
  const wxString mensaje = m_pFecha->LeerFecha(fecha);
  if (!mensaje.empty()) {
    Rechazar(m_pFecha->Texto(), mensaje);
    return false;
  }
  m_strIBAN = textoIBAN;
  m_strBIC = textoBIC;
  m_FechaMandato = fecha;
  return true;
}

void CIBANDlg::OnChangeIBAN(wxCommandEvent&) {
  const iban::Cambio cambio = iban::AlCambiarIBAN(m_pIBAN->GetValue());
  // The BIC box is replaced only when asked for; otherwise whatever the user typed there stays.
  if (cambio.ponerBIC) m_pBIC->ChangeValue(cambio.bic);
  MostrarEstado(cambio.estado);
}

void CIBANDlg::OnBorrar() {
  // The date is made null first because the copy receives it a few lines below. Members and
  // m_Copia are both emptied, but the caller's account isn't touched, so "Cancelar" still undoes
  // the clearing.
  m_FechaMandato.SetStatus(COleDateTime::null);
  m_strBIC.clear();
  m_strIBAN.clear();
  m_Copia.DescomponerCuenta(wxString());
  m_Copia.AsignarBIC(wxString());
  m_Copia.AsignarFechaMandato(m_FechaMandato);
  m_strEstado.clear();
  // Sets the boxes without text events, so the status just cleared isn't worked out again.
  TransferDataToWindow();
}

void CIBANDlg::OnAceptar() {
  if (!TransferDataFromWindow()) return;
  // m_hoy goes along as the latest day allowed for the signature.
  const iban::Resultado r = iban::Aceptar(m_Copia, m_strIBAN, m_strBIC, m_FechaMandato, m_hoy);
  if (!r.cerrar) {
    AfxMessageBox(r.mensaje, wxOK);
    // The field to mend keeps its text and takes the focus.
    if (r.campo == iban::Resultado::iban) m_pIBAN->SetFocus();
    if (r.campo == iban::Resultado::bic) m_pBIC->SetFocus();
    if (r.campo == iban::Resultado::fecha) m_pFecha->Texto()->SetFocus();
    return;
  }
  // The single place where the caller's account is written, reached after iban::Aceptar has agreed
  // to close.
  if (m_pBanco) *m_pBanco = m_Copia;
  Cerrar(wxID_OK);
}
