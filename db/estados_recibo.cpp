#include "db/estados_recibo.h"

const wxString NombresEstadoRecibo[6] = {
    L"SIN ESPECIFICAR", L"COBRADO",         L"ENVIADO AL COBRO",
    L"DEVUELTO",        L"PENDIENTE COBRO", L"DUDOSO COBRO"};

const int UltimoEstadoRecibo = 5;

wxString ObtenerNombreEstadoRecibo(int estado) {
  if (estado > UltimoEstadoRecibo || estado < 0) estado = 0;
  return NombresEstadoRecibo[estado];
}
