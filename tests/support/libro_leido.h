#pragma once
// An .xlsx workbook as python3-openpyxl reads it (leer_xlsx.py beside this
// file): every cell with its kind, its value and its number format.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace prueba {

struct CeldaLeida {
  char tipo = 'b';       // s text, n number, d date, b empty
  std::string valor;     // the text, the number (repr of a float) or the date YYYY-MM-DD
  std::string formato;   // the cell's number format
};

class LibroLeido {
 public:
  std::vector<std::string> hojas;
  // Row and column count from 1; an absent cell reads as empty.
  const CeldaLeida& Celda(const std::string& hoja, int fila, int columna) const;
  // The last row of the sheet that holds a cell.
  int UltimaFila(const std::string& hoja) const;
  // The texts of a row, columns 1 to n (empty cells as "").
  std::vector<std::string> Textos(const std::string& hoja, int fila, int n) const;

  std::map<std::tuple<std::string, int, int>, CeldaLeida> celdas;
};

// Reads the workbook; a reader that fails makes the test fail and gives an
// empty workbook.
LibroLeido LeerXlsx(const std::filesystem::path& ruta);

}  // namespace prueba
