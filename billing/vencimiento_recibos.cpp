/*
 * Keeps the due-date rule and the bank suffix as separate entries of one settings section, each
 * read with its own default.
 */
#include "billing/vencimiento_recibos.h"

#include "platform/registro.h"

AjustesVencimiento LeerAjustesVencimiento() {
  AjustesVencimiento a;
  a.tipo = LeerRegistroEntero("Recibo", "Vencimiento_Tipo", VENCIMIENTO_A_LA_VISTA);
  a.dia = LeerRegistroEntero("Recibo", "Vencimiento_Dia", 6);
  a.otro = LeerRegistroCadena("Recibo", "Vencimiento_Otro", wxString());
  return a;
}

void GuardarAjustesVencimiento(const AjustesVencimiento& a) {
  EscribirRegistroEntero("Recibo", "Vencimiento_Tipo", a.tipo);
  EscribirRegistroEntero("Recibo", "Vencimiento_Dia", a.dia);
  EscribirRegistroCadena("Recibo", "Vencimiento_Otro", a.otro);
}

int LeerSufijoBanco() {
  const int sufijo = LeerRegistroEntero("Recibo", "iSufijo", 1);
  // Both limits are valid: 0 and 999 come back as stored, while -1 or 1000 gives 1.
  return sufijo < kSufijoMinimo || sufijo > kSufijoMaximo ? 1 : sufijo;
}

void GuardarSufijoBanco(int sufijo) { EscribirRegistroEntero("Recibo", "iSufijo", sufijo); }
