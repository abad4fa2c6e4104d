#pragma once
// Rows of an open record set read a page at a time as a window asks for
// them, so that a list of a million rows holds only the pages on screen
// (the pages read last are kept), and the number of rows of a set, counted
// without reading them.
//
//   CDaoRecordset nombres(pDB);
//   nombres.Open(dbOpenDynaset, "SELECT nom_arrendatario FROM inmueble");
//   PaginasRegistros<CDaoRecordset, wxString> paginas(
//       nombres, [](CDaoRecordset& rs, wxString& s) { s = rs.GetFieldValue(0).ComoTexto(); });
//   paginas.PonerRegistros(FilasDelConjunto(nombres));
//   paginas.Registro(500000, errores);   // reads rows 499 968 to 500 031
//
// The set is borrowed: it must stay open while the pages are read. Others
// may move it meanwhile (the rows are found by position), but no row may be
// added to or deleted from its table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"

// The rows of an open set: a table set knows them, a dynaset is moved to
// its last row (which reads that row alone) and then knows them. The set is
// left on its first row. A database error raises.
long FilasDelConjunto(CDaoRecordset& set);

// Rows of an open set, each kept as what `convertir` makes of it: `Campos`
// is what the set's rows are read through (the set's own members, or the
// set itself for its GetFieldValue).
template <class Campos, class Entrada>
class PaginasRegistros {
 public:
  static constexpr long kFilasPagina = 64;
  static constexpr std::size_t kPaginas = 16;
  using Convertir = std::function<void(Campos&, Entrada&)>;

  template <class Set>
  PaginasRegistros(Set& set, Convertir convertir)
      : m_set(set), m_campos(set), m_convertir(std::move(convertir)) {}

  void PonerRegistros(long registros) {
    m_registros = registros;
    m_paginas.clear();
  }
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
  Campos& m_campos;  // what each move fills
  Convertir m_convertir;
  long m_registros = 0;
  std::vector<Pagina> m_paginas;
  std::uint64_t m_reloj = 0;
};
