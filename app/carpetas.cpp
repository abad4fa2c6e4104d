#include "app/carpetas.h"

#include <sys/stat.h>

#include <filesystem>

// A folder that exists already, or that cannot be made, is no error here.
void CrearCarpeta(const wxString& ruta) {
  std::error_code ec;
  const std::filesystem::path carpeta(ruta.utf8_string());
  if (std::filesystem::exists(carpeta, ec)) return;
  if (carpeta.has_parent_path()) std::filesystem::create_directories(carpeta.parent_path(), ec);
  ::mkdir(carpeta.c_str(), 0700);
}

