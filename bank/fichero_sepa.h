#pragma once
// A SEPA direct-debit file from the receipts of a remittance, made in two
// readings of them so that it never holds the receipts themselves, only a
// few values of each:
//   1. Comprobar: every receipt is read, completed and checked; those a bank
//      would refuse are set aside with the reason, the rest counted and
//      summed per batch (first collections FRST, recurring RCUR; a client
//      has one first collection in a file at most). Of each receipt it keeps
//      where it goes and, of those that go, the key, the IBAN prefix its
//      debit carries and a fingerprint of the debit. A fault of the creditor
//      stops here.
//   2. Escribir: the group header (which carries the counts and sums) goes
//      to a temporary file in the folder of the chosen path; then the
//      receipts are read again in the same order and each debit goes on
//      after it, every write checked. The bytes are digested as they reach
//      the file and handed to one thread of their own that validates them
//      against the schema meanwhile (ValidacionSepaEnCurso). A
//      receipt that is not the one checked (another, one more or fewer, or
//      changed) stops the file: the file holds exactly what was checked.
//      PonerEnSuSitio then renames it over the path.
// Whatever fails, and whatever is thrown on the way, nothing is left at the
// path but what was there before, and the caller is told why.
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bank/comprobacion_sepa.h"
#include "bank/recibo_banco_xml.h"

class CDaoDatabase;
class FicheroTemporal;

// Where the receipts come from. Recorrer calls `cada` with every receipt of
// one batch (kSecuenciaPrimera or kSecuenciaRecurrente), in the order of
// the file, and stops when `cada` returns false; false (with the reason)
// when they could not be read. A batch read twice gives the same receipts
// in the same order unless they were changed in between.
class OrigenRecibosSepa {
 public:
  virtual ~OrigenRecibosSepa() = default;
  using Cada = std::function<bool(const DatosReciboSepa&)>;
  virtual bool Recorrer(int secuencia, const Cada& cada, wxString& error) = 0;
};

// The receipts of the work table `emision_recibo`: a batch's rows in the
// table's order, first collections those whose `iSPrimero` is set, the rest
// recurring.
class RecibosTablaTrabajo : public OrigenRecibosSepa {
 public:
  explicit RecibosTablaTrabajo(CDaoDatabase* pDB) : m_pDB(pDB) {}
  bool Recorrer(int secuencia, const Cada& cada, wxString& error) override;
  static wxString ConsultaSecuencia(int secuencia);

 private:
  CDaoDatabase* m_pDB;
};

class FicheroSepa {
 public:
  FicheroSepa(const DatosAcreedorSepa& acreedor, const COleDateTime& fechaPresentacion,
              const COleDateTime& fechaCobro, OrigenRecibosSepa& origen);
  virtual ~FicheroSepa();

  // Pass 1. False with the reasons (one a line) when the file cannot be made.
  bool Comprobar(wxString& error);
  const std::vector<ReciboExcluido>& Excluidos() const { return m_excluidos; }
  int NumeroPrimeros() const { return m_numero[0]; }
  int NumeroRecurrentes() const { return m_numero[1]; }
  int NumeroRecibos() const { return m_numero[0] + m_numero[1]; }
  COleCurrency Total() const { return m_suma[0] + m_suma[1]; }
  // The refs of the receipts that go into the file, in file order, and the
  // IBAN prefix each one's debit carries in the file.
  const std::vector<long>& RefsIncluidos() const { return m_refsIncluidos; }
  const std::vector<wxString>& IbanIncluidos() const { return m_ibanIncluidos; }

  // Pass 2, into a temporary file beside `ruta`. False with the reason; the
  // temporary file is then gone. `antes`, when given, is called with the
  // message identifier once it is known, when RutaTemporal is chosen and
  // before the temporary exists; when it returns false nothing is written.
  using AntesDeEscribir = std::function<bool(const wxString& idMensaje, wxString& error)>;
  bool Escribir(const wxString& ruta, wxString& error, const AntesDeEscribir& antes = {});
  // The message identifier of the last Escribir (<MsgId>); empty before.
  const wxString& IdMensaje() const { return m_idMensaje; }
  // The exact path the temporary of the last Escribir takes whenever it has
  // a name (ElegirRutaTemporal); empty when none could be chosen.
  const std::string& RutaTemporal() const { return m_rutaTemporal; }
  // The digest (ResumenSha256) and length of the file the last Escribir
  // wrote; empty and 0 before it succeeded.
  const std::string& Resumen() const { return m_resumen; }
  long long Largo() const { return m_largo; }
  // Renames the written file over the path given to Escribir.
  bool PonerEnSuSitio(wxString& error);
  // Drops the written file when it has not been put in place.
  void Descartar();

  // The writer of the last Escribir, for the listing; null before.
  CReciboBancoXML* Escritor() { return m_escritor.get(); }
  // The clock of the identifiers and the creation time (tests fix it).
  void PonerReloj(std::function<COleDateTime()> reloj) { m_reloj = std::move(reloj); }

 protected:
  // The temporary file the document goes to (tests make its writes fail).
  virtual std::unique_ptr<FicheroTemporal> CrearFichero(const wxString& ruta);

 private:
  struct Escritura;
  bool Juzgar(wxString& error);
  bool EscribirDocumento(const wxString& ruta, wxString& error, const AntesDeEscribir& antes);
  bool EscribirAdeudos(int lote, std::uint8_t lugar, Escritura& escritura, wxString& error);

  DatosAcreedorSepa m_acreedor;
  COleDateTime m_fechaPresentacion;
  COleDateTime m_fechaCobro;
  OrigenRecibosSepa& m_origen;
  std::function<COleDateTime()> m_reloj;

  bool m_comprobado = false;
  std::vector<ReciboExcluido> m_excluidos;
  int m_numero[2] = {0, 0};
  COleCurrency m_suma[2];
  // Per batch (FRST, RCUR), where each receipt read goes, in reading order.
  std::vector<std::uint8_t> m_lugar[2];
  // Of the receipts that go in, in file order.
  std::vector<long> m_refsIncluidos;
  std::vector<wxString> m_ibanIncluidos;
  std::vector<std::uint64_t> m_huellas;

  std::unique_ptr<CReciboBancoXML> m_escritor;
  std::unique_ptr<FicheroTemporal> m_fichero;
  wxString m_idMensaje;
  std::string m_rutaTemporal;
  std::string m_resumen;
  long long m_largo = 0;
};
