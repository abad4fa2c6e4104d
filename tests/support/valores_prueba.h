#pragma once
// The values tests write by hand: texts in UTF-8 source, paths, dates and
// amounts, read the same whatever the process locale is.
#include <filesystem>
#include <string>

#include <wx/string.h>

#include "platform/ole_currency.h"
#include "platform/ole_datetime.h"

namespace prueba {

// A text written in UTF-8 source, as code points.
inline wxString U(const char* texto) { return wxString::FromUTF8(texto); }

// A text as UTF-8 bytes, for comparisons with readable failure messages.
inline std::string A8(const wxString& texto) { return texto.utf8_string(); }

// A path as the program takes it.
inline wxString W(const std::filesystem::path& ruta) { return wxString::FromUTF8(ruta.string()); }

// Midnight of a day, or the start of an hour of it.
inline COleDateTime Dia(int anio, int mes, int dia, int hora = 0) {
  return COleDateTime(anio, mes, dia, hora, 0, 0);
}

// An amount as stored, in ten-thousandths.
inline COleCurrency Diezmilesimas(long long diezmilesimas) {
  return COleCurrency::DesdeDiezmilesimas(diezmilesimas);
}

// An amount written in cents, as a currency value.
inline COleCurrency Euros(long long centimos) { return COleCurrency::DesdeDiezmilesimas(centimos * 100); }

}  // namespace prueba
