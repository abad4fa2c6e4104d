#include "common/formato_iban.h"

#include <cstdint>

#include "common/caracteres.h"
#include "common/identificadores.h"

namespace {

bool Cifras(std::string_view t) {
  for (char c : t)
    if (!EsDigitoAscii(static_cast<unsigned char>(c))) return false;
  return true;
}

int Cifra(char c) { return c - '0'; }

// The digits weighed one by one, from the left.
template <size_t N>
int SumaPonderada(std::string_view cifras, const int (&pesos)[N]) {
  int suma = 0;
  for (size_t i = 0; i < N && i < cifras.size(); ++i) suma += Cifra(cifras[i]) * pesos[i];
  return suma;
}

std::uint64_t Numero(std::string_view cifras) {
  std::uint64_t n = 0;
  for (char c : cifras) n = n * 10 + static_cast<std::uint64_t>(Cifra(c));
  return n;
}

// Bank and branch, then the account number, each with its CCC digit.
bool Espana(std::string_view bban) {
  return Cifras(bban) && bban[8] == '0' + DigitoControlCCCAscii(bban.substr(0, 8)) &&
         bban[9] == '0' + DigitoControlCCCAscii(bban.substr(10, 10));
}

// Bank (4), the number's prefix (6) and the number (10): the prefix and
// the number each weigh a multiple of 11.
bool ChequiaEslovaquia(std::string_view bban) {
  static const int kPrefijo[] = {10, 5, 8, 4, 2, 1};
  static const int kNumero[] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
  return Cifras(bban) && SumaPonderada(bban.substr(4, 6), kPrefijo) % 11 == 0 &&
         SumaPonderada(bban.substr(10, 10), kNumero) % 11 == 0;
}

// Bank and account (10) and their remainder by 97 (97 for 0).
bool Belgica(std::string_view bban) {
  if (!Cifras(bban)) return false;
  const int resto = static_cast<int>(Numero(bban.substr(0, 10)) % 97);
  return (resto == 0 ? 97 : resto) == static_cast<int>(Numero(bban.substr(10, 2)));
}

// The RIB: bank (5), branch (5), account (11, letters counting as the
// digits 1 to 9 in turn) and key (2): 89 × bank + 15 × branch + 3 × account
// + key is a multiple of 97.
bool FranciaMonaco(std::string_view bban) {
  if (!Cifras(bban.substr(0, 10)) || !Cifras(bban.substr(21, 2))) return false;
  std::uint64_t cuenta = 0;
  for (char c : bban.substr(10, 11)) {
    int valor;
    if (EsDigitoAscii(static_cast<unsigned char>(c)))
      valor = Cifra(c);
    else if (EsMayusculaAscii(static_cast<unsigned char>(c)))
      // A-I 1-9, J-R 1-9, S-Z 2-9.
      valor = c <= 'I' ? c - 'A' + 1 : c <= 'R' ? c - 'J' + 1 : c - 'S' + 2;
    else
      return false;
    cuenta = cuenta * 10 + static_cast<std::uint64_t>(valor);
  }
  const std::uint64_t suma =
      89 * Numero(bban.substr(0, 5)) + 15 * Numero(bban.substr(5, 5)) + 3 * cuenta + Numero(bban.substr(21, 2));
  return suma % 97 == 0;
}

// The CIN, a letter in front of bank (5), branch (5) and account (12): the
// characters in odd places count by a table of their own, those in even
// places as themselves (digits 0-9, letters 0-25); the sum mod 26 is the
// letter.
bool ItaliaSanMarino(std::string_view bban) {
  static const int kImpares[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18,
                                   20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
  if (!EsMayusculaAscii(static_cast<unsigned char>(bban[0])) || !Cifras(bban.substr(1, 10))) return false;
  int suma = 0;
  for (size_t i = 1; i < bban.size(); ++i) {
    const char c = bban[i];
    int valor;
    if (EsDigitoAscii(static_cast<unsigned char>(c)))
      valor = Cifra(c);
    else if (EsMayusculaAscii(static_cast<unsigned char>(c)))
      valor = c - 'A';
    else
      return false;
    suma += i % 2 == 1 ? kImpares[valor] : valor;
  }
  return bban[0] == 'A' + suma % 26;
}

// The whole account number, its check digits last, leaves 1 mod 97.
bool Mod97(std::string_view bban) { return Cifras(bban) && RestoMod97Ascii(bban) == 1; }

// Luhn over the whole number.
bool Finlandia(std::string_view bban) {
  if (!Cifras(bban)) return false;
  int suma = 0;
  for (size_t i = 0; i < bban.size(); ++i) {
    int d = Cifra(bban[bban.size() - 1 - i]);
    if (i % 2 == 1) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
    suma += d;
  }
  return suma % 10 == 0;
}

// Eleven digits, the last the mod 11 check of the other ten. The accounts
// of the registration number 0000 follow a rule of their own and are left
// alone.
bool Noruega(std::string_view bban) {
  static const int kPesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  if (!Cifras(bban)) return false;
  if (bban.substr(0, 4) == "0000") return true;
  const int resto = SumaPonderada(bban, kPesos) % 11;
  const int control = resto == 0 ? 0 : 11 - resto;
  return control != 10 && Cifra(bban[10]) == control;
}

// Bank and branch (8, the last a check digit), then the account (16, its
// last a check digit; a short one ends in eight zeros): each weighs 9, 7,
// 3, 1, 9 ... to a multiple of 10.
bool Hungria(std::string_view bban) {
  if (!Cifras(bban)) return false;
  auto cuadra = [](std::string_view parte) {
    static const int kPesos[] = {9, 7, 3, 1};
    int suma = 0;
    for (size_t i = 0; i < parte.size(); ++i) suma += Cifra(parte[i]) * kPesos[i % 4];
    return suma % 10 == 0;
  };
  return cuadra(bban.substr(0, 8)) && cuadra(bban.substr(8, 16));
}

// The bank's eight-digit settlement number weighs 3, 9, 7, 1 ... to a
// multiple of 10.
bool Polonia(std::string_view bban) {
  static const int kPesos[] = {3, 9, 7, 1, 3, 9, 7, 1};
  return Cifras(bban) && SumaPonderada(bban.substr(0, 8), kPesos) % 10 == 0;
}

// ISO 7064 MOD 11,10 over digits whose last is the check digit.
bool Mod11_10(std::string_view cifras) {
  int producto = 10;
  for (size_t i = 0; i + 1 < cifras.size(); ++i) {
    int suma = (producto + Cifra(cifras[i])) % 10;
    if (suma == 0) suma = 10;
    producto = suma * 2 % 11;
  }
  return (11 - producto) % 10 == Cifra(cifras.back());
}

// The bank (7) and the account (10), each with its check digit last.
bool Croacia(std::string_view bban) {
  return Cifras(bban) && Mod11_10(bban.substr(0, 7)) && Mod11_10(bban.substr(7, 10));
}

struct FormatoPais {
  const char* pais;
  int largo;
  bool (*nacional)(std::string_view bban);  // null: none to check
};

// The IBAN formats of the SEPA countries that give IBANs of their own.
const FormatoPais kFormatos[] = {
    {"AD", 24, nullptr},           {"AL", 28, nullptr},          {"AT", 20, nullptr},
    {"BE", 16, Belgica},           {"BG", 22, nullptr},          {"CH", 21, nullptr},
    {"CY", 28, nullptr},           {"CZ", 24, ChequiaEslovaquia}, {"DE", 22, nullptr},
    {"DK", 18, nullptr},           {"EE", 20, nullptr},          {"ES", 24, Espana},
    {"FI", 18, Finlandia},         {"FR", 27, FranciaMonaco},    {"GB", 22, nullptr},
    {"GI", 23, nullptr},           {"GR", 27, nullptr},          {"HR", 21, Croacia},
    {"HU", 28, Hungria},           {"IE", 22, nullptr},          {"IS", 26, nullptr},
    {"IT", 27, ItaliaSanMarino},   {"LI", 21, nullptr},          {"LT", 20, nullptr},
    {"LU", 20, nullptr},           {"LV", 21, nullptr},          {"MC", 27, FranciaMonaco},
    {"MD", 24, nullptr},           {"ME", 22, Mod97},            {"MK", 19, Mod97},
    {"MT", 31, nullptr},           {"NL", 18, nullptr},          {"NO", 15, Noruega},
    {"PL", 28, Polonia},           {"PT", 25, Mod97},            {"RO", 24, nullptr},
    {"RS", 22, Mod97},             {"SE", 24, nullptr},          {"SI", 19, Mod97},
    {"SK", 24, ChequiaEslovaquia}, {"SM", 27, ItaliaSanMarino},  {"VA", 22, nullptr},
};

const FormatoPais* Formato(std::string_view pais) {
  for (const FormatoPais& f : kFormatos)
    if (pais == f.pais) return &f;
  return nullptr;
}

}  // namespace

int LargoIbanPais(std::string_view pais) {
  const FormatoPais* f = Formato(pais);
  return f ? f->largo : 0;
}

bool DigitosNacionalesValidos(std::string_view iban) {
  if (iban.size() < 4) return true;
  const FormatoPais* f = Formato(iban.substr(0, 2));
  if (!f || !f->nacional || static_cast<int>(iban.size()) != f->largo) return true;
  return f->nacional(iban.substr(4));
}
