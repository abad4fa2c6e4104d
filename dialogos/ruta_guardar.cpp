/*
 * Turns the user's choice in a save form into a final path. PedirRutaGuardar runs the form and
 * finds the extension of the chosen filter, then CompletarRutaGuardar completes the name and asks
 * before an existing file is taken. An empty result means that there is nothing to save to.
 */
#include "dialogos/ruta_guardar.h"

#include <wx/defs.h>
#include <wx/filedlg.h>

#include "common/ficheros.h"
#include "platform/mensajes.h"

bool ConfirmarReemplazo(const wxString& ruta) {
  return ConfirmarPerdida(wxString::Format(wxString::FromUTF8("El archivo %s ya existe.\n¿Desea reemplazarlo?"), ruta));
}

wxString CompletarRutaGuardar(const wxString& ruta, const wxString& extension,
                              const std::function<bool(const wxString&)>& confirmarReemplazo) {
  if (ruta.empty()) return ruta;
  // The dot is sought only after the last slash: with "pdf", "/a.b/carta" becomes
  // "/a.b/carta.pdf", while "/a.b/carta.txt" stays as typed.
  const bool sinExtension = !extension.empty() && ruta.AfterLast('/').Find('.') == wxNOT_FOUND;
  const wxString completa = sinExtension ? ruta + "." + extension : ruta;
  // The test uses the completed name, the one that would be written. With no callback given, an
  // existing file counts as refused.
  if (ExisteFichero(completa) && !(confirmarReemplazo && confirmarReemplazo(completa)))
    return wxString();
  return completa;
}

wxString PedirRutaGuardar(const wxString& titulo, const wxString& filtro,
                          const std::vector<wxString>& extensiones, const wxString& carpeta,
                          const wxString& nombre, wxWindow* padre) {
  wxFileDialog dlg(padre, titulo, carpeta.empty() ? ObtenerCarpetaDocumentos() : carpeta, nombre, filtro,
                   wxFD_SAVE);
  if (dlg.ShowModal() != wxID_OK) return wxString();
  // An index outside the list gives an empty extension, which leaves the name as typed.
  const int indice = dlg.GetFilterIndex();
  const wxString extension =
      indice >= 0 && static_cast<size_t>(indice) < extensiones.size() ? extensiones[indice] : wxString();
  // A name typed without extension takes the filter's; an existing file, by
  // the name typed or by the name so made, is asked about here.
  return CompletarRutaGuardar(dlg.GetPath(), extension, ConfirmarReemplazo);
}
