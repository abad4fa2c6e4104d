#pragma once
// A database file of the test's own with every table, and rows of issuers
// and clients given column by column.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/dao/dao.h"

namespace prueba {

using Columnas = std::vector<std::pair<const char*, COleVariant>>;

class BaseDocumentos {
 public:
  explicit BaseDocumentos(const char* nombre = "documentos.lmb");
  CDaoDatabase* Db() { return &m_db; }

  // A row of `tabla` with these columns; the new row's ref.
  long Insertar(const char* tabla, const Columnas& columnas);
  long Contar(const wxString& tabla);

 private:
  CDaoDatabase m_db;
};

// A value of exactly ten-thousandths (1005000 is 100.50).
COleVariant Importe(long long diezmilesimas);

}  // namespace prueba
