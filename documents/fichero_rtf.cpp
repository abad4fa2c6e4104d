/*
 * Moves a letter between disk and a DocumentoTexto. Loading reads the bytes and then parses them,
 * while saving turns the document into bytes and hands them to the replacing write. Both clear the
 * error text on entry and fill it before returning false.
 */
#include "documents/fichero_rtf.h"

#include <wx/filename.h>

#include <string>

#include "common/ficheros.h"
#include "documents/rtf_escritor.h"
#include "documents/rtf_lector.h"
#include "platform/fichero_atomico.h"

bool CargarFicheroRtf(const wxString& ruta, DocumentoTexto& documento, wxString& error) {
  error.clear();
  // The document is reset before the file is read, so the caller's old content is gone even when
  // loading fails.
  documento = DocumentoTexto();
  const LimitesRtf limites;
  std::string bytes;
  int causa = 0;
  if (!LeerFicheroBinario(ruta, bytes, limites.maxBytes, causa)) {
    // A negative cause means the size limit was exceeded, and other causes have a text of their
    // own.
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
  if (ruta.empty()) {
    error = wxString(" Error al escribir el archivo debido a: ") + TextoCausaFichero(3);
    return false;
  }
  // A letter is an ordinary file of the user's: a new one gets the usual
  // permissions, an old one keeps its own.
  OpcionesReemplazo opciones;
  opciones.prefijo = wxFileName(ruta).GetFullName().utf8_string();
  opciones.modo = ModoFicheroUsuario();
  opciones.conservarModo = true;
  FalloReemplazo fallo;
  if (ReemplazarFicheroConDatos(ruta.utf8_string(), opciones, EscribirRtf(documento), &fallo)) return true;
  // A failure without a system error number is reported as cause 1.
  const int causa = fallo.numero != 0 ? CausaErrorFichero(fallo.numero) : 1;
  error = wxString(" Error al escribir el archivo debido a: ") + TextoCausaFichero(causa);
  return false;
}
