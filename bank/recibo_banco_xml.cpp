#include "bank/recibo_banco_xml.h"

#include <algorithm>
#include <string_view>

#include "bank/filtro_sepa.h"
#include "bank/listado_remesa.h"
#include "common/banco.h"
#include "common/bic.h"
#include "common/identificadores.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/campos_recibo.h"
#include "db/emision_recibo_set.h"
#include "platform/mensajes.h"
#include "platform/registro.h"

namespace {

const char kFinLinea[] = "\r\n";

// One line of the document: its indentation, its text and the line end.
void Linea(std::string& s, int blancos, std::string_view texto) {
  s.append(static_cast<size_t>(blancos), ' ');
  s += texto;
  s += kFinLinea;
}

// An element with its value on one line.
void Elemento(std::string& s, int blancos, std::string_view etiqueta, std::string_view valor) {
  s.append(static_cast<size_t>(blancos), ' ');
  s += '<';
  s += etiqueta;
  s += '>';
  s += valor;
  s += "</";
  s += etiqueta;
  s += '>';
  s += kFinLinea;
}

// The financial institution of an agent: its BIC, or the marker the rules
// give for an agent whose BIC is not known.
void InstitucionFinanciera(std::string& s, int blancos, std::string_view bic) {
  Linea(s, blancos, "<FinInstnId>");
  if (bic.empty()) {
    Linea(s, blancos + 1, "<Othr>");
    Elemento(s, blancos + 2, "Id", "NOTPROVIDED");
    Linea(s, blancos + 1, "</Othr>");
  } else {
    Elemento(s, blancos + 1, "BIC", bic);
  }
  Linea(s, blancos, "</FinInstnId>");
}

bool SoloBlancos(std::string_view texto) { return texto.find_first_not_of(' ') == std::string_view::npos; }

// The value's decimal digits with zeros in front up to `ancho`, or its last
// `ancho` digits.
std::string Ceros(long long valor, int ancho) {
  std::string cifras = std::to_string(valor < 0 ? -valor : valor);
  if (cifras.size() >= static_cast<size_t>(ancho)) return cifras.substr(cifras.size() - ancho);
  return std::string(ancho - cifras.size(), '0') + cifras;
}

// Days from 30 December 1899 to the date's day.
int SerieDia(const COleDateTime& fecha) {
  const COleDateTime dia(fecha.GetYear(), fecha.GetMonth(), fecha.GetDay(), 0, 0, 0);
  return static_cast<int>(dia.DiasLineales());
}

std::string FechaHoraCompacta(const COleDateTime& t) {
  return Ceros(t.GetYear(), 4) + Ceros(t.GetMonth(), 2) + Ceros(t.GetDay(), 2) + Ceros(t.GetHour(), 2) +
         Ceros(t.GetMinute(), 2) + Ceros(t.GetSecond(), 2);
}

std::string FechaIso(const COleDateTime& fecha) {
  return Ceros(fecha.GetYear(), 4) + "-" + Ceros(fecha.GetMonth(), 2) + "-" + Ceros(fecha.GetDay(), 2);
}

std::string Ascii(const wxString& texto) { return std::string(texto.ToAscii()); }

bool EsCero(const COleCurrency& importe) {
  return importe.GetStatus() != COleCurrency::valid || importe.m_cur == 0;
}

// "Alquiler:<month>/<year>:<address><invoice><VAT><withholding>", the
// address shortened so that the whole fits in 140 characters.
wxString TextoRemesa(const DatosReciboSepa& d) {
  std::string cola;
  if (d.numero_recibo > 0) cola += ":Factura num:" + std::to_string(d.numero_recibo);
  if (!EsCero(d.iva)) cola += ",IVA " + Ascii(FormatearImporte(d.iva));
  if (!EsCero(d.irpf)) cola += ",IRPF " + Ascii(FormatearImporte(d.irpf));
  const std::string cabeza = "Alquiler:" + std::to_string(d.fecha_facturacion.GetMonth()) + "/" +
                             std::to_string(d.fecha_facturacion.GetYear()) + ":";
  wxString direccion = d.piso.empty() ? d.direccion : d.direccion + " " + d.piso;
  direccion = AjustarTextoBanco(direccion, 140 - static_cast<int>(cabeza.size() + cola.size()));
  return wxString::FromAscii(cabeza.c_str()) + direccion + wxString::FromAscii(cola.c_str());
}

}  // namespace

