/*
 * Builds queries over `recibo` with outside values as parameters, and turns receipts into texts
 * for the list, the card and the printed list. Cobros keeps one record set: Listar replaces it,
 * RellenarLista reads a page counted from its end, and IrACobro repeats that count to stand the
 * set on the receipt of a line. Reading a page or printing moves the set too, so IrACobro must
 * come right before GuardarCobro.
 */
#include "billing/cobros.h"

#include <algorithm>

#include "billing/totales_recibo.h"
#include "common/fechas.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "common/textos.h"
#include "db/cerrar_recordset.h"
#include "db/estados_recibo.h"
#include "db/recibo_set.h"
#include "db/recordset_tipado.h"

namespace {

// Both orders put the billing date first, which lets RellenarLista show the newest receipts by
// reading from the end. The leading blank keeps the clause apart from the SQL it is joined to.
const wchar_t kOrden[] =
    L" ORDER BY fecha_facturacion,arrendador COLLATE TEXTO,localidad COLLATE TEXTO,"
    L"direccion COLLATE TEXTO,piso COLLATE TEXTO";
const wchar_t kOrdenBusqueda[] =
    L" ORDER BY fecha_facturacion,nom_arrendatario COLLATE TEXTO,localidad COLLATE TEXTO,"
    L"direccion COLLATE TEXTO,piso COLLATE TEXTO";

// The characters the LIKE patterns give a meaning, and the one that makes
// the next character plain.
const wxString kComodines = "*%?_#[]";
const wxUniChar kEscape = '\\';

// "10%" becomes "*10\%*": the outer asterisks let the text stand anywhere in the name. The escape
// character is escaped too, or a typed backslash would change the meaning of what follows it.
wxString PatronContiene(const wxString& texto) {
  wxString patron = "*";
  for (wxUniChar c : texto) {
    if (c == kEscape || kComodines.Find(c) != wxNOT_FOUND) patron += kEscape;
    patron += c;
  }
  return patron + "*";
}

void Anadir(std::vector<COleVariant>& a, const std::vector<COleVariant>& b) {
  a.insert(a.end(), b.begin(), b.end());
}

// Amount texts never lose a character: the amount takes the room it needs
// from the end of the text before it, which keeps `anchoTexto` + `anchoImporte`.
wxString TextoEImporte(const wxString& texto, int anchoTexto, const wxString& importe,
                       int anchoImporte) {
  // With widths 33 and 13, an amount of 15 characters gives sobra = 2: the text gets 31, the
  // amount 15, and the sum stays 46. Once the text's width is down to 0, the line grows instead.
  const int sobra = std::max(0, static_cast<int>(importe.length()) - anchoImporte);
  return AlinearIzquierda(texto, std::max(0, anchoTexto - sobra)) +
         AlinearDerecha(importe, anchoImporte + sobra);
}

}  // namespace

FilaCobro TextosFilaCobro(const CamposRecibo& r) {
  FilaCobro f;
  f.fechaRecibo = FechaATexto(r.m_fecha_facturacion);
  f.estado = ObtenerNombreEstadoRecibo(static_cast<int>(r.m_estado));
  f.fechaCobro = FechaATexto(r.m_fecha_cobro);
  f.cliente = r.m_nom_arrendatario;
  f.importe = FormatearImporte(TotalRecibo(r));
  return f;
}

wxString TextoReciboFichaCobro(const CamposRecibo& r) {
  const wxString numero = r.m_numero_recibo != 0
                              ? wxString::FromUTF8("Recibo nº ") + EnteroATextoMiles(static_cast<int>(r.m_numero_recibo))
                              : wxString::FromUTF8("Recibo sin número");
  // Without a month the " de " goes as well, leaving "Recibo nº 12, 100,00".
  const wxString mes = MesDeAnio(r.m_fecha_facturacion);
  return "Cliente: " + r.m_nom_arrendatario + "\n" + numero + (mes.empty() ? wxString() : " de " + mes) + ", " +
         FormatearImporte(TotalRecibo(r));
}

// The columns of the printed list, one blank between each two.
constexpr int kColFecha = 10, kColEstado = 16, kColCliente = 30, kColDireccion = 33, kColImporte = 12;

wxString TituloImpresionCobros() { return "Cobros"; }

// The widths add up to 111 and the five blanks make 116, the value of kAnchoImpresionCobros:
// change them together, here and in LineaImpresionCobro.
wxString CabeceraImpresionCobros() {
  return AlinearIzquierda("F. RECIBO", kColFecha) + " " + AlinearIzquierda("ESTADO", kColEstado) + " " +
         AlinearIzquierda("F. COBRO", kColFecha) + " " + AlinearIzquierda("CLIENTE", kColCliente) + " " +
         AlinearIzquierda(wxString::FromUTF8("DIRECCIÓN"), kColDireccion) + " " +
         AlinearDerecha("IMPORTE", kColImporte);
}

