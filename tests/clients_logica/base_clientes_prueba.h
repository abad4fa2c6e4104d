#pragma once
// A database file of the program in the test's own folder, with every table,
// and the few reads and writes the tests of the record forms need.
#include <gtest/gtest.h>

#include <vector>

#include "consulta_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "platform/dao/dao.h"
#include "tablas_prueba.h"

class BaseClientes {
 public:
  explicit BaseClientes(const char* nombre = "clientes.lmb") {
    m_db.Create(wxString::FromUTF8((prueba::CarpetaTemporal() / nombre).string()));
    if (!prueba::CrearTablasSinErrores(&m_db)) ADD_FAILURE() << "no se crearon las tablas";
  }
  CDaoDatabase* Db() { return &m_db; }

  void Sql(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    m_db.Execute(sql, parametros);
  }
  COleVariant Valor(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    return prueba::Valor(m_db, sql, parametros);
  }
  wxString Texto(const wxString& sql, const std::vector<COleVariant>& parametros = {}) {
    return Valor(sql, parametros).ComoTexto();
  }
  long Contar(const wxString& tabla) { return Valor("SELECT count(*) FROM " + tabla).ComoLong(); }
  // The administrators' names in the order they were stored, comma-separated.
  wxString NombresAdministradores() {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenSnapshot, "SELECT nombre FROM administrador ORDER BY ref");
    wxString lista;
    for (; !rs.IsEOF(); rs.MoveNext()) lista << (lista.empty() ? "" : ",") << rs.GetFieldValue(0).ComoTexto();
    return lista;
  }

 private:
  CDaoDatabase m_db;
};
