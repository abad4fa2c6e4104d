/*
 * Works the calculator as a small state machine over the display text. Operators, "=" and digits
 * before a point first turn that text into m_dValor, and stop with a message if it is refused;
 * after a point, digits are only appended. An operator moves the value to m_dAcumulador and "="
 * combines the two: 12 + 3 = keeps 12 on the left, reads 3 and shows 15.
 */
#include "dialogos/calculadora_estado.h"

#include "common/validacion_campos.h"

wxString CEstadoCalculadora::LeerPantalla() {
  // Reading into a local keeps m_dValor as it was when the text is refused.
  double leido = m_dValor;
  wxString mensaje = validacion::ComprobarDouble(m_strPantalla, kMinimo, kMaximo, leido);
  if (mensaje.empty()) m_dValor = leido;
  return mensaje;
}

void CEstadoCalculadora::MostrarValor() { m_strPantalla = validacion::FormatearDouble(m_dValor); }

wxString CEstadoCalculadora::PulsarDigito(int digito) {
  if (m_bDecimal) {
    m_strPantalla += wxString::Format("%d", digito);
    return wxString();
  }
  wxString mensaje = LeerPantalla();
  if (!mensaje.empty()) return mensaje;
  // Shifts the number one decimal place: 12 followed by 3 gives 12 * 10 + 3 = 123.
  m_dValor = m_dValor * 10 + digito;
  MostrarValor();
  return wxString();
}

wxString CEstadoCalculadora::PulsarPunto() {
  m_bDecimal = true;
  m_strPantalla += ".";
  return wxString();
}

wxString CEstadoCalculadora::PulsarOperador(char operador) {
  wxString mensaje = LeerPantalla();
  if (!mensaje.empty()) return mensaje;
  m_cOperador = operador;
  m_dAcumulador = m_dValor;
  m_dValor = 0;
  m_bDecimal = false;
  MostrarValor();
  return wxString();
}

wxString CEstadoCalculadora::PulsarIgual() {
  wxString mensaje = LeerPantalla();
  if (!mensaje.empty()) return mensaje;
  if (m_cOperador == 0) return wxString();
  double resultado = m_dValor;
  switch (m_cOperador) {
    case '+': resultado = m_dAcumulador + m_dValor; break;
    case '-': resultado = m_dAcumulador - m_dValor; break;
    case '*': resultado = m_dAcumulador * m_dValor; break;
    case '/': resultado = m_dAcumulador / m_dValor; break;  // by zero: inf or nan
  }
  m_dValor = resultado;
  MostrarValor();
  m_bDecimal = false;
  m_dAcumulador = resultado;
  // With the operator cleared, a second "=" leaves the result alone instead of repeating the
  // operation.
  m_cOperador = 0;
  return wxString();
}

void CEstadoCalculadora::PulsarBorrar() {
  m_dAcumulador = 0;
  m_dValor = 0;
  m_bDecimal = false;
  MostrarValor();
}
