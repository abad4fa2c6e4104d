/*
 * Slots one text of the caller's own in among the paged rows of a query: the constructor opens the
 * set, counts its rows and fixes that text's line, and Linea then maps the other lines to records
 * around it.
 */
#include "db/lineas_consulta.h"

#include "platform/dao/texto_jet.h"

LineasConsulta::LineasConsulta(CDaoDatabase* pDB, const wxString& sql, const wxString& propia, Lugar lugar)
    : m_set(pDB),
      m_paginas(m_set, [](CDaoRecordset& rs, wxString& texto) { texto = rs.GetFieldValue(0).ComoTexto(); }),
      m_propia(propia) {
  m_set.Open(dbOpenDynaset, sql);
  m_paginas.PonerRegistros(FilasDelConjunto(m_set));
  if (lugar == AlPrincipio) return;
  // The first of the query's texts that sorts after it: found in as many
  // reads as halvings of the list.
  const std::string buscada = propia.utf8_string();
  long desde = 0, hasta = m_paginas.Registros();
  while (desde < hasta) {
    const long medio = desde + (hasta - desde) / 2;
    ErroresBase errores;
    const wxString* texto = m_paginas.Registro(medio, errores);
    if (!errores.empty()) throw errores.front();
    // An equal text counts as before, so the own text lands after its duplicates: "B" among "A",
    // "B", "C" takes desde from 0 to 2, and m_lugar is 2.
    if (texto && CompararTexto(texto->utf8_string(), buscada) <= 0) desde = medio + 1;
    else hasta = medio;
  }
  m_lugar = desde;
}

int LineasConsulta::NumeroLineas() { return static_cast<int>(m_paginas.Registros()) + 1; }

wxString LineasConsulta::Linea(int i) {
  if (i == m_lugar) return m_propia;
  const wxString* texto = m_paginas.Registro(i < m_lugar ? i : i - 1, m_errores);
  return texto ? *texto : wxString();
}

ErroresBase LineasConsulta::TomarErrores() {
  ErroresBase errores;
  errores.swap(m_errores);
  return errores;
}
