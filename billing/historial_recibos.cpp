/*
 * Turns the rows of the work table into display texts and deletes receipts by row number. The
 * constructor opens the set and counts its rows; that count then bounds every move, and texts are
 * built on first demand and kept by row number. A deletion shifts the rows behind it, so it ends
 * by querying and counting again, which also empties the kept texts.
 */
#include "billing/historial_recibos.h"

#include "billing/totales_recibo.h"
#include "common/moneda.h"
#include "billing/filas_trabajo.h"
#include "db/emision_recibo_set.h"
#include "db/recordset_tipado.h"
#include "db/transaccion.h"
#include "platform/dao/dao.h"

namespace {

// Rows whose texts are kept at most; the list asks only for the rows on
// screen.
constexpr size_t kFilasGuardadas = 4096;

}  // namespace

FilaHistorial TextosFilaHistorial(const CamposRecibo& r) {
  FilaHistorial f;
  if (r.m_fecha_facturacion.GetStatus() == COleDateTime::valid)
    f.fecha = wxString::Format("%02d/%d", r.m_fecha_facturacion.GetMonth(),
                               r.m_fecha_facturacion.GetYear());
  f.numero = r.m_numero_recibo == 0 ? wxString("-") : wxString::Format("%ld", r.m_numero_recibo);
  f.cliente = r.m_nom_arrendatario;
  f.importe = FormatearImporte(TotalRecibo(r));
  return f;
}

HistorialRecibos::HistorialRecibos(CDaoDatabase* pDB) : m_pDB(pDB) {
  m_pRecibos = std::make_unique<CEmisionReciboSet>(pDB, wxString());
  if (!m_pRecibos->IsOpen()) return;
  try {
    Contar();
  } catch (const CDaoException& e) {
    // A set that opened but could not be counted is closed, so Abierta gives false and Error tells
    // why.
    m_strError = e.GetDescription();
    m_nFilas = 0;
    CerrarRecordsetSinExcepcion(*m_pRecibos);
  }
}

HistorialRecibos::~HistorialRecibos() {
  if (m_pRecibos) CerrarRecordsetSinExcepcion(*m_pRecibos);
}

void HistorialRecibos::Contar() {
  m_nFilas = 0;
  m_filas.clear();
  if (m_pRecibos->IsBOF() && m_pRecibos->IsEOF()) return;
  // The last row tells how many rows the set holds without reading them all.
  m_pRecibos->MoveLast();
  m_nFilas = m_pRecibos->GetRecordCount();
  m_pRecibos->MoveFirst();
}

bool HistorialRecibos::Abierta() const { return m_pRecibos && m_pRecibos->IsOpen(); }

CEmisionReciboSet* HistorialRecibos::IrAFila(long k) {
  return SituarEnFila(m_pRecibos.get(), Abierta(), k, m_nFilas);
}

const FilaHistorial& HistorialRecibos::Fila(long k) {
  const auto it = m_filas.find(k);
  if (it != m_filas.end()) return it->second;
  if (Abierta() && m_pRecibos->GetEditMode() != dbEditNone) return m_filaVacia;
  // When full, all the texts go at once, and references handed out by earlier calls die with them.
  if (m_filas.size() >= kFilasGuardadas) m_filas.clear();
  // The right side runs first, so a failed read leaves no blank entry behind.
  return m_filas[k] = TextosFilaHistorial(*IrAFila(k));
}

void HistorialRecibos::OlvidarFila(long k) { m_filas.erase(k); }

void HistorialRecibos::Borrar(long k) {
  // The key is read while the row still exists; both deletes need it.
  const long ref = IrAFila(k)->m_ref;
  Transaccion transaccion(m_pDB);
  m_pDB->Execute("DELETE FROM recibo WHERE ref=?;", {COleVariant(ref)});
  m_pDB->Execute("DELETE FROM emision_recibo WHERE ref=?;", {COleVariant(ref)});
  transaccion.Confirmar();
  m_pRecibos->Requery();
  Contar();
}

void HistorialRecibos::Cerrar() {
  if (!m_pRecibos) return;
  if (m_pRecibos->IsOpen()) m_pRecibos->Close();
  // The row count keeps its value; from here IrAFila refuses rows because Abierta is false.
  m_pRecibos.reset();
  m_filas.clear();
}
