/*
 * Inserts issuers and clients for the tests and returns their keys, each read back with a second
 * query.
 */
#include "registros_prueba.h"

#include "consulta_prueba.h"

namespace prueba {

long BaseRegistros::InsertarPropietario(const wxString& nombre, const wxString& documento) {
  Ejecutar("INSERT INTO propietario (nombre, documento_numero) VALUES (?, ?)",
           {COleVariant(nombre), COleVariant(documento)});
  // Found by name, so the name must be unlike any other issuer's.
  return Valor("SELECT ref FROM propietario WHERE nombre = ?", {COleVariant(nombre)}).ComoLong();
}

long BaseRegistros::InsertarInmueble(const wxString& nomArrendatario, bool iSPrimero) {
  Ejecutar("INSERT INTO inmueble (nom_arrendatario, iSPrimero) VALUES (?, ?)",
           {COleVariant(nomArrendatario), COleVariant(iSPrimero)});
  // Takes the highest key as the new row's.
  return Valor("SELECT max(ref) FROM inmueble").ComoLong();
}

}  // namespace prueba
