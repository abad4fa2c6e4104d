/*
 * Declares the tax dialog, whose public members start with the stored settings and change only
 * when all four fields are accepted.
 */
#pragma once
// Names and percentages of the two taxes that receipts carry.
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

constexpr int IDC_IMPUESTO_NOMBRE_1 = 1062;
constexpr int IDC_IMPUESTO_NOMBRE_2 = 1063;
constexpr int IDC_IMPUESTO_PORCENTAJE_1 = 1326;
constexpr int IDC_IMPUESTO_PORCENTAJE_2 = 1331;

class CImpuestosDlg3 : public CDialogoSimple {
 public:
  explicit CImpuestosDlg3(wxWindow* pParent = nullptr);

  wxString m_strNombreImpuesto1;  // at most 20 characters
  wxString m_strNombreImpuesto2;  // at most 20 characters
  int m_nPorcentajeImpuesto1;     // -99 .. 99
  int m_nPorcentajeImpuesto2;     // -99 .. 99

  // The name limit both caps typing and is checked again on reading; the percentage bounds are
  // checked only on reading.
  static constexpr size_t kLargoNombre = 20;
  static constexpr int kPorcentajeMinimo = -99, kPorcentajeMaximo = 99;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* Nombre1() const { return m_pNombre1; }
  wxTextCtrl* Nombre2() const { return m_pNombre2; }
  wxTextCtrl* Porcentaje1() const { return m_pPorcentaje1; }
  wxTextCtrl* Porcentaje2() const { return m_pPorcentaje2; }

 protected:
  // The accept button calls this through the object, so an override in a derived class takes its
  // place.
  virtual void OnOK();

 private:
  // Created in the constructor as child windows, which wxWidgets destroys with the dialog; not to
  // be deleted here.
  wxTextCtrl* m_pNombre1 = nullptr;
  wxTextCtrl* m_pNombre2 = nullptr;
  wxTextCtrl* m_pPorcentaje1 = nullptr;
  wxTextCtrl* m_pPorcentaje2 = nullptr;
};
