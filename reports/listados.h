#pragma once
// The three listings of the report window, each built from the rows of its
// record set in the order the set gave them:
//
//   billing run   one row per receipt of a month's run: grid and text lines
//   receipts      one row per receipt of the billing report: grid only
//   clients       one row per client of the client report: grid only
//
// Each gives a header row, a row per record and a last row of sums over the
// amounts as stored (four decimals, rounded only when shown). An empty
// amount counts as zero.
//
// What a listing shows is set once, in its definition (DefinicionListado):
// the captions and formats, the cells of one record and of the sums, and
// the text lines of the month billing. The report held whole
// (ConstruirInforme...) and the report read from its table as it is shown
// (listado_en_base.h) both make their rows from it.
#include <array>
#include <vector>

#include "common/moneda.h"
#include "db/campos_inmueble.h"
#include "db/campos_recibo.h"
#include "platform/ole_datetime.h"
#include "reports/datos_informe.h"

using CeldasListado = std::array<wxString, kMaxColumnasInforme>;

// The five amount columns (services, others, the two taxes, total) from
// column `desde` on, as the receipt and client listings show them in a
// record's row and in the sums row alike.
inline void CeldasImportes(const ImportesInforme& importes, CeldasListado& c, int desde) {
  c[static_cast<std::size_t>(desde)] = FormatearImporte(importes.servicios);
  c[static_cast<std::size_t>(desde + 1)] = FormatearImporte(importes.otros);
  c[static_cast<std::size_t>(desde + 2)] = FormatearImporte(importes.iva);
  c[static_cast<std::size_t>(desde + 3)] = FormatearImporte(importes.irpf);
  c[static_cast<std::size_t>(desde + 4)] = FormatearImporte(importes.total);
}

template <class Campos>
struct DefinicionListado {
  int columnas = 0;
  std::array<unsigned, kMaxColumnasInforme> formatos{};
  CeldasListado cabecera;  // row 0
  // The cells of a record's row and of the sums row; the columns past
  // `columnas` stay empty.
  void (*celdasFila)(const Campos& registro, const ImportesInforme& importes, CeldasListado& celdas) = nullptr;
  void (*celdasSumas)(const SumasInforme& sumas, CeldasListado& celdas) = nullptr;
  // Month billing only (conLineas): the line list of the text view, its
  // column header line, one line per record and the totals line, and the
  // title of the printed report.
  bool conLineas = false;
  wxString lineaCabecera;
  wxString (*lineaFila)(const Campos& registro, const ImportesInforme& importes) = nullptr;
  wxString (*lineaSumas)(const SumasInforme& sumas) = nullptr;
  wxString titulo;
};

// The month billing: 8 grid columns (number, date, name, document, base
// amount, the two taxes under their names in the settings, total) and the
// text lines of the text view and of the report printer (99 characters; the
// totals line 121), titled after the month and year of `fecha`.
DefinicionListado<CamposRecibo> DefinicionListadoFacturacion(const COleDateTime& fecha);
// The receipts of the billing report: 11 grid columns (number, date, client
// code and name, document, services, other concepts, IVA, IRPF, total,
// address).
DefinicionListado<CamposRecibo> DefinicionListadoRecibos();
// The clients: 13 grid columns (code, name, document, services, other
// concepts, IVA, IRPF, total, address, two telephones, e-mail, account).
DefinicionListado<CamposInmueble> DefinicionListadoClientes();

// A listing held whole, from its rows all at hand.
template <class Campos>
DatosInforme ConstruirListado(const DefinicionListado<Campos>& definicion, const std::vector<Campos>& registros);

DatosInforme ConstruirInformeFacturacion(const std::vector<CamposRecibo>& recibos, const COleDateTime& fecha);
DatosInforme ConstruirInformeRecibos(const std::vector<CamposRecibo>& recibos);
DatosInforme ConstruirInformeClientes(const std::vector<CamposInmueble>& clientes);

// The address of the client listing: `direccioninquilino` when street and
// floor are both empty; otherwise street and floor, after the street type
// when there is one, each separated by one blank.
wxString DireccionListadoCliente(const CamposInmueble& cliente);

template <class Campos>
DatosInforme ConstruirListado(const DefinicionListado<Campos>& def, const std::vector<Campos>& registros) {
  DatosInforme d;
  const int n = static_cast<int>(registros.size());
  d.Reservar(n + 2);
  d.m_formatoColumna = def.formatos;
  if (def.conLineas) d.m_lineas.assign(static_cast<std::size_t>(n + 2), wxString());
  auto poner = [&d](int fila, const CeldasListado& celdas) {
    for (std::size_t c = 0; c < celdas.size(); ++c) d.m_columnas[c][static_cast<std::size_t>(fila)] = celdas[c];
  };
  poner(0, def.cabecera);
  if (def.conLineas) d.m_lineas[0] = def.lineaCabecera;
  d.m_numColumnas = def.columnas;

  SumasInforme sumas;
  CeldasListado celdas;
  for (int i = 1; i <= n; ++i) {
    const Campos& r = registros[static_cast<std::size_t>(i - 1)];
    const ImportesInforme importes = ImportesDeFila(r);
    sumas.Anadir(importes);
    celdas = CeldasListado();
    def.celdasFila(r, importes, celdas);
    poner(i, celdas);
    if (def.conLineas) d.m_lineas[static_cast<std::size_t>(i)] = def.lineaFila(r, importes);
  }
  celdas = CeldasListado();
  def.celdasSumas(sumas, celdas);
  poner(n + 1, celdas);
  if (def.conLineas) d.m_lineas[static_cast<std::size_t>(n + 1)] = def.lineaSumas(sumas);
  d.m_titulo = def.titulo;
  d.m_numLineas = n + 2;
  return d;
}
