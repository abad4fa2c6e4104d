#include "documents/fichero_rtf.h"

#include <string>

#include "common/ficheros.h"
#include "documents/rtf_escritor.h"
#include "documents/rtf_lector.h"

bool CargarFicheroRtf(const wxString& ruta, DocumentoTexto& documento, wxString& error) {
  error.clear();
  documento = DocumentoTexto();
  const LimitesRtf limites;
  std::string bytes;
  int causa = 0;
  if (!LeerFicheroBinario(ruta, bytes, limites.maxBytes, causa)) {
    error = causa < 0 ? wxString::Format(L"No se puede abrir el archivo %s: el documento es demasiado grande.", ruta)
                      : wxString::Format(L"No se puede abrir el archivo %s:%s", ruta, TextoCausaFichero(causa));
    return false;
  }
  wxString motivo;
  if (!LeerRtf(bytes, documento, motivo, limites)) {
    error = wxString::Format(L"No se puede abrir el archivo %s: %s.", ruta, motivo);
    return false;
  }
  return true;
}

bool GuardarFicheroRtf(const wxString& ruta, const DocumentoTexto& documento, wxString& error) {
  error.clear();
  int causa = 0;
  if (ReemplazarFicheroBinario(ruta, EscribirRtf(documento), causa)) return true;
  error = wxString(" Error al escribir el archivo debido a: ") + TextoCausaFichero(causa);
  return false;
}