// The blank before the amount is part of the amount's text, hence kColImporte + 1: a wide amount
// that takes room from the street still has a blank before it.
wxString LineaImpresionCobro(const CamposRecibo& r) {
  return AlinearIzquierda(FechaATexto(r.m_fecha_facturacion), kColFecha) + " " +
         AlinearIzquierda(ObtenerNombreEstadoRecibo(static_cast<int>(r.m_estado)), kColEstado) + " " +
         AlinearIzquierda(FechaATexto(r.m_fecha_cobro), kColFecha) + " " +
         AlinearIzquierda(r.m_nom_arrendatario, kColCliente) + " " +
         TextoEImporte(r.m_direccion + " " + r.m_piso, kColDireccion,
                       " " + FormatearImporte(TotalRecibo(r)), kColImporte + 1);
}

// Parameters are added in the order their `?` appear in the text: the two dates, the name, the
// states. Any new condition must keep both in step.
ConsultaCobros ConsultaBusquedaCobros(const wxString& nombre, const std::array<bool, 6>& estados,
                                      const COleDateTime& desde, const COleDateTime& hasta) {
  ConsultaCobros c;
  c.sql = "SELECT * FROM recibo WHERE fecha_facturacion BETWEEN ? AND ?";
  // The last day counts whole, whatever time of it a receipt carries.
  const COleDateTime ultimo = UltimoDiaDelMes(hasta);
  // The day of `desde` does not count: 15 March starts the search at 1 March, 0:00:00.
  c.parametros.push_back(
      COleDateTime(desde.GetYear(), desde.GetMonth(), 1, 0, 0, 0));
  c.parametros.push_back(
      COleDateTime(ultimo.GetYear(), ultimo.GetMonth(), ultimo.GetDay(), 23, 59, 59));
  if (!nombre.empty()) {
    // The character named after ESCAPE must be kEscape, the one PatronContiene writes.
    c.sql += " AND nom_arrendatario LIKE ? ESCAPE '\\'";
    c.parametros.push_back(PatronContiene(nombre));
  }
  wxString codigos;
  for (int e = 0; e < static_cast<int>(estados.size()); ++e) {
    if (!estados[e]) continue;
    if (!codigos.empty()) codigos += ",";
    codigos += "?";
    // The position of a flag is the state's code: with flags 0 and 3 set, the text is IN(?,?) and
    // the values are 0 and 3.
    c.parametros.push_back(COleVariant(e));
  }
  c.sql += " AND estado IN(" + codigos + ")" + kOrdenBusqueda + ";";
  return c;
}

// Among names equal under the TEXTO collation, the spelling shown is that of the row with the
// lowest rowid.
std::unique_ptr<LineasConsulta> NombresClientesCobros(CDaoDatabase* pDB) {
  // One client of each name stands for it, so that the list is read by row
  // ids and pages like any other: a million different names are never held
  // as texts.
  return std::make_unique<LineasConsulta>(
      pDB,
      "SELECT nom_arrendatario FROM inmueble WHERE rowid IN (SELECT min(rowid) FROM inmueble "
      "WHERE nom_arrendatario <> '' GROUP BY nom_arrendatario COLLATE TEXTO) "
      "ORDER BY nom_arrendatario COLLATE TEXTO",
      "TODOS", LineasConsulta::EnOrden);
}

Cobros::Cobros(CDaoDatabase* pDB, const ConsultaCobros& condicion)
    : m_pDB(pDB), m_condicion(condicion) {}

// Defined here because the header only declares CReciboSet, and unique_ptr needs the complete type
// to delete it.
Cobros::~Cobros() { m_pRecibos.reset(); }

ConsultaCobros Cobros::ConsultaPendientes() const {
  ConsultaCobros c;
  c.sql = "SELECT * FROM recibo WHERE estado IN(0,2,3,4,5)";
  if (!m_condicion.sql.empty()) {
    // The brackets keep an OR inside the opener's condition from escaping the AND and letting in
    // collected receipts.
    c.sql += " AND (" + m_condicion.sql + ")";
    Anadir(c.parametros, m_condicion.parametros);
  }
  c.sql += wxString(kOrden) + ";";
  return c;
}

ConsultaCobros Cobros::ConsultaTodos() const {
  ConsultaCobros c;
  c.sql = "SELECT * FROM recibo";
  if (!m_condicion.sql.empty()) {
    c.sql += " WHERE " + m_condicion.sql;
    Anadir(c.parametros, m_condicion.parametros);
  }
  c.sql += wxString(kOrden) + ";";
  return c;
}

bool Cobros::Abierta() const { return m_pRecibos && m_pRecibos->IsOpen(); }

