#pragma once
// Small four-function calculator opened from the launcher and the client form.
#include "dialogos/calculadora_estado.h"
#include "dialogos/simple_dlg.h"

class wxTextCtrl;

// Control ids of the calculator.
constexpr int IDC_CALC_PANTALLA = 1062;
constexpr int IDC_CALC_1 = 1359;  // "1" .. "9" are 1359 .. 1367
constexpr int IDC_CALC_0 = 1368;
constexpr int IDC_CALC_PUNTO = 1369;
constexpr int IDC_CALC_IGUAL = 1370;
constexpr int IDC_CALC_DIVIDIR = 1371;
constexpr int IDC_CALC_MULTIPLICAR = 1372;
constexpr int IDC_CALC_SUMAR = 1373;
constexpr int IDC_CALC_RESTAR = 1374;
constexpr int IDC_CALC_BORRAR = 1375;

class CCalculadoraDlg : public CDialogoSimple {
 public:
  explicit CCalculadoraDlg(wxWindow* padre = nullptr);

  CEstadoCalculadora m_Estado;

  wxTextCtrl* Pantalla() const { return m_pPantalla; }

 private:
  void OnDigito(int digito);
  void OnPunto();
  void OnOperador(char operador);
  void OnIgual();
  void OnBorrar();
  // Runs one key on the state with the display as the user left it.
  template <class Accion> void Pulsar(Accion accion);

  wxTextCtrl* m_pPantalla = nullptr;
};
