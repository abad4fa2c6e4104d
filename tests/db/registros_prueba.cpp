#include "registros_prueba.h"

#include "consulta_prueba.h"

namespace prueba {

BaseRegistros::BaseRegistros(const char* nombre) {
  const auto ruta = CarpetaTemporal() / nombre;
  m_db.Create(wxString::FromUTF8(ruta.string()));
  if (!CrearTablas(&m_db)) ADD_FAILURE() << "CrearTablas falló";
}

void BaseRegistros::Ejecutar(const wxString& sql, const std::vector<COleVariant>& parametros) {
  m_db.Execute(sql, parametros);
}

COleVariant BaseRegistros::Valor(const wxString& sql, const std::vector<COleVariant>& parametros) {
  return prueba::Valor(m_db, sql, parametros);
}

long BaseRegistros::Contar(const wxString& tabla) {
  return Valor("SELECT count(*) FROM " + tabla).ComoLong();
}

long BaseRegistros::InsertarPropietario(const wxString& nombre, const wxString& documento) {
  Ejecutar("INSERT INTO propietario (nombre, documento_numero) VALUES (?, ?)",
           {COleVariant(nombre), COleVariant(documento)});
  return Valor("SELECT ref FROM propietario WHERE nombre = ?", {COleVariant(nombre)}).ComoLong();
}

long BaseRegistros::InsertarInmueble(const wxString& nomArrendatario, bool iSPrimero) {
  Ejecutar("INSERT INTO inmueble (nom_arrendatario, iSPrimero) VALUES (?, ?)",
           {COleVariant(nomArrendatario), COleVariant(iSPrimero)});
  return Valor("SELECT max(ref) FROM inmueble").ComoLong();
}

}  // namespace prueba
