/*
 * Turns the text typed in a field into a number, or into the Spanish message that explains the
 * refusal. The strict readers trim the text with Recortar and accept it only when std::from_chars
 * consumes all of it; the Comprobar functions add the limits and choose the message. The value
 * leaves through the reference and the verdict through the returned text. Nothing is kept between
 * calls.
 */
#include "common/validacion_campos.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "common/moneda.h"

namespace validacion {
namespace {

// The text without blanks or tabs around it, as plain ASCII-compatible bytes.
std::string Recortar(const wxString& texto) {
  // Comparing single bytes with the blank and the tab is sound because UTF-8 uses no ASCII byte
  // inside a longer character.
  std::string s = texto.utf8_string();
  const auto esBlanco = [](char c) { return c == ' ' || c == '\t'; };
  size_t inicio = 0;
  while (inicio < s.size() && esBlanco(s[inicio])) ++inicio;
  size_t fin = s.size();
  while (fin > inicio && esBlanco(s[fin - 1])) --fin;
  return s.substr(inicio, fin - inicio);
}

}  // namespace

bool TextoAEnteroEstricto(const wxString& texto, int& valor) {
  std::string s = Recortar(texto);
  // std::from_chars does not accept a leading "+", so it is removed here; a "+" alone leaves an
  // empty text, refused below.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  int leido = 0;
  auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), leido);
  // Reading stops without error at the first character that does not fit, so the end must be
  // checked too: «12a» reads 12 and stops at "a". «3000000000» fails with an out-of-range error.
  // `valor` is still untouched at this point.
  if (error != std::errc() || fin != s.data() + s.size()) return false;
  valor = leido;
  return true;
}

bool TextoADoubleEstricto(const wxString& texto, double& valor) {
  std::string s = Recortar(texto);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  double leido = 0;
  // Ignores the locale: «12,5» stops at the comma and is refused. «1e3», «inf» and «nan» do parse,
  // so limits are left to ComprobarDouble.
  auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), leido);
  if (error != std::errc() || fin != s.data() + s.size()) return false;
  valor = leido;
  return true;
}

wxString ComprobarEntero(const wxString& texto, int minimo, int maximo, int& valor) {
  int leido = 0;
  if (!TextoAEnteroEstricto(texto, leido)) return MensajeEntero();
  valor = leido;
  if (leido < minimo || leido > maximo) return MensajeEnteroRango(minimo, maximo);
  return wxString();
}

wxString ComprobarDouble(const wxString& texto, double minimo, double maximo, double& valor) {
  double leido = 0;
  if (!TextoADoubleEstricto(texto, leido)) return MensajeNumero();
  valor = leido;
  // A value that is no number at all (nan) is outside every range too.
  if (!(leido >= minimo && leido <= maximo)) return MensajeNumeroRango(minimo, maximo);
  return wxString();
}

wxString ComprobarLongitud(const wxString& texto, size_t maximo) {
  if (texto.length() > maximo) return MensajeLongitud(maximo);
  return wxString();
}

wxString ComprobarImporte(const wxString& texto, COleCurrency& valor, const wxString& campo) {
  if (!LeerImporteCampo(texto, valor)) return MensajeImporte(campo);
  return wxString();
}

wxString FormatearDouble(double valor) {
  // Written by hand so that every nan reads the same, whatever its sign.
  if (std::isnan(valor)) return "nan";
  if (std::isinf(valor)) return valor < 0 ? "-inf" : "inf";
  char buffer[64];
  // Fifteen digits hide the binary rounding: 0.1 + 0.2 shows as «0.3». From 1e15 on the exponent
  // form appears, «1e+15».
  auto [fin, error] = std::to_chars(buffer, buffer + sizeof buffer, valor,
                                    std::chars_format::general, 15);
  if (error != std::errc()) return "0";
  // std::to_chars writes no terminating zero, so the length must be given.
  return wxString::FromAscii(buffer, fin - buffer);
}

wxString MensajeEntero() { return L"Introduzca un número entero."; }

wxString MensajeEnteroRango(int minimo, int maximo) {
  return wxString::Format(L"Introduzca un número entero entre %d y %d.", minimo, maximo);
}

wxString MensajeNumero() { return L"Introduzca un número."; }

wxString MensajeNumeroRango(double minimo, double maximo) {
  // The limits go through FormatearDouble so that they appear with the "." the field itself
  // accepts.
  return wxString(L"Introduzca un número entre ") + FormatearDouble(minimo) + " y " +
         FormatearDouble(maximo) + ".";
}

wxString MensajeLongitud(size_t maximo) {
  if (maximo == 1) return L"Introduzca como máximo 1 carácter.";
  return wxString::Format(L"Introduzca como máximo %d caracteres.", static_cast<int>(maximo));
}

wxString MensajeFecha() {
  return L"Fecha no válida: escriba el día, el mes y el año como dd/mm/aaaa (por ejemplo, 05/11/2026).";
}

wxString MensajeImporte(const wxString& campo) {
  // The name is joined on, not used as a format, so the "%" of «IVA 21%» stays as it is.
  const wxString donde = campo.empty() ? wxString() : wxString(L" en «") + campo + L"»";
  return L"Importe no válido" + donde +
         L": escríbalo con coma decimal, por ejemplo 12,50 (el punto solo separa los miles, como en "
         L"1.250,00).";
}

}  // namespace validacion
