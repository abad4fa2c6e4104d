#pragma once
// The printed card ("FICHA") of one client: one page of ruled boxes holding
// the client number, name, document, address, administrator, the concepts
// with their amounts, the tax lines, the total, the account, the telephones
// and the notes. Positions are in 0.1 mm from the top-left corner of the
// printable area; row k of the grid runs from y = 150 + 50k to 200 + 50k.
#include <wx/string.h>

#include "platform/impresion/impresion.h"
#include "platform/ole_currency.h"

class CBanco;
class CInmuebleSet;

struct DatosFicha {
  wxString numeroCliente;
  wxString nombre;
  wxString tipoDocumento;
  wxString numeroDocumento;
  wxString via;
  wxString direccion;
  wxString piso;
  wxString cp;
  wxString localidad;
  wxString administrador;
  wxString conceptos[4];     // main concept and the three further ones
  COleCurrency importes[4];  // their amounts
  COleCurrency iva;
  COleCurrency irpf;
  COleCurrency total;
  wxString iban;             // the account in groups of four, or run together
  wxString telefono;
  wxString fax;
  wxString movil;
  wxString email;
  wxString direccionServicios;
  wxString servicios;
  wxString notas;
};

// The card's values from a client row, its account and the form's total.
DatosFicha DatosFichaDeCliente(const CInmuebleSet& fila, const CBanco& banco,
                               const COleCurrency& total);

// Name of the card's print job.
extern const char* const kTrabajoFicha;

// Draws the card on a page. The administrator row is there only for a client
// with an administrator, each tax row only for a tax amount that is not zero;
// every row after an absent one moves up.
void DibujarFicha(Lienzo& lienzo, const DatosFicha& datos);

// One job of one page with the card.
ResultadoImpresion ImprimirFichaCliente(const DatosFicha& datos, const DestinoImpresion& destino);
