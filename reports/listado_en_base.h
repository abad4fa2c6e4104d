#pragma once
// A listing read from its record set as its window shows it, so that a
// report of a million rows holds only what is on the screen: the rows are
// counted and their sums made in one walk when the listing is built, and
// each row's cells are made again from its record when they are asked for
// (a page of rows at a time; the pages read last are kept).
//
//   CEmisionReciboSet recibos(pDB, wxString());
//   ListadoEnBase<CamposRecibo> listado(recibos, DefinicionListadoRecibos(), anchos);
//   listado.TextoCelda(1, 3);   // the first receipt's client, read now
//
// The set is borrowed: it must stay open while the listing lives. Others
// may move it meanwhile (the listing finds its rows by position), but no
// row may be added to or deleted from its table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "db/paginas_registros.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "reports/listados.h"

template <class Campos>
class ListadoEnBase : public Listado {
 public:
  // Walks the whole set once, from its first row: counts the records, adds
  // up their sums and notes the texts that may be each column's widest by
  // `anchos`. A database error raises, and the listing is then not made.
  template <class Set>
  ListadoEnBase(Set& set, DefinicionListado<Campos> definicion, const AnchosLetras& anchos);

  int Filas() const override { return static_cast<int>(m_paginas.Registros()) + 2; }
  int Columnas() const override { return m_def.columnas; }
  wxString TextoCelda(int fila, int columna) override;
  unsigned FormatoCelda(int fila, int columna) const override;
  std::vector<wxString> TextosParaAncho(int columna) override;
  wxString Titulo() const override { return m_def.titulo; }
  int NumeroLineas() override { return m_def.conLineas ? Filas() : 0; }
  wxString Linea(int i) override;
  ErroresBase TomarErrores() override {
    ErroresBase errores;
    errores.swap(m_errores);
    return errores;
  }

 private:
  struct Fila {
    CeldasListado celdas;
    wxString linea;
  };
  void Convertir(const Campos& registro, Fila& fila) const {
    const ImportesInforme importes = ImportesDeFila(registro);
    m_def.celdasFila(registro, importes, fila.celdas);
    if (m_def.conLineas) fila.linea = m_def.lineaFila(registro, importes);
  }
  const Fila* Registro(int fila) {
    return m_paginas.Registro(static_cast<long>(fila) - 1, m_errores);
  }

  DefinicionListado<Campos> m_def;
  PaginasRegistros<Campos, Fila> m_paginas;
  CeldasListado m_sumas;
  wxString m_lineaSumas;
  std::array<TextosAnchos, kMaxColumnasInforme> m_anchos;
  ErroresBase m_errores;
};

template <class Campos>
template <class Set>
ListadoEnBase<Campos>::ListadoEnBase(Set& set, DefinicionListado<Campos> definicion, const AnchosLetras& anchos)
    : m_def(std::move(definicion)),
      m_paginas(set, [this](const Campos& registro, Fila& fila) { Convertir(registro, fila); }) {
  long registros = 0;
  SumasInforme sumas;
  CeldasListado celdas;
  auto anotar = [&] {
    for (int c = 0; c < m_def.columnas; ++c)
      m_anchos[static_cast<std::size_t>(c)].Anadir(celdas[static_cast<std::size_t>(c)], anchos);
  };
  if (!(set.IsBOF() && set.IsEOF())) {
    const Campos& registro = set;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
      const ImportesInforme importes = ImportesDeFila(registro);
      sumas.Anadir(importes);
      for (wxString& celda : celdas) celda.clear();
      m_def.celdasFila(registro, importes, celdas);
      anotar();
      ++registros;
    }
  }
  for (wxString& celda : celdas) celda.clear();
  m_def.celdasSumas(sumas, celdas);
  anotar();
  m_sumas = celdas;
  if (m_def.conLineas) m_lineaSumas = m_def.lineaSumas(sumas);
  m_paginas.PonerRegistros(registros);
}

template <class Campos>
wxString ListadoEnBase<Campos>::TextoCelda(int fila, int columna) {
  if (columna < 0 || columna >= kMaxColumnasInforme || fila < 0 || fila >= Filas()) return wxString();
  const std::size_t c = static_cast<std::size_t>(columna);
  if (fila == 0) return m_def.cabecera[c];
  if (fila == Filas() - 1) return m_sumas[c];
  const Fila* registro = Registro(fila);
  return registro ? registro->celdas[c] : wxString();
}

template <class Campos>
unsigned ListadoEnBase<Campos>::FormatoCelda(int fila, int columna) const {
  if (fila == 0 || columna < 0 || columna >= kMaxColumnasInforme) return kFormatoCabecera;
  return m_def.formatos[static_cast<std::size_t>(columna)];
}

template <class Campos>
std::vector<wxString> ListadoEnBase<Campos>::TextosParaAncho(int columna) {
  if (columna < 0 || columna >= kMaxColumnasInforme) return {};
  return m_anchos[static_cast<std::size_t>(columna)].Textos();
}

template <class Campos>
wxString ListadoEnBase<Campos>::Linea(int i) {
  if (!m_def.conLineas || i < 0 || i >= Filas()) return wxString();
  if (i == 0) return m_def.lineaCabecera;
  if (i == Filas() - 1) return m_lineaSumas;
  const Fila* registro = Registro(i);
  return registro ? registro->linea : wxString();
}
