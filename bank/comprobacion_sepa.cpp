/*
 * Decides whether a receipt and the issuer's data can go into a SEPA debit file, and words the
 * refusal for the user. Text is first reduced to plain bytes, and the same IBAN and BIC checks
 * over those bytes serve receipts and issuer alike. A receipt's check stops at its first fault,
 * because later steps rely on what earlier ones proved; the issuer's check gathers its faults and
 * returns them together. Nothing is kept between calls, and an empty reason means no fault.
 */
#include "bank/comprobacion_sepa.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "bank/recibo_banco_xml.h"
#include "common/caracteres.h"
#include "common/formato_iban.h"
#include "common/identificadores.h"
#include "common/moneda.h"
#include "common/paises_sepa.h"
#include "common/textos.h"

namespace {

// The text as bytes, one per character: a character beyond ASCII becomes
// a byte no identifier may hold, so that lengths and checks stay the same.
template <class Texto>
void PonerAscii(std::string& s, const Texto& texto) {
  // Appends without clearing, which lets MotivoExclusion join an account from its five parts in
  // one buffer.
  for (wxUniChar c : texto) s += c.GetValue() < 0x80 ? static_cast<char>(c.GetValue()) : '\x7f';
}

// ValidarIban over the bytes of PonerAscii: every receipt of a remittance
// goes through here.
bool IbanValido(std::string_view iban) {
  const size_t largo = iban.size();
  // The length comes first, since the tests below index the first four bytes and the remainder
  // needs something after them.
  if (largo < 5 || largo > 34) return false;
  if (!EsMayusculaAscii(iban[0]) || !EsMayusculaAscii(iban[1]) || !EsDigitoAscii(iban[2]) ||
      !EsDigitoAscii(iban[3]))
    return false;
  for (size_t i = 4; i < largo; ++i)
    if (!EsAlfanumericoAscii(iban[i])) return false;
  // A Spanish account also carries the control digits of its bank code.
  if (iban[0] == 'E' && iban[1] == 'S' && (largo != 24 || !DigitosNacionalesValidos(iban))) return false;
  // MOD 97-10 over the text with its first four characters moved to the end.
  return RestoMod97Ascii(iban.substr(0, 4), RestoMod97Ascii(iban.substr(4))) == 1;
}

bool BicValido(std::string_view bic) {
  // Must come before any indexing: the fixed part takes eight bytes, and a length of 9 or 10 would
  // be an incomplete branch.
  if (bic.size() != 8 && bic.size() != 11) return false;
  for (size_t i = 0; i < 6; ++i)
    if (!EsMayusculaAscii(bic[i])) return false;
  const char c7 = bic[6], c8 = bic[7];
  // The digits 0 and 1 are refused here, while the next position takes any digit but not the
  // letter O.
  if (!EsMayusculaAscii(c7) && !(c7 >= '2' && c7 <= '9')) return false;
  if (!(EsMayusculaAscii(c8) || EsDigitoAscii(c8)) || c8 == 'O') return false;
  for (size_t i = 8; i < bic.size(); ++i)
    if (!EsMayusculaAscii(bic[i]) && !EsDigitoAscii(bic[i])) return false;
  return true;
}

// A date as a number that orders days: yyyymmdd.
long DiaDe(const COleDateTime& fecha) {
  // 15 March 2024 gives 20240315. The time of day drops out, so two moments of one day compare
  // equal.
  return fecha.GetYear() * 10000L + fecha.GetMonth() * 100L + fecha.GetDay();
}

// An empty text counts as blank too, since the search finds nothing in it.
bool SoloBlancos(const std::string& texto) { return texto.find_first_not_of(' ') == std::string::npos; }

// Identifiers must not begin or end with "/" nor hold "//".
bool BarrasPermitidas(const std::string& texto) {
  // Emptiness is tested first because front() and back() are undefined on an empty string.
  return !texto.empty() && texto.front() != '/' && texto.back() != '/' &&
         texto.find("//") == std::string::npos;
}

}  // namespace

bool ValidarIban(const wxString& iban) {
  std::string bytes;
  PonerAscii(bytes, iban);
  return IbanValido(bytes);
}

