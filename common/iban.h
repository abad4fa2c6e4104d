#pragma once
// Decisions of the IBAN dialog, without its window: the status line shown
// for a typed account, the BIC that goes with it, and what "Aceptar" does.
#include <wx/string.h>

#include "common/banco.h"
#include "platform/ole_datetime.h"

namespace iban {

extern const wchar_t* const kCuentaValida;     // "Cuenta Válida"
extern const wchar_t* const kErrorInicial;     // "Error en cuenta" (when the dialog opens)
extern const wchar_t* const kErrorAlEscribir;  // "Error en Cuenta" (while typing)
extern const wchar_t* const kMensajeIBANMalo;
extern const wchar_t* const kMensajeSinBIC;
extern const wchar_t* const kMensajeBICLargo;
extern const wchar_t* const kMensajeFirmaFutura;
// What a right account looks like, the line under the status of a wrong one.
extern const wchar_t* const kCuentaCorrecta;

// Which part of a typed account is wrong, in the user's words ("la entidad
// lleva solo cifras", "la segunda cifra de control (DC) no cuadra con el
// número de cuenta"); empty for an empty text or a right account. The
// program keeps Spanish accounts only: one of another country is told as
// such, not as a wrong one.
wxString ParteErronea(const wxString& texto);
// "El programa solo guarda cuentas españolas ..." for an account of the
// SEPA country `pais`, which "Aceptar" refuses.
wxString MensajeCuentaExtranjera(const wxString& pais);

// Why a bank refuses to debit the account, in the words shown to the user;
// empty when it does not. A bank client's account must pass: its country
// takes SEPA direct debits (an account without IBAN prefix is Spanish), its
// BIC, when it has one, is of the account's country, and its mandate was
// not signed after `hoy`.
wxString MotivoCuentaSinAdeudos(const CBanco& cuenta, const COleDateTime& hoy);
// The pieces of that answer.
wxString MensajeFueraDeSepa(const wxString& pais);
wxString MensajeBICDeOtroPais(const wxString& paisBic, const wxString& paisCuenta);

// The account as the IBAN field shows it, without separators; the empty
// text for an account that has no part at all (not "**", the mark of wrong
// control digits, which would make the user erase it before "Aceptar").
wxString TextoInicial(const CBanco& cuenta);

// The status of an account as stored: "Cuenta Válida", or `error` ("Error
// en Cuenta") with which part is wrong and, on a second line, what a right
// one looks like. Its parts are read as stored, not as the field shows
// them (which hides a wrong part).
wxString EstadoCuentaGuardada(const CBanco& cuenta, const wchar_t* error);
// Status shown when the dialog opens on an account whose IBAN text is
// `texto`: empty for an empty text, else EstadoCuentaGuardada with "Error
// en cuenta".
wxString EstadoInicial(const CBanco& cuenta, const wxString& texto);

// What a change of the IBAN text shows; the status of a wrong account as
// EstadoInicial's.
struct Cambio {
  wxString estado;
  bool ponerBIC = false;  // the BIC field takes `bic` (empty for an unknown bank)
  wxString bic;
};
Cambio AlCambiarIBAN(const wxString& texto);

// "Aceptar": the three fields go into `cuenta` first, then the checks run.
// Closes when `mensaje` is empty; otherwise the message to show, and the
// dialog stays open with the focus on the field to mend. A BIC of 8
// characters is kept completed with "XXX", the bank's main office, as banks
// read it; one of another length is refused. `hoy` is the last day a
// mandate may have been signed.
struct Resultado {
  enum Campo { ninguno, iban, bic, fecha };
  bool cerrar = false;
  wxString mensaje;
  Campo campo = ninguno;
};
Resultado Aceptar(CBanco& cuenta, const wxString& textoIBAN, const wxString& textoBIC,
                  const COleDateTime& fechaMandato,
                  const COleDateTime& hoy = COleDateTime::GetCurrentTime());

}  // namespace iban
