#pragma once
// The "Actualizaciones" dialog: update now, update with a file name the user
// gives, and switch the update at the end of each run on or off.
#include "dialogos/simple_dlg.h"

#include <functional>

class wxRadioButton;

class CDlgActualizaciones : public CDialogoSimple {
 public:
  enum {
    IDD = 324,
    IDC_ACTUALIZACION_PERSONALIZADA = 1448,
    IDC_ACTUALIZAR_AUTOMATICAMENTE = 1538,
    IDC_NO_ACTUALIZAR_AUTOMATICAMENTE = 1539,
  };

  explicit CDlgActualizaciones(wxWindow* pParent = nullptr);

  // 0 = no automatic update, 1 = update at the end of each run. Read from the
  // settings at construction.
  int m_nActualizacionAutomatica = 0;

  // The update this dialog runs; ActualizarPrograma unless a test gives
  // another.
  std::function<int(const wxString& nombre)> m_actualizar;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  void OnBnClickedNoActualizarAutomaticamente();
  void OnBnClickedActualizarAutomaticamente();
  void OnBnClickedActualizarAhora();
  void OnBnClickedActualizacionPersonalizada();
  void OnBnClickedSalir();

 private:
  void GuardarEleccion(int valor);

  wxRadioButton* m_pNo = nullptr;
  wxRadioButton* m_pSi = nullptr;
};