bool ValidarBic(const wxString& bic) {
  std::string bytes;
  PonerAscii(bytes, bic);
  return BicValido(bytes);
}

bool ValidarIdentificadorAcreedor(const wxString& id) {
  // Eight is the least that leaves one character of national identifier after the four of country
  // and check digits and the three of business code.
  if (id.length() < 8 || id.length() > 35) return false;
  if (!EsMayusculaAscii(id[0].GetValue()) || !EsMayusculaAscii(id[1].GetValue()) ||
      !EsDigitoAscii(id[2].GetValue()) || !EsDigitoAscii(id[3].GetValue()))
    return false;
  for (size_t i = 4; i < id.length(); ++i)
    if (!EsAlfanumericoAscii(id[i].GetValue())) return false;
  // MOD 97-10 without the business code, country and check digits at the end.
  return RestoMod97(id.Left(4), RestoMod97(id.Mid(7))) == 1;
}

bool ImporteSepaValido(const COleCurrency& importe) {
  if (importe.GetStatus() != COleCurrency::valid) return false;
  const COleCurrency centimos = RedondearCentimos(importe);
  if (centimos.GetStatus() != COleCurrency::valid) return false;
  // `m_cur` counts ten-thousandths, so 100 is one cent and dividing by 100 gives cents.
  // 999,999,999.99 is held as 9,999,999,999,900 and gives 99,999,999,999, exactly the limit.
  return centimos.m_cur >= 100 && centimos.m_cur / 100 <= kImporteMaximoSepa;
}

wxString MotivoExclusion(const DatosReciboSepa& d, const COleDateTime& fechaCobro) {
  const COleCurrency importe = ImporteAdeudo(d);
  if (importe.GetStatus() != COleCurrency::valid) return wxString::FromUTF8("el importe no es válido");
  const COleCurrency centimos = RedondearCentimos(importe);
  if (centimos.GetStatus() != COleCurrency::valid || centimos.m_cur < 100)
    return "el importe es cero o negativo";
  // Validity and the one-cent minimum have passed by now, so only the upper limit can fail here
  // and the message fits. 1,000,000,000.00 gives 100,000,000,000 cents, one above the limit.
  if (!ImporteSepaValido(importe)) return "el importe supera 999.999.999,99";
  if (SoloBlancos(CReciboBancoXML::EscaparXmlAscii(d.nom_arrendatario, 70)))
    return "no tiene nombre del titular";
  // The escaped form of the reference is what gets tested, both for blanks and for slashes.
  const std::string mandato = CReciboBancoXML::EscaparXmlAscii(d.codref, 35);
  if (SoloBlancos(mandato)) return wxString::FromUTF8("no tiene referencia de mandato");
  if (!BarrasPermitidas(mandato))
    return wxString::FromUTF8(
        "la referencia de mandato no puede empezar ni acabar en \"/\" ni contener \"//\"");
  std::string iban;
  iban.reserve(24);
  // The prefix goes first and the account parts follow in order; an empty part adds nothing. The
  // reserve above only spares reallocations and sets no limit on the length.
  for (const wxString* parte : {&d.iban, &d.banco, &d.sucursal, &d.dc, &d.ccc}) PonerAscii(iban, *parte);
  if (!IbanValido(iban)) return "la cuenta bancaria (IBAN) no es correcta";
  // SEPA direct debits reach the accounts of SEPA countries only.
  const std::string_view pais = std::string_view(iban).substr(0, 2);
  // `pais` is a view into `iban`, so `iban` must stay unchanged from here to the end of the
  // function.
  if (!EsPaisSepa(pais))
    return wxString::FromUTF8("la cuenta es de un país fuera de la zona SEPA (" + std::string(pais) + ")");
  // What the country's own format fixes, which a bank checks as well.
  const int largo = LargoIbanPais(pais);
  // A length of 0 skips the comparison, and the account then rests on the general range of 5 to 34
  // characters.
  if (largo != 0 && static_cast<int>(iban.size()) != largo)
    return wxString::Format(wxString::FromUTF8("la cuenta bancaria (IBAN) tiene %zu caracteres y las de su país (%s) "
                                               "tienen %d"),
                            iban.size(), std::string(pais), largo);
  // IbanValido has already made this check for Spanish accounts, so here it can only stop those of
  // other countries.
  if (!DigitosNacionalesValidos(iban))
    return wxString::FromUTF8("los dígitos de control nacionales de la cuenta bancaria (" + std::string(pais) +
                              ") no son correctos");
  // A missing BIC is no fault, but one that is given must be right.
  if (!d.bic.empty()) {
    const std::string bic = CReciboBancoXML::EscaparXmlAscii(d.bic, 11);
    if (!BicValido(bic)) return "el BIC no es correcto";
    // The country of a BIC is its fifth and sixth letters, which BicValido has proved present, so
    // substr(4, 2) is in range.
    if (!BicDelPaisDelIban(std::string_view(bic), std::string_view(iban)))
      return wxString::FromUTF8("el BIC es de otro país (" + bic.substr(4, 2) + ") que la cuenta (" +
                                std::string(pais) + ")");
  }
  // A mandate is used only once it is signed.
  const COleDateTime& firma = d.fecha_FirmaSEPA;
  // Whole days are compared: a mandate signed on the collection day passes, while one signed on 10
  // May 2024 for a collection on 9 May fails, 20240510 being above 20240509. When either date is
  // not valid the comparison is skipped and the receipt is not refused for it.
  if (firma.GetStatus() == COleDateTime::valid && fechaCobro.GetStatus() == COleDateTime::valid &&
      DiaDe(firma) > DiaDe(fechaCobro))
    return wxString::Format(wxString::FromUTF8("el mandato se firmó el %02d/%02d/%04d, después de la fecha de "
                                               "cobro"),
                            firma.GetDay(), firma.GetMonth(), firma.GetYear());
  return wxString();
}

