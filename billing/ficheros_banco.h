#pragma once
// "Ficheros Banco" of the billing-run list: the bank-paid receipts of a run
// become a SEPA direct-debit file.
//
// The user chooses the issuer (when the file has several), confirms the
// month and chooses the collection date, reviews the receipts (those
// already sent, collected or returned start left out) and names the file.
// The file is then written whole aside, checked and validated; only when it
// is in place are its receipts marked as sent to the bank with the
// collection date, and their clients' first collection as done
// (remesa_sepa.h keeps the two together across a stop). Whatever fails
// before, no receipt is marked and no file is left; the user's edits of the
// review are kept either way, however the review ends, and the work table
// is left empty. The user is told where the file went, how many debits it
// holds and their total.
//
// An issuer a bank would refuse (a tax number that is not a Spanish NIF,
// NIE or CIF, from which the creditor identifier is made; a wrong account)
// stops the run before the review, saying why. A receipt the bank returned
// goes again when the user takes it in on the review's question, as the
// first debit of its mandate when it went as one. Receipts a bank would
// refuse (a zero or negative amount, a wrong account, no mandate reference
// ...), and those collected (whose state only the user changes), are shown
// by client and left out of the file and of the marks.
#include <memory>
#include <vector>

#include <wx/string.h>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class wxWindow;
class CDaoDatabase;
class CReciboBancoXML;
class FicheroSepa;
class OrigenRecibosSepa;
class CPropietarioSet;
struct DatosAcreedorSepa;

// The creditor of a SEPA file: the issuer the set stands on.
DatosAcreedorSepa AcreedorDe(const CPropietarioSet& propietario);

// What the user is told once the file is in place: where, how many debits
// and their total.
wxString TextoFicheroGenerado(const wxString& ruta, int numero, const COleCurrency& total);

class FicherosBanco {
 public:
  FicherosBanco(wxWindow* padre, CDaoDatabase* pDB);
  virtual ~FicherosBanco();

  // The command on the run of `fechaFacturacion` (day 1 of its month; not
  // valid when no run is selected).
  void Ejecutar(const COleDateTime& fechaFacturacion);

 protected:
  // The windows of the steps; tests stand in for some of them.
  // The collection-date dialog; false when it was left without "Aceptar".
  virtual bool PedirFechaCobro(const COleDateTime& fechaFacturacion, wxString& emisor,
                               COleDateTime& fechaCobro);
  // The review list in bank mode; true when confirmed.
  virtual bool RevisarRecibos(const COleDateTime& fechaCobro);
  // The receipts that stay out of the file; true to go on without them.
  virtual bool AceptarExcluidos(const wxString& texto);
  // The save dialog; false when cancelled.
  virtual bool PedirFichero(wxString& ruta);
  // The copies dialog: how many after "Imprimir", 0 after "No Imprimir".
  virtual int PedirCopias();
  virtual void ImprimirListado(CReciboBancoXML& escritor, int copias);
  virtual void Mensaje(const wxString& texto);
  // The day the collection date is checked against: a bank takes a
  // collection from the next day on, whoever chose the date.
  virtual COleDateTime Hoy() const;
  virtual std::unique_ptr<FicheroSepa> CrearFicheroSepa(const DatosAcreedorSepa& acreedor,
                                                        const COleDateTime& creacion,
                                                        const COleDateTime& fechaCobro,
                                                        OrigenRecibosSepa& origen);

  wxWindow* m_pPadre;
  CDaoDatabase* m_pDB;

 private:
  // After a confirmed review: writes every row back into the receipts,
  // without the marks of a sent receipt, then drops the unselected rows;
  // false (with the message shown) when the database refuses.
  bool GuardarRevision();
  // Settles the files a stop left half made, telling the user; false (with
  // the message shown) when the database refuses.
  bool ResolverPendientes();
  // Writes the file, puts it in place and marks its receipts; false (with
  // the message shown) when any of it fails, and then nothing is kept.
  bool GenerarYMarcar(FicheroSepa& fichero, const wxString& ruta, const COleDateTime& fechaCobro);
};
