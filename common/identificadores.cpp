#include "common/identificadores.h"

#include <cstdint>

#include "common/caracteres.h"
#include "common/numeros.h"
#include "common/textos.h"

namespace {

// Weights of the CCC control digit, from the left of ten characters: the
// powers of 2 mod 11.
constexpr int kPesosCCC[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
constexpr size_t kLargoCCC = sizeof kPesosCCC / sizeof kPesosCCC[0];

// DigitoControlCCC over the code points of any text.
template <class Texto>
int DigitoControl(const Texto& texto) {
  const size_t largo = texto.size();
  const size_t desde = largo > kLargoCCC ? largo - kLargoCCC : 0;
  // The weight of the first character counted: as if zeros stood in front.
  const size_t peso = kLargoCCC - (largo - desde);
  std::int64_t suma = 0;
  for (size_t i = desde; i < largo; ++i)
    suma += (static_cast<std::int64_t>(texto[i]) - '0') * kPesosCCC[peso + i - desde];
  const std::int64_t d = 11 - ((suma % 11) + 11) % 11;
  if (d == 10) return 1;
  if (d == 11) return 0;
  return static_cast<int>(d);
}

// RestoMod97 over the code points of any text.
template <class Texto>
int Resto97(const Texto& texto, int inicio) {
  int resto = ((inicio % 97) + 97) % 97;
  for (const auto c : texto) {
    const int valor = ValorMod97(static_cast<char32_t>(c));
    resto = (resto * (valor >= 10 ? 100 : 10) + valor) % 97;
  }
  return resto;
}

// The code points of a text (a wxString holds them as wchar_t).
std::wstring_view Caracteres(const wxString& texto) {
  return std::wstring_view(texto.wc_str(), texto.length());
}

// The bytes of a text as code points 0 to 255.
std::basic_string_view<unsigned char> Bytes(std::string_view texto) {
  return {reinterpret_cast<const unsigned char*>(texto.data()), texto.size()};
}

}  // namespace

int DigitoControlCCC(const wxString& texto) { return DigitoControl(Caracteres(texto)); }

int DigitoControlCCCAscii(std::string_view texto) { return DigitoControl(Bytes(texto)); }

int ValorMod97(char32_t c) {
  if (EsDigitoAscii(c)) return static_cast<int>(c - U'0');
  if (EsMayusculaAscii(c)) return static_cast<int>(c - U'A') + 10;
  if (EsMinusculaAscii(c)) return static_cast<int>(c - U'a') + 10;
  return 0;
}

int RestoMod97(const wxString& texto, int inicio) { return Resto97(Caracteres(texto), inicio); }

int RestoMod97Ascii(std::string_view texto, int inicio) { return Resto97(Bytes(texto), inicio); }

wxString CalcularDigitosControlCuenta(const wxString& entidad, const wxString& oficina,
                                      const wxString& cuenta) {
  const int primero = DigitoControlCCC(RellenarCeros(entidad, 4) + RellenarCeros(oficina, 4));
  const int segundo = DigitoControlCCC(RellenarCeros(cuenta, 10));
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
  // "ES" becomes 14 28 and the check digits are first taken as 00. The text
  // is read in pieces of four characters (two for the last one), each as
  // TextoAEntero reads it, so that parts that hold something else than
  // digits still give a prefix; a piece beyond the end reads 0. An account
  // of digits is thus written as it is; a piece that reads as negative (one
  // that begins with "-") is written as a number of the same remainder.
  const wxString texto = entidad + oficina + dc + cuenta + "142800";
  wxString cifras;
  for (size_t desde = 0; desde < 26; desde += 4) {
    const int largo = desde < 24 ? 4 : 2;
    const int pieza = desde < texto.length() ? TextoAEntero(texto.Mid(desde, largo)) : 0;
    cifras += EnteroACeros(pieza >= 0 ? pieza : pieza % 97 + 97, largo);
  }
  // The remainder is 0 to 96, so the check digits are 02 to 98.
  const int control = 98 - RestoMod97(cifras);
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
    if (EsDigitoAscii(c.GetValue())) break;
    const wxUniChar mayuscula = LetraMayuscula(c);
    if (EsMayusculaAscii(mayuscula.GetValue())) {
      if (mayuscula == 'X') numero[i] = '0';
      if (mayuscula == 'Y') numero[i] = '1';
      if (mayuscula == 'Z') numero[i] = '2';
      break;
    }
  }
  return CalcularLetraNIF(TextoAEntero(numero));
}

