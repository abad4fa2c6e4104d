#include "common/bic.h"

namespace {

const FilaBIC* BuscarEnTabla(const wxString& codigo, const FilaBIC* tabla) {
  if (!tabla) return nullptr;
  for (const FilaBIC* fila = tabla; fila->codigo[0] != '\0'; ++fila)
    if (codigo == fila->codigo) return fila;
  return nullptr;
}

// SEPA files accept BICs in capitals only.
wxString EnMayusculas(const char* bic) {
  wxString resultado = wxString::FromAscii(bic);
  for (auto it = resultado.begin(); it != resultado.end(); ++it) {
    const wxUniChar c = *it;
    if (c >= 'a' && c <= 'z') *it = wxUniChar(c.GetValue() - 'a' + 'A');
  }
  return resultado;
}

}  // namespace

wxString BuscarBICEnTablas(const wxString& codigo, const FilaBIC* primera,
                           const FilaBIC* segunda) {
  const FilaBIC* fila = BuscarEnTabla(codigo, primera);
  if (!fila) fila = BuscarEnTabla(codigo, segunda);
  return fila ? EnMayusculas(fila->bic) : wxString();
}

wxString BuscarBIC(const wxString& codigo) {
  return BuscarBICEnTablas(codigo, kTablaBICPrimera, kTablaBICSegunda);
}
