/*
 * Picks, loads and draws picture files, and loads the program's own bitmaps with a palette to
 * match. DibujarImagenFichero chains the file steps: CargarImagenFichero reads the whole file into
 * memory and decodes it, then DibujarImagen scales it into a rectangle centred on a point.
 * Failures return false, and loading also gives a reason, in the caller's string or in a message
 * box. CargarBitmapConPaleta is separate: it finds a resource by number and collects its colours.
 */
#include "dialogos/imagen_fichero.h"

#include <cstdint>
#include <new>
#include <optional>
#include <unordered_set>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/window.h>

#include "common/ficheros.h"
#include "dialogos/imagenes_recursos.h"
#include "platform/mensajes.h"

namespace {

// The JPEG handler stands for the whole set: if it is there, the handlers aren't registered again.
void PrepararFormatos() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxInitAllImageHandlers();
}

// The program's bitmaps by number, and the picture of res/ each one is.
struct BitmapPropio {
  int id;
  const char* nombre;
};
// A bitmap has to be listed here for CargarBitmapConPaleta to find it.
constexpr BitmapPropio kBitmaps[] = {
    {IDB_LOGOTIPO, "logotipo"},
};

// An even spread of colours, for pictures with more than 256 of them.
wxPalette PaletaSemitono() {
  // Six levels per channel, 51 apart, run from 0 to 255 and give 6 x 6 x 6 = 216 colours, which
  // fits in a palette of 256.
  std::vector<unsigned char> r, g, b;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      for (int k = 0; k < 6; ++k) {
        r.push_back(static_cast<unsigned char>(i * 51));
        g.push_back(static_cast<unsigned char>(j * 51));
        b.push_back(static_cast<unsigned char>(k * 51));
      }
  wxPalette paleta;
  paleta.Create(static_cast<int>(r.size()), r.data(), g.data(), b.data());
  return paleta;
}

}  // namespace

