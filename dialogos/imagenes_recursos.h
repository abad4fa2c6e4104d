#pragma once
// Pictures compiled into the program (the PNG files of res/).
#include <cstddef>

#include <wx/bitmap.h>

struct ImagenIncrustada {
  const char* nombre;         // file name in res/ without ".png"
  const unsigned char* datos; // the PNG file's bytes
  std::size_t tamano;
};

// The picture of that name, or nullptr.
const ImagenIncrustada* BuscarImagenIncrustada(const char* nombre);

class wxImage;
// The picture of that name decoded, or a picture that is not IsOk().
wxImage CargarImagenRecurso(const char* nombre);

// Loads a picture compiled into the program; an invalid bitmap when there is
// no picture of that name or it does not decode.
wxBitmap CargarBitmapRecurso(const char* nombre);
