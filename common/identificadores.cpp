#include "common/identificadores.h"

#include <cstdint>

#include "common/numeros.h"
#include "common/textos.h"

namespace {

// One CCC control digit over `digitos` with the given weights.
int DigitoControl(const wxString& digitos, const int* pesos, size_t n) {
  std::int64_t suma = 0;
  for (size_t i = 0; i < n && i < digitos.length(); ++i)
    suma += (static_cast<std::int64_t>(digitos[i].GetValue()) - '0') * pesos[i];
  const std::int64_t resto = ((suma % 11) + 11) % 11;
  const std::int64_t d = 11 - resto;
  if (d == 10) return 1;
  if (d == 11) return 0;
  return static_cast<int>(d);
}

// The number a piece of the IBAN text writes; a piece beyond the end is 0.
int Trozo(const wxString& texto, size_t desde, size_t largo) {
  if (desde >= texto.length()) return 0;
  return TextoAEntero(texto.Mid(desde, largo));
}

int Modulo97(std::int64_t valor) { return static_cast<int>(((valor % 97) + 97) % 97); }

}  // namespace

wxString CalcularDigitosControlCuenta(const wxString& entidad, const wxString& oficina,
                                      const wxString& cuenta) {
  static const int kPesosEntidad[] = {4, 8, 5, 10, 9, 7, 3, 6};
  static const int kPesosCuenta[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
  const wxString entidadOficina = RellenarCeros(entidad, 4) + RellenarCeros(oficina, 4);
  const wxString digitosCuenta = RellenarCeros(cuenta, 10);
  const int primero = DigitoControl(entidadOficina, kPesosEntidad, 8);
  const int segundo = DigitoControl(digitosCuenta, kPesosCuenta, 10);
  wxString digitos;
  digitos << wxUniChar('0' + primero) << wxUniChar('0' + segundo);
  return digitos;
}

bool ValidarCCC(const wxString& entidad, const wxString& oficina, const wxString& dc,
                const wxString& cuenta) {
  return CalcularDigitosControlCuenta(entidad, oficina, cuenta) == RellenarCeros(dc, 2);
}

wxString CalcularPrefijoIBAN(const wxString& entidad, const wxString& oficina,
                             const wxString& dc, const wxString& cuenta) {
  if (entidad.empty() || oficina.empty() || cuenta.empty()) return wxString();
  // "ES" becomes 14 28 and the check digits are first taken as 00.
  const wxString texto = entidad + oficina + dc + cuenta + "142800";
  int r = Modulo97(Trozo(texto, 0, 4));
  for (size_t desde = 4; desde <= 20; desde += 4)
    r = Modulo97(static_cast<std::int64_t>(r) * 10000 + Trozo(texto, desde, 4));
  r = Modulo97(static_cast<std::int64_t>(r) * 100 + Trozo(texto, 24, 2));
  // r is 0 to 96, so the check digits are 02 to 98.
  const int control = 98 - r;
  wxString prefijo("ES");
  prefijo << wxUniChar('0' + control / 10) << wxUniChar('0' + control % 10);
  return prefijo;
}

wxString CalcularLetraNIF(int numero) {
  static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
  if (numero < 0) return wxString();
  return wxString(wxUniChar(kLetras[RestoDivision(numero, 23)]));
}

wxString CalcularLetraNIFTexto(const wxString& texto) {
  // The first character that is a letter or digit decides whether the
  // number is a NIE; X, Y and Z are the digits 0, 1 and 2 in front.
  wxString numero = texto;
  for (size_t i = 0; i < numero.length(); ++i) {
    const wxUniChar c = numero[i];
    if (c >= '0' && c <= '9') break;
    const wxUniChar mayuscula = LetraMayuscula(c);
    if (mayuscula >= 'A' && mayuscula <= 'Z') {
      if (mayuscula == 'X') numero[i] = '0';
      if (mayuscula == 'Y') numero[i] = '1';
      if (mayuscula == 'Z') numero[i] = '2';
      break;
    }
  }
  return CalcularLetraNIF(TextoAEntero(numero));
}

const wxString kSeparadoresDocumento = "-/_,. ";
