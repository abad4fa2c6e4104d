#pragma once
// The desktop's "open" replaced, while the object lives, by the stand-in
// that writes down what it was handed; the data folder exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ficheros.h"
#include "espia_shell.h"
#include "platform/shell.h"

namespace prueba {

class EscritorioEspia {
 public:
  EscritorioEspia() : m_salida(CarpetaTemporal() / "abierto") {
    EXPECT_TRUE(CrearCarpetaDatos());
    setenv("SALIDA_PRUEBA", m_salida.c_str(), 1);
    FijarProgramaAbrir(wxString::FromUTF8(ProgramaEspia().string()));
  }
  ~EscritorioEspia() { FijarProgramaAbrir(""); }

  // What the desktop was last handed: its working folder, then the file.
  std::vector<std::string> Abierto() const { return EsperarSalida(m_salida); }
  void Olvidar() const { std::filesystem::remove(m_salida); }
  // The workbook a spreadsheet command opens.
  static std::filesystem::path Hoja() { return ObtenerCarpetaDatos("temp.xlsx").utf8_string(); }

 private:
  std::filesystem::path m_salida;
};

}  // namespace prueba
