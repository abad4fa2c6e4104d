#pragma once
// A new database file in the test's own folder with every table of the
// program, and the statements that fill and read it.
#include <gtest/gtest.h>

#include <vector>

#include "consulta_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "valores_prueba.h"
#include "tablas_prueba.h"

namespace prueba {

class BasePrueba {
 public:
  explicit BasePrueba(const char* nombre) {
    m_db.Create(wxString::FromUTF8((CarpetaTemporal() / nombre).string()));
    if (!prueba::CrearTablasSinErrores(&m_db)) ADD_FAILURE() << "CrearTablas falló";
  }
  CDaoDatabase* Db() { return &m_db; }

  // Runs one statement with its parameters.
  void Ejecutar(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    m_db.Execute(sql, parametros);
  }
  // First column of the first row of a query (null when there is no row).
  COleVariant Valor(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    return prueba::Valor(m_db, sql, parametros);
  }
  // Rows of a table, or of those that meet the condition.
  long Contar(const wxString& tabla, const wxString& condicion = wxString(),
              const std::vector<COleVariant>& parametros = {}) {
    wxString sql = "SELECT count(*) FROM " + tabla;
    if (!condicion.empty()) sql += " WHERE " + condicion;
    return Valor(sql, parametros).ComoLong();
  }

 protected:
  CDaoDatabase m_db;
};

}  // namespace prueba
