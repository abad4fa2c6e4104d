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

#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "reports/listados.h"

// Rows of an open set read a page at a time as they are asked for, each
// kept as what `convertir` makes of it; the pages read last are kept.
template <class Campos, class Entrada>
class PaginasRegistros {
 public:
  static constexpr long kFilasPagina = 64;
  static constexpr std::size_t kPaginas = 16;
  using Convertir = std::function<void(const Campos&, Entrada&)>;

  template <class Set>
  PaginasRegistros(Set& set, Convertir convertir)
      : m_set(set), m_campos(set), m_convertir(std::move(convertir)) {}

  void PonerRegistros(long registros) { m_registros = registros; }
  long Registros() const { return m_registros; }

  // The entry of record `i` (from 0), or null outside the set and when it
  // could not be read; a database error then goes into `errores`, and the
  // page is read again the next time it is asked for.
  const Entrada* Registro(long i, ErroresBase& errores) {
    if (i < 0 || i >= m_registros) return nullptr;
    const long numero = i / kFilasPagina;
    Pagina* pagina = Buscar(numero);
    if (!pagina) {
      pagina = &Sitio();
      try {
        Leer(numero, *pagina);
      } catch (const CDaoException& e) {
        pagina->numero = -1;
        errores.push_back(e);
        return nullptr;
      }
    }
    pagina->uso = ++m_reloj;
    const std::size_t k = static_cast<std::size_t>(i - numero * kFilasPagina);
    return k < pagina->leidas ? &pagina->entradas[k] : nullptr;
  }

 private:
  struct Pagina {
    long numero = -1;
    std::uint64_t uso = 0;
    std::size_t leidas = 0;
    std::vector<Entrada> entradas;
  };

  Pagina* Buscar(long numero) {
    for (Pagina& p : m_paginas)
      if (p.numero == numero) return &p;
    return nullptr;
  }
  // A free page, or the one used longest ago.
  Pagina& Sitio() {
    if (m_paginas.size() < kPaginas) return m_paginas.emplace_back();
    Pagina* vieja = &m_paginas.front();
    for (Pagina& p : m_paginas)
      if (p.uso < vieja->uso) vieja = &p;
    return *vieja;
  }
  void Leer(long numero, Pagina& pagina) {
    pagina.numero = -1;
    pagina.leidas = 0;
    const long primera = numero * kFilasPagina;
    const long filas = std::min(kFilasPagina, m_registros - primera);
    pagina.entradas.resize(static_cast<std::size_t>(filas));
    m_set.SetAbsolutePosition(primera);
    for (long k = 0; k < filas && !m_set.IsEOF(); ++k) {
      if (k > 0) m_set.MoveNext();
      if (m_set.IsEOF()) break;
      Entrada& entrada = pagina.entradas[static_cast<std::size_t>(k)];
      entrada = Entrada();
      m_convertir(m_campos, entrada);
      pagina.leidas = static_cast<std::size_t>(k + 1);
    }
    pagina.numero = numero;
  }

  CDaoRecordset& m_set;
  const Campos& m_campos;  // the set's members, which each move fills
  Convertir m_convertir;
  long m_registros = 0;
  std::vector<Pagina> m_paginas;
  std::uint64_t m_reloj = 0;
};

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
