/*
 * Edits the currency name and symbol that the program keeps. The constructor loads both into the
 * members, TransferDataToWindow puts them in the boxes, and OnOK reads the boxes back, saves the
 * two values and closes. Leaving with "Salir" closes without saving.
 */
#include "dialogos/config_moneda_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/impuestos.h"

CConfigMonedaDlg::CConfigMonedaDlg(wxWindow* pParent)
    : CDialogoSimple(pParent, "Moneda"),
      m_strNombreMoneda(LeerNombreMoneda()),
      m_strSimboloMoneda(LeerSimboloMoneda()) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* tabla = new wxFlexGridSizer(2, 6, 8);
  tabla->Add(new wxStaticText(this, wxID_ANY, "Nombre Moneda"), 0, wxALIGN_CENTER_VERTICAL);
  m_pNombre = new wxTextCtrl(this, IDC_MONEDA_NOMBRE, wxEmptyString, wxDefaultPosition,
                             wxSize(160, -1));
  m_pNombre->SetMaxLength(kLargoNombre);
  tabla->Add(m_pNombre);
  tabla->Add(new wxStaticText(this, wxID_ANY, L"Símbolo Monetario"), 0, wxALIGN_CENTER_VERTICAL);
  m_pSimbolo = new wxTextCtrl(this, IDC_MONEDA_SIMBOLO, wxEmptyString, wxDefaultPosition,
                              wxSize(40, -1));
  m_pSimbolo->SetMaxLength(kLargoSimbolo);
  tabla->Add(m_pSimbolo);
  raiz->Add(tabla, 0, wxALL, 10);

  // Goes last, because it fits the dialog to what the sizer holds at that moment.
  TerminarConBotones(raiz, "Aceptar", "Salir", [this] { OnOK(); });

}

bool CConfigMonedaDlg::TransferDataToWindow() {
  m_pNombre->ChangeValue(m_strNombreMoneda);
  m_pSimbolo->ChangeValue(m_strSimboloMoneda);
  return true;
}

bool CConfigMonedaDlg::TransferDataFromWindow() {
  // Both texts go to locals first, so a rejected symbol leaves the name member as it was too.
  wxString nombre, simbolo;
  if (!LeerTexto(m_pNombre, kLargoNombre, nombre) ||
      !LeerTexto(m_pSimbolo, kLargoSimbolo, simbolo))
    return false;
  m_strNombreMoneda = nombre;
  m_strSimboloMoneda = simbolo;
  return true;
}

void CConfigMonedaDlg::OnOK() {
  // A failed read has already told the user why; the dialog stays open and nothing is written.
  if (!TransferDataFromWindow()) return;
  EscribirNombreMoneda(m_strNombreMoneda);
  EscribirSimboloMoneda(m_strSimboloMoneda);
  Cerrar(wxID_OK);
}
