#include "common/iban.h"

#include "common/bic.h"
#include "common/caracteres.h"
#include "common/paises_sepa.h"
#include "common/textos.h"

namespace iban {

const wchar_t* const kCuentaValida = L"Cuenta Válida";
const wchar_t* const kErrorInicial = L"Error en cuenta";
const wchar_t* const kErrorAlEscribir = L"Error en Cuenta";
const wchar_t* const kMensajeIBANMalo = L"El IBAN no es correcto: bórrelo o introduzca uno correcto.";
const wchar_t* const kMensajeSinBIC =
    L"Debe introducir el código BIC del banco; si deja el campo en blanco, el programa "
    L"intentará calcularlo.";
const wchar_t* const kMensajeBICLargo =
    L"El código BIC debe tener 8 u 11 caracteres; si deja el campo en blanco, el programa "
    L"intentará calcularlo.";
const wchar_t* const kMensajeFirmaFutura =
    L"La fecha de firma del mandato no puede ser posterior a hoy: un banco no acepta un mandato que "
    L"aún no se ha firmado.";

namespace {

// The country of an account typed as an IBAN of another country than Spain
// (two letters and two digits in front); empty for anything else.
wxString PaisExtranjeroTecleado(const wxString& texto) {
  const wxString limpio = DejarAlfanumericos(ConvertirMayusculasSinAcentos(texto));
  if (limpio.length() < 4) return wxString();
  if (!EsMayusculaAscii(limpio[0].GetValue()) || !EsMayusculaAscii(limpio[1].GetValue()) ||
      !EsDigitoAscii(limpio[2].GetValue()) || !EsDigitoAscii(limpio[3].GetValue()))
    return wxString();
  const wxString pais = limpio.Left(2);
  return pais == "ES" ? wxString() : pais;
}

// The country of a stored account: that of its IBAN prefix; Spain for an
// account code without one, or with one that names no country (a prefix
// typed wrong, which the account's own check reports).
wxString PaisDeCuenta(const CBanco& cuenta) {
  const wxString prefijo = cuenta.ObtenerPrefijoIBAN();
  if (prefijo.length() < 2 || !EsMayusculaAscii(prefijo[0].GetValue()) ||
      !EsMayusculaAscii(prefijo[1].GetValue()))
    return "ES";
  return prefijo.Left(2);
}

bool FirmadoDespuesDe(const COleDateTime& firma, const COleDateTime& hoy) {
  if (firma.GetStatus() != COleDateTime::valid || hoy.GetStatus() != COleDateTime::valid) return false;
  const auto dia = [](const COleDateTime& f) { return f.GetYear() * 10000 + f.GetMonth() * 100 + f.GetDay(); };
  return dia(firma) > dia(hoy);
}

}  // namespace

wxString MensajeFueraDeSepa(const wxString& pais) {
  return wxString::Format(wxString::FromUTF8("La cuenta es de un país fuera de la zona SEPA (%s): no admite "
                                             "adeudos domiciliados."),
                          pais);
}

wxString MensajeBICDeOtroPais(const wxString& paisBic, const wxString& paisCuenta) {
  return wxString::Format(wxString::FromUTF8("El código BIC es de otro país (%s, sus letras 5.ª y 6.ª) que la "
                                             "cuenta (%s): corríjalo, o déjelo en blanco y el programa "
                                             "intentará calcularlo."),
                          paisBic, paisCuenta);
}

wxString MotivoCuentaSinAdeudos(const CBanco& cuenta, const COleDateTime& hoy) {
  const wxString pais = PaisDeCuenta(cuenta);
  if (!EsPaisSepa(pais)) return MensajeFueraDeSepa(pais);
  const wxString bic = cuenta.ObtenerBIC();
  if (!bic.empty() && !BicDelPaisDelIban(bic, pais)) return MensajeBICDeOtroPais(PaisDeBic(bic), pais);
  if (FirmadoDespuesDe(cuenta.ObtenerFechaMandato(), hoy)) return kMensajeFirmaFutura;
  return wxString();
}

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
                  const COleDateTime& fechaMandato, const COleDateTime& hoy) {
  cuenta.DescomponerCuenta(textoIBAN);
  cuenta.AsignarBIC(textoBIC);
  cuenta.AsignarFechaMandato(fechaMandato);

  Resultado r;
  auto rechazar = [&r](const wxString& mensaje, Resultado::Campo campo) {
    r.mensaje = mensaje;
    r.campo = campo;
    return r;
  };
  if (textoIBAN.empty()) {
    r.cerrar = true;
    return r;
  }
  const wxString extranjero = PaisExtranjeroTecleado(textoIBAN);
  if (!extranjero.empty() && !EsPaisSepa(extranjero))
    return rechazar(MensajeFueraDeSepa(extranjero), Resultado::iban);
  if (!cuenta.EsValida()) return rechazar(kMensajeIBANMalo, Resultado::iban);
  if (cuenta.ObtenerBIC().empty()) {
    cuenta.AsignarBIC(BuscarBIC(cuenta.ObtenerEntidad()));
    if (cuenta.ObtenerBIC().empty()) return rechazar(kMensajeSinBIC, Resultado::bic);
  }
  const size_t largo = cuenta.ObtenerBIC().length();
  if (largo != 8 && largo != 11) return rechazar(kMensajeBICLargo, Resultado::bic);
  if (largo == 8) cuenta.AsignarBIC(cuenta.ObtenerBIC() + "XXX");
  const wxString motivo = MotivoCuentaSinAdeudos(cuenta, hoy);
  if (!motivo.empty())
    return rechazar(motivo, motivo == kMensajeFirmaFutura ? Resultado::fecha : Resultado::bic);
  r.cerrar = true;
  return r;
}

}  // namespace iban
