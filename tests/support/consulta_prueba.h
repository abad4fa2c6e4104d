#pragma once
// Small reads of a database file for tests: one value of a query, and the
// code of the database error a call raises.
#include <vector>

#include "platform/dao/dao.h"

namespace prueba {

// Runs a query expected to give one value; empty when it gives no row.
inline COleVariant Valor(CDaoDatabase& db, const wxString& sql,
                         const std::vector<COleVariant>& parametros = {}) {
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, sql, parametros);
  if (rs.IsEOF()) return COleVariant();
  return rs.GetFieldValue(0);
}

// Code of the CDaoException a call raises, 0 when none.
template <class F>
long CodigoError(F&& f) {
  try {
    f();
  } catch (const CDaoException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

}  // namespace prueba
