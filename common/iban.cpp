/*
 * Turns the text typed for a Spanish bank account into a status line, a BIC and the decision to
 * keep or refuse it. CBanco splits the text and says whether the account holds; only when it does
 * not is the text taken apart again, to name the first wrong part. While the user types, a
 * temporary account is judged. On acceptance the typed fields go into the caller's account first,
 * and the checks then read them back from there, stopping at the first that fails. The functions
 * share no state beyond constant texts and that account.
 */
#include "common/iban.h"

#include "common/bic.h"
#include "common/caracteres.h"
#include "common/identificadores.h"
#include "common/paises_sepa.h"
#include "common/textos.h"

namespace iban {

// These constants are visible to other sources only because the header declares them extern: a
// const at namespace scope is otherwise local to its own source.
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
// Aceptar compares the reason it gets with this text to choose the field that takes the focus, so
// the text must differ from those of the other reasons.
const wchar_t* const kMensajeFirmaFutura =
    L"La fecha de firma del mandato no puede ser posterior a hoy: un banco no acepta un mandato que "
    L"aún no se ha firmado.";
const wchar_t* const kCuentaCorrecta =
    L"Una cuenta española: ES, 2 cifras de control del IBAN, entidad (4), oficina (4), DC (2) y número de "
    L"cuenta (10); por ejemplo ES91 2100 0418 4502 0005 1332.";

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
  // Spain gives the empty text too, so a wrong ES account goes on to the ordinary validity check
  // and its message.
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

// The parts of a Spanish account after "ES", in order, with what the status
// says when one holds a character that is not a digit.
struct ParteCuenta {
  const wchar_t* soloCifras;
  size_t largo;
};
// ParteErronea walks these by position, so the order and lengths must follow the written account:
// counted from 0, they cover characters 2-3, 4-7, 8-11, 12-13 and 14-23.
const ParteCuenta kPartesCuenta[] = {
    {L"los dígitos de control del IBAN (las dos cifras tras ES) llevan solo cifras", 2},
    {L"la entidad (4 cifras tras los dígitos de control del IBAN) lleva solo cifras", 4},
    {L"la oficina (4 cifras tras la entidad) lleva solo cifras", 4},
    {L"las cifras de control (DC, 2 cifras tras la oficina) llevan solo cifras", 2},
    {L"el número de cuenta (las 10 últimas cifras) lleva solo cifras", 10},
};
// The sum of the lengths above, 2 + 4 + 4 + 2 + 10; the two must change together.
constexpr size_t kCifrasTrasES = 22;

wxString Cifras(size_t n) { return n == 1 ? wxString("1 cifra") : wxString::Format("%zu cifras", n); }

// The status of a wrong account: which part, then what a right one is.
wxString EstadoErroneo(const wchar_t* error, const wxString& texto) {
  // No part is named when the text holds no letter or digit, or when it reads as valid once
  // joined; the general advice then fills the gap.
  wxString parte = ParteErronea(texto);
  if (parte.empty()) parte = wxString::FromUTF8("revise la cuenta entera");
  return wxString(error) + ": " + parte + ".\n" + kCuentaCorrecta;
}

// Compares whole days, so the hour never matters: 15 March 2024 becomes 20240315, and a mandate
// signed later on the same day as hoy is accepted. A date that is not valid counts as not signed
// later.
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

wxString MensajeCuentaExtranjera(const wxString& pais) {
  return wxString::Format(wxString::FromUTF8("El programa solo guarda cuentas españolas (las que empiezan por ES): "
                                             "no puede guardar una cuenta de otro país (%s), aunque sea de la zona "
                                             "SEPA."),
                          pais);
}

// The tests go from the beginning of the account to its check digits, and each relies on the
// earlier ones: the length is judged once the country is known to be Spain, and the DC once there
// are exactly 22 digits.
wxString ParteErronea(const wxString& texto) {
  const wxString limpio = DejarAlfanumericos(ConvertirMayusculasSinAcentos(texto));
  // The first letter typed of an account is read as its beginning.
  const wxString t = limpio == "E" ? wxString("ES") : limpio;
  if (t.empty()) return wxString();
  CBanco cuenta;
  cuenta.DescomponerCuenta(t);
  if (cuenta.EsValida()) return wxString();
  // False beyond the end, so a text still being typed can be asked about any position.
  auto digito = [&t](size_t i) { return i < t.length() && EsDigitoAscii(t[i].GetValue()); };
  if (!EsMayusculaAscii(t[0].GetValue()) || t.length() < 2 || !EsMayusculaAscii(t[1].GetValue())) {
    // A digit in front suggests an account code typed without its IBAN prefix; anything else gets
    // the general hint.
    if (!digito(0)) return wxString::FromUTF8("una cuenta española empieza por ES");
    // An account code without the beginning of its IBAN: when its own
    // check holds, the beginning it takes is known.
    bool veinte = t.length() == 20;
    for (size_t i = 0; veinte && i < 20; ++i) veinte = digito(i);
    // For 21000418450200051332 the digits due are 45, as typed, so the message can offer ES91.
    // When they do not hold no prefix is offered, since it would be worked out from a wrong
    // account.
    if (veinte && ValidarCCC(t.Mid(0, 4), t.Mid(4, 4), t.Mid(8, 2), t.Mid(10, 10)))
      return wxString::Format(wxString::FromUTF8("falta el principio del IBAN, ES y sus dos cifras de control: "
                                                 "para esta cuenta, %s"),
                              CalcularPrefijoIBAN(t.Mid(0, 4), t.Mid(4, 4), t.Mid(8, 2), t.Mid(10, 10)));
    return wxString::FromUTF8("falta el principio del IBAN, ES y sus dos cifras de control");
  }
  const wxString pais = t.Left(2);
  if (pais != "ES") {
    // Two letters without two digits after them are not taken for a foreign IBAN, the same test as
    // in PaisExtranjeroTecleado.
    if (!digito(2) || !digito(3)) return wxString::FromUTF8("una cuenta española empieza por ES");
    if (!EsPaisSepa(pais))
      return wxString::Format(wxString::FromUTF8("es una cuenta de un país fuera de la zona SEPA (%s), que no admite "
                                                 "adeudos domiciliados"),
                              pais);
    return wxString::Format(wxString::FromUTF8("es una cuenta de otro país (%s): el programa solo guarda cuentas "
                                               "españolas, las que empiezan por ES"),
                            pais);
  }
  size_t inicio = 2;
  for (const ParteCuenta& parte : kPartesCuenta) {
    // The bound on the length keeps characters not yet typed from being reported as something
    // other than digits; the count below deals with them.
    for (size_t i = inicio; i < inicio + parte.largo && i < t.length(); ++i)
      if (!digito(i)) return parte.soloCifras;
    inicio += parte.largo;
  }
  const size_t cifras = t.length() - 2;
  // ES91 2100 has 6 characters after ES, so 16 are missing. The larger count comes first in each
  // subtraction because size_t cannot go below zero.
  if (cifras != kCifrasTrasES)
    return wxString::Format(wxString::FromUTF8("%s %s: tras ES van 22"),
                            cifras < kCifrasTrasES ? (kCifrasTrasES - cifras == 1 ? "falta" : "faltan")
                                                   : (cifras - kCifrasTrasES == 1 ? "sobra" : "sobran"),
                            Cifras(cifras < kCifrasTrasES ? kCifrasTrasES - cifras : cifras - kCifrasTrasES));
  const wxString dc = cuenta.ObtenerDC();
  const wxString debido =
      CalcularDigitosControlCuenta(cuenta.ObtenerEntidad(), cuenta.ObtenerOficina(), cuenta.ObtenerCuenta());
  // The first digit depends only on bank and branch, the second only on the account number, so
  // each mismatch points to its own part. Where 45 is due, 55 fails in the first and 46 in the
  // second.
  const bool primera = dc[0] != debido[0], segunda = dc[1] != debido[1];
  if (primera && segunda)
    return wxString::FromUTF8("las cifras de control (DC) no cuadran ni con la entidad y la oficina ni con el "
                              "número de cuenta");
  if (primera) return wxString::FromUTF8("la primera cifra de control (DC) no cuadra con la entidad y la oficina");
  if (segunda) return wxString::FromUTF8("la segunda cifra de control (DC) no cuadra con el número de cuenta");
  // The digits are complete and the DC agrees, which leaves the two digits after ES, as when 91 is
  // typed 19.
  return wxString::FromUTF8("los dígitos de control del IBAN (las dos cifras tras ES) no cuadran con el resto de "
                            "la cuenta");
}

wxString MotivoCuentaSinAdeudos(const CBanco& cuenta, const COleDateTime& hoy) {
  const wxString pais = PaisDeCuenta(cuenta);
  if (!EsPaisSepa(pais)) return MensajeFueraDeSepa(pais);
  const wxString bic = cuenta.ObtenerBIC();
  // An empty BIC passes here; Aceptar has already tried to fill it in before asking.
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

wxString EstadoCuentaGuardada(const CBanco& cuenta, const wchar_t* error) {
  if (cuenta.EsValida()) return kCuentaValida;
  // Joined in the order of a written IBAN, because ParteErronea finds the parts by position.
  return EstadoErroneo(error, cuenta.ObtenerPrefijoIBAN() + cuenta.ObtenerEntidad() + cuenta.ObtenerOficina() +
                                  cuenta.ObtenerDC() + cuenta.ObtenerCuenta());
}

wxString EstadoInicial(const CBanco& cuenta, const wxString& texto) {
  if (texto.empty()) return wxString();
  return EstadoCuentaGuardada(cuenta, kErrorInicial);
}

Cambio AlCambiarIBAN(const wxString& texto) {
  Cambio cambio;
  // The default Cambio clears the status and leaves the BIC field as it is.
  if (texto.empty()) return cambio;
  // A separate account, so that typing changes nothing in the one being edited until Aceptar.
  CBanco temporal;
  temporal.DescomponerCuenta(texto);
  if (temporal.EsValida()) {
    cambio.estado = kCuentaValida;
    cambio.ponerBIC = true;
    cambio.bic = BuscarBIC(temporal.ObtenerEntidad());
  } else {
    // ponerBIC stays false, so a half-typed account does not overwrite the BIC field.
    cambio.estado = EstadoErroneo(kErrorAlEscribir, texto);
  }
  return cambio;
}

Resultado Aceptar(CBanco& cuenta, const wxString& textoIBAN, const wxString& textoBIC,
                  const COleDateTime& fechaMandato, const COleDateTime& hoy) {
  // Stored before any check, so the account keeps the typed values even when the answer is a
  // refusal; a caller that needs the old ones must hold its own copy.
  cuenta.DescomponerCuenta(textoIBAN);
  cuenta.AsignarBIC(textoBIC);
  cuenta.AsignarFechaMandato(fechaMandato);

  Resultado r;
  auto rechazar = [&r](const wxString& mensaje, Resultado::Campo campo) {
    r.mensaje = mensaje;
    r.campo = campo;
    return r;
  };
  // An empty IBAN closes the dialog with no further check, though the BIC and the date have been
  // stored.
  if (textoIBAN.empty()) {
    r.cerrar = true;
    return r;
  }
  // Asked before EsValida, so that a foreign account gets the message about its country and not
  // the general one about a wrong IBAN.
  const wxString extranjero = PaisExtranjeroTecleado(textoIBAN);
  if (!extranjero.empty())
    return rechazar(EsPaisSepa(extranjero) ? MensajeCuentaExtranjera(extranjero) : MensajeFueraDeSepa(extranjero),
                    Resultado::iban);
  if (!cuenta.EsValida()) return rechazar(kMensajeIBANMalo, Resultado::iban);
  if (cuenta.ObtenerBIC().empty()) {
    // The bank found from the entity supplies the BIC, and the user is asked for it only when that
    // search gives nothing.
    cuenta.AsignarBIC(BuscarBIC(cuenta.ObtenerEntidad()));
    if (cuenta.ObtenerBIC().empty()) return rechazar(kMensajeSinBIC, Resultado::bic);
  }
  // Measured after the search, so a BIC found that way meets the same rule as a typed one.
  const size_t largo = cuenta.ObtenerBIC().length();
  if (largo != 8 && largo != 11) return rechazar(kMensajeBICLargo, Resultado::bic);
  // 8 + 3 makes 11, the length of the BIC in each account accepted with an IBAN.
  if (largo == 8) cuenta.AsignarBIC(cuenta.ObtenerBIC() + "XXX");
  const wxString motivo = MotivoCuentaSinAdeudos(cuenta, hoy);
  // Apart from the signing date, the reasons left at this point send the focus to the BIC.
  if (!motivo.empty())
    return rechazar(motivo, motivo == kMensajeFirmaFutura ? Resultado::fecha : Resultado::bic);
  r.cerrar = true;
  return r;
}

}  // namespace iban
