/*
 * Builds a throwaway database file for a test and fills it with issuers, clients and receipts. The
 * insert helpers put the column they need in front of the caller's extra ones and go through
 * Insertar, which returns the ref that tests use to link and find rows. Reads go through Valor,
 * counts included. The free functions at the end derive a bank account with matching control
 * digits and IBAN from fixed parts.
 */
#include "clientes_prueba.h"

#include "common/identificadores.h"
#include "consulta_prueba.h"
#include "db/esquema.h"
#include "entorno_prueba.h"
#include "platform/registro.h"
#include "tablas_prueba.h"

namespace prueba {

BaseClientes::BaseClientes(const char* nombre) {
  m_db.Create(wxString::FromUTF8((CarpetaTemporal() / nombre).string()));
  // A constructor cannot use ASSERT, so the failure is recorded and the test runs on.
  if (!prueba::CrearTablasSinErrores(&m_db)) ADD_FAILURE() << "CrearTablas falló";
}

void BaseClientes::Ejecutar(const wxString& sql, const std::vector<COleVariant>& parametros) {
  m_db.Execute(sql, parametros);
}

COleVariant BaseClientes::Valor(const wxString& sql, const std::vector<COleVariant>& parametros) {
  return prueba::Valor(m_db, sql, parametros);
}

long BaseClientes::Contar(const wxString& tabla, const wxString& condicion,
                          const std::vector<COleVariant>& parametros) {
  wxString sql = "SELECT count(*) FROM " + tabla;
  // An empty condition counts the whole table.
  if (!condicion.empty()) sql += " WHERE " + condicion;
  return Valor(sql, parametros).ComoLong();
}

long BaseClientes::Insertar(const char* tabla, std::vector<Columna> columnas) {
  wxString nombres, marcas;
  std::vector<COleVariant> valores;
  // Names and marks grow in step with the values, so the nth mark gets the nth value. At least one
  // column is needed for the INSERT to be valid SQL.
  for (const auto& [columna, valor] : columnas) {
    if (!nombres.empty()) {
      nombres += ", ";
      marcas += ", ";
    }
    nombres += columna;
    marcas += "?";
    valores.push_back(valor);
  }
  Ejecutar(wxString::Format("INSERT INTO %s (%s) VALUES (%s)", tabla, nombres, marcas), valores);
  // The highest ref is the new row's as long as refs grow with each insert.
  return Valor(wxString::Format("SELECT max(ref) FROM %s", tabla)).ComoLong();
}

long BaseClientes::InsertarEmisor(const wxString& nombre, long contador) {
  return Insertar("propietario", {{"nombre", COleVariant(nombre)},
                                  {"numero_recibo", COleVariant(contador)},
                                  {"documento_tipo", COleVariant("CIF")},
                                  {"documento_numero", COleVariant("B12345678")}});
}

long BaseClientes::InsertarCliente(const wxString& nombre, const std::vector<Columna>& otras) {
  std::vector<Columna> columnas{{"nom_arrendatario", COleVariant(nombre)}};
  columnas.insert(columnas.end(), otras.begin(), otras.end());
  return Insertar("inmueble", columnas);
}

long BaseClientes::InsertarRecibo(long refCliente, std::initializer_list<Columna> otras) {
  std::vector<Columna> columnas{{"ref_inmueble", COleVariant(refCliente)}};
  columnas.insert(columnas.end(), otras.begin(), otras.end());
  return Insertar("recibo", columnas);
}

namespace {
const char kBanco[] = "0019", kOficina[] = "0020", kCuenta[] = "4610000001";
}

std::vector<Columna> ColumnasCuentaValida() {
  // The control digits come first, because the IBAN prefix is worked out over them too.
  const wxString dc = CalcularDigitosControlCuenta(kBanco, kOficina, kCuenta);
  return {{"iban", COleVariant(CalcularPrefijoIBAN(kBanco, kOficina, dc, kCuenta))},
          {"banco", COleVariant(kBanco)},
          {"sucursal", COleVariant(kOficina)},
          {"dc", COleVariant(dc)},
          {"ccc", COleVariant(kCuenta)}};
}

wxString IBANCuentaValida() {
  const wxString dc = CalcularDigitosControlCuenta(kBanco, kOficina, kCuenta);
  return CalcularPrefijoIBAN(kBanco, kOficina, dc, kCuenta) + kBanco + kOficina + dc + kCuenta;
}

}  // namespace prueba
