#include "common/bic.h"

#include <string>

#include "common/textos.h"

namespace {

// The code as bytes, so that each row compares without a conversion; a
// character outside ASCII can match no code.
const FilaBIC* BuscarEnTabla(const std::string& codigo, const FilaBIC* tabla) {
  if (!tabla) return nullptr;
  for (const FilaBIC* fila = tabla; fila->codigo[0] != '\0'; ++fila)
    if (codigo == fila->codigo) return fila;
  return nullptr;
}

// SEPA files accept BICs in capitals only.
wxString EnMayusculas(const char* bic) {
  wxString resultado = wxString::FromAscii(bic);
  for (auto it = resultado.begin(); it != resultado.end(); ++it) *it = LetraMayuscula(*it);
  return resultado;
}

}  // namespace

wxString CompletarBIC(const wxString& bic) { return bic.length() == 8 ? bic + "XXX" : bic; }

wxString BuscarBICEnTablas(const wxString& codigo, const FilaBIC* primera,
                           const FilaBIC* segunda) {
  for (wxUniChar c : codigo)
    if (!c.IsAscii() || c == 0) return wxString();
  const std::string bytes(codigo.ToAscii());
  const FilaBIC* fila = BuscarEnTabla(bytes, primera);
  if (!fila) fila = BuscarEnTabla(bytes, segunda);
  return fila ? CompletarBIC(EnMayusculas(fila->bic)) : wxString();
}

wxString BuscarBIC(const wxString& codigo) {
  return BuscarBICEnTablas(codigo, kTablaBICPrimera, kTablaBICSegunda);
}
