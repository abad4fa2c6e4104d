#pragma once
// The busy box: a small window with a text and a moving bar. In its default
// mode it closes itself after ten ticks (about a second); in keep-running mode
// it spins until some part of the program closes it with Cerrar.
//
// GTK draws on the main thread only, so the box always runs on the
// user-interface thread; long work that wants the box runs on a worker thread
// (EjecutarConCajaOcupado), and closing from there goes through the event loop.
#include <wx/dialog.h>
#include <wx/timer.h>

#include <atomic>
#include <functional>

class wxGauge;
class wxTextCtrl;
class wxEventLoopBase;

class CTrabajando : public wxDialog {
 public:
  enum { IDD = 182, IDC_TEXTO = 1062, IDC_PROGRESO = 1168, ID_TIMER = 1 };

  explicit CTrabajando(wxWindow* pParent = nullptr);
  ~CTrabajando() override;

  // Shows the box and returns wxID_CANCEL once it has closed. Other windows
  // take no input meanwhile. Returns at once when Cerrar came first.
  int DoModal();

  // Closes the box; may be called from any thread, before the box is up, and
  // again after it has closed (then it does nothing). Never waits. A caller
  // on another thread must keep the box alive until that call has returned.
  void Cerrar();

  // Set by callers after construction and before DoModal.
  bool m_bMantener = false;               // keep-running mode
  wxString m_strTexto = "Ejecutando tarea";
  int m_nPeriodo = 100;                    // milliseconds per tick

  int ObtenerTicks() const { return m_nTicks; }
  int ObtenerPosicion() const;
  bool HaEmpezado() const { return m_bEmpezado.load(); }

 protected:
  bool OnInitDialog();
  void OnTimer(wxTimerEvent& evento);

 private:
  void CerrarEnHiloPrincipal();
  void OnTecla(wxKeyEvent& evento);

  wxGauge* m_progreso = nullptr;
  wxTextCtrl* m_texto = nullptr;
  wxTimer m_timer;
  int m_nTicks = 0;
  std::atomic<bool> m_bEmpezado{false};
  std::atomic<bool> m_bCerrar{false};
  wxEventLoopBase* m_bucle = nullptr;
};

// Runs `trabajo` on a worker thread while a keep-running busy box with
// `texto` spins on the user-interface thread; returns when the work is done,
// passing on any exception it threw. Without a windowed application, or off
// the user-interface thread, it runs the work directly.
void EjecutarConCajaOcupado(const wxString& texto, std::function<void()> trabajo,
                            int periodo = 500);