// --- the receipt record -------------------------------------------------------

DatosReciboSepa CopiarDatosReciboSepa(const CamposRecibo& f) {
  DatosReciboSepa d;
  d.ref = f.m_ref;
  d.codref = f.m_codref;
  d.direccion = f.m_direccion;
  d.piso = f.m_piso;
  d.localidad = f.m_localidad;
  d.arrendador = f.m_arrendador;
  d.nom_arrendatario = f.m_nom_arrendatario;
  d.doc_arrendatario_tipo = f.m_doc_arrendatario_tipo;
  d.doc_arrendatario_num = f.m_doc_arrendatario_num;
  d.fecha_facturacion = f.m_fecha_facturacion;
  d.fecha_cobro = f.m_fecha_cobro;
  d.renta = f.m_renta;
  d.iva = f.m_iva;
  d.irpf = f.m_irpf;
  d.otro_importe1 = f.m_otro_importe1;
  d.otro_importe2 = f.m_otro_importe2;
  d.otro_importe3 = f.m_otro_importe3;
  d.concepto = f.m_concepto;
  d.otro_concepto1 = f.m_otro_concepto1;
  d.otro_concepto2 = f.m_otro_concepto2;
  d.otro_concepto3 = f.m_otro_concepto3;
  d.is_recibo_banco = f.m_is_recibo_banco ? 1 : 0;
  d.is_recibo_fisico = f.m_is_recibo_fisico ? 1 : 0;
  d.is_recibo_numerar = f.m_is_recibo_numerar ? 1 : 0;
  d.banco = f.m_banco;
  d.sucursal = f.m_sucursal;
  d.dc = f.m_dc;
  d.ccc = f.m_ccc;
  d.notas = f.m_notas;
  d.numero_recibo = f.m_numero_recibo;
  d.fecha_FirmaSEPA = f.m_fecha_FirmaSEPA;
  d.bic = f.m_bic;
  d.iban = f.m_iban;
  d.tipoPersona = f.m_tipoPersona;
  return d;
}

void CompletarDatosReciboSepa(DatosReciboSepa& d) {
  if (d.iban.empty()) d.iban = CalcularPrefijoIBAN(d.banco, d.sucursal, d.dc, d.ccc);
  if (d.bic.empty()) d.bic = BuscarBIC(d.banco);
  if (d.fecha_FirmaSEPA.GetStatus() != COleDateTime::valid)
    d.fecha_FirmaSEPA = ObtenerFechaMandatoPorDefecto();
}

COleCurrency ImporteAdeudo(const DatosReciboSepa& d) { return d.Importes().Total(); }

wxString IbanDeudor(const DatosReciboSepa& d) { return d.iban + d.banco + d.sucursal + d.dc + d.ccc; }

// --- the writer ---------------------------------------------------------------