wxString SeleccionarFicheroJpg(const wxString& strInicial, wxWindow* pParent) {
  // File names here tell capitals apart: the pattern takes both spellings.
  wxFileDialog dlg(pParent, "Imagen", ObtenerCarpetaDocumentos(), strInicial,
                   "Archivos JPG (*.JPG)|*.JPG;*.jpg;*.JPEG;*.jpeg|Todos los archivos (*.*)|*",
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Cancelling gives an empty path, which callers must tell apart from a choice.
  if (dlg.ShowModal() != wxID_OK) return wxString();
  return dlg.GetPath();
}

// The image is emptied at the start, so after a failure it is never the previous picture. Pass
// pstrError to receive the reason silently; with null, the user sees a message box.
bool CargarImagenFichero(const wxString& strFichero, wxImage& imagen, wxString* pstrError) {
  imagen = wxImage();
  if (pstrError) pstrError->clear();
  auto fallo = [pstrError](const char* mensaje) {
    if (pstrError)
      *pstrError = mensaje;
    else
      AfxMessageBox(mensaje);
    return false;
  };
  // wx would report a bad file on its own as well, later and in its own
  // words: the reason is told here, once.
  wxLogNull sinAvisos;
  wxFFile fichero;
  if (strFichero.empty() || !wxFileName::FileExists(strFichero) || !fichero.Open(strFichero, "rb"))
    return fallo("No se puede leer el archivo.");
  const wxFileOffset tamano = fichero.Length();
  // An empty file is refused here, before any memory is asked for.
  if (tamano == wxInvalidOffset || tamano <= 0) return fallo("El archivo no tiene datos.");
  std::vector<unsigned char> datos;
  try {
    datos.resize(static_cast<std::size_t>(tamano));
  } catch (const std::bad_alloc&) {
    return fallo("No hay memoria para la imagen.");
  } catch (const std::length_error&) {
    return fallo("No hay memoria para la imagen.");
  }
  if (fichero.Read(datos.data(), datos.size()) != datos.size()) return fallo("No se puede leer el archivo.");
  fichero.Close();
  PrepararFormatos();
  // The stream reads straight from datos without copying it, so the vector must stay alive and
  // unchanged until the image is decoded.
  wxMemoryInputStream flujo(datos.data(), datos.size());
  if (!imagen.LoadFile(flujo, wxBITMAP_TYPE_ANY) || !imagen.IsOk()) {
    // Drops whatever a failed decode may have left, so callers get an invalid image.
    imagen = wxImage();
    return fallo("El archivo no es una imagen que se pueda leer.");
  }
  return true;
}

// Uses the size of rect and ignores its position; negative sizes count as positive. For centre
// (100, 80) and a size of 61 x 40 the result starts at (70, 60), since 61 / 2 is cut to 30.
wxRect RectanguloDibujoImagen(int nCentroX, int nCentroY, const wxRect& rect) {
  const int ancho = rect.width < 0 ? -rect.width : rect.width;
  const int alto = rect.height < 0 ? -rect.height : rect.height;
  return wxRect(nCentroX - ancho / 2, nCentroY - alto / 2, ancho, alto);
}

bool DibujarImagen(wxDC& dc, const wxImage& imagen, int nCentroX, int nCentroY,
                   const wxRect& rect, wxWindow* pVentana) {
  if (!imagen.IsOk() || !dc.IsOk()) return false;
  const wxRect destino = RectanguloDibujoImagen(nCentroX, nCentroY, rect);
  if (destino.width <= 0 || destino.height <= 0) return false;
  // The clipper lives in an optional so that it exists only when there is a window, yet lasts
  // until the function returns. Declared inside the if, it would end before the drawing.
  std::optional<wxDCClipper> recorte;
  if (pVentana) recorte.emplace(dc, wxRect(pVentana->GetClientSize()));
  // A picture already of the right size is drawn as it is, which avoids the cost of high-quality
  // scaling.
  if (imagen.GetWidth() == destino.width && imagen.GetHeight() == destino.height) {
    dc.DrawBitmap(wxBitmap(imagen), destino.x, destino.y, false);
  } else {
    const wxImage escalada = imagen.Scale(destino.width, destino.height, wxIMAGE_QUALITY_HIGH);
    dc.DrawBitmap(wxBitmap(escalada), destino.x, destino.y, false);
  }
  return true;
}

bool DibujarImagenFichero(wxDC* pDC, const wxString& strFichero, int nCentroX, int nCentroY,
                          wxWindow* pVentana, const wxRect& rect) {
  // A missing file or a null argument returns false quietly. A file that exists but can't be
  // decoded does show a message box, because no error string is passed on below.
  if (!ExisteFichero(strFichero) || pDC == nullptr || strFichero.empty() || pVentana == nullptr)
    return false;
  wxImage imagen;
  if (!CargarImagenFichero(strFichero, imagen)) return false;
  return DibujarImagen(*pDC, imagen, nCentroX, nCentroY, rect, pVentana);
}

// An unknown number or a resource that doesn't load leaves both outputs as they were.
bool CargarBitmapConPaleta(int nIDBitmap, wxBitmap& bitmap, wxPalette& paleta) {
  const char* nombre = nullptr;
  for (const BitmapPropio& b : kBitmaps)
    if (b.id == nIDBitmap) nombre = b.nombre;
  if (nombre == nullptr) return false;
  const wxBitmap cargado = CargarBitmapRecurso(nombre);
  if (!cargado.IsOk()) return false;
  bitmap = cargado;

  const wxImage imagen = cargado.ConvertToImage();
  std::vector<unsigned char> r, g, b;
  std::unordered_set<std::uint32_t> vistos;
  const unsigned char* pixel = imagen.GetData();
  const long total = static_cast<long>(imagen.GetWidth()) * imagen.GetHeight();
  // Stops once a 257th colour turns up, since the exact count no longer matters. Image data has
  // three bytes per pixel, hence the step of 3.
  for (long i = 0; i < total && vistos.size() <= 256; ++i, pixel += 3) {
    // Packs a pixel into one number to compare it: (255, 128, 0) becomes 0xFF8000.
    const std::uint32_t color = (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
    // A colour already seen adds no entry, so the palette lists colours in the order they first
    // appear.
    if (!vistos.insert(color).second) continue;
    r.push_back(pixel[0]);
    g.push_back(pixel[1]);
    b.push_back(pixel[2]);
  }
  // Exactly 256 colours still get their own palette; from 257 on, the even spread is used.
  if (vistos.size() <= 256)
    paleta.Create(static_cast<int>(r.size()), r.data(), g.data(), b.data());
  else
    paleta = PaletaSemitono();
  return true;
}
