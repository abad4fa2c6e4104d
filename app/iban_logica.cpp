/*
 * Holds the decisions of an IBAN entry form without touching any window. TextoInicial and
 * EstadoInicial give what to show at the start, AlCambiarIBAN answers each change of the text, and
 * Aceptar fills the account and says whether to close or which message to show.
 */
#include "app/iban_logica.h"

#include "common/bic.h"

namespace iban {

const char* const kCuentaValida = "Cuenta Valida";
// Differs from the next text only in its capital letter; one is for the opening state, the other
// for typing.
const char* const kErrorInicial = "Error en cuenta";
const char* const kErrorAlEscribir = "Error en Cuenta";
const char* const kMensajeIBANMalo = "El IBAN no es correcto, borrelo o introduzca uno correcto.";
const char* const kMensajeSinBIC =
    "Debe introducir el codigo BIC del Banco, si deja el campo en blanco el programa lo "
    "intentara calcula.";
const char* const kMensajeBICLargo =
    "El codigo BIC debe tener 11 caracteres, si deja el campo en blanco el programa lo "
    "intentara calcula.";

wxString TextoInicial(const CBanco& cuenta) {
  if (cuenta.ObtenerPrefijoIBAN().empty() && cuenta.ObtenerEntidad().empty() &&
      cuenta.ObtenerOficina().empty() && cuenta.ObtenerDC().empty() &&
      cuenta.ObtenerCuenta().empty())
    return wxString();
  return cuenta.ObtenerIBANFormateado(wxString());
}

wxString EstadoInicial(const CBanco& cuenta, const wxString& texto) {
  if (texto.empty()) return wxString();
  return cuenta.EsValida() ? kCuentaValida : kErrorInicial;
}

// Works on a temporary account, so typing never alters the real one. With an empty or invalid text
// ponerBIC is not set here.
Cambio AlCambiarIBAN(const wxString& texto) {
  Cambio cambio;
  if (texto.empty()) return cambio;
  CBanco temporal;
  temporal.DescomponerCuenta(texto);
  if (temporal.EsValida()) {
    cambio.estado = kCuentaValida;
    cambio.ponerBIC = true;
    cambio.bic = BuscarBIC(temporal.ObtenerEntidad());
  } else {
    cambio.estado = kErrorAlEscribir;
  }
  return cambio;
}

// The account takes the typed values before they are checked, so it has changed even when a
// message comes back.
Resultado Aceptar(CBanco& cuenta, const wxString& textoIBAN, const wxString& textoBIC,
                  const COleDateTime& fechaMandato) {
  cuenta.DescomponerCuenta(textoIBAN);
  cuenta.AsignarBIC(textoBIC);
  cuenta.AsignarFechaMandato(fechaMandato);

  Resultado r;
  // An empty IBAN closes whatever the BIC says.
  if (textoIBAN.empty()) {
    r.cerrar = true;
  } else if (!cuenta.EsValida()) {
    r.mensaje = kMensajeIBANMalo;
  } else if (cuenta.ObtenerBIC().empty()) {
    // Only a blank BIC is looked up, by bank code; the user is asked for it when none is found.
    cuenta.AsignarBIC(BuscarBIC(cuenta.ObtenerEntidad()));
    if (cuenta.ObtenerBIC().empty())
      r.mensaje = kMensajeSinBIC;
    else
      r.cerrar = true;
  } else if (cuenta.ObtenerBIC().length() != 11) {
    r.mensaje = kMensajeBICLargo;
  } else {
    r.cerrar = true;
  }
  return r;
}

}  // namespace iban
