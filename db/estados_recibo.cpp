/*
 * Turns receipt state codes into names and sorts them into two groups, already sent and markable
 * as sent. Each group is one array read by both the C++ test and the SQL text, so the two forms
 * agree.
 */
#include "db/estados_recibo.h"

const wxString NombresEstadoRecibo[6] = {
    L"SIN ESPECIFICAR", L"COBRADO",         L"ENVIADO AL COBRO",
    L"DEVUELTO",        L"PENDIENTE COBRO", L"DUDOSO COBRO"};

const int UltimoEstadoRecibo = 5;

const wchar_t* const kComoCambiarEstado = L"cambie antes su estado en «Cobros», con «Editar»";

wxString ObtenerNombreEstadoRecibo(int estado) {
  // Keeps the index inside the six names: 9 or -1 becomes 0.
  if (estado > UltimoEstadoRecibo || estado < 0) estado = 0;
  return NombresEstadoRecibo[estado];
}

namespace {
constexpr long kEstadosYaRemesados[] = {kEstadoCobrado, kEstadoEnviadoAlCobro, kEstadoDevuelto};
// A receipt sent again (its file lost, say) stays sent, with the new date.
constexpr long kEstadosMarcables[] = {kEstadoSinEspecificar, kEstadoEnviadoAlCobro, kEstadoPendienteCobro,
                                      kEstadoDudosoCobro};

template <size_t N>
wxString ListaSql(const long (&estados)[N]) {
  wxString lista;
  // The first number goes without a comma, the others with one: 1, 2, 3 becomes "1,2,3".
  for (long e : estados) lista += wxString::Format(lista.empty() ? "%ld" : ",%ld", e);
  return "(" + lista + ")";
}
}  // namespace

bool EstadoYaRemesado(long estado) {
  for (long e : kEstadosYaRemesados)
    if (e == estado) return true;
  return false;
}

wxString SqlEstadosYaRemesados() { return ListaSql(kEstadosYaRemesados); }

bool EstadoMarcableComoEnviado(long estado) {
  for (long e : kEstadosMarcables)
    if (e == estado) return true;
  return false;
}

wxString SqlEstadoMarcableComoEnviado(const wxString& columna) {
  // In SQL, NULL IN (...) is not true, so without coalesce the rows with no state would drop out.
  return "coalesce(" + columna + ",0) IN " + ListaSql(kEstadosMarcables);
}