CReciboBancoXML::CReciboBancoXML(const wxString& nombre, const wxString& nif, const wxString& banco,
                                 const wxString& sucursal, const wxString& dc, const wxString& ccc,
                                 const wxString& iban, const COleDateTime& fechaPresentacion,
                                 const COleDateTime& fechaCobro, int sufijo, const wxString& calle,
                                 const wxString& localidad, const wxString& cp, const wxString& bic,
                                 const COleCurrency& sumaPrimeros,
                                 const COleCurrency& sumaRecurrentes, int numeroPrimeros,
                                 int numeroRecurrentes)
    : m_nombre(nombre),
      m_nif(nif),
      m_banco(banco),
      m_sucursal(sucursal),
      m_dc(dc),
      m_ccc(ccc),
      m_iban(iban),
      m_bic(bic),
      m_fechaPresentacion(fechaPresentacion),
      m_fechaCobro(fechaCobro),
      m_sufijo(sufijo),
      m_sumaPrimeros(sumaPrimeros),
      m_sumaRecurrentes(sumaRecurrentes),
      m_total(sumaPrimeros + sumaRecurrentes),
      m_numeroPrimeros(numeroPrimeros),
      m_numeroRecurrentes(numeroRecurrentes) {
  for (const wxString* parte : {&calle, &cp, &localidad})
    if (!parte->empty()) m_direccion = m_direccion.empty() ? *parte : m_direccion + " " + *parte;
  if (m_sufijo < 0 || m_sufijo > 999) {
    m_sufijo = LeerRegistroEntero("Recibo", "iSufijo", 1);
    if (m_sufijo < 0 || m_sufijo > 999) m_sufijo = 1;
  }
  m_identificadorAcreedor = Ascii(IdentificadorAcreedor());
  m_lineasListado.reserve(static_cast<size_t>(std::max(0, numeroPrimeros + numeroRecurrentes)));
}

CReciboBancoXML::~CReciboBancoXML() = default;

COleDateTime CReciboBancoXML::Ahora() const {
  return m_reloj ? m_reloj() : COleDateTime::GetCurrentTime();
}

wxString CReciboBancoXML::SufijoTexto() const { return EnteroACeros(m_sufijo, 3); }

wxString CReciboBancoXML::IdentificadorAcreedor() const {
  return IdentificadorAcreedor(m_nif, SufijoTexto());
}

wxString CReciboBancoXML::IbanAcreedor() const {
  return ObtenerIban(m_banco, m_sucursal, m_dc, m_ccc, m_iban);
}

