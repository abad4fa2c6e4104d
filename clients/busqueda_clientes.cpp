/*
 * Turns a typed text into an SQL condition and runs it as a list of clients read on demand. Listar
 * opens the set and counts its rows, Cliente fetches one through the page cache, and read errors
 * gather in m_errores until TomarErrores hands them over.
 */
#include "clients/busqueda_clientes.h"

const char* const kColumnasBusqueda[14] = {
    "direccion",     "piso",    "cp",         "localidad",  "arrendador",
    "nom_arrendatario", "doc_arrendatario_num", "telefono_casa", "telefono_movil",
    "notas",         "refcatastral", "email", "administrador", "direccioninquilino"};

CondicionSQL CondicionBusqueda(const wxString& texto) {
  CondicionSQL c;
  // The text "ana" becomes the pattern *ana*, pushed once per column: 14 LIKE tests joined by OR,
  // with 14 parameters to match.
  const COleVariant patron(wxString("*") + texto + "*");
  for (const char* columna : kColumnasBusqueda) {
    if (!c.texto.empty()) c.texto += " OR ";
    c.texto += wxString(columna) + " LIKE ?";
    c.parametros.push_back(patron);
  }
  return c;
}

wxString ConsultaListaClientes(const CondicionSQL& condicion) {
  if (condicion.texto.empty()) return "SELECT * FROM inmueble;";
  return "SELECT * FROM inmueble where " + condicion.texto + ";";
}

wxString TextoFilaCliente(const ClienteEncontrado& cliente) {
  return "Cliente:  " + cliente.nombre;
}

ClientesEncontrados::ClientesEncontrados(CDaoDatabase* pDB)
    : m_set(pDB), m_paginas(m_set, [](CDaoRecordset& rs, ClienteEncontrado& cliente) {
        // Fields 0 and 1 follow the column order of the SELECT in Listar, so the two must change
        // together.
        cliente.ref = rs.GetFieldValue(0).ComoLong();
        cliente.nombre = rs.GetFieldValue(1).ComoTexto();
      }) {}

void ClientesEncontrados::Vaciar() {
  // The pages are emptied before the set they read from is closed. An error while closing is
  // dropped, as the list is empty either way.
  m_paginas.PonerRegistros(0);
  m_errores.clear();
  try {
    m_set.Close();
  } catch (const CDaoException&) {
  }
}

ResultadoListado ClientesEncontrados::Listar(const CondicionSQL& condicion, wxString& error) {
  Vaciar();
  wxString sql = "SELECT ref, nom_arrendatario FROM inmueble";
  if (!condicion.texto.empty()) sql += " WHERE " + condicion.texto;
  try {
    // Only the row ids of the clients found are taken now; their rows are
    // read as the list shows them.
    m_set.Open(dbOpenDynaset, sql, condicion.parametros);
    if (m_set.IsEOF()) {
      Vaciar();
      return ResultadoListado::NingunoEncontrado;
    }
  } catch (const CDaoException&) {
    Vaciar();
    return ResultadoListado::NingunoEncontrado;
  }
  // Kept apart from the opening above: a query that cannot open counts as no match, while a
  // failure in counting its rows is reported with its text.
  try {
    m_paginas.PonerRegistros(FilasDelConjunto(m_set));
  } catch (const CDaoException& e) {
    error = e.GetDescription();
    Vaciar();
    return ResultadoListado::ErrorLectura;
  }
  return ResultadoListado::Encontrados;
}

const ClienteEncontrado* ClientesEncontrados::Cliente(long i) { return m_paginas.Registro(i, m_errores); }

ErroresBase ClientesEncontrados::TomarErrores() {
  ErroresBase errores;
  errores.swap(m_errores);
  return errores;
}
