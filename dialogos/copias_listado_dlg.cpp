/*
 * Asks for a number of copies, typed or stepped with the "-" and "+" buttons. Text and m_nCopias
 * are kept in step by the two transfer methods: a button press reads the box, changes the number
 * and writes it back. The buttons change m_nCopias at once, so a caller should use it only when
 * the dialog closed with wxID_OK.
 */
#include "dialogos/copias_listado_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>

CInformeFacturacionDlg::CInformeFacturacionDlg(wxWindow* pParent)
    : CDialogoSimple(pParent, wxString::FromUTF8("Informe Facturación"), wxDEFAULT_DIALOG_STYLE,
                     IDD_INFORME_FACTURACION) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  raiz->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Informe de facturación para el banco.")),
            0, wxALL, 10);
  auto* fila = new wxBoxSizer(wxHORIZONTAL);
  fila->Add(new wxStaticText(this, wxID_ANY, "Copias"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  fila->Add(new wxButton(this, IDC_INFORME_COPIAS_MENOS, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  // The validator takes digits alone, so a minus sign can't be typed; the upper limit is checked
  // when the box is read.
  m_pCopias = new wxTextCtrl(this, IDC_INFORME_COPIAS, wxEmptyString, wxDefaultPosition,
                             wxSize(48, -1), wxTE_RIGHT, wxTextValidator(wxFILTER_DIGITS));
  fila->Add(m_pCopias, 0, wxLEFT | wxRIGHT, 2);
  fila->Add(new wxButton(this, IDC_INFORME_COPIAS_MAS, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  raiz->Add(fila, 0, wxLEFT | wxRIGHT, 10);

  TerminarConBotones(raiz, "Imprimir", "No Imprimir", [this] { OnOK(); });
  Bind(wxEVT_INIT_DIALOG, &CInformeFacturacionDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarCopias(-1); }, IDC_INFORME_COPIAS_MENOS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CambiarCopias(+1); }, IDC_INFORME_COPIAS_MAS);
}

// The event isn't skipped, so the default wxWidgets handler doesn't transfer the data a second
// time.
void CInformeFacturacionDlg::OnInitDialog(wxInitDialogEvent&) { TransferDataToWindow(); }

bool CInformeFacturacionDlg::TransferDataToWindow() {
  m_pCopias->ChangeValue(wxString::Format("%d", m_nCopias));
  return true;
}

bool CInformeFacturacionDlg::TransferDataFromWindow() {
  return LeerEntero(m_pCopias, 0, kCopiasMaximas, m_nCopias);
}

void CInformeFacturacionDlg::OnOK() {
  if (TransferDataFromWindow()) Cerrar(wxID_OK);
}

void CInformeFacturacionDlg::OnCancel() { Cerrar(wxID_CANCEL); }

void CInformeFacturacionDlg::CambiarCopias(int paso) {
  // Reads first so that the step starts from what was just typed: 7 typed and "+" gives 8.
  // Rejected text stays in the box, unstepped.
  if (!TransferDataFromWindow()) return;
  // At 10, "+" gives 11 and is held at 10; at 0, "-" stays at 0.
  m_nCopias = std::clamp(m_nCopias + paso, 0, kCopiasMaximas);
  TransferDataToWindow();
}
