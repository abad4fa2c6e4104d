#pragma once
// The direct-debit file of one client: a receipt made from the client row
// as it stands, which the user may change in the dialog "Recibo" before the
// file is named. Nothing is stored in the database.
//
// What the dialog shows and takes back, without the dialog: the receipt's
// values per field, and the paper receipt printed from them.
#include <wx/string.h>

#include "bank/recibo_banco.h"

struct CamposInmueble;
class CDaoDatabase;
class CInmuebleSet;
class CPropietarioSet;
class CRecibo;

// The receipt of a client at `ahora`: the row's names, address, account,
// concepts and amounts (an empty amount as zero), number 0, both dates
// `ahora`, and the issuer's document `documentoEmisor`. The labels of the
// main amount and of the two taxes stay empty.
DatosReciboBanco DatosReciboDeCliente(const CamposInmueble& cliente, const wxString& documentoEmisor,
                                      const COleDateTime& ahora);

// The issuer document of the first issuer row: its number, a blank and its
// type. Empty when there is no row; a database error is raised.
wxString DocumentoPrimerEmisor(CPropietarioSet& emisores);

// One value per field of the dialog "Recibo".
struct ValoresReciboBanco {
  int numero = 0;
  COleDateTime fechaEmision;
  COleDateTime fechaCobro;
  wxString direccion;
  wxString piso;
  wxString otroConcepto1, otroConcepto2, otroConcepto3;
  COleCurrency renta;
  COleCurrency otroImporte1, otroImporte2, otroImporte3;
  wxString impuesto1;  // the name of the first tax, shown only
  COleCurrency iva;
  wxString impuesto2;  // "- IRPF", shown only
  COleCurrency irpf;
  COleCurrency total;  // the sum of the amounts received, shown only
  wxString nombre;
  wxString documento;  // the holder's document type, a blank and its number
  wxString arrendador;
  wxString banco, sucursal, dc, cuenta;
};

ValoresReciboBanco ValoresDeReciboBanco(const DatosReciboBanco& datos);
// What "Generar Fichero" takes back into the receipt: the number, the three
// further concepts, both dates, the six amounts and the account.
void AplicarValoresReciboBanco(const ValoresReciboBanco& valores, DatosReciboBanco& datos);
// The paper receipt of the values shown, for a receipt made without a
// database; the issuer's document comes from the receipt data.
void LlenarReciboImpreso(CRecibo& recibo, const ValoresReciboBanco& valores,
                         const DatosReciboBanco& datos);

// Why a bank would refuse the file of this receipt for an account, in the
// words shown to the user, naming the account as the file would carry it:
// the issuer's account first, then the client's. An account whose control
// digits do not hold, that is not all digits or that has no bank, branch or
// number is refused. Empty when both accounts hold.
wxString MotivoCuentasReciboBanco(const CPropietarioSet& emisor, const DatosReciboBanco& datos);

// The command of the client form, on the client row the set stands on (the
// form has saved it): the dialog "Recibo", the issuer of the row, the file
// the user names and, once it is written, the listing in the copies the
// user asks for. Accounts a bank would refuse stop it before the file is
// named, with the reason.
void GenerarReciboBancoCliente(CDaoDatabase* pDB, const CInmuebleSet& cliente);
