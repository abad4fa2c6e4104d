/*
 * Holds a report's cells by column and answers for them with bounds checks, so that a position
 * outside gives an empty text. Reservar must size the columns before PonerFilaInforme fills them.
 * AnchosLetras and TextosAnchos pick the likely widest texts of a column, and SumasInforme adds up
 * the rows' amounts.
 */
#include "reports/datos_informe.h"

#include <algorithm>
#include <cstdint>

void DatosInforme::Reservar(int filas) {
  // Earlier texts are wiped as well, and a negative count gives empty columns.
  for (auto& columna : m_columnas) columna.assign(static_cast<std::size_t>(std::max(filas, 0)), wxString());
}

const wxString& DatosInforme::Celda(int fila, int columna) const {
  // Static, because the function returns a reference that must outlive the call.
  static const wxString vacia;
  if (columna < 0 || columna >= kMaxColumnasInforme || fila < 0) return vacia;
  const auto& celdas = m_columnas[static_cast<std::size_t>(columna)];
  if (static_cast<std::size_t>(fila) >= celdas.size()) return vacia;
  return celdas[static_cast<std::size_t>(fila)];
}

unsigned DatosInforme::Formato(int fila, int columna) const {
  // A column out of range also gets the caption format, which keeps the index below within the
  // array.
  if (fila == 0 || columna < 0 || columna >= kMaxColumnasInforme) return kFormatoCabecera;
  return m_formatoColumna[static_cast<std::size_t>(columna)];
}

wxString DatosInforme::TextoLineas() const {
  wxString texto;
  // The smaller count rules, since a grid may have rows while m_lineas is empty.
  const int n = std::min<int>(m_numLineas, static_cast<int>(m_lineas.size()));
  for (int i = 0; i < n; ++i) texto << m_lineas[static_cast<std::size_t>(i)] << "\r\n";
  return texto;
}

std::vector<wxString> DatosInforme::TextosParaAncho(int columna) {
  std::vector<wxString> textos;
  for (int f = 1; f < m_numLineas; ++f) textos.push_back(Celda(f, columna));
  return textos;
}

int DatosInforme::NumeroLineas() { return std::min<int>(m_numLineas, static_cast<int>(m_lineas.size())); }

wxString DatosInforme::Linea(int i) {
  if (i < 0 || i >= NumeroLineas()) return wxString();
  return m_lineas[static_cast<std::size_t>(i)];
}

void AnchosLetras::Poner(wxUniChar letra, int ancho) {
  const std::uint32_t c = letra.GetValue();
  if (c < m_anchos.size())
    m_anchos[c] = ancho;
  else if (c == 0xFFFF)
    m_otras = ancho;
}

int AnchosLetras::Estimar(const wxString& texto) const {
  int ancho = 0;
  for (const wxUniChar letra : texto) {
    const std::uint32_t c = letra.GetValue();
    ancho += c < m_anchos.size() ? m_anchos[c] : m_otras;
  }
  return ancho;
}

void TextosAnchos::Anadir(const wxString& texto, const AnchosLetras& anchos) {
  const int estimado = anchos.Estimar(texto);
  // With eight kept and the last at 12, a text of 12 is turned away; one of 13 goes in and the
  // last drops out.
  if (m_textos.size() == kTextos && estimado <= m_textos.back().estimado) return;
  auto it = m_textos.begin();
  while (it != m_textos.end() && it->estimado >= estimado) {
    // Equal texts have equal estimates while the same widths are used, so a duplicate is met
    // before the insertion point.
    if (it->estimado == estimado && it->texto == texto) return;
    ++it;
  }
  m_textos.insert(it, Texto{estimado, texto});
  if (m_textos.size() > kTextos) m_textos.pop_back();
}

std::vector<wxString> TextosAnchos::Textos() const {
  std::vector<wxString> textos;
  for (const Texto& t : m_textos) textos.push_back(t.texto);
  return textos;
}

wxString UnirLineas(const std::vector<wxString>& lineas) {
  wxString texto;
  for (const wxString& linea : lineas) texto << linea << "\r\n";
  return texto;
}

void PonerFilaInforme(DatosInforme& d, int fila, std::initializer_list<wxString> celdas) {
  std::size_t c = 0;
  for (const wxString& celda : celdas) {
    // Cells beyond the last column are dropped, and a row that Reservar made no room for is
    // ignored.
    if (c >= d.m_columnas.size()) break;
    auto& columna = d.m_columnas[c++];
    if (fila >= 0 && static_cast<std::size_t>(fila) < columna.size()) columna[static_cast<std::size_t>(fila)] = celda;
  }
}

void SumasInforme::Anadir(const ImportesInforme& fila) {
  // base and total are summed as each row gives them, not worked out again from the other sums.
  servicios += fila.servicios;
  otros += fila.otros;
  base += fila.base;
  iva += fila.iva;
  irpf += fila.irpf;
  total += fila.total;
}
