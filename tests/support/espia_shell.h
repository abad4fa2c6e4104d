#pragma once
// A stand-in for the desktop's "open" and "print" programs: it writes its
// working folder and each argument, NUL-terminated, to the file named by the
// environment variable SALIDA_PRUEBA, so that a test sees what the program
// handed to the desktop.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "entorno_prueba.h"

namespace prueba {

// Writes the stand-in into the test's folder (under a name with blanks) and
// returns its path.
inline std::filesystem::path ProgramaEspia() {
  namespace fs = std::filesystem;
  const fs::path ruta = CarpetaTemporal() / "carpeta con blancos" / "espia.sh";
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta) << "#!/bin/sh\n"
                         "{ printf '%s\\0' \"$(pwd)\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; }"
                         " > \"$SALIDA_PRUEBA.tmp\" && mv \"$SALIDA_PRUEBA.tmp\" \"$SALIDA_PRUEBA\"\n";
  fs::permissions(ruta, fs::perms::owner_all);
  return ruta;
}

// What the stand-in wrote (working folder first, then the arguments), once
// it has written it; empty when it did not run within five seconds.
inline std::vector<std::string> EsperarSalida(const std::filesystem::path& salida) {
  namespace fs = std::filesystem;
  for (int i = 0; i < 500 && !fs::exists(salida); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<std::string> partes;
  if (!fs::exists(salida)) return partes;
  const std::string datos = LeerFicheroBinario(salida);
  size_t inicio = 0;
  for (size_t fin; (fin = datos.find('\0', inicio)) != std::string::npos; inicio = fin + 1)
    partes.push_back(datos.substr(inicio, fin - inicio));
  return partes;
}

}  // namespace prueba
