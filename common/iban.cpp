#include "common/iban.h"

#include "common/bic.h"

namespace iban {

const wchar_t* const kCuentaValida = L"Cuenta Válida";
const wchar_t* const kErrorInicial = L"Error en cuenta";
const wchar_t* const kErrorAlEscribir = L"Error en Cuenta";
const wchar_t* const kMensajeIBANMalo = L"El IBAN no es correcto: bórrelo o introduzca uno correcto.";
const wchar_t* const kMensajeSinBIC =
    L"Debe introducir el código BIC del banco; si deja el campo en blanco, el programa "
    L"intentará calcularlo.";
const wchar_t* const kMensajeBICLargo =
    L"El código BIC debe tener 11 caracteres; si deja el campo en blanco, el programa "
    L"intentará calcularlo.";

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

Resultado Aceptar(CBanco& cuenta, const wxString& textoIBAN, const wxString& textoBIC,
                  const COleDateTime& fechaMandato) {
  cuenta.DescomponerCuenta(textoIBAN);
  cuenta.AsignarBIC(textoBIC);
  cuenta.AsignarFechaMandato(fechaMandato);

  Resultado r;
  if (textoIBAN.empty()) {
    r.cerrar = true;
  } else if (!cuenta.EsValida()) {
    r.mensaje = kMensajeIBANMalo;
  } else if (cuenta.ObtenerBIC().empty()) {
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
