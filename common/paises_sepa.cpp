#include "common/paises_sepa.h"

#include <string>

#include "common/textos.h"

namespace {

// A SEPA country or territory and the country of the IBANs its banks give:
// its own code, or the code of the country whose accounts it uses.
struct PaisSepa {
  const char* pais;
  const char* iban;
};

// The geographical scope of the EPC's SEPA payment schemes (its "List of
// countries and territories of the SEPA schemes' geographical scope") as
// it stands since May 2025, when Serbia joined. When the EPC changes it,
// change this list and the date.
const PaisSepa kPaisesSepa[] = {
    // The European Union.
    {"AT", "AT"}, {"BE", "BE"}, {"BG", "BG"}, {"CY", "CY"}, {"CZ", "CZ"}, {"DE", "DE"}, {"DK", "DK"},
    {"EE", "EE"}, {"ES", "ES"}, {"FI", "FI"}, {"FR", "FR"}, {"GR", "GR"}, {"HR", "HR"}, {"HU", "HU"},
    {"IE", "IE"}, {"IT", "IT"}, {"LT", "LT"}, {"LU", "LU"}, {"LV", "LV"}, {"MT", "MT"}, {"NL", "NL"},
    {"PL", "PL"}, {"PT", "PT"}, {"RO", "RO"}, {"SE", "SE"}, {"SI", "SI"}, {"SK", "SK"},
    // The rest of the European Economic Area.
    {"IS", "IS"}, {"LI", "LI"}, {"NO", "NO"},
    // The other countries the schemes reach.
    {"AD", "AD"}, {"AL", "AL"}, {"CH", "CH"}, {"GB", "GB"}, {"GI", "GI"}, {"MC", "MC"}, {"MD", "MD"},
    {"ME", "ME"}, {"MK", "MK"}, {"RS", "RS"}, {"SM", "SM"}, {"VA", "VA"},
    // Territories whose banks give accounts of another country.
    {"AX", "FI"}, {"BL", "FR"}, {"GF", "FR"}, {"GP", "FR"}, {"MF", "FR"}, {"MQ", "FR"}, {"PM", "FR"},
    {"RE", "FR"}, {"YT", "FR"}, {"GG", "GB"}, {"IM", "GB"}, {"JE", "GB"},
};

const PaisSepa* Buscar(std::string_view pais) {
  if (pais.size() != 2) return nullptr;
  for (const PaisSepa& p : kPaisesSepa)
    if (pais == p.pais) return &p;
  return nullptr;
}

std::string Bytes(const wxString& texto) { return texto.IsAscii() ? texto.ToStdString() : std::string(); }

// Two characters from `desde`, upper-cased (ASCII letters only).
wxString Pais(const wxString& texto, size_t desde) {
  if (texto.length() < desde + 2) return wxString();
  wxString pais = texto.Mid(desde, 2);
  for (auto it = pais.begin(); it != pais.end(); ++it) *it = LetraMayuscula(*it);
  return pais;
}

}  // namespace

bool EsPaisSepa(std::string_view pais) { return Buscar(pais) != nullptr; }

bool EsPaisSepa(const wxString& pais) { return Buscar(Bytes(pais)) != nullptr; }

wxString PaisDeIban(const wxString& iban) { return Pais(iban, 0); }

wxString PaisDeBic(const wxString& bic) { return Pais(bic, 4); }

bool BicDelPaisDelIban(std::string_view bic, std::string_view iban) {
  if (bic.size() < 6 || iban.size() < 2) return false;
  const std::string_view deBic = bic.substr(4, 2), deIban = iban.substr(0, 2);
  if (deBic == deIban) return true;
  const PaisSepa* territorio = Buscar(deBic);
  return territorio && deIban == territorio->iban;
}

bool BicDelPaisDelIban(const wxString& bic, const wxString& iban) {
  const wxString deBic = PaisDeBic(bic), deIban = PaisDeIban(iban);
  if (deBic.empty() || deIban.empty()) return false;
  const std::string bytesBic = Bytes("XXXX" + deBic), bytesIban = Bytes(deIban);
  return BicDelPaisDelIban(std::string_view(bytesBic), std::string_view(bytesIban));
}
