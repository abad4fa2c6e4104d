/*
 * Writes a remittance of direct debits as a pain.008.001.02 XML document, piece by piece, and
 * gathers the lines of its printed listing on the way. The caller joins the pieces in order:
 * CabeceraGrupo, then for each sequence InformacionPago, its debits and CerrarInformacionPago, and
 * at the end CerrarDocumento. A receipt is first flattened by PrepararAdeudo into one buffer of
 * filtered values, which EscribirAdeudo then wraps in tags. The counts and sums in the headers are
 * those given to the constructor, so the debits written must agree with them. Message identifiers
 * use up a counter kept in the settings.
 */
#include "bank/recibo_banco_xml.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "bank/filtro_sepa.h"
#include "common/banco.h"
#include "common/bic.h"
#include "common/caracteres.h"
#include "common/identificadores.h"
#include "common/moneda.h"
#include "common/textos.h"
#include "db/campos_recibo.h"
#include "db/emision_recibo_set.h"
#include "platform/mensajes.h"
#include "platform/registro.h"

namespace {

// Ends the XML lines and the listing lines alike.
const char kFinLinea[] = "\r\n";

// One line of the document: its indentation, its text and the line end.
void Linea(std::string& s, int blancos, std::string_view texto) {
  s.append(static_cast<size_t>(blancos), ' ');
  s += texto;
  s += kFinLinea;
}

// An element with its value on one line.
void Elemento(std::string& s, int blancos, std::string_view etiqueta, std::string_view valor) {
  // The value goes in as it stands, so it must already be escaped or be text that needs no
  // escaping.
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

// True for empty text as well, which is how the callers leave out an empty address line.
bool SoloBlancos(std::string_view texto) { return texto.find_first_not_of(' ') == std::string_view::npos; }

// A name or an address line without the blanks at its end, which a bank
// would keep as part of it.
std::string SinBlancosAlFinal(std::string texto) {
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  return texto;
}

// The value's decimal digits with zeros in front up to `ancho`, or its last
// `ancho` digits, appended.
void PonerCeros(std::string& s, long long valor, int ancho) {
  // The sign is dropped, and the negation is done on the unsigned type because the lowest long
  // long has no positive counterpart.
  unsigned long long v = valor < 0 ? 0ull - static_cast<unsigned long long>(valor) : static_cast<unsigned long long>(valor);
  // The largest unsigned 64-bit number has 20 digits, so the array cannot overflow.
  char cifras[20];
  int n = 0;
  do {
    cifras[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (n < ancho) s.append(static_cast<size_t>(ancho - n), '0');
  // The digits were stored lowest first, so they are read backwards, and starting at ancho - 1
  // drops the leading ones: 12345 in a width of 4 gives "2345", and 7 in a width of 2 gives "07".
  for (int i = std::min(n, ancho) - 1; i >= 0; --i) s += cifras[i];
}

std::string Ceros(long long valor, int ancho) {
  std::string s;
  PonerCeros(s, valor, ancho);
  return s;
}

// Days from 30 December 1899 to the date's day.
int SerieDia(const COleDateTime& fecha) {
  // The time is taken off first, so every moment of a day gives the same whole number: 1 January
  // 2024 gives 45292 at any hour.
  const COleDateTime dia(fecha.GetYear(), fecha.GetMonth(), fecha.GetDay(), 0, 0, 0);
  return static_cast<int>(dia.DiasLineales());
}

// Fourteen digits, year first: 5 March 2024 at 09:07:02 gives "20240305090702".
std::string FechaHoraCompacta(const COleDateTime& t) {
  return Ceros(t.GetYear(), 4) + Ceros(t.GetMonth(), 2) + Ceros(t.GetDay(), 2) + Ceros(t.GetHour(), 2) +
         Ceros(t.GetMinute(), 2) + Ceros(t.GetSecond(), 2);
}

void PonerFechaIso(std::string& s, const COleDateTime& fecha) {
  PonerCeros(s, fecha.GetYear(), 4);
  s += '-';
  PonerCeros(s, fecha.GetMonth(), 2);
  s += '-';
  PonerCeros(s, fecha.GetDay(), 2);
}

std::string FechaIso(const COleDateTime& fecha) {
  std::string s;
  PonerFechaIso(s, fecha);
  return s;
}

// For texts already limited to ASCII: another character would be replaced, not encoded.
std::string Ascii(const wxString& texto) { return std::string(texto.ToAscii()); }

// An amount that is not valid counts as zero, so its tax is left out of the remittance text
// instead of appearing without a figure.
bool EsCero(const COleCurrency& importe) {
  return importe.GetStatus() != COleCurrency::valid || importe.m_cur == 0;
}

// FormatearImporte and FormatearImportePunto as bytes, for the texts made
// for every receipt; empty for an amount that is not valid.
std::string ImporteAscii(const COleCurrency& importe, bool agrupado) {
  if (importe.GetStatus() != COleCurrency::valid) return std::string();
  const COleCurrency redondeado = RedondearCentimos(importe);
  // Past the money type once rounded: the texts' own way.
  if (redondeado.GetStatus() != COleCurrency::valid)
    return Ascii(agrupado ? FormatearImporte(importe) : FormatearImportePunto(importe));
  // The money type holds ten-thousandths, so after rounding the division by 100 leaves whole
  // cents. For 1234,50 m_cur is 12345000, c is 123450, the units are "1234" and the last two
  // digits 50: "1.234,50" grouped, "1234.50" otherwise.
  const std::int64_t c = redondeado.m_cur / 100;
  const std::uint64_t centimos = c < 0 ? 0u - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
  const std::string unidades = std::to_string(centimos / 100);
  std::string texto;
  texto.reserve(unidades.size() * 4 / 3 + 5);
  // The sign of the amount itself: -0,004 is "-0,00".
  if (importe.m_cur < 0) texto += '-';
  const size_t n = unidades.size();
  for (size_t i = 0; i < n; ++i) {
    // A point goes in wherever a multiple of three digits is still to come. The test on i keeps it
    // from the front: without it "123" would become ".123".
    if (agrupado && i > 0 && (n - i) % 3 == 0) texto += '.';
    texto += unidades[i];
  }
  texto += agrupado ? ',' : '.';
  texto += static_cast<char>('0' + centimos % 100 / 10);
  texto += static_cast<char>('0' + centimos % 10);
  return texto;
}

// The text in place, as wide characters (no copy).
std::wstring_view Ancho(const wxString& texto) { return std::wstring_view(texto.wx_str(), texto.length()); }

// ComprimirEspacios of the text.
std::wstring EspaciosComprimidos(std::wstring_view texto) {
  std::wstring r;
  r.reserve(texto.size());
  bool anteriorBlanco = false;
  for (wchar_t c : texto) {
    const bool blanco = c == L' ';
    if (!(blanco && anteriorBlanco)) r += c;
    anteriorBlanco = blanco;
  }
  // The loop leaves no more than one blank at the end, so a single removal is enough. A blank at
  // the front is kept.
  if (!r.empty() && r.back() == L' ') r.pop_back();
  return r;
}

// "Alquiler:<month>/<year>:<address><invoice><VAT><withholding>", the
// address shortened so that the whole fits in 140 characters, through the
// filter of the file.
void PonerTextoRemesa(FiltroSepaAscii& filtro, const DatosReciboSepa& d) {
  // The tail is built before the address because the address gets only the room that head and tail
  // leave. Amounts are grouped here, unlike in the amount element.
  std::string cola;
  if (d.numero_recibo > 0) cola += ":Factura num:" + std::to_string(d.numero_recibo);
  if (!EsCero(d.iva)) cola += ",IVA " + ImporteAscii(d.iva, true);
  if (!EsCero(d.irpf)) cola += ",IRPF " + ImporteAscii(d.irpf, true);
  const std::string cabeza = "Alquiler:" + std::to_string(d.fecha_facturacion.GetMonth()) + "/" +
                             std::to_string(d.fecha_facturacion.GetYear()) + ":";
  // For March 2024, invoice 125 and a VAT of 21,00 the head "Alquiler:3/2024:" takes 16
  // characters, ":Factura num:125" another 16 and ",IVA 21,00" 10, which leaves 98 for the
  // address. At zero or below the address is left out altogether.
  const int maximo = 140 - static_cast<int>(cabeza.size() + cola.size());
  filtro << cabeza;
  if (maximo > 0) {
    std::wstring direccion(Ancho(d.direccion));
    if (!d.piso.empty()) {
      direccion += L' ';
      direccion += Ancho(d.piso);
    }
    std::wstring comprimida = EspaciosComprimidos(direccion);
    // Most addresses fit; the rest are shortened word by word.
    if (comprimida.size() > static_cast<size_t>(maximo))
      comprimida = AjustarTextoBanco(wxString(direccion), maximo).ToStdWstring();
    for (wchar_t c : comprimida) filtro << static_cast<char32_t>(c);
  }
  filtro << cola;
}

// The character as UTF-8.
void PonerUtf8(std::string& s, char32_t c) {
  // The size of the code decides between one and four bytes: ñ, U+00F1, takes the second branch
  // and becomes C3 B1.
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// AlinearIzquierda of the text, as UTF-8.
void PonerAlineadoIzquierda(std::string& s, std::wstring_view texto, size_t n) {
  // Width is counted in characters, not bytes, so a name with accents takes more bytes but its
  // column still lines up.
  const size_t tomados = std::min(texto.size(), n);
  for (size_t i = 0; i < tomados; ++i) PonerUtf8(s, static_cast<char32_t>(texto[i]));
  s.append(n - tomados, ' ');
}

// The debit's line of the printed listing, as UTF-8: mandate, name, IBAN and
// amount in columns of 35, 25, 24 and 11 characters.
void PonerLineaListado(std::string& s, const DatosReciboSepa& d, const COleCurrency& importe) {
  // With the blanks between columns a line has 98 characters before its line end, more only when
  // the amount is wider than 11.
  PonerAlineadoIzquierda(s, Ancho(d.codref), 35);
  s += ' ';
  PonerAlineadoIzquierda(s, Ancho(d.nom_arrendatario), 25);
  s += ' ';
  // The debtor's IBAN with zeros in front up to 24 characters, or its last 24.
  std::wstring iban;
  for (const wxString* parte : {&d.iban, &d.banco, &d.sucursal, &d.dc, &d.ccc}) iban += Ancho(*parte);
  // An account of 20 digits whose prefix is missing shows as "0000" and its digits, so the amount
  // column stays in place.
  if (iban.size() < 24) s.append(24 - iban.size(), '0');
  for (size_t i = iban.size() > 24 ? iban.size() - 24 : 0; i < iban.size(); ++i)
    PonerUtf8(s, static_cast<char32_t>(iban[i]));
  s += ' ';
  // An amount wider than its column is shown whole rather than cut.
  const std::string cantidad = ImporteAscii(importe, true);
  if (cantidad.size() < 11) s.append(11 - cantidad.size(), ' ');
  s += cantidad;
  s += kFinLinea;
}

}  // namespace

// --- the receipt record -------------------------------------------------------

DatosReciboSepa CopiarDatosReciboSepa(const CamposRecibo& f) {
  // Takes the row as stored. Gaps in the IBAN prefix, the BIC and the mandate date are filled
  // afterwards by CompletarDatosReciboSepa.
  DatosReciboSepa d;
  CopiarDatosReciboComun(f, d);
  d.ref_inmueble = f.m_ref_inmueble;
  d.fecha_facturacion = f.m_fecha_facturacion;
  d.fecha_cobro = f.m_fecha_cobro;
  d.numero_recibo = f.m_numero_recibo;
  d.fecha_FirmaSEPA = f.m_fecha_FirmaSEPA;
  d.bic = f.m_bic;
  d.iban = f.m_iban;
  d.tipoPersona = f.m_tipoPersona;
  return d;
}

void CompletarDatosReciboSepa(DatosReciboSepa& d) {
  // The prefix comes first because the BIC lookup below depends on it: the bank code is looked up
  // only for accounts that start with "ES".
  if (d.iban.empty()) d.iban = CalcularPrefijoIBAN(d.banco, d.sucursal, d.dc, d.ccc);
  if (d.bic.empty() && d.iban.StartsWith("ES")) d.bic = BuscarBIC(d.banco);
  // An older file may hold a BIC of 8.
  d.bic = CompletarBIC(d.bic);
  if (d.fecha_FirmaSEPA.GetStatus() != COleDateTime::valid)
    d.fecha_FirmaSEPA = ObtenerFechaMandatoPorDefecto();
}

// Both the XML amount and the listing take this figure. The sums handed to the constructor have to
// be made by the same rule, or the control sums will not match the debits.
COleCurrency ImporteAdeudo(const DatosReciboSepa& d) { return d.Importes().Total(); }

// d.iban holds only the country and its check digits, so a Spanish account adds up to 4 + 4 + 4 +
// 2 + 10 = 24 characters.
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
      m_bic(CompletarBIC(bic)),
      m_fechaPresentacion(fechaPresentacion),
      m_fechaCobro(fechaCobro),
      m_sufijo(sufijo),
      m_sumaPrimeros(sumaPrimeros),
      m_sumaRecurrentes(sumaRecurrentes),
      m_total(sumaPrimeros + sumaRecurrentes),
      m_numeroPrimeros(numeroPrimeros),
      m_numeroRecurrentes(numeroRecurrentes) {
  // Joined as street, postcode and town; skipping the empty parts avoids a double blank or one at
  // the front.
  for (const wxString* parte : {&calle, &cp, &localidad})
    if (!parte->empty()) m_direccion = m_direccion.empty() ? *parte : m_direccion + " " + *parte;
  if (m_sufijo < 0 || m_sufijo > 999) {
    m_sufijo = LeerRegistroEntero("Recibo", "iSufijo", 1);
    if (m_sufijo < 0 || m_sufijo > 999) m_sufijo = 1;
  }
  // Worked out once, since every debit repeats it, and only after the suffix is settled, because
  // the suffix is part of it.
  m_identificadorAcreedor = Ascii(IdentificadorAcreedor());
  // A negative count turned into size_t would ask for an enormous reserve, hence the floor at
  // zero.
  m_finesListado.reserve(static_cast<size_t>(std::max(0, numeroPrimeros + numeroRecurrentes)));
}

CReciboBancoXML::~CReciboBancoXML() = default;

// Identifiers and the creation time of the message all ask for the time here, so setting m_reloj
// governs them together.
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

// Leaves CstmrDrctDbtInitn open for the payment blocks; CerrarDocumento closes it. Every call
// takes a new reference from the settings, so a second call gives a different MsgId.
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
  Elemento(s, 3, "Nm", SinBlancosAlFinal(EscaparXmlAscii(m_nombre, 70)));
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

// Opens a PmtInf block that stays open until CerrarInformacionPago. Any value other than
// kSecuenciaPrimera gives the recurrent block. The debits do not carry their sequence, so the
// caller must write each one under the block whose count and sum include it.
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
  Elemento(s, 3, "Nm", SinBlancosAlFinal(EscaparXmlAscii(m_nombre, 70)));
  Linea(s, 3, "<PstlAdr>");
  Linea(s, 4, "<Ctry>ES</Ctry>");
  // An empty address line is refused by the schema: the country alone.
  const std::string direccion = SinBlancosAlFinal(EscaparXmlAscii(m_direccion, 70));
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

// Reads the row the set stands on and does not move it; stepping through the receipts is left to
// the caller.
std::string CReciboBancoXML::IncluirAdeudo(CEmisionReciboSet& rs) {
  DatosReciboSepa datos = CopiarDatosReciboSepa(rs);
  CompletarDatosReciboSepa(datos);
  return EscribirAdeudo(datos);
}

// Builds 35 characters: 16 of ref, 14 of date and time and 5 of day number. Debits written within
// the same second differ only in ref, so a ref must not repeat in a file. The view returned points
// into destino and is good only as long as that array. The cached time part changes although the
// method is const, so threads must not share one writer here.
std::string_view CReciboBancoXML::IdentificadorInstruccion(long ref, char (&destino)[64]) const {
  // The time part changes once a second: it is worked out only then.
  const COleDateTime ahora = Ahora();
  if (ahora != m_instanteIdentificador) {
    m_instanteIdentificador = ahora;
    m_horaIdentificador = FechaHoraCompacta(ahora) + Ceros(SerieDia(ahora), 5);
  }
  // The ref's 16 digits and the time part, written in place.
  unsigned long long v = ref < 0 ? 0ull - static_cast<unsigned long long>(ref) : static_cast<unsigned long long>(ref);
  // Fills from the right, so the leading places get zeros: 42 ends as fourteen zeros and "42".
  for (int i = 15; i >= 0; --i, v /= 10) destino[i] = static_cast<char>('0' + v % 10);
  const size_t hora = std::min(m_horaIdentificador.size(), sizeof destino - 16);
  m_horaIdentificador.copy(destino + 16, hora);
  return std::string_view(destino, 16 + hora);
}

AdeudoPreparado CReciboBancoXML::PrepararAdeudo(const DatosReciboSepa& d) {
  // Every receipt of a remittance comes through here: the values go
  // straight into one buffer, through the filter and the escapes, without a
  // text made on the way.
  AdeudoPreparado a;
  a.ref = d.ref;
  a.importe = ImporteAdeudo(d);
  a.personaFisica = d.tipoPersona != 0;
  std::string& t = a.m_texto;
  t.reserve(400);
  int campo = 0;
  // A value is known only by where it ends, and it starts where the one before ended. The blocks
  // below must therefore keep the order of AdeudoPreparado::Campo, and each must call fin once,
  // even for an empty value.
  auto fin = [&] { a.m_fin[campo++] = static_cast<std::uint32_t>(t.size()); };
  // Each call makes a new filter with its own limit, so a long value takes no room from the next
  // one.
  auto xml = [&t](int maximo) { return FiltroSepaAscii(t, ' ', maximo, true); };
  // Names and address lines end where their last blank does.
  auto finSinBlancos = [&] {
    // Trimming stops at the start of this value; otherwise an empty one would eat into the value
    // before it.
    const size_t desde = campo == 0 ? 0 : a.m_fin[campo - 1];
    while (t.size() > desde && t.back() == ' ') t.pop_back();
    fin();
  };
  xml(35) << d.codref;
  fin();
  PonerFechaIso(t, d.fecha_FirmaSEPA);
  fin();
  xml(11) << d.bic;
  fin();
  xml(70) << d.nom_arrendatario;
  finSinBlancos();
  xml(70) << d.direccion << U' ' << d.piso;
  finSinBlancos();
  // With no town only the blank is written, and trimming leaves an empty value that EscribirAdeudo
  // skips.
  xml(70) << U' ' << d.localidad;
  finSinBlancos();
  // Letters and digits only, which the filter keeps as they are.
  size_t identificacion = 0;
  // Separators are dropped and do not count towards the 35: "12.345.678-Z" becomes "12345678Z".
  for (wchar_t c : Ancho(d.doc_arrendatario_num)) {
    if (identificacion == 35) break;
    if (EsAlfanumericoAscii(c)) {
      t += static_cast<char>(c);
      ++identificacion;
    }
  }
  fin();
  // The five parts go through one filter, so the limit of 34 applies to the whole account.
  xml(34) << d.iban << d.banco << d.sucursal << d.dc << d.ccc;
  fin();
  {
    // Needs a name because PonerTextoRemesa takes the filter by non-const reference, which cannot
    // bind to a temporary.
    FiltroSepaAscii remesa = xml(140);
    PonerTextoRemesa(remesa, d);
  }
  fin();
  t += ImporteAscii(a.importe, false);
  fin();
  // This value is plain UTF-8 without XML escapes: it is meant for the listing and must not be
  // placed in the document.
  PonerLineaListado(t, d, a.importe);
  fin();
  return a;
}

// Serves to compare debits within one run of the program. std::hash may give other values in
// another run or library, so the result must not be stored.
std::uint64_t AdeudoPreparado::Huella() const {
  // FNV-1a over the key, the amount, the kind of debtor and where each
  // value ends; the values themselves, the bulk, hashed a word at a time.
  std::uint64_t h = 14695981039346656037ull;
  auto anadir = [&h](std::uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ (v & 0xff)) * 1099511628211ull;
  };
  anadir(static_cast<std::uint64_t>(ref));
  anadir(static_cast<std::uint64_t>(importe.m_cur));
  // The shift frees the lowest bit for the kind of debtor, so status and kind cannot mix: status 1
  // gives 3 for a natural person and 2 otherwise.
  anadir(static_cast<std::uint64_t>(importe.GetStatus()) << 1 | (personaFisica ? 1 : 0));
  // Without the ends, "AB" followed by "C" would hash like "A" followed by "BC".
  for (std::uint32_t fin : m_fin) anadir(fin);
  anadir(std::hash<std::string_view>()(m_texto));
  return h;
}

std::string CReciboBancoXML::EscribirAdeudo(const DatosReciboSepa& d) {
  return EscribirAdeudo(PrepararAdeudo(d));
}

std::string CReciboBancoXML::EscribirAdeudo(const AdeudoPreparado& a) {
  std::string s;
  s.reserve(2600);
  EscribirAdeudo(a, s);
  return s;
}

// Appends to s without clearing it, so a whole remittance can grow in one string. The listing line
// is added here and not while preparing: the listing follows the order of writing, and a debit
// prepared but never written does not appear in it.
void CReciboBancoXML::EscribirAdeudo(const AdeudoPreparado& a, std::string& s) {
  using C = AdeudoPreparado;
  m_textoListado += a.Valor(C::listado);
  m_finesListado.push_back(m_textoListado.size());

  char cifras[64];
  // The identifier is made at the time of writing, so a prepared debit and its Huella do not
  // depend on the clock.
  const std::string_view id = IdentificadorInstruccion(a.ref, cifras);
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
    // A natural person is identified under PrvtId and any other debtor under OrgId. The tag is
    // chosen at run time, so both its ends are written by hand from the same variable.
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
}

std::string CReciboBancoXML::CerrarInformacionPago() { return std::string("    </PmtInf>") + kFinLinea; }

// No line end follows the closing tag, so the document ends exactly at "</Document>".
std::string CReciboBancoXML::CerrarDocumento() {
  return std::string("</CstmrDrctDbtInitn>") + kFinLinea + "</Document>";
}

wxString CReciboBancoXML::ObtenerIban(const wxString& banco, const wxString& sucursal,
                                      const wxString& dc, const wxString& ccc,
                                      const wxString& iban) {
  // iban is only the prefix, as in the receipts; a full IBAN passed here would have the account
  // appended to it a second time.
  const wxString prefijo = iban.empty() ? CalcularPrefijoIBAN(banco, sucursal, dc, ccc) : iban;
  // Only letters and digits: anything else in a stored part would break the
  // account, not just its look.
  return DejarAlfanumericos(prefijo + banco + sucursal + dc + ccc).Upper();
}

// --- text operations ------------------------------------------------------------

std::string CReciboBancoXML::EscaparXmlAscii(const wxString& texto, int maximo) {
  std::string escapado;
  // A negative maximo stands for no limit. The reserve is just a first estimate, as escapes can
  // make the text longer.
  escapado.reserve(maximo < 0 ? texto.length() : std::min(texto.length(), static_cast<size_t>(maximo)));
  FiltroSepaAscii(escapado, ' ', maximo, true) << texto;
  return escapado;
}

wxString CReciboBancoXML::EscaparXml(const wxString& texto, int maximo) {
  return wxString::FromAscii(EscaparXmlAscii(texto, maximo).c_str());
}

wxString CReciboBancoXML::FormatearFechaIso(const COleDateTime& fecha) {
  return wxString::FromAscii(FechaIso(fecha).c_str());
}

// Local form without a time zone: "2024-03-05T09:07:02".
wxString CReciboBancoXML::FormatearFechaHoraIso(const COleDateTime& fecha) {
  return FormatearFechaIso(fecha) + "T" + EnteroACeros(fecha.GetHour(), 2) + ":" +
         EnteroACeros(fecha.GetMinute(), 2) + ":" + EnteroACeros(fecha.GetSecond(), 2);
}

wxString CReciboBancoXML::SiguienteReferencia() {
  // With nothing stored the count reads as 1, so the first reference handed out is 2.
  int ultimo = LeerRegistroEntero("Domiciliaciones", "Referencia", 1);
  // A count at 0 or below hands out 1 next (no sign ever goes into an
  // identifier); past the largest number the count starts again. The date
  // and time in every identifier keep it apart from the earlier ones.
  if (ultimo < 0) ultimo = 0;
  if (ultimo == INT32_MAX) ultimo = 1;
  const int siguiente = ultimo + 1;
  // Stored before the reference is used, so a file that is never finished still uses up its number
  // and a later one cannot receive it again.
  EscribirRegistroEntero("Domiciliaciones", "Referencia", siguiente);
  return EnteroACeros(siguiente, 13);
}

wxString CReciboBancoXML::GenerarIdMensaje(const wxString& contador, const COleDateTime& ahora) {
  // 3 letters, 14 digits of date and time, 5 of day number and up to 13 of the counter make at
  // most 35 characters.
  return wxString::FromAscii(("PRE" + FechaHoraCompacta(ahora) + Ceros(SerieDia(ahora), 5) +
                              EscaparXmlAscii(contador, 13)).c_str());
}

wxString CReciboBancoXML::GenerarIdMensaje(const wxString& contador) const {
  return GenerarIdMensaje(contador, Ahora());
}

wxString CReciboBancoXML::IdentificadorAcreedor(const wxString& nif, const wxString& sufijo) {
  // Separators go before the filling, so they do not take up any of the 9 places.
  const wxString nacional = RellenarCeros(DejarAlfanumericos(nif), 9);
  const wxString digitos = EnteroACeros(DigitosControl(nacional), 2);
  // The suffix sits between the check digits and the tax number but takes no part in the check, so
  // changing it leaves the digits alone. With a 9-character number the result has 16 characters.
  return EscaparXml("ES" + digitos + sufijo + nacional, 35);
}

int CReciboBancoXML::DigitosControl(const wxString& texto) {
  // The country goes to the end with "00" in place of the digits sought, as the mod 97 rule asks.
  // For 000000001, with E as 14 and S as 28, the number is 1142800, the remainder 43 and the
  // result 98 - 43 = 55. Results run from 2 to 98, which is why the caller fills to two digits.
  const wxString base = RellenarCeros(FiltrarCaracteresSepa(texto, 3, '*'), 9) + "ES00";
  return 98 - RestoMod97(base);
}

int CReciboBancoXML::ValorCaracter(wxUniChar c) { return ValorMod97(c.GetValue()); }

// --- listing ----------------------------------------------------------------------

std::vector<wxString> CReciboBancoXML::LineasListado() const {
  std::vector<wxString> lineas;
  lineas.reserve(m_finesListado.size());
  size_t desde = 0;
  for (size_t fin : m_finesListado) {
    // The stored ends are byte positions taken after whole lines, so a cut never falls inside a
    // UTF-8 character. Each line keeps its CR LF.
    lineas.push_back(wxString::FromUTF8(m_textoListado.data() + desde, fin - desde));
    desde = fin;
  }
  return lineas;
}
