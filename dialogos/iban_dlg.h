#pragma once
// Bank account of a client: IBAN, BIC and the signature date of the SEPA
// direct-debit mandate. The dialog edits a copy of the caller's account and
// writes it back only when it closes with "Aceptar", so that "Cancelar"
// always leaves the caller's account as it was.
#include "dialogos/simple_dlg.h"
#include "common/banco.h"
#include "platform/ole_datetime.h"

class CCampoFecha;
class wxStaticText;
class wxTextCtrl;

constexpr int IDC_IBAN_IBAN = 1062;
constexpr int IDC_IBAN_BIC = 1362;
constexpr int IDC_IBAN_BORRAR = 1448;
constexpr int IDC_IBAN_FECHA = 1594;
constexpr int IDC_IBAN_ESTADO = 1595;

class CIBANDlg : public CDialogoSimple {
 public:
  // `hoy`: the last day a mandate may have been signed.
  CIBANDlg(wxWindow* pParent, CBanco* pBanco, const COleDateTime& hoy = COleDateTime::GetCurrentTime());

  CBanco* m_pBanco;             // the caller's account; written on "Aceptar" only
  COleDateTime m_FechaMandato;
  wxString m_strBIC;            // at most 11 characters
  wxString m_strIBAN;           // at most 35 characters
  wxString m_strEstado;         // status line

  static constexpr size_t kLargoBIC = 11, kLargoIBAN = 35;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* IBAN() const { return m_pIBAN; }
  wxTextCtrl* BIC() const { return m_pBIC; }
  CCampoFecha* Fecha() const { return m_pFecha; }
  wxStaticText* Estado() const { return m_pEstado; }

 protected:
  void OnChangeIBAN(wxCommandEvent& evento);
  void OnBorrar();
  void OnAceptar();

 private:
  void MostrarEstado(const wxString& estado);

  CBanco m_Copia;  // the account being edited
  COleDateTime m_hoy;
  wxTextCtrl* m_pIBAN = nullptr;
  wxTextCtrl* m_pBIC = nullptr;
  CCampoFecha* m_pFecha = nullptr;
  wxStaticText* m_pEstado = nullptr;
};