namespace {

// The control character of an entity's NIF over its seven digits: 0 to 9;
// as a letter, that place in «JABCDEFGHI».
int ControlEntidad(const wxString& digitos) {
  int suma = 0;
  for (size_t i = 0; i < 7; ++i) {
    const int d = static_cast<int>(digitos[i].GetValue() - '0');
    // The first, third, fifth and seventh count doubled, digit by digit.
    suma += i % 2 == 0 ? d * 2 / 10 + d * 2 % 10 : d;
  }
  return (10 - suma % 10) % 10;
}

bool SoloDigitos(const wxString& texto) {
  for (wxUniChar c : texto)
    if (!EsDigitoAscii(c.GetValue())) return false;
  return true;
}

}  // namespace

wxString MotivoNifNoValido(const wxString& documento) {
  const wxString alfanumerico = ConvertirMayusculas(DejarAlfanumericos(documento));
  if (alfanumerico.empty()) return wxString::FromUTF8("está vacío");
  if (alfanumerico.length() > 9)
    return wxString::Format(wxString::FromUTF8("tiene %zu letras y cifras, y un NIF, NIE o CIF español tiene 9"),
                            alfanumerico.length());
  const wxString nif = RellenarCeros(alfanumerico, 9);
  const wxUniChar primero = nif[0], ultimo = nif[8];
  const wxString centro = nif.Mid(1, 7);
  const wxString kForma = wxString::FromUTF8("no tiene la forma de un NIF, NIE o CIF español");
  if (!SoloDigitos(centro)) return kForma;
  auto letraQueNoCorresponde = [&ultimo] {
    return wxString::Format(wxString::FromUTF8("la letra de control (%s) no corresponde al número"),
                            wxString(ultimo));
  };
  // A person: a DNI's eight digits, or K, L or M and seven.
  if (EsDigitoAscii(primero.GetValue()) || primero == 'K' || primero == 'L' || primero == 'M') {
    if (!EsMayusculaAscii(ultimo.GetValue())) return kForma;
    const wxString numero = EsDigitoAscii(primero.GetValue()) ? nif.Left(8) : centro;
    return CalcularLetraNIF(TextoAEntero(numero)) == wxString(ultimo) ? wxString() : letraQueNoCorresponde();
  }
  // A foreign resident: X, Y and Z stand for 0, 1 and 2 in front.
  if (primero == 'X' || primero == 'Y' || primero == 'Z') {
    if (!EsMayusculaAscii(ultimo.GetValue())) return kForma;
    return CalcularLetraNIFTexto(nif.Left(8)) == wxString(ultimo) ? wxString() : letraQueNoCorresponde();
  }
  // An entity.
  if (wxString("ABCDEFGHJNPQRSUVW").Find(primero) == wxNOT_FOUND) return kForma;
  const int control = ControlEntidad(centro);
  const bool conCifra = wxString("ABEH").Find(primero) != wxNOT_FOUND;
  const bool conLetra = wxString("NPQRSW").Find(primero) != wxNOT_FOUND;
  const bool cifraBien = ultimo == wxUniChar('0' + control);
  const bool letraBien = ultimo == wxUniChar(wxString("JABCDEFGHI")[static_cast<size_t>(control)]);
  if ((cifraBien && !conLetra) || (letraBien && !conCifra)) return wxString();
  if (!EsAlfanumericoAscii(ultimo.GetValue())) return kForma;
  return wxString::Format(wxString::FromUTF8("el carácter de control (%s) no corresponde al número"),
                          wxString(ultimo));
}

const wxString kSeparadoresDocumento = "-/_,. ";
