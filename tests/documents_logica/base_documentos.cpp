/*
 * Creates a database file with its tables in the temporary folder, then fills it through
 * parameterised inserts and reads single values back with queries.
 */
#include "base_documentos.h"

#include "consulta_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "platform/ole_currency.h"
#include "tablas_prueba.h"

namespace prueba {

BaseDocumentos::BaseDocumentos(const char* nombre) {
  m_db.Create(wxString::FromUTF8((CarpetaTemporal() / nombre).string()));
  // ADD_FAILURE marks the test failed but lets it run on; the ASSERT macros return, which a
  // constructor does not allow.
  if (!prueba::CrearTablasSinErrores(&m_db)) ADD_FAILURE() << "CrearTablas falló";
}

long BaseDocumentos::Insertar(const char* tabla, const Columnas& columnas) {
  wxString nombres, marcas;
  std::vector<COleVariant> valores;
  // Names, marks and values grow in step, so two columns give "a, b" and "?, ?", bound in that
  // order.
  for (const auto& [columna, valor] : columnas) {
    nombres << (nombres.empty() ? "" : ", ") << columna;
    marcas << (marcas.empty() ? "?" : ", ?");
    valores.push_back(valor);
  }
  m_db.Execute(wxString::Format("INSERT INTO %s (%s) VALUES (%s)", tabla, nombres, marcas), valores);
  // The highest ref is the new row's only while refs grow with each insert.
  return Valor(m_db, wxString::Format("SELECT max(ref) FROM %s", tabla)).ComoLong();
}

long BaseDocumentos::Contar(const wxString& tabla) {
  return Valor(m_db, "SELECT count(*) FROM " + tabla).ComoLong();
}

COleVariant Importe(long long diezmilesimas) {
  return COleVariant(COleCurrency::DesdeDiezmilesimas(diezmilesimas));
}

}  // namespace prueba
