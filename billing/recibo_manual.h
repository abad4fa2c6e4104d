#pragma once
// The values of a receipt typed wholly by hand: nothing comes from or goes
// to the database, and the receipt takes no number from any counter.
#include <wx/string.h>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

class CRecibo;

struct ReciboManual {
  wxString numero;
  wxString localidad;
  wxString direccion;
  wxString piso;
  wxString concepto1, concepto2, concepto3;
  wxString nombreCliente, documentoCliente;
  wxString nombreEmisor, documentoEmisor;
  COleDateTime fecha;  // the start of the clock (1 January 1970) in local time
  COleCurrency renta, importe1, importe2, importe3, iva, irpf;
  COleCurrency total;  // shown, never worked out nor printed
  wxString impuesto1, impuesto2;  // the tax names of the settings, shown only

  ReciboManual();
  // Copies the values into a receipt made without a database.
  void LlenarRecibo(CRecibo& recibo) const;
};
