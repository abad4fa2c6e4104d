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

COleCurrency TextoAImporte(const wxString& texto) {
  bool negativo = false;
  bool enFraccion = false;
  wxString fraccion;
  std::uint64_t unidades = 0;
  bool desbordado = false;
  for (wxUniChar c : texto) {
    if (c == '-' || c == '(') {
      negativo = true;
    } else if (c == ',' && !enFraccion) {
      enFraccion = true;
    } else if (c >= '0' && c <= '9') {
      if (enFraccion) {
        fraccion += c;
      } else {
        unidades = unidades * 10 + static_cast<std::uint64_t>(c.GetValue() - '0');
        if (unidades > kMaximo / kDiezmilesimas) desbordado = true;
        if (desbordado) unidades = 0;
      }
    }
  }
  COleCurrency resultado;
  if (desbordado) {
    resultado.SetStatus(COleCurrency::invalid);
    return resultado;
  }
  fraccion += "000000";
  std::uint64_t diezmilesimas = 0;
  for (int i = 0; i < 4; ++i)
    diezmilesimas = diezmilesimas * 10 + static_cast<std::uint64_t>(fraccion[i].GetValue() - '0');
  if (fraccion[4] > '4') ++diezmilesimas;
  const std::uint64_t magnitud = unidades * kDiezmilesimas + diezmilesimas;
  if (magnitud > kMaximo) {
    resultado.SetStatus(COleCurrency::invalid);
    return resultado;
  }
  resultado.m_cur = negativo ? -static_cast<std::int64_t>(magnitud) : static_cast<std::int64_t>(magnitud);
  return RedondearCentimos(resultado);
}

wxString FormatearImporte(const COleCurrency& importe) {
  if (!EsValido(importe)) return wxString();
  const Centimos r = Redondear(importe.m_cur);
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
  if (r.centimos != 0) return prefijo + NumeroALetras(r.centimos, kFormaApocopada) + centimos;
  return "cero " + moneda;
}

wxString FormatearResumenIVA(const COleCurrency& bruto) {
  if (!EsValido(bruto)) return wxString();
  const int porcentaje = LeerPorcentajeImpuesto1();
  COleCurrency base = bruto;
  if (porcentaje > -100) {
    // base in cents = bruto × 100 / (100 + p) / 100, rounded half away from
    // zero; 128-bit so that no amount can overflow on the way.
    const __int128 numerador = static_cast<__int128>(bruto.m_cur) * 100;
    const __int128 denominador = static_cast<__int128>(100 + porcentaje) * 100;
    const bool negativo = numerador < 0;
    const __int128 magnitud = negativo ? -numerador : numerador;
    __int128 centimos = magnitud / denominador;
    if ((magnitud % denominador) * 2 >= denominador) ++centimos;
    // Only a percentage near -100 can make the base too large to hold.
    if (centimos * 100 > static_cast<__int128>(kMaximo)) return wxString();
    base = COleCurrency::DesdeDiezmilesimas(
        static_cast<std::int64_t>(negativo ? -centimos * 100 : centimos * 100));
  }
  const COleCurrency cuota = bruto - base;
  return "IVA: Base " + FormatearImporteConSimbolo(base) +
         wxString::Format(" | Tipo %d%%", porcentaje) + " | Cuota " +
         FormatearImporteConSimbolo(cuota);
}
