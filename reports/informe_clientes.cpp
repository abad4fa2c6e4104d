/*
 * Turns client records into blocks of seven text lines, either joined into one string or served
 * line by line to a viewer or printer that asks by index. Both routes build their text in
 * LineasCliente, so the wording and order of a block are settled there alone. The indexed route
 * keeps no whole report: it works out the client from the line number and reads that record.
 * RellenarInformeInmueble refreshes the work table, so rows read before it runs belong to the
 * previous copy.
 */
#include "reports/informe_clientes.h"

#include "common/moneda.h"
#include "common/textos.h"
#include "db/informe_inmueble_set.h"
#include "db/recordset_tipado.h"
#include "db/sql.h"
#include "db/transaccion.h"
#include "platform/dao/dao.h"
#include "reports/datos_informe.h"

wxString MesesAFacturar(const CamposInmueble& c) {
  const bool meses[12] = {c.m_is_fac_1, c.m_is_fac_2, c.m_is_fac_3,  c.m_is_fac_4,
                          c.m_is_fac_5, c.m_is_fac_6, c.m_is_fac_7,  c.m_is_fac_8,
                          c.m_is_fac_9, c.m_is_fac_10, c.m_is_fac_11, c.m_is_fac_12};
  static const char* const kNombres[12] = {"Enero ", "Febrero ", "Marzo ", "Abril ", "Mayo ", "Junio ",
                                           "Julio ", "Agosto ", "Septiembre ", "Octubre ", "Noviembre ",
                                           "Diciembre "};
  // The count picks the wording: 12 and 0 have fixed sentences, so the list built here is used
  // only for 1 to 11 months.
  int marcados = 0;
  wxString lista;
  for (int m = 0; m < 12; ++m) {
    if (!meses[m]) continue;
    ++marcados;
    lista += kNombres[m];
  }
  if (marcados == 12) return "Facturar todos los meses";
  if (marcados == 0) return wxString::FromUTF8("No se ha señalado ningún mes para facturar");
  return "Meses a Facturar: " + lista;
}

std::vector<wxString> LineasCliente(const CamposInmueble& c) {
  const ImportesInforme importes = ImportesDeFila(c);
  auto campo = [](const COleCurrency& importe) { return AlinearDerecha(FormatearImporte(importe), 10); };
  // Linea relies on this list having exactly kLineasPorCliente entries: an eighth would never be
  // reached by index, and a missing one would show as an empty line for each client.
  return {
      c.m_nom_arrendatario + " " + c.m_doc_arrendatario_tipo + " " + c.m_doc_arrendatario_num,
      c.m_via + " " + c.m_direccion + " " + c.m_piso + " " + c.m_localidad + " " + c.m_cp,
      "Importe: " + campo(importes.base) + " " + (" IVA: " + campo(importes.iva) + " ") + " " +
          (" IRPF: " + campo(importes.irpf) + " ") + " Total: " + campo(importes.total),
      MesesAFacturar(c),
      "Datos Bancarios: " + c.m_banco + " " + c.m_sucursal + " " + c.m_dc + " " + c.m_ccc,
      "Contacto: " + AlinearIzquierda(c.m_telefono_casa, 10) + " " + AlinearIzquierda(c.m_telefono_movil, 10) +
          " Fax(" + AlinearIzquierda(c.m_telefono_fax, 10) + ") " + AlinearIzquierda(c.m_email, 10),
      wxString('-', 100),
  };
}

wxString TextoInformeClientes(const std::vector<CamposInmueble>& clientes) {
  std::vector<wxString> lineas;
  lineas.reserve(clientes.size() * 7);
  for (const CamposInmueble& c : clientes)
    for (wxString& linea : LineasCliente(c)) lineas.push_back(std::move(linea));
  return UnirLineas(lineas);
}

LineasInformeClientes::LineasInformeClientes(CInformeInmuebleSet& set, long clientes)
    : m_paginas(set, [](const CamposInmueble& cliente, std::vector<wxString>& lineas) {
        lineas = LineasCliente(cliente);
      }) {
  m_paginas.PonerRegistros(clientes);
}

int LineasInformeClientes::NumeroLineas() {
  return static_cast<int>(m_paginas.Registros()) * kLineasPorCliente;
}

wxString LineasInformeClientes::Linea(int i) {
  if (i < 0) return wxString();
  const std::vector<wxString>* lineas = m_paginas.Registro(i / kLineasPorCliente, m_errores);
  const std::size_t k = static_cast<std::size_t>(i % kLineasPorCliente);
  return lineas && k < lineas->size() ? (*lineas)[k] : wxString();
}

ErroresBase LineasInformeClientes::TomarErrores() {
  ErroresBase errores;
  // Swapping with an empty list clears the member, so an error is handed over once.
  errores.swap(m_errores);
  return errores;
}

bool RellenarInformeInmueble(CDaoDatabase* pDB) {
  if (!pDB) return false;
  Transaccion transaccion(pDB);
  pDB->Execute("DELETE FROM informe_inmueble;", dbFailOnError);
  pDB->Execute(SqlCopiarFilas(pDB, "informe_inmueble", "inmueble"), dbFailOnError);
  transaccion.Confirmar();
  return true;
}
