/*
 * Lets the user choose what due date receipts print: at sight, a day of the current month, or a
 * free text. The constructor loads the stored settings into the members and builds the controls,
 * and the init event copies the members into them. Accepting runs the other way: the controls are
 * checked and read into the members, which are then stored as one group before the dialog closes.
 */
#include "billing/vencimiento_recibos_dlg.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDlgVencimientoRecibos::CDlgVencimientoRecibos(wxWindow* pParent)
    : CDialogoSimple(pParent, "Vencimiento Recibos", wxDEFAULT_DIALOG_STYLE, IDD_VENCIMIENTO_RECIBOS) {
  const AjustesVencimiento a = LeerAjustesVencimiento();
  m_nTipo = a.tipo;
  m_nDia = a.dia;
  m_strOtro = a.otro;

  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* reglas = new wxFlexGridSizer(3, 6, 6);
  // wxRB_GROUP starts the group here, so the two later buttons join it and choosing one clears the
  // others. The array index is the rule number kept in m_nTipo.
  m_pReglas[VENCIMIENTO_A_LA_VISTA] = new wxRadioButton(
      this, IDC_VENCIMIENTO_A_LA_VISTA, "A LA VISTA", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  reglas->Add(m_pReglas[VENCIMIENTO_A_LA_VISTA], 0, wxALIGN_CENTER_VERTICAL);
  reglas->AddSpacer(0);
  reglas->AddSpacer(0);
  m_pReglas[VENCIMIENTO_DIA_DEL_MES] =
      new wxRadioButton(this, IDC_VENCIMIENTO_DIA, wxString::FromUTF8("Día"));
  reglas->Add(m_pReglas[VENCIMIENTO_DIA_DEL_MES], 0, wxALIGN_CENTER_VERTICAL);
  m_pDia = new wxTextCtrl(this, IDC_VENCIMIENTO_NUMERO_DIA, wxEmptyString, wxDefaultPosition,
                          wxSize(48, -1), wxTE_RIGHT);
  reglas->Add(m_pDia, 0, wxALIGN_CENTER_VERTICAL);
  reglas->Add(new wxStaticText(this, wxID_ANY, "del mes en curso"), 0, wxALIGN_CENTER_VERTICAL);
  m_pReglas[VENCIMIENTO_TEXTO] = new wxRadioButton(this, IDC_VENCIMIENTO_OTRO, wxEmptyString);
  reglas->Add(m_pReglas[VENCIMIENTO_TEXTO], 0, wxALIGN_CENTER_VERTICAL);
  m_pOtro = new wxTextCtrl(this, IDC_VENCIMIENTO_TEXTO_OTRO, wxEmptyString, wxDefaultPosition,
                           wxSize(200, -1));
  m_pOtro->SetMaxLength(kLargoVencimientoOtro);
  reglas->Add(m_pOtro, 0, wxALIGN_CENTER_VERTICAL);
  reglas->AddSpacer(0);
  raiz->Add(reglas, 0, wxALL, 10);

  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnOK(); });
  Bind(wxEVT_INIT_DIALOG, &CDlgVencimientoRecibos::OnInitDialog, this);
}

void CDlgVencimientoRecibos::OnInitDialog(wxInitDialogEvent&) { TransferDataToWindow(); }

bool CDlgVencimientoRecibos::TransferDataToWindow() {
  // A stored rule outside the three leaves every button clear.
  for (int i = 0; i < 3; ++i) m_pReglas[i]->SetValue(i == m_nTipo);
  m_pDia->ChangeValue(wxString::Format("%d", m_nDia));
  // SetMaxLength limits only typing, so a longer stored text is cut here.
  m_pOtro->ChangeValue(m_strOtro.Left(kLargoVencimientoOtro));
  return true;
}

// Both fields are read into locals first, so a refused one leaves every member as it was. The day
// must be in range even when another rule is chosen. With no button set, m_nTipo keeps its stored
// value.
bool CDlgVencimientoRecibos::TransferDataFromWindow() {
  int dia = m_nDia;
  if (!LeerEntero(m_pDia, kDiaVencimientoMinimo, kDiaVencimientoMaximo, dia)) return false;
  wxString otro;
  if (!LeerTexto(m_pOtro, kLargoVencimientoOtro, otro)) return false;
  for (int i = 0; i < 3; ++i)
    if (m_pReglas[i]->GetValue()) m_nTipo = i;
  m_nDia = dia;
  m_strOtro = otro;
  return true;
}

void CDlgVencimientoRecibos::OnOK() {
  if (!TransferDataFromWindow()) return;
  GuardarAjustesVencimiento({m_nTipo, m_nDia, m_strOtro});
  Cerrar(wxID_OK);
}
