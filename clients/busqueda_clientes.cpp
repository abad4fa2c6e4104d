#include "clients/busqueda_clientes.h"

const char* const kColumnasBusqueda[14] = {
    "direccion",     "piso",    "cp",         "localidad",  "arrendador",
    "nom_arrendatario", "doc_arrendatario_num", "telefono_casa", "telefono_movil",
    "notas",         "refcatastral", "email", "administrador", "direccioninquilino"};

CondicionSQL CondicionBusqueda(const wxString& texto) {
  CondicionSQL c;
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

ResultadoListado ListarClientes(CDaoDatabase* pDB, const CondicionSQL& condicion,
                                std::vector<ClienteEncontrado>& clientes, wxString& error) {
  clientes.clear();
  wxString sql = "SELECT ref, nom_arrendatario FROM inmueble";
  if (!condicion.texto.empty()) sql += " WHERE " + condicion.texto;
  CDaoRecordset rs(pDB);
  try {
    // Read as the list fills, not copied whole first: a search that finds
    // every client of a large file would hold them twice.
    rs.Open(dbOpenDynaset, sql, condicion.parametros);
    if (rs.IsEOF()) return ResultadoListado::NingunoEncontrado;
  } catch (const CDaoException&) {
    return ResultadoListado::NingunoEncontrado;
  }
  try {
    while (!rs.IsEOF()) {
      clientes.push_back({rs.GetFieldValue(0).ComoLong(), rs.GetFieldValue(1).ComoTexto()});
      rs.MoveNext();
    }
  } catch (const CDaoException& e) {
    error = e.GetDescription();
    clientes.clear();
    return ResultadoListado::ErrorLectura;
  }
  return ResultadoListado::Encontrados;
}
