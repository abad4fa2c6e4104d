#pragma once
// A database file of the program in the test's own folder, with rows put in
// column by column, for the exports to read.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "consulta_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"

namespace prueba {

// Amount in cents, as a money value.
inline COleCurrency Centimos(long long centimos) { return COleCurrency::DesdeDiezmilesimas(centimos * 100); }

using Fila = std::vector<std::pair<const char*, COleVariant>>;

class BaseBanco {
 public:
  explicit BaseBanco(const char* nombre = "banco.lmb") {
    m_db.Create(wxString::FromUTF8((CarpetaTemporal() / nombre).string()));
    if (!CrearTablas(&m_db)) ADD_FAILURE() << "CrearTablas falló";
  }
  CDaoDatabase* Db() { return &m_db; }

  void Ejecutar(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    m_db.Execute(sql, parametros);
  }
  COleVariant Valor(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    return prueba::Valor(m_db, sql, parametros);
  }
  long Contar(const wxString& tabla) { return Valor("SELECT count(*) FROM " + tabla).ComoLong(); }

  // Adds a row to `tabla` with these columns; the rest keep their defaults.
  void Insertar(const wxString& tabla, const Fila& fila) {
    wxString columnas, marcas;
    std::vector<COleVariant> valores;
    for (const auto& [columna, valor] : fila) {
      columnas += (columnas.empty() ? "" : ", ") + wxString(columna);
      marcas += marcas.empty() ? "?" : ", ?";
      valores.push_back(valor);
    }
    m_db.Execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")", valores);
  }

 private:
  CDaoDatabase m_db;
};

}  // namespace prueba
