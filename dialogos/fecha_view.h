#pragma once
// Asks a full date (day, month by name, year) and, when asked for, the size
// of the receipt paper.
#include "dialogos/simple_dlg.h"
#include "platform/ole_datetime.h"

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

constexpr int IDC_FECHA_ANIO = 1061;
constexpr int IDC_FECHA_MES = 1091;
constexpr int IDC_FECHA_DIA = 1093;
constexpr int IDC_FECHA_ANIO_MENOS = 1094;
constexpr int IDC_FECHA_ANIO_MAS = 1095;
constexpr int IDC_FECHA_RECIBO_FOLIO = 1554;
constexpr int IDC_FECHA_RECIBO_NORMAL = 1555;

class CFechaView : public CDialogoSimple {
 public:
  explicit CFechaView(wxWindow* pParent = nullptr);

  COleDateTime m_Fecha;     // now at construction; the chosen day at midnight after OK
  int m_bMostrarTamano;     // 1 shows the two receipt-size buttons
  wxString m_strMes;        // "ENERO" .. "DICIEMBRE"
  int m_nAnio;
  int m_nDia;
  int m_nTamanoRecibo;      // 0 "Recibo Normal", 1 "Recibo Tamaño Folio"

  static constexpr int kAnioMinimo = 1975, kAnioMaximo = 2100;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Dia() const { return m_pDia; }
  wxChoice* Mes() const { return m_pMes; }
  wxTextCtrl* Anio() const { return m_pAnio; }
  wxRadioButton* ReciboNormal() const { return m_pNormal; }
  wxRadioButton* ReciboFolio() const { return m_pFolio; }

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  virtual void OnOK();
  void CambiarAnio(int paso);

 private:
  wxTextCtrl* m_pDia = nullptr;
  wxChoice* m_pMes = nullptr;
  wxTextCtrl* m_pAnio = nullptr;
  wxRadioButton* m_pNormal = nullptr;
  wxRadioButton* m_pFolio = nullptr;
};
