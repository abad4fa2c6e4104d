#pragma once
// The design settings of printed receipts and invoices (section "Recibo" of
// the settings, and the currency of section "Moneda"), read anew for every
// receipt drawn so that a change applies to the next one.
#include <wx/string.h>

struct AjustesRecibo {
  wxString color;                // "TRANSPARENTE": no background
  wxString fondo;                // "SOLIDO": solid background, else hatched
  int colorR = 190, colorG = 190, colorB = 250;
  int vencimientoTipo = 0;       // 1 day of the month, 2 free text, else at sight
  int vencimientoDia = 6;
  wxString vencimientoOtro;
  int reciboFactura = 0;         // caption of the number box
  int tipoCuadroIzquierdo = 0;   // 1 three texts, 2 logo, else nothing
  wxString texto1, texto2, texto3;
  wxString fileLogo;
  wxString nombreMoneda = "Euros";   // of section "Moneda"
  wxString simboloMoneda;            // of section "Moneda"
  wxString nombreMonedaFactura;      // "Nombre Moneda" of section "Recibo"
};

AjustesRecibo LeerAjustesRecibo();

// The caption of the receipt's number box for the setting "ReciboFactura".
wxString TituloCuadroNumero(int reciboFactura, const wxString& numeroRecibo);
