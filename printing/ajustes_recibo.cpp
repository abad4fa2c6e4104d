/*
 * Reads the receipt design afresh from the settings on each call and chooses the number box
 * caption from one of those values; nothing is kept between calls.
 */
#include "printing/ajustes_recibo.h"

#include "common/impuestos.h"
#include "platform/registro.h"

namespace {
// Shared by the reads below; the currency name and symbol have readers of their own.
const char* const kSeccion = "Recibo";
}

AjustesRecibo LeerAjustesRecibo() {
  AjustesRecibo a;
  a.color = LeerRegistroCadena(kSeccion, "Color", "");
  a.fondo = LeerRegistroCadena(kSeccion, "Fondo", "");
  // Only the low byte of each part counts, as for any stored colour.
  a.colorR = LeerRegistroEntero(kSeccion, "Color_R", 190) & 0xFF;
  // A stored 300 becomes 300 & 0xFF = 44, so a component stays within 0 to 255.
  a.colorG = LeerRegistroEntero(kSeccion, "Color_G", 190) & 0xFF;
  a.colorB = LeerRegistroEntero(kSeccion, "Color_B", 250) & 0xFF;
  // The numeric defaults repeat the initial values in AjustesRecibo; keep both alike.
  a.vencimientoTipo = LeerRegistroEntero(kSeccion, "Vencimiento_Tipo", 0);
  a.vencimientoDia = LeerRegistroEntero(kSeccion, "Vencimiento_Dia", 6);
  a.vencimientoOtro = LeerRegistroCadena(kSeccion, "Vencimiento_Otro", "");
  a.reciboFactura = LeerRegistroEntero(kSeccion, "ReciboFactura", 0);
  a.tipoCuadroIzquierdo = LeerRegistroEntero(kSeccion, "TipoCuadroIzquierdo", 0);
  a.texto1 = LeerRegistroCadena(kSeccion, "Texto1", "");
  a.texto2 = LeerRegistroCadena(kSeccion, "Texto2", "");
  a.texto3 = LeerRegistroCadena(kSeccion, "Texto3", "");
  a.fileLogo = LeerRegistroCadena(kSeccion, "FileLogo", "");
  a.nombreMoneda = LeerNombreMoneda();
  a.simboloMoneda = LeerSimboloMoneda();
  a.nombreMonedaFactura = LeerRegistroCadena(kSeccion, "Nombre Moneda", "");
  return a;
}

wxString TituloCuadroNumero(int reciboFactura, const wxString& numeroRecibo) {
  switch (reciboFactura) {
    case 1:
      return L"FACTURA NÚMERO";
    case 2:
      return L"RECIBO / FACTURA NÚMERO";
    case 3:
      return numeroRecibo.empty() ? L"RECIBO NÚMERO" : L"FACTURA NÚMERO";
    // LeerAjustesRecibo does not limit the setting, so its default 0 and unknown values end here.
    default:
      return L"RECIBO NÚMERO";
  }
}
