/*
 * Turns money amounts into texts and typed texts into amounts, working on the whole count of
 * ten-thousandths that COleCurrency holds. The formatters turn away an amount that is not valid,
 * then let Redondear split it into sign, units and cents, so figures, words and bank-file texts
 * round alike. LeerImporteCampo goes the other way and checks the grouping and range before it
 * stores anything. The currency name, its symbol and the tax percentage are read from the settings
 * at each call, so a change there shows in the next text.
 */
#include "common/moneda.h"

#include <cstdint>
#include <limits>
#include <string>

#include "common/impuestos.h"
#include "common/letras.h"
#include "common/numeros.h"
#include "common/textos.h"

namespace {

constexpr std::uint64_t kDiezmilesimas = 10000;
// Largest count of ten-thousandths the money type holds; divided by kDiezmilesimas it bounds the
// units.
constexpr std::uint64_t kMaximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

bool EsValido(const COleCurrency& importe) { return importe.GetStatus() == COleCurrency::valid; }

std::uint64_t Magnitud(std::int64_t valor) {
  return valor < 0 ? 0u - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
}

// An amount rounded half away from zero to cents, as sign and magnitudes;
// unsigned arithmetic cannot overflow here.
struct Centimos {
  bool negativo = false;
  std::uint64_t unidades = 0;
  int centimos = 0;
};

// Works on the magnitude, so halves move away from zero for both signs. -1.9950 is stored as
// -19950: 1 unit and a rest of 9950, which is 99 cents with 50 left over, so the cents become 100
// and carry into 2 units. The sign is that of the unrounded value and stays set even when the
// result is zero.
Centimos Redondear(std::int64_t valor) {
  Centimos r;
  r.negativo = valor < 0;
  const std::uint64_t magnitud = Magnitud(valor);
  r.unidades = magnitud / kDiezmilesimas;
  const int resto = static_cast<int>(magnitud % kDiezmilesimas);
  r.centimos = resto / 100;
  if (resto % 100 >= 50) ++r.centimos;
  if (r.centimos == 100) {
    r.centimos = 0;
    ++r.unidades;
  }
  return r;
}

wxString DosCifras(int centimos) {
  const char cifras[3] = {static_cast<char>('0' + centimos / 10 % 10), static_cast<char>('0' + centimos % 10), 0};
  return wxString::FromAscii(cifras);
}

wxString UnidadesAgrupadas(std::uint64_t unidades) {
  // Units of an int64 amount are below 10^15, so they fit a signed value.
  return Int64ATextoMiles(static_cast<std::int64_t>(unidades));
}

}  // namespace

COleCurrency RedondearCentimos(const COleCurrency& importe) {
  if (!EsValido(importe)) return importe;
  const Centimos r = Redondear(importe.m_cur);
  // Back to ten-thousandths: a unit is 10000 of them and a cent is 100.
  const std::uint64_t magnitud = r.unidades * kDiezmilesimas + static_cast<std::uint64_t>(r.centimos) * 100;
  COleCurrency resultado;
  if (magnitud > kMaximo + (r.negativo ? 1 : 0)) {
    resultado.SetStatus(COleCurrency::invalid);
    return resultado;
  }
  resultado.m_cur = r.negativo ? static_cast<std::int64_t>(0u - magnitud)
                               : static_cast<std::int64_t>(magnitud);
  return resultado;
}

