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

// The account as the IBAN field shows it, without separators; the empty
// text for an account that has no part at all (not "**", the mark of wrong
// control digits, which would make the user erase it before "Aceptar").
wxString TextoInicial(const CBanco& cuenta);

// Status shown when the dialog opens on an account whose IBAN text is `texto`.
wxString EstadoInicial(const CBanco& cuenta, const wxString& texto);

// What a change of the IBAN text shows.
struct Cambio {
  wxString estado;
  bool ponerBIC = false;  // the BIC field takes `bic` (empty for an unknown bank)
  wxString bic;
};
Cambio AlCambiarIBAN(const wxString& texto);

// "Aceptar": the three fields go into `cuenta` first, then the checks run.
// Closes when `mensaje` is empty; otherwise the message to show, and the
// dialog stays open.
struct Resultado {
  bool cerrar = false;
  wxString mensaje;
};
Resultado Aceptar(CBanco& cuenta, const wxString& textoIBAN, const wxString& textoBIC,
                  const COleDateTime& fechaMandato);

}  // namespace iban
