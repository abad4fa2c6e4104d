#pragma once
// The four-function calculator without its window: one pending operation,
// the display kept as the text the user sees (digits after "." are appended
// to that text, not computed).
#include <wx/string.h>

class CEstadoCalculadora {
 public:
  // Values the display accepts when it is read as a number.
  static constexpr double kMinimo = -9999999;
  static constexpr double kMaximo = 9999999;

  bool m_bDecimal = false;      // after "." until the next operator, "=" or "Borrar"
  double m_dAcumulador = 0;     // left operand
  char m_cOperador = 0;         // 0, '+', '-', '*' or '/'
  double m_dValor = 0;          // display as a number
  wxString m_strPantalla = "0"; // display as text

  // Each key returns the empty text, or the message to show when the display
  // had to be read and could not be; then nothing has changed.
  wxString PulsarDigito(int digito);
  wxString PulsarPunto();
  wxString PulsarOperador(char operador);
  wxString PulsarIgual();
  void PulsarBorrar();

 private:
  wxString LeerPantalla();
  void MostrarValor();
};