std::string CReciboBancoXML::CabeceraGrupo() {
  std::string s;
  Linea(s, 0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  Linea(s, 0,
        "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
  Linea(s, 0, "<CstmrDrctDbtInitn>");
  Linea(s, 1, "<GrpHdr>");
  Elemento(s, 2, "MsgId", Ascii(GenerarIdMensaje(SiguienteReferencia())));
  Elemento(s, 2, "CreDtTm", Ascii(FormatearFechaHoraIso(Ahora())));
  Elemento(s, 2, "NbOfTxs", std::to_string(m_numeroPrimeros + m_numeroRecurrentes));
  Elemento(s, 2, "CtrlSum", Ascii(FormatearImportePunto(m_total)));
  Linea(s, 2, "<InitgPty>");
  Elemento(s, 3, "Nm", EscaparXmlAscii(m_nombre, 70));
  Linea(s, 3, "<Id>");
  Linea(s, 4, "<OrgId>");
  Linea(s, 5, "<Othr>");
  Elemento(s, 6, "Id", m_identificadorAcreedor);
  Linea(s, 5, "</Othr>");
  Linea(s, 4, "</OrgId>");
  Linea(s, 3, "</Id>");
  Linea(s, 2, "</InitgPty>");
  Linea(s, 1, "</GrpHdr>");
  return s;
}

wxString CReciboBancoXML::TipoSecuencia(int secuencia) {
  return secuencia == kSecuenciaPrimera ? "FRST" : "RCUR";
}

std::string CReciboBancoXML::InformacionPago(int secuencia) {
  const bool primera = secuencia == kSecuenciaPrimera;
  std::string s;
  Linea(s, 1, "<PmtInf>");
  Elemento(s, 2, "PmtInfId", Ascii(GenerarIdMensaje(SiguienteReferencia())));
  Linea(s, 2, "<PmtMtd>DD</PmtMtd>");
  Linea(s, 2, "<BtchBookg>true</BtchBookg>");
  Elemento(s, 2, "NbOfTxs", std::to_string(primera ? m_numeroPrimeros : m_numeroRecurrentes));
  Elemento(s, 2, "CtrlSum", Ascii(FormatearImportePunto(primera ? m_sumaPrimeros : m_sumaRecurrentes)));
  Linea(s, 2, "<PmtTpInf>");
  Linea(s, 3, "<SvcLvl>");
  Linea(s, 4, "<Cd>SEPA</Cd>");
  Linea(s, 3, "</SvcLvl>");
  Linea(s, 3, "<LclInstrm>");
  Linea(s, 4, "<Cd>CORE</Cd>");
  Linea(s, 3, "</LclInstrm>");
  Elemento(s, 3, "SeqTp", primera ? "FRST" : "RCUR");
  Linea(s, 3, "<CtgyPurp>");
  Linea(s, 4, "<Cd>TRAD</Cd>");
  Linea(s, 3, "</CtgyPurp>");
  Linea(s, 3, "</PmtTpInf>");
  Elemento(s, 2, "ReqdColltnDt", FechaIso(m_fechaCobro));
  Linea(s, 2, "<Cdtr>");
  Elemento(s, 3, "Nm", EscaparXmlAscii(m_nombre, 70));
  Linea(s, 3, "<PstlAdr>");
  Linea(s, 4, "<Ctry>ES</Ctry>");
  // An empty address line is refused by the schema: the country alone.
  const std::string direccion = EscaparXmlAscii(m_direccion, 70);
  if (!SoloBlancos(direccion)) Elemento(s, 4, "AdrLine", direccion);
  Linea(s, 3, "</PstlAdr>");
  Linea(s, 2, "</Cdtr>");
  Linea(s, 2, "<CdtrAcct>");
  Linea(s, 3, "<Id>");
  Elemento(s, 4, "IBAN", EscaparXmlAscii(IbanAcreedor(), 34));
  Linea(s, 3, "</Id>");
  Linea(s, 3, "<Ccy>EUR</Ccy>");
  Linea(s, 2, "</CdtrAcct>");
  Linea(s, 2, "<CdtrAgt>");
  InstitucionFinanciera(s, 3, EscaparXmlAscii(m_bic, 11));
  Linea(s, 2, "</CdtrAgt>");
  Linea(s, 2, "<ChrgBr>SLEV</ChrgBr>");
  return s;
}

std::string CReciboBancoXML::IncluirAdeudo(CEmisionReciboSet& rs) {
  DatosReciboSepa datos = CopiarDatosReciboSepa(rs);
  CompletarDatosReciboSepa(datos);
  return EscribirAdeudo(datos);
}

std::string CReciboBancoXML::IdentificadorInstruccion(long ref) const {
  // The time part changes once a second: it is worked out only then.
  const COleDateTime ahora = Ahora();
  if (ahora != m_instanteIdentificador) {
    m_instanteIdentificador = ahora;
    m_horaIdentificador = FechaHoraCompacta(ahora) + Ceros(SerieDia(ahora), 5);
  }
  return Ceros(ref, 16) + m_horaIdentificador;
}

wxString CReciboBancoXML::LineaListado(const DatosReciboSepa& d, const COleCurrency& importe,
                                       const wxString& iban) {
  // An amount wider than its column is shown whole rather than cut.
  const wxString cantidad = FormatearImporte(importe);
  wxString linea = AlinearIzquierda(d.codref, 35);
  linea += ' ';
  linea += AlinearIzquierda(d.nom_arrendatario, 25);
  linea += ' ';
  linea += RellenarCeros(iban, 24);
  linea += ' ';
  linea += cantidad.length() > 11 ? cantidad : AlinearDerecha(cantidad, 11);
  linea += kFinLinea;
  return linea;
}

AdeudoPreparado CReciboBancoXML::PrepararAdeudo(const DatosReciboSepa& d) {
  AdeudoPreparado a;
  a.ref = d.ref;
  a.importe = ImporteAdeudo(d);
  a.personaFisica = d.tipoPersona != 0;
  const wxString iban = IbanDeudor(d);
  std::string& t = a.m_texto;
  t.reserve(400);
  int campo = 0;
  auto poner = [&](const std::string& valor) {
    t += valor;
    a.m_fin[campo++] = static_cast<std::uint32_t>(t.size());
  };
  poner(EscaparXmlAscii(d.codref, 35));
  poner(FechaIso(d.fecha_FirmaSEPA));
  poner(EscaparXmlAscii(d.bic, 11));
  poner(EscaparXmlAscii(d.nom_arrendatario, 70));
  poner(EscaparXmlAscii(d.direccion + " " + d.piso, 70));
  poner(EscaparXmlAscii(" " + d.localidad, 70));
  poner(EscaparXmlAscii(DejarAlfanumericos(d.doc_arrendatario_num), 35));
  poner(EscaparXmlAscii(iban, 34));
  poner(EscaparXmlAscii(TextoRemesa(d), 140));
  poner(Ascii(FormatearImportePunto(a.importe)));
  poner(LineaListado(d, a.importe, iban).utf8_string());
  return a;
}

std::string CReciboBancoXML::EscribirAdeudo(const DatosReciboSepa& d) {
  return EscribirAdeudo(PrepararAdeudo(d));
}

std::string CReciboBancoXML::EscribirAdeudo(const AdeudoPreparado& a) {
  using C = AdeudoPreparado;
  const std::string_view listado = a.Valor(C::listado);
  m_lineasListado.push_back(wxString::FromUTF8(listado.data(), listado.size()));

  const std::string id = IdentificadorInstruccion(a.ref);
  std::string s;
  s.reserve(2600);
  Linea(s, 2, "<DrctDbtTxInf>");
  Linea(s, 3, "<PmtId>");
  Elemento(s, 4, "InstrId", id);
  Elemento(s, 4, "EndToEndId", id);
  Linea(s, 3, "</PmtId>");
  s.append(3, ' ');
  s += "<InstdAmt  Ccy=\"EUR\">";
  s += a.Valor(C::cantidad);
  s += "</InstdAmt>";
  s += kFinLinea;
  Linea(s, 3, "<DrctDbtTx>");
  Linea(s, 4, "<MndtRltdInf>");
  Elemento(s, 5, "MndtId", a.Valor(C::mandato));
  Elemento(s, 5, "DtOfSgntr", a.Valor(C::firma));
  Linea(s, 5, "<AmdmntInd>false</AmdmntInd>");
  Linea(s, 4, "</MndtRltdInf>");
  Linea(s, 4, "<CdtrSchmeId>");
  Linea(s, 5, "<Id>");
  Linea(s, 6, "<PrvtId>");
  Linea(s, 7, "<Othr>");
  Elemento(s, 6, "Id", m_identificadorAcreedor);
  Linea(s, 8, "<SchmeNm>");
  Linea(s, 9, "<Prtry>SEPA</Prtry>");
  Linea(s, 8, "</SchmeNm>");
  Linea(s, 7, "</Othr>");
  Linea(s, 6, "</PrvtId>");
  Linea(s, 5, "</Id>");
  Linea(s, 4, "</CdtrSchmeId>");
  Linea(s, 3, "</DrctDbtTx>");
  Linea(s, 3, "<DbtrAgt>");
  InstitucionFinanciera(s, 4, a.Valor(C::bic));
  Linea(s, 3, "</DbtrAgt>");
  Linea(s, 3, "<Dbtr>");
  Elemento(s, 4, "Nm", a.Valor(C::nombre));
  Linea(s, 4, "<PstlAdr>");
  Linea(s, 5, "<Ctry>ES</Ctry>");
  for (C::Campo linea : {C::direccion, C::localidad}) {
    const std::string_view escapada = a.Valor(linea);
    if (!SoloBlancos(escapada)) Elemento(s, 5, "AdrLine", escapada);
  }
  Linea(s, 4, "</PstlAdr>");
  // Without an identification the element is left out: the schema refuses
  // an empty one.
  const std::string_view identificacion = a.Valor(C::identificacion);
  if (!identificacion.empty()) {
    const std::string_view tipo = a.personaFisica ? "PrvtId" : "OrgId";
    Linea(s, 4, "<Id>");
    s.append(5, ' ');
    s += '<';
    s += tipo;
    s += '>';
    s += kFinLinea;
    Linea(s, 6, "<Othr>");
    Elemento(s, 7, "Id", identificacion);
    Linea(s, 7, "<SchmeNm>");
    Linea(s, 8, "<Prtry>SEPA</Prtry>");
    Linea(s, 7, "</SchmeNm>");
    Linea(s, 6, "</Othr>");
    s.append(5, ' ');
    s += "</";
    s += tipo;
    s += '>';
    s += kFinLinea;
    Linea(s, 4, "</Id>");
  }
  Linea(s, 3, "</Dbtr>");
  Linea(s, 3, "<DbtrAcct>");
  Linea(s, 4, "<Id>");
  Elemento(s, 5, "IBAN", a.Valor(C::iban));
  Linea(s, 4, "</Id>");
  Linea(s, 3, "</DbtrAcct>");
  Linea(s, 3, "<Purp>");
  Linea(s, 4, "<Cd>RENT</Cd>");
  Linea(s, 3, "</Purp>");
  Linea(s, 3, "<RmtInf>");
  Elemento(s, 4, "Ustrd", a.Valor(C::remesa));
  Linea(s, 3, "</RmtInf>");
  Linea(s, 2, "</DrctDbtTxInf>");
  return s;
}

std::string CReciboBancoXML::CerrarInformacionPago() { return std::string("    </PmtInf>") + kFinLinea; }

std::string CReciboBancoXML::CerrarDocumento() {
  return std::string("</CstmrDrctDbtInitn>") + kFinLinea + "</Document>";
}

wxString CReciboBancoXML::ObtenerIban(const wxString& banco, const wxString& sucursal,
                                      const wxString& dc, const wxString& ccc,
                                      const wxString& iban) {
  const wxString prefijo = iban.empty() ? CalcularPrefijoIBAN(banco, sucursal, dc, ccc) : iban;
  // Only letters and digits: anything else in a stored part would break the
  // account, not just its look.
  return DejarAlfanumericos(prefijo + banco + sucursal + dc + ccc).Upper();
}

// --- text operations ------------------------------------------------------------

std::string CReciboBancoXML::EscaparXmlAscii(const wxString& texto, int maximo) {
  std::string filtrado = FiltrarCaracteresSepaAscii(texto, ' ', maximo);
  if (filtrado.find_first_of("&<>\"'") == std::string::npos) return filtrado;
  std::string escapado;
  escapado.reserve(filtrado.size() + 12);
  for (char c : filtrado) {
    switch (c) {
      case '&': escapado += "&amp;"; break;
      case '<': escapado += "&lt;"; break;
      case '>': escapado += "&gt;"; break;
      case '"': escapado += "&quot;"; break;
      case '\'': escapado += "&apos;"; break;
      default: escapado += c;
    }
  }
  return escapado;
}

wxString CReciboBancoXML::EscaparXml(const wxString& texto, int maximo) {
  return wxString::FromAscii(EscaparXmlAscii(texto, maximo).c_str());
}

wxString CReciboBancoXML::FormatearFechaIso(const COleDateTime& fecha) {
  return wxString::FromAscii(FechaIso(fecha).c_str());
}

wxString CReciboBancoXML::FormatearFechaHoraIso(const COleDateTime& fecha) {
  return FormatearFechaIso(fecha) + "T" + EnteroACeros(fecha.GetHour(), 2) + ":" +
         EnteroACeros(fecha.GetMinute(), 2) + ":" + EnteroACeros(fecha.GetSecond(), 2);
}

wxString CReciboBancoXML::SiguienteReferencia() {
  int ultimo = LeerRegistroEntero("Domiciliaciones", "Referencia", 1);
  // A count at 0 or below hands out 1 next (no sign ever goes into an
  // identifier); past the largest number the count starts again. The date
  // and time in every identifier keep it apart from the earlier ones.
  if (ultimo < 0) ultimo = 0;
  if (ultimo == INT32_MAX) ultimo = 1;
  const int siguiente = ultimo + 1;
  EscribirRegistroEntero("Domiciliaciones", "Referencia", siguiente);
  return EnteroACeros(siguiente, 13);
}

wxString CReciboBancoXML::GenerarIdMensaje(const wxString& contador, const COleDateTime& ahora) {
  return wxString::FromAscii(("PRE" + FechaHoraCompacta(ahora) + Ceros(SerieDia(ahora), 5) +
                              EscaparXmlAscii(contador, 13)).c_str());
}

wxString CReciboBancoXML::GenerarIdMensaje(const wxString& contador) const {
  return GenerarIdMensaje(contador, Ahora());
}

wxString CReciboBancoXML::IdentificadorAcreedor(const wxString& nif, const wxString& sufijo) {
  const wxString nacional = RellenarCeros(DejarAlfanumericos(nif), 9);
  const wxString digitos = EnteroACeros(DigitosControl(nacional), 2);
  return EscaparXml("ES" + digitos + sufijo + nacional, 35);
}

int CReciboBancoXML::DigitosControl(const wxString& texto) {
  const wxString base = RellenarCeros(FiltrarCaracteresSepa(texto, 3, '*'), 9) + "ES00";
  wxString cifras;
  for (wxUniChar c : base) cifras += wxString::Format("%d", ValorCaracter(c));
  return 98 - ModuloCadena(cifras, 97, 0);
}

int CReciboBancoXML::ValorCaracter(wxUniChar c) {
  const wxUniChar mayuscula = LetraMayuscula(c);
  if (mayuscula >= '0' && mayuscula <= '9') return static_cast<int>(mayuscula.GetValue() - '0');
  if (mayuscula >= 'A' && mayuscula <= 'Z') return static_cast<int>(mayuscula.GetValue() - 'A') + 10;
  return 0;
}

// --- listing ----------------------------------------------------------------------

ResultadoImpresion CReciboBancoXML::ImprimirListado(int copias, const DestinoImpresion& destino,
                                                    wxString* error) {
  DatosListadoRemesa d;
  d.titulo = "LUMBRA DE RECIBOS FOLLETO 19 SEPA";
  d.nombre = m_nombre;
  d.nif = m_nif;
  d.sufijo = SufijoTexto();
  d.fechaPresentacion = m_fechaPresentacion;
  d.fechaFacturacion = m_fechaCobro;
  d.datosBancarios = "IBAN: " + AlinearIzquierda(IbanAcreedor(), 24);
  // The suffix the file carries, so that paper and file agree.
  d.identificacionOrdenante = wxString::Format("NIF/Sufijo= %s / %s ", m_nif, SufijoTexto());
  d.anchosCabecera[0] = 35;
  d.anchosCabecera[1] = 25;
  d.anchosCabecera[2] = 24;
  d.anchosCabecera[3] = 11;
  d.reglaEncimaDeFila = true;
  d.lineas = m_lineasListado;
  d.totalImporte = FormatearImporte(m_total);
  d.totalOrdenantes = EnteroATextoMiles(1, 1, 10);
  d.totalRecibos = EnteroATextoMiles(m_numeroPrimeros + m_numeroRecurrentes, 1, 10);
  d.paginaAgrupada = true;
  return ImprimirListadoRemesa(d, copias, destino, error);
}

void CReciboBancoXML::ImprimirListado(int copias) {
  const ResultadoImpresion r = ImprimirListado(copias, DestinoImpresion::Impresora());
  if (r == ResultadoImpresion::Fallo || r == ResultadoImpresion::SinImpresora)
    AfxMessageBox("Error al imprimir, salga del programa y vuelva a intentarlo");
}
