#pragma once
// Picture files and the program's own pictures: choosing a file, reading
// one, drawing one into a rectangle, and loading a built-in bitmap with its
// palette. JPEG, BMP and PNG files are read (and the other formats wxImage
// knows).
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBitmap;
class wxDC;
class wxImage;
class wxPalette;
class wxWindow;

// Built-in bitmaps, by the numbers the program gives them.
constexpr int IDB_LOGOTIPO = 415;  // the program's picture, 100 by 140

// The file-open form "Imagen" for a picture file that must exist; its full
// path, or the empty text when the user cancels.
wxString SeleccionarFicheroJpg(const wxString& strInicial, wxWindow* pParent);

// Reads a whole picture file into `imagen` (emptied first). On failure the
// reason ("No se puede leer el archivo.", "El archivo no tiene datos.",
// "El archivo no es una imagen que se pueda leer." ...) is shown in a
// message box, or, when `pstrError` is given, put there and not shown:
// callers that paint must never bring up a message box.
bool CargarImagenFichero(const wxString& strFichero, wxImage& imagen,
                         wxString* pstrError = nullptr);

// Where a picture goes: the rectangle normalised, its width w and height h
// kept, its top-left corner at (centre x - w/2, centre y - h/2), halves
// rounded towards zero.
wxRect RectanguloDibujoImagen(int nCentroX, int nCentroY, const wxRect& rect);

// Draws a picture stretched into RectanguloDibujoImagen, within the client
// area of `pVentana` when one is given. FALSE, drawing nothing, for an
// empty picture or an empty rectangle.
bool DibujarImagen(wxDC& dc, const wxImage& imagen, int nCentroX, int nCentroY,
                   const wxRect& rect, wxWindow* pVentana = nullptr);

// Reads the file and draws it as DibujarImagen does. FALSE when the file
// does not exist, the context or the window is missing, the name is empty,
// or the file cannot be read (the reason is shown as CargarImagenFichero
// shows it: not for paint handlers, which keep the picture they read once).
bool DibujarImagenFichero(wxDC* pDC, const wxString& strFichero, int nCentroX, int nCentroY,
                          wxWindow* pVentana, const wxRect& rect);

// Loads built-in bitmap `nIDBitmap` and the palette of its colours: those
// it uses, in order of first appearance, when they are 256 or fewer;
// otherwise an even spread of colours. FALSE for an unknown bitmap.
bool CargarBitmapConPaleta(int nIDBitmap, wxBitmap& bitmap, wxPalette& paleta);
