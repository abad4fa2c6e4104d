#pragma once
// The tables of a test's new database file. A test that makes its own file
// expects nothing to go wrong there: each error met fails it.
#include <gtest/gtest.h>

#include "db/esquema.h"
#include "db/recordset_tipado.h"

namespace prueba {

// Gives `db`, just created, its tables. FALSE, with the test failed once
// for each error met, when anything went wrong.
inline bool CrearTablasSinErrores(CDaoDatabase* db) {
  ErroresBase errores;
  const bool creadas = CrearTablas(db, errores);
  for (const CDaoException& e : errores) ADD_FAILURE() << TextoErrorBase(e).utf8_string();
  return creadas && errores.empty();
}

}  // namespace prueba
