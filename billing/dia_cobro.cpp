#include "billing/dia_cobro.h"

#include "billing/vencimiento_recibos.h"
#include "platform/registro.h"

int CalcularDiaCobro(int diaSemanaPrimero) {
  if (LeerRegistroEntero("Recibo", "Vencimiento_Tipo", 0) == VENCIMIENTO_DIA_DEL_MES)
    return LeerRegistroEntero("Recibo", "Vencimiento_Dia", 0);
  switch (diaSemanaPrimero) {
    case 1: return 9;   // Sunday
    case 6: return 11;  // Friday
    case 7: return 10;  // Saturday
    default: return 8;  // Monday to Thursday
  }
}
