#pragma once
// Month, year and notes of a new billing run. After "Aceptar" the dialog's
// date is day 1 of the chosen month.
#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxChoice;
class wxTextCtrl;

constexpr int IDD_FACTURACION = 135;
constexpr int IDC_FACTURACION_MES = 1091;
constexpr int IDC_FACTURACION_ANIO = 1061;
constexpr int IDC_FACTURACION_ANIO_MENOS = 1094;
constexpr int IDC_FACTURACION_ANIO_MAS = 1095;
constexpr int IDC_FACTURACION_NOTAS = 1083;

class CFacturacionDlg : public CDialogoSimple {
 public:
  // The month of `fecha` is shown first.
  CFacturacionDlg(wxWindow* pParent, const COleDateTime& fecha);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  void OnOK();
  void OnBnClickedMenos();
  void OnBnClickedMas();

  COleDateTime m_Fecha;  // day 1 of the chosen month (midnight) after OK
  wxString m_strNotas;

  wxChoice* Mes() const { return m_pMes; }
  wxTextCtrl* Anio() const { return m_pAnio; }
  wxTextCtrl* Notas() const { return m_pNotas; }

 private:
  void CambiarAnio(int paso);

  wxChoice* m_pMes = nullptr;
  wxTextCtrl* m_pAnio = nullptr;
  wxTextCtrl* m_pNotas = nullptr;
};
