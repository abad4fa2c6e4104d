#pragma once
// What the record-set tests share: a real database file with every table in
// the test's own folder, a few statements to fill and read it, and the
// expected messages (mensajes_prueba.h).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "mensajes_prueba.h"
#include "platform/dao/dao.h"

namespace prueba {

// A new database file "<nombre>" in the test's folder with every table.
class BaseRegistros : public BasePrueba {
 public:
  explicit BaseRegistros(const char* nombre = "registros.lmb") : BasePrueba(nombre) {}

  // An issuer row; its ref.
  long InsertarPropietario(const wxString& nombre, const wxString& documento = wxString());
  // A client row with the name of the person billed; its ref.
  long InsertarInmueble(const wxString& nomArrendatario, bool iSPrimero = true);
};

}  // namespace prueba