void Cobros::Listar(const ConsultaCobros& consulta) {
  const ConsultaCobros c = consulta.sql.empty() ? ConsultaPendientes() : consulta;
  // The old set is released before the new one is made; if making it raises, there is no set and
  // Abierta gives false.
  m_pRecibos.reset();
  m_pRecibos = std::make_unique<CReciboSet>(m_pDB, c.sql, c.parametros);
  m_pagina = 0;
  RellenarLista();
}

void Cobros::RellenarLista() {
  m_filas.clear();
  m_nRecibos = 0;
  if (!Abierta()) return;
  // BOF and EOF together mean an empty set, where there is no last record to move to. A DAO count
  // covers only the records reached so far, hence MoveLast before GetRecordCount.
  if (!m_pRecibos->IsBOF() || !m_pRecibos->IsEOF()) {
    m_pRecibos->MoveLast();
    m_nRecibos = m_pRecibos->GetRecordCount();
  }
  if (m_nRecibos == 0) return;
  if (m_pagina <= 0) {
    m_pagina = 0;
    m_anterior = false;
  } else {
    m_anterior = true;
  }
  // With 120 receipts, page 3 would start at 150, so it falls back to 119 / 50 = 2 and ">" goes
  // off. On page 2 itself, 100 < 120 leaves ">" on.
  if (static_cast<long>(m_pagina) * kCobrosPorPagina >= m_nRecibos) {
    m_pagina = static_cast<int>((m_nRecibos - 1) / kCobrosPorPagina);
    m_siguiente = false;
  } else {
    m_siguiente = true;
  }
  // Line i of the page is the receipt k = page × 50 + i counted from the
  // last one backwards: the newest billing dates come first.
  const long primero = static_cast<long>(m_pagina) * kCobrosPorPagina;
  for (long k = primero; k < primero + kCobrosPorPagina && k < m_nRecibos; ++k) {
    m_pRecibos->MoveFirst();
    // With 120 receipts, k = 0 is position 119 and k = 119 is position 0, where MoveFirst already
    // stands.
    const long posicion = m_nRecibos - 1 - k;
    if (posicion > 0) m_pRecibos->Move(posicion);
    m_filas.push_back(TextosFilaCobro(*m_pRecibos));
  }
}

// The page number may leave its range here and in PaginaSiguiente; RellenarLista brings it back
// when there are receipts.
void Cobros::PaginaAnterior() {
  --m_pagina;
  RellenarLista();
}

void Cobros::PaginaSiguiente() {
  ++m_pagina;
  RellenarLista();
}

CReciboSet* Cobros::IrACobro(int linea) {
  if (!Abierta() || linea < 0) return nullptr;
  const long k = static_cast<long>(m_pagina) * kCobrosPorPagina + linea;
  if (m_pRecibos->IsBOF() && m_pRecibos->IsEOF()) return nullptr;
  m_pRecibos->MoveLast();
  const long n = m_pRecibos->GetRecordCount();
  if (k >= n) return nullptr;
  m_pRecibos->MoveFirst();
  if (n - 1 - k > 0) m_pRecibos->Move(n - 1 - k);
  return m_pRecibos.get();
}

bool Cobros::GuardarCobro(int estado, const COleDateTime& fechaCobro, ErroresBase& errores) {
  if (!Abierta()) return false;
  bool guardado = false;
  try {
    m_pRecibos->Edit();
    m_pRecibos->m_estado = estado;
    m_pRecibos->m_fecha_cobro = fechaCobro;
    // The inner try covers Update alone, since only then are there values to cancel. An error from
    // Edit, or from CancelUpdate itself, reaches the outer catch.
    try {
      m_pRecibos->Update();
      guardado = true;
    } catch (const CDaoException& e) {
      errores.push_back(e);
      // The refused values do not stay pending in the set.
      m_pRecibos->CancelUpdate();
    }
  } catch (const CDaoException& e) {
    errores.push_back(e);
  }
  // The page is read again whatever became of the store.
  try {
    // This moves the set off the stored receipt, so another store needs IrACobro first.
    RellenarLista();
  } catch (const CDaoException& e) {
    errores.push_back(e);
  }
  return guardado;
}

// Runs forwards, so the oldest billing dates come first, unlike in the list on screen. It leaves
// the set past its last receipt, with no current one to store into.
std::vector<wxString> Cobros::LineasImpresion() {
  std::vector<wxString> lineas;
  if (!Abierta() || (m_pRecibos->IsBOF() && m_pRecibos->IsEOF())) return lineas;
  lineas.push_back(CabeceraImpresionCobros());
  m_pRecibos->MoveFirst();
  while (!m_pRecibos->IsEOF()) {
    lineas.push_back(LineaImpresionCobro(*m_pRecibos));
    m_pRecibos->MoveNext();
  }
  return lineas;
}
