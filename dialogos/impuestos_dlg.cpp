/*
 * Edits two tax names and percentages held in the program's settings. The constructor copies the
 * stored values into the members, and wxWidgets calls TransferDataToWindow to show them as the
 * dialog initialises. Accepting runs OnOK, which reads all four fields back, stores them and then
 * shows a notice. Cancelling writes nothing.
 */
#include "dialogos/impuestos_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogos/avisos.h"
#include "common/impuestos.h"

namespace {
// Notice telling that a tax change only changes the concept of receipt lines.
constexpr int kAvisoCambioImpuestos = 16;
}  // namespace

CImpuestosDlg3::CImpuestosDlg3(wxWindow* pParent)
    : CDialogoSimple(pParent, "Impuestos"),
      m_strNombreImpuesto1(LeerNombreImpuesto1()),
      m_strNombreImpuesto2(LeerNombreImpuesto2()),
      m_nPorcentajeImpuesto1(LeerPorcentajeImpuesto1()),
      m_nPorcentajeImpuesto2(LeerPorcentajeImpuesto2()) {
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* tabla = new wxFlexGridSizer(3, 6, 8);
  tabla->Add(new wxStaticText(this, wxID_ANY, "Impuesto"));
  tabla->Add(new wxStaticText(this, wxID_ANY, "Porcentaje"));
  // Fills the third heading cell: each row below adds three items (name, percentage, "%"), so
  // without it the first name field would move up into the heading row.
  tabla->AddSpacer(0);
  // The pointers are taken by reference so that each call sets the dialog's own control members,
  // which the transfer methods use later.
  auto fila = [this, tabla](int idNombre, int idPorcentaje, wxTextCtrl*& nombre,
                            wxTextCtrl*& porcentaje) {
    nombre = new wxTextCtrl(this, idNombre, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
    nombre->SetMaxLength(kLargoNombre);
    porcentaje = new wxTextCtrl(this, idPorcentaje, wxEmptyString, wxDefaultPosition,
                                wxSize(60, -1), wxTE_RIGHT);
    tabla->Add(nombre);
    tabla->Add(porcentaje);
    tabla->Add(new wxStaticText(this, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL);
  };
  fila(IDC_IMPUESTO_NOMBRE_1, IDC_IMPUESTO_PORCENTAJE_1, m_pNombre1, m_pPorcentaje1);
  fila(IDC_IMPUESTO_NOMBRE_2, IDC_IMPUESTO_PORCENTAJE_2, m_pNombre2, m_pPorcentaje2);
  raiz->Add(tabla, 0, wxALL, 10);

  TerminarConBotones(raiz, "Aceptar", "Cancelar", [this] { OnOK(); });

}

bool CImpuestosDlg3::TransferDataToWindow() {
  // ChangeValue sets the text without sending the text-changed event that SetValue would send.
  m_pNombre1->ChangeValue(m_strNombreImpuesto1);
  m_pNombre2->ChangeValue(m_strNombreImpuesto2);
  m_pPorcentaje1->ChangeValue(wxString::Format("%d", m_nPorcentajeImpuesto1));
  m_pPorcentaje2->ChangeValue(wxString::Format("%d", m_nPorcentajeImpuesto2));
  return true;
}

bool CImpuestosDlg3::TransferDataFromWindow() {
  // The fields are read into locals and the members assigned only after all four pass, so a
  // refused second percentage leaves even a valid new first name out of the members. The || stops
  // at the first refusal, so only one message is shown.
  wxString nombre1, nombre2;
  int porcentaje1 = m_nPorcentajeImpuesto1, porcentaje2 = m_nPorcentajeImpuesto2;
  if (!LeerTexto(m_pNombre1, kLargoNombre, nombre1) ||
      !LeerTexto(m_pNombre2, kLargoNombre, nombre2) ||
      !LeerEntero(m_pPorcentaje1, kPorcentajeMinimo, kPorcentajeMaximo, porcentaje1) ||
      !LeerEntero(m_pPorcentaje2, kPorcentajeMinimo, kPorcentajeMaximo, porcentaje2))
    return false;
  m_strNombreImpuesto1 = nombre1;
  m_strNombreImpuesto2 = nombre2;
  m_nPorcentajeImpuesto1 = porcentaje1;
  m_nPorcentajeImpuesto2 = porcentaje2;
  return true;
}

void CImpuestosDlg3::OnOK() {
  // A refused value stores nothing and leaves the dialog open.
  if (!TransferDataFromWindow()) return;
  EscribirNombreImpuesto1(m_strNombreImpuesto1);
  EscribirPorcentajeImpuesto1(m_nPorcentajeImpuesto1);
  EscribirNombreImpuesto2(m_strNombreImpuesto2);
  EscribirPorcentajeImpuesto2(m_nPorcentajeImpuesto2);
  // The four settings are already written here and the result of the notice is ignored, so closing
  // it cannot undo the change.
  CAvisos aviso(nullptr, kAvisoCambioImpuestos);
  aviso.DoModal();
  Cerrar(wxID_OK);
}
