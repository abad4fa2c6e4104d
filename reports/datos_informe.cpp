#include "reports/datos_informe.h"

void DatosInforme::Reservar(int filas) {
  for (auto& columna : m_columnas) columna.assign(static_cast<std::size_t>(std::max(filas, 0)), wxString());
}

const wxString& DatosInforme::Celda(int fila, int columna) const {
  static const wxString vacia;
  if (columna < 0 || columna >= kMaxColumnasInforme || fila < 0) return vacia;
  const auto& celdas = m_columnas[static_cast<std::size_t>(columna)];
  if (static_cast<std::size_t>(fila) >= celdas.size()) return vacia;
  return celdas[static_cast<std::size_t>(fila)];
}

unsigned DatosInforme::Formato(int fila, int columna) const {
  if (fila == 0 || columna < 0 || columna >= kMaxColumnasInforme) return kFormatoCabecera;
  return m_formatoColumna[static_cast<std::size_t>(columna)];
}

wxString DatosInforme::TextoLineas() const {
  wxString texto;
  const int n = std::min<int>(m_numLineas, static_cast<int>(m_lineas.size()));
  for (int i = 0; i < n; ++i) texto << m_lineas[static_cast<std::size_t>(i)] << "\r\n";
  return texto;
}

wxString UnirLineas(const std::vector<wxString>& lineas) {
  wxString texto;
  for (const wxString& linea : lineas) texto << linea << "\r\n";
  return texto;
}

void PonerFilaInforme(DatosInforme& d, int fila, std::initializer_list<wxString> celdas) {
  std::size_t c = 0;
  for (const wxString& celda : celdas) {
    if (c >= d.m_columnas.size()) break;
    auto& columna = d.m_columnas[c++];
    if (fila >= 0 && static_cast<std::size_t>(fila) < columna.size()) columna[static_cast<std::size_t>(fila)] = celda;
  }
}

void SumasInforme::Anadir(const ImportesInforme& fila) {
  servicios += fila.servicios;
  otros += fila.otros;
  base += fila.base;
  iva += fila.iva;
  irpf += fila.irpf;
  total += fila.total;
}
