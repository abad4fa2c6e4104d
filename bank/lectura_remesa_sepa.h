#pragma once
// A SEPA direct-debit file read back, to tell whether a file is the one a
// bank-file run recorded: the message identifier, count and sum of its
// group header, the collection date of each batch, and of each debit the
// receipt it names and its amount. The file is checked against the schema
// as it is read, and memory grows only with the number of debits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "bank/esquema_sepa.h"

struct AdeudoLeido {
  long long ref = -1;          // the receipt its end-to-end identifier names; -1 for none
  std::int64_t centimos = -1;  // its amount in cents; -1 when it is not one in cents
};

struct RemesaSepaLeida {
  std::string idMensaje;
  long long numero = -1;                 // the group header's count of debits
  std::int64_t centimos = -1;            // the group header's sum, in cents; -1 when it is not one
  std::vector<std::string> fechasCobro;  // each batch's collection date, as written (YYYY-MM-DD)
  std::vector<AdeudoLeido> adeudos;
};

// Reads the document `leer` gives. False, with the reason, when it is not
// a direct-debit document of the schema.
bool LeerRemesaSepa(const LeerDocumento& leer, RemesaSepaLeida& remesa, wxString& error);

// The receipt an end-to-end identifier written by this program names: its
// first 16 characters are the receipt's key in digits (the time follows);
// -1 when they are not.
long long RefDeIdentificadorSepa(std::string_view identificador);

// An amount written as the schema's decimal ("1234.5", "0.01"), in cents;
// -1 when it is not one or has a fraction of a cent.
std::int64_t CentimosDeImporteSepa(std::string_view texto);
