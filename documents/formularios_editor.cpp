/*
 * Asks the user for a file path or a colour, first looking for a replacement function and opening
 * the desktop form only when there is none. The replacements live in static variables shared by
 * the whole program, so one stays in force until another, or an empty one, is set.
 */
#include "documents/formularios_editor.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>

#include "common/ficheros.h"

namespace {

// Returned by reference so that the setter can assign to the same object the form function
// consults.
std::function<wxString(bool)>& RespuestaFichero() {
  static std::function<wxString(bool)> respuesta;
  return respuesta;
}

std::function<bool(wxColour&)>& RespuestaColor() {
  static std::function<bool(wxColour&)> respuesta;
  return respuesta;
}

}  // namespace

wxString PedirFicheroRtf(bool abrir) {
  if (RespuestaFichero()) return RespuestaFichero()(abrir);
  wxFileDialog dlg(nullptr, abrir ? wxString("Abrir") : wxString("Guardar como"), ObtenerCarpetaDocumentos(),
                   wxString(),
                   "Texto Enriquecido (*.rtf)|*.rtf|Todos los archivos (*.*)|*.*",
                   abrir ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : wxFD_SAVE);
  return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

bool PedirColor(wxColour& color) {
  // The caller's incoming colour is ignored, and cancelling the form leaves it black.
  color = *wxBLACK;
  if (RespuestaColor()) return RespuestaColor()(color);
  wxColourData datos;
  datos.SetColour(color);
  wxColourDialog dlg(nullptr, &datos);
  if (dlg.ShowModal() != wxID_OK) return false;
  color = dlg.GetColourData().GetColour();
  return true;
}

void FijarPedirFicheroRtf(std::function<wxString(bool abrir)> respuesta) { RespuestaFichero() = std::move(respuesta); }

void FijarPedirColor(std::function<bool(wxColour& color)> respuesta) { RespuestaColor() = std::move(respuesta); }
