#pragma once
// The countries whose accounts take SEPA direct debits, and the country an
// IBAN or a BIC names. One table for every check that asks it: the client's
// account, the IBAN dialog and the bank file.
#include <wx/string.h>

#include <string_view>

// True when the two-letter country code (ISO 3166, capitals) is one of the
// SEPA countries or territories.
bool EsPaisSepa(const wxString& pais);
bool EsPaisSepa(std::string_view pais);
inline bool EsPaisSepa(const char* pais) { return EsPaisSepa(std::string_view(pais)); }

// The country of an IBAN: its first two characters, in capitals.
wxString PaisDeIban(const wxString& iban);
// The country of a BIC: its 5th and 6th characters, in capitals.
wxString PaisDeBic(const wxString& bic);

// True when the BIC belongs to the IBAN's country. A territory whose banks
// give accounts of another country (Guadeloupe, Guernsey, Åland ...) counts
// as that country.
bool BicDelPaisDelIban(const wxString& bic, const wxString& iban);
// The same over the bytes of a BIC and an IBAN already in capitals.
bool BicDelPaisDelIban(std::string_view bic, std::string_view iban);
inline bool BicDelPaisDelIban(const char* bic, const char* iban) {
  return BicDelPaisDelIban(std::string_view(bic), std::string_view(iban));
}
