#pragma once
// The SEPA Core direct-debit initiation message (ISO 20022 pain.008.001.02)
// of one creditor, handed out in pieces in document order: the group header,
// one payment block per sequence type (first collection FRST, recurring
// RCUR) with one transaction per receipt, and the closing tags. The writer
// opens no file; its caller writes the pieces one after the other (see
// fichero_sepa.h). While the transactions are built it also keeps one line
// per receipt for the printed remittance listing.
//
// The pieces are the document's bytes: plain ASCII, since every free-text
// value passes EscaparXml and only the SEPA basic Latin set and "&apos;"
// reach the file. Names and address lines go without blanks at their end.
// Lines end in CR LF except the last one, and carry the fixed indentation
// the banks' samples use.
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/datos_recibo_comun.h"
#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

// The listing is printed by the bank library (listado_remesa.cpp).
class DestinoImpresion;
struct DatosListadoRemesa;
enum class ResultadoImpresion;

class CEmisionReciboSet;
struct CamposRecibo;

// Sequence numbers of InformacionPago.
constexpr int kSecuenciaRecurrente = 1;  // RCUR
constexpr int kSecuenciaPrimera = 2;     // FRST

// The columns of one work-table receipt that a transaction is built from.
struct DatosReciboSepa : DatosReciboComun {
  long ref_inmueble = 0;           // the client whose mandate it is; 0 when not known
  COleDateTime fecha_facturacion;  // its month and year go into the remittance text
  COleDateTime fecha_FirmaSEPA;    // the mandate's date of signature
  wxString bic;
  wxString iban;                   // the IBAN prefix: "ES" and the check digits
  long tipoPersona = 0;            // not 0 for a private person
};

// The row's columns as they stand.
DatosReciboSepa CopiarDatosReciboSepa(const CamposRecibo& fila);
// What a transaction needs that the row may lack: the IBAN prefix computed
// from the account when empty, the BIC of the bank code when empty and the
// account is Spanish (the register knows Spanish banks only; another
// account goes without BIC), a BIC of 8 completed to its 11 (CompletarBIC),
// the default mandate date when the date is not valid.
void CompletarDatosReciboSepa(DatosReciboSepa& datos);
// The debit amount: the six amounts added by the rule of ImportesRecibo (a
// column without value counts 0; invalid when an amount is invalid or the
// sum does not fit).
COleCurrency ImporteAdeudo(const DatosReciboSepa& datos);
// The debtor's IBAN: prefix and the four account parts run together.
wxString IbanDeudor(const DatosReciboSepa& datos);

// One debit made ready for the file from a completed record: the values a
// transaction carries, escaped as the file takes them, and its line of the
// listing. A remittance reads its receipts once, when it checks them, and
// writes the file later from these.
class AdeudoPreparado {
 public:
  long ref = 0;
  COleCurrency importe;
  bool personaFisica = false;  // the debtor's identification is a private one
  // The debtor's IBAN as the transaction carries it.
  std::string_view IbanEscrito() const { return Valor(iban); }
  // A number that changes with any value the debit carries: two
  // preparations of the same receipt give the same one.
  std::uint64_t Huella() const;

 private:
  friend class CReciboBancoXML;
  enum Campo { mandato, firma, bic, nombre, direccion, localidad, identificacion, iban, remesa, cantidad,
               listado, kCampos };
  std::string_view Valor(Campo c) const {
    const std::uint32_t desde = c == 0 ? 0 : m_fin[c - 1];
    return std::string_view(m_texto).substr(desde, m_fin[c] - desde);
  }
  std::string m_texto;  // the values one after the other
  std::uint32_t m_fin[kCampos] = {};
};

class CReciboBancoXML {
 public:
  // calle: the issuer's `via`, a blank when it is not empty, and `direccion`.
  // A suffix outside 0..999 is taken from the setting "Recibo"/"iSufijo"
  // (default 1), and 1 when that too is outside. A BIC of 8 goes as its 11
  // (CompletarBIC).
  CReciboBancoXML(const wxString& nombre, const wxString& nif, const wxString& banco,
                  const wxString& sucursal, const wxString& dc, const wxString& ccc,
                  const wxString& iban, const COleDateTime& fechaPresentacion,
                  const COleDateTime& fechaCobro, int sufijo, const wxString& calle,
                  const wxString& localidad, const wxString& cp, const wxString& bic,
                  const COleCurrency& sumaPrimeros, const COleCurrency& sumaRecurrentes,
                  int numeroPrimeros, int numeroRecurrentes);
  virtual ~CReciboBancoXML();

