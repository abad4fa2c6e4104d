/*
 * Looks up an embedded PNG by name and decodes it from memory; an unknown name gives an empty
 * image or bitmap.
 */
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "dialogos/imagenes_recursos.h"

wxImage CargarImagenRecurso(const char* nombre) {
  const ImagenIncrustada* img = BuscarImagenIncrustada(nombre);
  if (img == nullptr) return wxImage();
  // wxImage needs a registered PNG handler to decode; looking first avoids adding it twice.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream flujo(img->datos, img->tamano);
  return wxImage(flujo, wxBITMAP_TYPE_PNG);
}

wxBitmap CargarBitmapRecurso(const char* nombre) {
  const wxImage imagen = CargarImagenRecurso(nombre);
  return imagen.IsOk() ? wxBitmap(imagen) : wxBitmap();
}
