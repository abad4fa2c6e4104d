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

// Writes a stand-in named `nombre` into the test's folder (under a name
// with blanks), with `final` as its last lines, and returns its path.
inline std::filesystem::path EscribirProgramaEspia(const char* nombre, const char* final) {
  namespace fs = std::filesystem;
  const fs::path ruta = CarpetaTemporal() / "carpeta con blancos" / nombre;
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta) << "#!/bin/sh\n"
                         "{ printf '%s\\0' \"$(pwd)\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; }"
                         " > \"$SALIDA_PRUEBA.tmp\" && mv \"$SALIDA_PRUEBA.tmp\" \"$SALIDA_PRUEBA\"\n"
                      << final;
  fs::permissions(ruta, fs::perms::owner_all);
  return ruta;
}

// The stand-in of a desktop that opens the file.
inline std::filesystem::path ProgramaEspia() { return EscribirProgramaEspia("espia.sh", ""); }

// The stand-in of a desktop that has no program for the file: it writes
// down what it was handed, then ends with status 3, as xdg-open does when
// no method is available.
inline std::filesystem::path ProgramaSinAplicacion() {
  return EscribirProgramaEspia("sin_aplicacion.sh", "exit 3\n");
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
