#include "db/estados_recibo.h"

const wxString NombresEstadoRecibo[6] = {
    L"SIN ESPECIFICAR", L"COBRADO",         L"ENVIADO AL COBRO",
    L"DEVUELTO",        L"PENDIENTE COBRO", L"DUDOSO COBRO"};

const int UltimoEstadoRecibo = 5;

wxString ObtenerNombreEstadoRecibo(int estado) {
  if (estado > UltimoEstadoRecibo || estado < 0) estado = 0;
  return NombresEstadoRecibo[estado];
}

namespace {
constexpr long kEstadosYaRemesados[] = {1, 2, 3};  // COBRADO, ENVIADO AL COBRO, DEVUELTO
}  // namespace

bool EstadoYaRemesado(long estado) {
  for (long e : kEstadosYaRemesados)
    if (e == estado) return true;
  return false;
}

wxString SqlEstadosYaRemesados() {
  wxString lista;
  for (long e : kEstadosYaRemesados) lista += wxString::Format(lista.empty() ? "%ld" : ",%ld", e);
  return "(" + lista + ")";
}
