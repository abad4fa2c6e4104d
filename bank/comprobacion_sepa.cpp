#include "bank/comprobacion_sepa.h"

#include <algorithm>

#include "bank/recibo_banco_xml.h"
#include "common/identificadores.h"
#include "common/moneda.h"
#include "common/textos.h"

namespace {

bool EsDigito(wxUniChar c) { return c >= '0' && c <= '9'; }
bool EsMayuscula(wxUniChar c) { return c >= 'A' && c <= 'Z'; }
bool EsAlfanumerico(wxUniChar c) {
  return EsDigito(c) || EsMayuscula(c) || (c >= 'a' && c <= 'z');
}

// MOD 97-10 remainder of a text whose letters count as two digits each.
int Resto97(const wxString& texto) {
  int resto = 0;
  for (wxUniChar c : texto) {
    const int valor = CReciboBancoXML::ValorCaracter(c);
    resto = (resto * (valor >= 10 ? 100 : 10) + valor) % 97;
  }
  return resto;
}

// One control digit of a Spanish account code over `n` characters of
// `texto` from `desde`: a character counts with its code minus that of '0'.
int DigitoControlCuenta(const wxString& texto, size_t desde, const int* pesos, size_t n) {
  long long suma = 0;
  for (size_t i = 0; i < n; ++i)
    suma += (static_cast<long long>(texto[desde + i].GetValue()) - '0') * pesos[i];
  const long long d = 11 - ((suma % 11) + 11) % 11;
  return d == 10 ? 1 : d == 11 ? 0 : static_cast<int>(d);
}

// The CCC control digits (positions 12 and 13) of a 24-character Spanish
// IBAN hold for its bank, branch and account number.
bool CuentaEspanolaValida(const wxString& iban) {
  static const int kPesosEntidad[] = {4, 8, 5, 10, 9, 7, 3, 6};
  static const int kPesosCuenta[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
  return iban[12] == wxUniChar('0' + DigitoControlCuenta(iban, 4, kPesosEntidad, 8)) &&
         iban[13] == wxUniChar('0' + DigitoControlCuenta(iban, 14, kPesosCuenta, 10));
}

bool SoloBlancos(const std::string& texto) { return texto.find_first_not_of(' ') == std::string::npos; }

// Identifiers must not begin or end with "/" nor hold "//".
bool BarrasPermitidas(const std::string& texto) {
  return !texto.empty() && texto.front() != '/' && texto.back() != '/' &&
         texto.find("//") == std::string::npos;
}

}  // namespace

bool ValidarIban(const wxString& iban) {
  // Checked in place, character by character: every receipt of a
  // remittance goes through here.
  const size_t largo = iban.length();
  if (largo < 5 || largo > 34) return false;
  if (!EsMayuscula(iban[0]) || !EsMayuscula(iban[1]) || !EsDigito(iban[2]) || !EsDigito(iban[3]))
    return false;
  for (size_t i = 4; i < largo; ++i)
    if (!EsAlfanumerico(iban[i])) return false;
  // A Spanish account also carries the control digits of its bank code.
  if (iban[0] == 'E' && iban[1] == 'S' && (largo != 24 || !CuentaEspanolaValida(iban))) return false;
  // MOD 97-10 over the text with its first four characters moved to the end.
  int resto = 0;
  for (size_t k = 0; k < largo; ++k) {
    const int valor = CReciboBancoXML::ValorCaracter(iban[(k + 4) % largo]);
    resto = (resto * (valor >= 10 ? 100 : 10) + valor) % 97;
  }
  return resto == 1;
}

bool ValidarBic(const wxString& bic) {
  if (bic.length() != 8 && bic.length() != 11) return false;
  for (size_t i = 0; i < 6; ++i)
    if (!EsMayuscula(bic[i])) return false;
  const wxUniChar c7 = bic[6], c8 = bic[7];
  if (!EsMayuscula(c7) && !(c7 >= '2' && c7 <= '9')) return false;
  if (!(EsMayuscula(c8) || EsDigito(c8)) || c8 == 'O') return false;
  for (size_t i = 8; i < bic.length(); ++i)
    if (!EsMayuscula(bic[i]) && !EsDigito(bic[i])) return false;
  return true;
}

bool ValidarIdentificadorAcreedor(const wxString& id) {
  if (id.length() < 8 || id.length() > 35) return false;
  if (!EsMayuscula(id[0]) || !EsMayuscula(id[1]) || !EsDigito(id[2]) || !EsDigito(id[3]))
    return false;
  for (size_t i = 4; i < id.length(); ++i)
    if (!EsAlfanumerico(id[i])) return false;
  return Resto97(id.Mid(7) + id.Left(4)) == 1;
}

bool ImporteSepaValido(const COleCurrency& importe) {
  if (importe.GetStatus() != COleCurrency::valid) return false;
  const COleCurrency centimos = RedondearCentimos(importe);
  if (centimos.GetStatus() != COleCurrency::valid) return false;
  return centimos.m_cur >= 100 && centimos.m_cur / 100 <= kImporteMaximoSepa;
}

wxString MotivoExclusion(const DatosReciboSepa& d) {
  const COleCurrency importe = ImporteAdeudo(d);
  if (importe.GetStatus() != COleCurrency::valid) return wxString::FromUTF8("el importe no es válido");
  const COleCurrency centimos = RedondearCentimos(importe);
  if (centimos.GetStatus() != COleCurrency::valid || centimos.m_cur < 100)
    return "el importe es cero o negativo";
  if (!ImporteSepaValido(importe)) return "el importe supera 999.999.999,99";
  if (SoloBlancos(CReciboBancoXML::EscaparXmlAscii(d.nom_arrendatario, 70)))
    return "no tiene nombre del titular";
  const std::string mandato = CReciboBancoXML::EscaparXmlAscii(d.codref, 35);
  if (SoloBlancos(mandato)) return wxString::FromUTF8("no tiene referencia de mandato");
  if (!BarrasPermitidas(mandato))
    return wxString::FromUTF8(
        "la referencia de mandato no puede empezar ni acabar en \"/\" ni contener \"//\"");
  if (!ValidarIban(IbanDeudor(d))) return "la cuenta bancaria (IBAN) no es correcta";
  if (!d.bic.empty() && !ValidarBic(CReciboBancoXML::EscaparXml(d.bic, 11)))
    return "el BIC no es correcto";
  return wxString();
}

std::vector<wxString> ComprobarAcreedor(const DatosAcreedorSepa& a) {
  std::vector<wxString> fallos;
  if (SoloBlancos(CReciboBancoXML::EscaparXmlAscii(a.nombre, 70)))
    fallos.push_back("El emisor no tiene nombre.");
  if (DejarAlfanumericos(a.nif).empty())
    fallos.push_back("El emisor no tiene NIF: hace falta para el identificador de acreedor.");
  else {
    const int sufijo = a.sufijo >= 0 && a.sufijo <= 999 ? a.sufijo : 0;
    if (!ValidarIdentificadorAcreedor(
            CReciboBancoXML::IdentificadorAcreedor(a.nif, EnteroACeros(sufijo, 3))))
      fallos.push_back(wxString::FromUTF8("El identificador de acreedor del emisor no es válido."));
  }
  if (!ValidarIban(CReciboBancoXML::ObtenerIban(a.banco, a.sucursal, a.dc, a.ccc, a.iban)))
    fallos.push_back("La cuenta bancaria (IBAN) del emisor no es correcta.");
  if (!a.bic.empty() && !ValidarBic(CReciboBancoXML::EscaparXml(a.bic, 11)))
    fallos.push_back("El BIC del emisor no es correcto.");
  return fallos;
}

wxString TextoRecibosExcluidos(const std::vector<ReciboExcluido>& excluidos, size_t maximo) {
  std::vector<const ReciboExcluido*> orden;
  for (const ReciboExcluido& e : excluidos) orden.push_back(&e);
  std::stable_sort(orden.begin(), orden.end(), [](const ReciboExcluido* a, const ReciboExcluido* b) {
    return a->cliente.CmpNoCase(b->cliente) < 0;
  });
  wxString texto;
  for (size_t i = 0; i < orden.size() && i < maximo; ++i) {
    const wxString importe = FormatearImporte(orden[i]->importe);
    texto += orden[i]->cliente;
    if (!importe.empty()) texto += " (" + importe + ")";
    texto += ": " + orden[i]->motivo + ".\n";
  }
  if (orden.size() > maximo)
    texto += wxString::Format(wxString::FromUTF8("… y %zu recibos más.\n"), orden.size() - maximo);
  return texto;
}
