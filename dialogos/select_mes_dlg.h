#pragma once
// Asks a month and a year; the result is the first day of that month.
#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxChoice;
class wxTextCtrl;

constexpr int IDC_SELMES_ANIO = 1061;
constexpr int IDC_SELMES_MES = 1091;
constexpr int IDC_SELMES_ANIO_MENOS = 1310;
constexpr int IDC_SELMES_ANIO_MAS = 1311;

class CSelectMesDlg : public CDialogoSimple {
 public:
  explicit CSelectMesDlg(wxWindow* pParent = nullptr);

  wxString m_strMes;     // "ENERO" .. "DICIEMBRE"
  int m_nAnio;
  COleDateTime m_Fecha;  // zero; day 1 of the chosen month after OK

  static constexpr int kAnioMinimo = 1990, kAnioMaximo = 2099;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxChoice* Mes() const { return m_pMes; }
  wxTextCtrl* Anio() const { return m_pAnio; }

 protected:
  virtual void OnOK();
  void CambiarAnio(int paso);

 private:
  wxChoice* m_pMes = nullptr;
  wxTextCtrl* m_pAnio = nullptr;
};
