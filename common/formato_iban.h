#pragma once
// What the IBAN format of each SEPA country fixes beyond the ISO check
// digits: the IBAN's length and, where the country's account number
// carries them, its national check digits. A bank checks both; an account
// whose ISO check digits hold but whose national ones do not is an account
// typed wrong, and the bank returns its debit.
#include <string_view>

// The length of the IBANs of the country (its two capitals): 24 for "ES".
// 0 for a country whose banks give no IBANs of their own (a territory that
// uses another country's) or that is outside SEPA: nothing to check.
int LargoIbanPais(std::string_view pais);

// Whether the national check digits of an IBAN (capitals and digits, its
// country's length) hold. Checked where the country's format defines them
// and the same rule serves every bank of the country: Spain (the account
// code's two digits), the Czech Republic and Slovakia (the prefix's and the
// number's weighted sums, mod 11), Belgium (mod 97), France and Monaco (the
// RIB key), Italy and San Marino (the CIN letter), Portugal (the NIB's mod
// 97), Finland (Luhn), Norway (mod 11), Hungary and Poland (weighted sums
// mod 10), Croatia (ISO 7064 MOD 11,10) and Slovenia, Serbia, Montenegro
// and North Macedonia (ISO 7064 MOD 97-10). True for every other account:
// a check whose rule varies by bank, or that a country's format leaves
// open, refuses nothing.
bool DigitosNacionalesValidos(std::string_view iban);
