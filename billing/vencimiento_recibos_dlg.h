#pragma once
// "Vencimiento Recibos": what receipts and invoices print as their due date.
#include "dialogos/simple_dlg.h"
#include "billing/vencimiento_recibos.h"

class wxRadioButton;
class wxTextCtrl;

constexpr int IDD_VENCIMIENTO_RECIBOS = 238;
constexpr int IDC_VENCIMIENTO_A_LA_VISTA = 1317;
constexpr int IDC_VENCIMIENTO_DIA = 1318;
constexpr int IDC_VENCIMIENTO_NUMERO_DIA = 1062;
constexpr int IDC_VENCIMIENTO_OTRO = 1319;
constexpr int IDC_VENCIMIENTO_TEXTO_OTRO = 1320;

class CDlgVencimientoRecibos : public CDialogoSimple {
 public:
  // Reads the stored rule.
  explicit CDlgVencimientoRecibos(wxWindow* pParent = nullptr);

  int m_nTipo;         // 0 at sight, 1 a day of the month, 2 a free text
  int m_nDia;          // 1 to 27
  wxString m_strOtro;  // at most 20 characters

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxRadioButton* Regla(int tipo) const { return m_pReglas[tipo]; }
  wxTextCtrl* Dia() const { return m_pDia; }
  wxTextCtrl* Otro() const { return m_pOtro; }

 protected:
  // Stores the three values when the day is accepted, and closes.
  void OnOK();

 private:
  void OnInitDialog(wxInitDialogEvent& evento);

  wxRadioButton* m_pReglas[3] = {};
  wxTextCtrl* m_pDia = nullptr;
  wxTextCtrl* m_pOtro = nullptr;
};
