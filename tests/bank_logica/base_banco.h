#pragma once
// A database file of the program in the test's own folder, with rows put in
// column by column, for the exports to read.
#include <utility>
#include <vector>

#include "base_prueba.h"

namespace prueba {

using Fila = std::vector<std::pair<const char*, COleVariant>>;

class BaseBanco : public BasePrueba {
 public:
  explicit BaseBanco(const char* nombre = "banco.lmb") : BasePrueba(nombre) {}

  // Adds a row to `tabla` with these columns; the rest keep their defaults.
  void Insertar(const wxString& tabla, const Fila& fila) {
    wxString columnas, marcas;
    std::vector<COleVariant> valores;
    for (const auto& [columna, valor] : fila) {
      columnas += (columnas.empty() ? "" : ", ") + wxString(columna);
      marcas += marcas.empty() ? "?" : ", ?";
      valores.push_back(valor);
    }
    Ejecutar("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")", valores);
  }
};

}  // namespace prueba
