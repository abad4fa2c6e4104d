#pragma once
// What the collections dialog does, without windows: the receipts of
// `recibo` that a query selects, shown 50 to a page with the newest billing
// dates first, the recording of one receipt's state and collection date,
// and the lines of its printed list.
//
// Queries carry every outside value as a parameter: the opener's condition
// (SQL over `recibo` whose `?` stand for its parameters) and the search's
// name, states and dates.
//
//   Cobros cobros(pDB, ConsultaCobros{" nom_arrendatario = ? ", {nombre}});
//   cobros.Listar(cobros.ConsultaPendientes());
//   cobros.RellenarLista();           // the current page: Filas()
//   cobros.IrACobro(k);               // then GuardarCobro(estado, fecha)
#include <array>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "db/lineas_consulta.h"
#include "db/recordset_tipado.h"
#include "platform/dao/dao.h"
#include "platform/ole_datetime.h"

class CReciboSet;
struct CamposRecibo;

// An SQL text with the values of its `?` in order.
struct ConsultaCobros {
  wxString sql;
  std::vector<COleVariant> parametros;
};

// Receipts a page of the list holds.
constexpr int kCobrosPorPagina = 50;

// The texts of one receipt in the list, one per column.
struct FilaCobro {
  wxString fechaRecibo;  // billing date dd/mm/yyyy (empty when not valid)
  wxString estado;       // state name
  wxString fechaCobro;   // collection date dd/mm/yyyy, empty when it has none
  wxString cliente;      // nom_arrendatario
  wxString importe;      // total of the six amounts
};
FilaCobro TextosFilaCobro(const CamposRecibo& recibo);
// Whose receipt the collection card shows: "Cliente: <name>" and, on a
// second line, "Recibo nº 12 de marzo de 2024, 100,00" ("Recibo sin número
// de ..." for an unnumbered one).
wxString TextoReciboFichaCobro(const CamposRecibo& recibo);

// The printed list, laid out for the report printer (A4, fixed pitch, up
// to 116 characters a line): the title of its pages, the column header
// line, and one line per receipt with its billing date, state, collection
// date (blank when it has none), client, street and floor, and total. The
// amount is never cut: a wider one takes its room from the end of the
// street.
wxString TituloImpresionCobros();
wxString CabeceraImpresionCobros();
wxString LineaImpresionCobro(const CamposRecibo& recibo);
// Characters a line of the printed list takes.
constexpr int kAnchoImpresionCobros = 116;

// The search: receipts billed from the first day of the month of `desde` to
// the last day of the month of `hasta` (whole days), whose client's name
// contains `nombre` (any letter case; empty: any client; its own * ? # [
// are plain characters), in one of the states whose flag is set. At least
// one state must be set.
ConsultaCobros ConsultaBusquedaCobros(const wxString& nombre, const std::array<bool, 6>& estados,
                                      const COleDateTime& desde, const COleDateTime& hasta);

// The entries of the search's name box: every client's name once (names
// that differ only in letter case count as one; no empty name), in the
// program's order of names, with "TODOS" in its place among them; each read
// as the list shows it. A database error while opening raises.
std::unique_ptr<LineasConsulta> NombresClientesCobros(CDaoDatabase* pDB);

class Cobros {
 public:
  // `condicion`: the opener's condition over `recibo` (empty sql: none).
  Cobros(CDaoDatabase* pDB, const ConsultaCobros& condicion = ConsultaCobros());
  ~Cobros();
  Cobros(const Cobros&) = delete;
  Cobros& operator=(const Cobros&) = delete;

  // The receipts not collected yet (every state but "COBRADO") that meet
  // the opener's condition, by billing date, issuer, town, street, floor.
  ConsultaCobros ConsultaPendientes() const;
  // Every receipt that meets the opener's condition, in the same order.
  ConsultaCobros ConsultaTodos() const;

  // Replaces the set by one on the query (an empty sql: the receipts not
  // collected yet) and goes back to the first page. A query the database
  // refuses is shown by the set, which stays closed: the list is empty. A
  // database error while the page is read raises (see RellenarLista).
  void Listar(const ConsultaCobros& consulta);

  // Reads the current page: its rows (Filas) and the state of the page
  // buttons. With no receipt the rows are empty and the buttons keep their
  // state. A database error raises; the rows read so far stay.
  void RellenarLista();
  // "<" and ">": one page back or on, then RellenarLista. A page past the
  // last one shows the last one again and disables ">".
  void PaginaAnterior();
  void PaginaSiguiente();

  const std::vector<FilaCobro>& Filas() const { return m_filas; }
  int Pagina() const { return m_pagina; }
  bool AnteriorActivo() const { return m_anterior; }
  bool SiguienteActivo() const { return m_siguiente; }
  bool Abierta() const;
  // Receipts of the query, counted at the last RellenarLista.
  long NumRecibos() const { return m_nRecibos; }

  // Stands the set on line `linea` (from 0) of the current page and gives
  // it; null when there is no such receipt. Database errors pass on.
  CReciboSet* IrACobro(int linea);
  // Stores the state and the collection date into the receipt the set
  // stands on (nothing else of it), then reads the page again, whether it
  // was stored or not. False when it was not stored; the database errors
  // met, the store's and the reading's, go into `errores` in order for the
  // window to show.
  bool GuardarCobro(int estado, const COleDateTime& fechaCobro, ErroresBase& errores);

  // The lines of the printed list: the column header line, then every
  // receipt of the query in its own order; none when there is no receipt.
  // Database errors pass on.
  std::vector<wxString> LineasImpresion();

 private:
  CDaoDatabase* m_pDB;
  ConsultaCobros m_condicion;
  std::unique_ptr<CReciboSet> m_pRecibos;
  int m_pagina = 0;
  long m_nRecibos = 0;
  bool m_anterior = true;
  bool m_siguiente = true;
  std::vector<FilaCobro> m_filas;
};
