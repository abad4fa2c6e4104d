#pragma once
// What the issuer form does with its row, without its window: the working
// copy it shows, how that copy goes into the row, the receipt counter's
// check and the confirmation that makes the row the issuer of the file.
#include <cstddef>

#include <wx/string.h>

#include "clients/datos_persona.h"
#include "db/recordset_tipado.h"

class CDaoDatabase;
class CPropietarioSet;

// The form's working copy: one text per control, the bank account as one
// IBAN text, and the receipt counter.
struct DatosPropietario : DatosPersona {
  long numero_recibo = 0;
  wxString iban;
  wxString bic;
  wxString datos_banco;
  wxString notas_recibo;
};

// Field limits, in characters.
struct LimitesPropietario : LimitesPersona {
  static constexpr std::size_t kIban = 34, kBic = 11, kDatosBanco = 80, kNotasRecibo = 500;
};

// The receipt counter's range: billing runs number receipts from it.
constexpr long kNumeroReciboMaximo = 99999999;
extern const wxString kMensajeNumeroRecibo;  // "El número de recibo no puede ser mayor que 99999999."
extern const wxString kMensajeSinNombre;     // "Debe poner un nombre"

// The current row as the form shows it: the account as prefix, bank,
// branch, control digits and number run together (empty for an account
// that has no part), and the document number without "-/_,. ".
DatosPropietario LeerDatosPropietario(const CPropietarioSet& rs);

// The working copy into the row's fields. The IBAN text goes into the five
// account columns only when it is a valid Spanish IBAN; then an empty BIC
// is looked up from the bank code. Otherwise the stored account stays. A
// BIC of 8 characters is stored as its 11 (CompletarBIC).
void EscribirDatosPropietario(const DatosPropietario& datos, CPropietarioSet& rs);

// What the form tells the user, as it stores the row `rs` holds, when the
// issuer has a bank account (the account its bank files are collected
// into) and a tax number that is not a Spanish NIF, NIE or CIF
// (MotivoNifNoValido): no bank file can then be made, since its creditor
// identifier is made from that number. The empty text otherwise. The
// number is stored all the same: an issuer who only prints receipts may
// keep any text there.
wxString AvisoNifEmisor(const CPropietarioSet& rs);

// Reads the receipt counter box. The empty text when `numero` took the
// value; otherwise the message to show (a text that is no whole number, or
// a number outside 0 to 99999999), and `numero` is left as it was.
wxString ComprobarNumeroRecibo(const wxString& texto, long& numero);

// Stores the pending row of `rs` (new or edited) and makes it the issuer of
// the whole file: every client and every receipt names it in `arrendador`,
// and the receipt work table is emptied. All of it is one transaction:
// TRUE when everything was stored; otherwise nothing was, and `rs` is
// editing the same row again (a new one, or the stored row) for the user to
// correct and try again. A refused save is shown by the set; the other
// database errors met, the undoing's and the taking up again's among them,
// go into `errores` in order for the window to show.
bool ConfirmarEmisor(CDaoDatabase* pDatabase, CPropietarioSet& rs, ErroresBase& errores);
