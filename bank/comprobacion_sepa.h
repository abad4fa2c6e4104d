#pragma once
// What a bank checks in a SEPA direct-debit file, checked before the file is
// written: accounts, BICs, the creditor identifier, amounts and the texts
// that must not be empty. A receipt that fails is left out of the file and
// shown to the user with the reason; a creditor that fails stops the file.
#include <wx/string.h>

#include <vector>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

struct DatosReciboSepa;

// An IBAN: two capitals, two check digits, up to 30 letters or digits and
// the ISO 7064 MOD 97-10 check; a Spanish one has 24 characters and the
// control digits of its account code (CCC) hold.
bool ValidarIban(const wxString& iban);
// A BIC: six letters, a letter or digit 2-9, a letter or digit other than
// "O", and an optional branch of three letters or digits; capitals only.
bool ValidarBic(const wxString& bic);
// A SEPA creditor identifier: country, check digits, a three-character
// business code and a national identifier whose MOD 97-10 check (taken
// without the business code) holds.
bool ValidarIdentificadorAcreedor(const wxString& identificador);
// An amount a bank accepts in a debit: 0.01 to 999,999,999.99 once rounded
// to cents.
bool ImporteSepaValido(const COleCurrency& importe);

constexpr long long kImporteMaximoSepa = 99999999999LL;  // in cents

// The reason a receipt (completed with CompletarDatosReciboSepa) cannot go
// into a file collected on `fechaCobro`, in the words shown to the user;
// empty when it can. Besides the amount, the holder, the mandate reference,
// the account and the BIC, the account's country must take SEPA direct
// debits, the account have its country's length and national check digits
// (formato_iban.h), the BIC be of the account's country, and the mandate be
// signed on the collection date or before.
wxString MotivoExclusion(const DatosReciboSepa& datos, const COleDateTime& fechaCobro);

// The issuer's data the file needs.
struct DatosAcreedorSepa {
  wxString nombre;
  wxString nif;
  wxString banco;
  wxString sucursal;
  wxString dc;
  wxString ccc;
  wxString iban;  // prefix, may be empty
  wxString bic;
  wxString calle;  // `via`, a blank when it is not empty, and `direccion`
  wxString localidad;
  wxString cp;
  int sufijo = 0;
};

// What stops the whole file, one message per fault; empty when none. The
// issuer's tax number must be a Spanish NIF, NIE or CIF (MotivoNifNoValido):
// the creditor identifier is made from it.
std::vector<wxString> ComprobarAcreedor(const DatosAcreedorSepa& acreedor);
// The same as one text for the user, a line per fault; empty when none.
wxString TextoFallosAcreedor(const DatosAcreedorSepa& acreedor);

// A receipt left out of a file, as shown to the user.
struct ReciboExcluido {
  long ref = 0;
  wxString cliente;
  COleCurrency importe;
  wxString motivo;
};

// The text that tells the user which receipts stay out of the file and why,
// by client; at most `maximo` of them, then how many more.
wxString TextoRecibosExcluidos(const std::vector<ReciboExcluido>& excluidos, size_t maximo = 30);
