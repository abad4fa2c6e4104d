/*
 * Turns the tab-separated lines printed by a Python script into a workbook in memory. LeerXlsx
 * splits each line at its tabs and only then undoes the escapes of the text fields, so an escaped
 * tab does not split a field. The lookups work on the resulting map, keyed by sheet, row and
 * column.
 */
#include "libro_leido.h"

#include <gtest/gtest.h>

#include <sstream>

#include "entorno_prueba.h"

namespace prueba {

namespace {

std::string Desescapar(const std::string& t) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\\' || i + 1 == t.size()) {
      r += t[i];
      continue;
    }
    // The backslash and its follower are consumed together, so two backslashes and an n give one
    // backslash and an n, not a line break.
    const char c = t[++i];
    r += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return r;
}

std::vector<std::string> Partir(const std::string& linea) {
  std::vector<std::string> partes;
  size_t inicio = 0;
  for (size_t fin; (fin = linea.find('\t', inicio)) != std::string::npos; inicio = fin + 1)
    partes.push_back(linea.substr(inicio, fin - inicio));
  // The rest is added even when empty, so a line ending in a tab keeps its last field and its
  // count of six.
  partes.push_back(linea.substr(inicio));
  return partes;
}

}  // namespace

const CeldaLeida& LibroLeido::Celda(const std::string& hoja, int fila, int columna) const {
  // Static, so that the reference handed back for an absent cell stays valid.
  static const CeldaLeida vacia;
  const auto it = celdas.find({hoja, fila, columna});
  return it == celdas.end() ? vacia : it->second;
}

int LibroLeido::UltimaFila(const std::string& hoja) const {
  // Stays 0 when the sheet has no cell with content.
  int ultima = 0;
  for (const auto& [clave, celda] : celdas)
    if (std::get<0>(clave) == hoja && celda.tipo != 'b') ultima = std::max(ultima, std::get<1>(clave));
  return ultima;
}

std::vector<std::string> LibroLeido::Textos(const std::string& hoja, int fila, int n) const {
  std::vector<std::string> textos;
  for (int c = 1; c <= n; ++c) textos.push_back(Celda(hoja, fila, c).valor);
  return textos;
}

LibroLeido LeerXlsx(const std::filesystem::path& ruta) {
  LibroLeido libro;
  int codigo = -1;
  const std::string salida = EjecutarYLeer(
      "/usr/bin/python3", {std::string(BRINDEL_SOURCE_DIR) + "/tests/support/leer_xlsx.py", ruta.string()}, &codigo);
  EXPECT_EQ(codigo, 0) << "openpyxl no pudo leer " << ruta;
  std::istringstream lineas(salida);
  for (std::string linea; std::getline(lineas, linea);) {
    const std::vector<std::string> p = Partir(linea);
    if (p.size() == 2 && p[0] == "HOJA") {
      libro.hojas.push_back(Desescapar(p[1]));
    } else if (p.size() == 6) {
      CeldaLeida c{p[3].empty() ? 'b' : p[3][0], Desescapar(p[4]), Desescapar(p[5])};
      libro.celdas[{Desescapar(p[0]), std::stoi(p[1]), std::stoi(p[2])}] = c;
    }
  }
  return libro;
}

}  // namespace prueba
