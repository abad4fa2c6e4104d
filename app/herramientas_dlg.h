/*
 * The caller may fill the text members before showing the dialog and read them once it closes; the
 * controls behind them are reachable through the accessors.
 */
#pragma once
// "NIF/CCC" tools: the control digits of a Spanish account number and the
// letter of a Spanish tax number.
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

// The constructor binds the calculate button by its number, so the numbers must stay distinct
// within the dialog.
constexpr int IDC_HERR_NIF_NUMERO = 1062;
constexpr int IDC_HERR_NIF_LETRA = 1200;
constexpr int IDC_HERR_CALCULAR = 1208;
constexpr int IDC_HERR_CUENTA = 1209;
constexpr int IDC_HERR_OFICINA = 1210;
constexpr int IDC_HERR_ENTIDAD = 1211;
constexpr int IDC_HERR_DC = 1212;

class CHerramientasDlg : public CDialogoSimple {
 public:
  explicit CHerramientasDlg(wxWindow* pParent = nullptr);

  // The number beside each member is its greatest length in characters, repeated in the
  // constructor and in TransferDataFromWindow; change all three together.
  wxString m_strEntidad;    // 4
  wxString m_strCuenta;     // 10
  wxString m_strDC;         // 2
  wxString m_strLetraNIF;   // 1
  wxString m_strOficina;    // 4
  wxString m_strNumeroNIF;  // 8

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Entidad() const { return m_pEntidad; }
  wxTextCtrl* Oficina() const { return m_pOficina; }
  wxTextCtrl* Cuenta() const { return m_pCuenta; }
  wxTextCtrl* DC() const { return m_pDC; }
  wxTextCtrl* NumeroNIF() const { return m_pNumeroNIF; }
  wxTextCtrl* LetraNIF() const { return m_pLetraNIF; }

 protected:
  void OnCalcular();

 private:
  // Not owned here: the parent windows destroy these controls, so they must not be deleted.
  wxTextCtrl* m_pEntidad = nullptr;
  wxTextCtrl* m_pOficina = nullptr;
  wxTextCtrl* m_pCuenta = nullptr;
  wxTextCtrl* m_pDC = nullptr;
  wxTextCtrl* m_pNumeroNIF = nullptr;
  wxTextCtrl* m_pLetraNIF = nullptr;
};