  // The XML declaration, the document and message start tags and the group
  // header. Takes one counter value.
  std::string CabeceraGrupo();
  // The opening of one payment block: kSecuenciaPrimera or
  // kSecuenciaRecurrente. Takes one counter value.
  std::string InformacionPago(int secuencia);
  static wxString TipoSecuencia(int secuencia);
  // One transaction from the set's current row (the set is neither moved nor
  // changed); adds one listing line.
  std::string IncluirAdeudo(CEmisionReciboSet& rs);
  // One transaction from a completed record; adds one listing line.
  std::string EscribirAdeudo(const DatosReciboSepa& datos);
  // The same from the record made ready beforehand; appended to `destino`.
  std::string EscribirAdeudo(const AdeudoPreparado& adeudo);
  void EscribirAdeudo(const AdeudoPreparado& adeudo, std::string& destino);
  static AdeudoPreparado PrepararAdeudo(const DatosReciboSepa& datos);
  std::string CerrarInformacionPago();
  std::string CerrarDocumento();

  // The creditor's IBAN: the prefix, or the one computed from the account
  // when it is empty, and the four parts; letters and digits only.
  static wxString ObtenerIban(const wxString& banco, const wxString& sucursal, const wxString& dc,
                              const wxString& ccc, const wxString& iban);

  // --- text operations -------------------------------------------------
  // The text through the SEPA filter (outside characters become blanks),
  // cut to `maximo`, and then with &, <, >, " and ' written as entities.
  static wxString EscaparXml(const wxString& texto, int maximo);
  // The same as the bytes the file takes.
  static std::string EscaparXmlAscii(const wxString& texto, int maximo);
  static wxString FormatearFechaIso(const COleDateTime& fecha);      // yyyy-mm-dd
  static wxString FormatearFechaHoraIso(const COleDateTime& fecha);  // yyyy-mm-ddThh:mm:ss
  // The next value of the counter "Domiciliaciones"/"Referencia" as 13
  // digits; the setting keeps the value handed out. An absent setting counts
  // as 1 and one at 0 or below as 0, so that the next value is 2 or 1.
  static wxString SiguienteReferencia();
  // "PRE", the date and time, the day serial (5 digits) and the counter text.
  static wxString GenerarIdMensaje(const wxString& contador, const COleDateTime& ahora);
  wxString GenerarIdMensaje(const wxString& contador) const;
  // "ES", the check digits, the suffix and the tax number reduced to letters
  // and digits and brought to 9 characters.
  static wxString IdentificadorAcreedor(const wxString& nif, const wxString& sufijo);
  static int DigitosControl(const wxString& texto);  // ISO 7064 MOD 97-10
  static int ValorCaracter(wxUniChar c);             // 0-9, A-Z 10-35, else 0

  // --- listing ---------------------------------------------------------
  // Prints the remittance listing `copias` times on the printer the user
  // chooses; nothing for copias 0.
  void ImprimirListado(int copias);
  // The same to a given destination; every copy numbered from page 1.
  ResultadoImpresion ImprimirListado(int copias, const DestinoImpresion& destino,
                                     wxString* error = nullptr);
  // What that listing shows (the title, both boxes, the rows, the totals).
  DatosListadoRemesa DatosListado() const;

  // --- what the file and its checks read back ---------------------------
  const wxString& Nombre() const { return m_nombre; }
  const wxString& Nif() const { return m_nif; }
  int Sufijo() const { return m_sufijo; }
  wxString SufijoTexto() const;  // three digits
  wxString IdentificadorAcreedor() const;
  wxString IbanAcreedor() const;
  const wxString& BicAcreedor() const { return m_bic; }
  const wxString& LineaDireccion() const { return m_direccion; }
  COleCurrency Total() const { return m_total; }
  int NumeroPrimeros() const { return m_numeroPrimeros; }
  int NumeroRecurrentes() const { return m_numeroRecurrentes; }
  const COleDateTime& FechaCobro() const { return m_fechaCobro; }
  const COleDateTime& FechaPresentacion() const { return m_fechaPresentacion; }
  int NumeroLineasListado() const { return static_cast<int>(m_finesListado.size()); }
  std::vector<wxString> LineasListado() const;

  // The clock the identifiers and the creation time read (the computer's
  // local time unless a test fixes it).
  void PonerReloj(std::function<COleDateTime()> reloj) { m_reloj = std::move(reloj); }

 private:
  COleDateTime Ahora() const;
  // The instruction identifier of the receipt, written into `destino`.
  std::string_view IdentificadorInstruccion(long ref, char (&destino)[64]) const;

  wxString m_nombre;
  wxString m_nif;
  wxString m_banco;
  wxString m_sucursal;
  wxString m_dc;
  wxString m_ccc;
  wxString m_iban;
  wxString m_bic;
  wxString m_direccion;
  COleDateTime m_fechaPresentacion;
  COleDateTime m_fechaCobro;
  int m_sufijo = 1;
  COleCurrency m_sumaPrimeros;
  COleCurrency m_sumaRecurrentes;
  COleCurrency m_total;
  int m_numeroPrimeros = 0;
  int m_numeroRecurrentes = 0;
  std::string m_textoListado;         // the listing lines one after the other, UTF-8
  std::vector<size_t> m_finesListado;  // where each ends
  std::string m_identificadorAcreedor;  // escaped, the same in every piece
  mutable COleDateTime m_instanteIdentificador;
  mutable std::string m_horaIdentificador;
  std::function<COleDateTime()> m_reloj;
};
