#pragma once
// The updater's progress window "Actualizando": a bar that moves every half
// second; on the sixth tick the new program file is put in place of the
// program, on the tenth the window closes.
#include <wx/dialog.h>
#include <wx/timer.h>

#include <filesystem>

class wxGauge;

class CActualizandoDlg : public wxDialog {
 public:
  enum { IDD = 102, IDC_PROGRESO = 1000, ID_TIMER = 1105 };
  static constexpr int kTickCopia = 6;
  static constexpr int kTickFin = 10;

  CActualizandoDlg(wxWindow* pParent, std::filesystem::path nuevo, std::filesystem::path programa,
                   int periodo = 500);
  ~CActualizandoDlg() override;

  // One tick of the timer: the bar, the copy, the end.
  void AvanzarTick();
  void Cerrar();

  bool CopiaIntentada() const { return m_bCopiaIntentada; }
  bool Copiado() const { return m_bCopiado; }
  const wxString& ErrorCopia() const { return m_strError; }
  bool Cerrado() const { return m_bCerrado; }
  int ObtenerTicks() const { return m_nTicks; }
  int ObtenerPosicion() const;

 protected:
  void OnInitDialog(wxInitDialogEvent& evento);
  void OnTimer(wxTimerEvent& evento);
  void OnTecla(wxKeyEvent& evento);

 private:
  std::filesystem::path m_nuevo, m_programa;
  wxTimer m_timer;
  int m_nTicks = 0;
  int m_nPeriodo;
  wxGauge* m_progreso = nullptr;
  bool m_bCopiaIntentada = false;
  bool m_bCopiado = false;
  bool m_bCerrado = false;
  wxString m_strError;
};
