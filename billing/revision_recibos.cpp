#include "billing/revision_recibos.h"

#include "billing/transaccion.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "db/cerrar_recordset.h"
#include "db/emision_recibo_set.h"
#include "platform/dao/dao.h"

namespace {

// Rows whose texts are kept at most; the grid asks only for the rows on
// screen, so more would only hold memory.
constexpr size_t kFilasGuardadas = 4096;

}  // namespace

wxString ConceptosRecibo(const CamposRecibo& r) {
  wxString texto;
  for (const wxString* c : {&r.m_concepto, &r.m_otro_concepto1, &r.m_otro_concepto2, &r.m_otro_concepto3}) {
    if (c->empty()) continue;
    if (!texto.empty()) texto += ",";
    texto += *c;
  }
  return texto;
}

FilaRevision TextosFilaRevision(const CamposRecibo& r) {
  FilaRevision f;
  f.num = EnteroATextoMiles(static_cast<int>(r.m_numero_recibo), 1, 10);
  f.cliente = r.m_nom_arrendatario;
  f.conceptos = ConceptosRecibo(r);
  f.nif = r.m_doc_arrendatario_num;
  COleCurrency total = r.m_renta;
  total += r.m_iva;
  total += r.m_irpf;
  total += r.m_otro_importe1;
  total += r.m_otro_importe2;
  total += r.m_otro_importe3;
  f.importe = FormatearImporte(total);
  return f;
}

RevisionRecibos::RevisionRecibos(CDaoDatabase* pDB) : m_pDB(pDB) {
  m_pRecibos = std::make_unique<CEmisionReciboSet>(pDB, wxString());
  if (!m_pRecibos->IsOpen()) return;
  try {
    if (!m_pRecibos->IsEOF()) {
      // The last row tells how many rows the set holds without reading them.
      m_pRecibos->MoveLast();
      m_nFilas = m_pRecibos->GetRecordCount();
      m_pRecibos->MoveFirst();
    }
  } catch (const CDaoException& e) {
    m_strError = e.GetDescription();
    m_nFilas = 0;
    Cerrar();
  }
  m_marcas.assign(static_cast<size_t>(m_nFilas), -1);
}

RevisionRecibos::~RevisionRecibos() { Cerrar(); }

bool RevisionRecibos::Abierta() const { return m_pRecibos && m_pRecibos->IsOpen(); }

CEmisionReciboSet* RevisionRecibos::IrAFila(long k) {
  if (!Abierta() || k < 0 || k >= m_nFilas)
    throw CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro actual.");
  m_pRecibos->MoveFirst();
  if (k > 0) m_pRecibos->Move(k);
  if (m_pRecibos->IsEOF()) throw CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro actual.");
  return m_pRecibos.get();
}

void RevisionRecibos::LeerMarca(long k) {
  if (m_marcas[k] >= 0) return;
  m_marcas[k] = IrAFila(k)->m_is_recibo_seleccionado ? 1 : 0;
}

bool RevisionRecibos::Incluida(long k) {
  LeerMarca(k);
  return m_marcas[k] != 0;
}

void RevisionRecibos::AlternarSeleccion(long k) {
  LeerMarca(k);
  m_marcas[k] = m_marcas[k] ? 0 : 1;
}

void RevisionRecibos::SeleccionarTodas(bool incluir) {
  m_marcas.assign(static_cast<size_t>(m_nFilas), incluir ? 1 : 0);
}

std::vector<bool> RevisionRecibos::Incluidas() {
  std::vector<bool> incluidas(static_cast<size_t>(m_nFilas));
  bool faltan = false;
  for (signed char m : m_marcas) faltan = faltan || m < 0;
  if (faltan && Abierta()) {
    // One walk reads the marks of every row not read yet.
    m_pRecibos->MoveFirst();
    for (long k = 0; k < m_nFilas && !m_pRecibos->IsEOF(); ++k, m_pRecibos->MoveNext())
      if (m_marcas[k] < 0) m_marcas[k] = m_pRecibos->m_is_recibo_seleccionado ? 1 : 0;
  }
  for (long k = 0; k < m_nFilas; ++k) incluidas[k] = m_marcas[k] != 0;
  return incluidas;
}

const FilaRevision& RevisionRecibos::Fila(long k) {
  auto it = m_filas.find(k);
  if (it != m_filas.end()) return it->second;
  if (m_filas.size() >= kFilasGuardadas) m_filas.clear();
  CEmisionReciboSet* rs = IrAFila(k);
  if (m_marcas[k] < 0) m_marcas[k] = rs->m_is_recibo_seleccionado ? 1 : 0;
  return m_filas.emplace(k, TextosFilaRevision(*rs)).first->second;
}

void RevisionRecibos::OlvidarFila(long k) { m_filas.erase(k); }

void RevisionRecibos::Confirmar(const COleDateTime& fechaCobro) {
  if (!Abierta()) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base abierta");
  EnTransaccion(m_pDB, [&] {
    if (m_nFilas == 0) return;
    m_pRecibos->MoveFirst();
    for (long k = 0; k < m_nFilas && !m_pRecibos->IsEOF(); ++k) {
      const bool incluida = m_marcas[k] < 0 ? m_pRecibos->m_is_recibo_seleccionado : m_marcas[k] != 0;
      m_pRecibos->Edit();
      m_pRecibos->m_is_recibo_seleccionado = incluida;
      m_pRecibos->m_fecha_cobro = fechaCobro;
      m_pRecibos->Update();
      m_pRecibos->MoveNext();
    }
  });
}

void RevisionRecibos::Cerrar() {
  if (m_pRecibos) CerrarYBorrarRecordset(m_pRecibos.release());
}