bool LeerImporteCampo(const wxString& texto, COleCurrency& importe) {
  wxString t = texto;
  t.Trim(true).Trim(false);
  if (t.empty()) {
    importe = COleCurrency::DesdeDiezmilesimas(0);
    return true;
  }
  size_t i = 0;
  const bool negativo = t[0] == '-';
  if (negativo) ++i;
  // Units: digits, and "." only as the thousands mark between groups of
  // three, so that «12.50» (a decimal point) is not read as twelve hundred.
  std::uint64_t unidades = 0;
  int enGrupo = 0;       // digits since the start or the last "."
  bool agrupado = false;  // a "." has been seen
  for (; i < t.length() && t[i] != ','; ++i) {
    const wxUniChar c = t[i];
    if (c == '.') {
      // The first group may have one to three digits, each later one exactly three. «1234.567» is
      // refused here because four digits stand before the mark; units typed without any mark may
      // have any number of digits.
      if (enGrupo == 0 || (agrupado && enGrupo != 3) || (!agrupado && enGrupo > 3)) return false;
      agrupado = true;
      enGrupo = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    unidades = unidades * 10 + static_cast<std::uint64_t>(c.GetValue() - '0');
    // Checked after every digit, so the next multiplication by ten cannot overflow, nor can the
    // scaling by 10000 below.
    if (unidades > kMaximo / kDiezmilesimas) return false;
    ++enGrupo;
  }
  // The last group has no "." after it, so it is checked here: «12.50» ends with a group of two
  // and is refused. So are «-», «,50» and «1.», which end the units without a digit.
  if (enGrupo == 0 || (agrupado && enGrupo != 3)) return false;
  std::uint64_t centimos = 0;
  if (i < t.length()) {
    ++i;  // the ","
    const size_t decimales = t.length() - i;
    if (decimales < 1 || decimales > 2) return false;
    for (; i < t.length(); ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      centimos = centimos * 10 + static_cast<std::uint64_t>(t[i].GetValue() - '0');
    }
    // A single decimal means tenths: the 5 of «1.250,5» becomes 50 cents.
    if (decimales == 1) centimos *= 10;
  }
  const std::uint64_t magnitud = unidades * kDiezmilesimas + centimos * 100;
  // Units at their limit can still go over with the cents: «922337203685477,58» fits,
  // «922337203685477,59» does not.
  if (magnitud > kMaximo) return false;
  importe = COleCurrency::DesdeDiezmilesimas(negativo ? -static_cast<std::int64_t>(magnitud)
                                                      : static_cast<std::int64_t>(magnitud));
  return true;
}

wxString FormatearImporte(const COleCurrency& importe) {
  if (!EsValido(importe)) return wxString();
  const Centimos r = Redondear(importe.m_cur);
  // The sign is written apart from the units, which are unsigned and could not show it for an
  // amount such as -0,50.
  return (r.negativo ? "-" : "") + UnidadesAgrupadas(r.unidades) + "," + DosCifras(r.centimos);
}

wxString FormatearImporteConSimbolo(const COleCurrency& importe) {
  const wxString texto = FormatearImporte(importe);
  const wxString simbolo = LeerSimboloMoneda();
  if (simbolo.empty()) return texto;
  return texto + " " + simbolo.Left(1);
}

wxString FormatearImportePunto(const COleCurrency& importe) {
  if (!EsValido(importe)) return wxString();
  const Centimos r = Redondear(importe.m_cur);
  std::string texto = r.negativo ? "-" : "";
  // Only whole numbers are written, so no locale can change the decimal point or add grouping.
  texto += std::to_string(r.unidades);
  texto += '.';
  texto += static_cast<char>('0' + r.centimos / 10 % 10);
  texto += static_cast<char>('0' + r.centimos % 10);
  return wxString::FromAscii(texto.c_str());
}

wxString FormatearImporteDerecha(const COleCurrency& importe, int n) {
  return AlinearDerecha(FormatearImporte(importe), n);
}

wxString ImporteALetras(const COleCurrency& importe) {
  if (!EsValido(importe)) return wxString();
  const Centimos r = Redondear(importe.m_cur);
  const wxString moneda = LeerNombreMoneda();
  const wxString prefijo = r.negativo ? "menos " : "";
  const wxString centimos = wxString::FromUTF8(" céntimos");
  const std::int64_t unidades = static_cast<std::int64_t>(r.unidades);
  if (r.unidades != 0) {
    wxString texto = prefijo + NumeroALetras(unidades, kFormaApocopada) + " " + moneda;
    if (r.centimos != 0) texto += " con" + NumeroALetras(r.centimos, kFormaApocopada) + centimos;
    return texto;
  }
  // Below one unit the currency name is left out: 0.50 gives « cincuenta céntimos».
  if (r.centimos != 0) return prefijo + NumeroALetras(r.centimos, kFormaApocopada) + centimos;
  // An amount that rounds to zero drops the sign too, so -0.004 reads «cero Euros».
  return "cero " + moneda;
}

wxString FormatearResumenIVA(const COleCurrency& bruto) {
  if (!EsValido(bruto)) return wxString();
  const int porcentaje = LeerPorcentajeImpuesto1();
  COleCurrency base = bruto;
  // Keeps the divisor below above zero. Otherwise the base stays the gross amount and the quota
  // comes out as zero.
  if (porcentaje > -100) {
    // base in cents = bruto × 100 / (100 + p) / 100, rounded half away from
    // zero; 128-bit so that no amount can overflow on the way.
    const __int128 numerador = static_cast<__int128>(bruto.m_cur) * 100;
    // For 121.00 at 21% the numerator is 1210000 × 100 and this is 12100, which gives 10000 cents,
    // a base of 100.00.
    const __int128 denominador = static_cast<__int128>(100 + porcentaje) * 100;
    const bool negativo = numerador < 0;
    const __int128 magnitud = negativo ? -numerador : numerador;
    __int128 centimos = magnitud / denominador;
    // Comparing twice the remainder with the divisor rounds without fractions; the sign was taken
    // off before and is put back below.
    if ((magnitud % denominador) * 2 >= denominador) ++centimos;
    // Only a percentage near -100 can make the base too large to hold.
    if (centimos * 100 > static_cast<__int128>(kMaximo)) return wxString();
    base = COleCurrency::DesdeDiezmilesimas(
        static_cast<std::int64_t>(negativo ? -centimos * 100 : centimos * 100));
  }
  // Taken by subtraction rather than from the percentage, so base and quota add up to the gross:
  // 100.00 at 21% gives 82.64 and 17.36.
  const COleCurrency cuota = bruto - base;
  return "IVA: Base " + FormatearImporteConSimbolo(base) +
         wxString::Format(" | Tipo %d%%", porcentaje) + " | Cuota " +
         FormatearImporteConSimbolo(cuota);
}