std::vector<wxString> ComprobarAcreedor(const DatosAcreedorSepa& a) {
  std::vector<wxString> fallos;
  if (SoloBlancos(CReciboBancoXML::EscaparXmlAscii(a.nombre, 70)))
    fallos.push_back("El emisor no tiene nombre.");
  // The branches exclude one another: the creditor identifier is computed only from a tax number
  // that passed, so one bad number gives one message and not two.
  if (DejarAlfanumericos(a.nif).empty())
    fallos.push_back("El emisor no tiene NIF: hace falta para el identificador de acreedor.");
  else if (const wxString motivo = MotivoNifNoValido(a.nif); !motivo.empty())
    // The creditor identifier is made from it: the bank has registered the
    // creditor under a Spanish tax number, and no other.
    fallos.push_back(wxString::Format(wxString::FromUTF8("El NIF del emisor %s (%s) no es un NIF, NIE ni CIF español "
                                                         "válido: %s. El identificador de acreedor del fichero se "
                                                         "calcula con él y el banco lo rechazaría; corríjalo en los "
                                                         "datos del emisor."),
                                      a.nombre, a.nif, motivo));
  else {
    // A suffix outside 0 to 999 counts as 0, so 7 gives "007" and 1200 gives "000".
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

wxString TextoFallosAcreedor(const DatosAcreedorSepa& acreedor) {
  wxString texto;
  // The line break goes before a fault, and only once there is text, so the result neither begins
  // nor ends with one.
  for (const wxString& fallo : ComprobarAcreedor(acreedor)) texto += (texto.empty() ? "" : "\n") + fallo;
  return texto;
}

wxString TextoRecibosExcluidos(const std::vector<ReciboExcluido>& excluidos, size_t maximo) {
  // Pointers are sorted instead of the receipts, so the caller's list keeps its order and no
  // receipt is copied.
  std::vector<const ReciboExcluido*> orden;
  for (const ReciboExcluido& e : excluidos) orden.push_back(&e);
  // Names that differ only in case count as equal, and the stable sort keeps such receipts in the
  // order they came.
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
  // With 35 receipts and a maximum of 30, thirty lines are written and this one reports 5. The
  // test also keeps the unsigned subtraction from wrapping.
  if (orden.size() > maximo)
    texto += wxString::Format(wxString::FromUTF8("… y %zu recibos más.\n"), orden.size() - maximo);
  return texto;
}
