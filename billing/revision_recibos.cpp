/*
 * Serves the review list from one recordset over the work table, reading a row only when its mark
 * or texts are needed. A mark is resolved in layers: the user's change of that row, then the last
 * choice for all rows, then the stored mark. Changes stay in memory until Confirmar writes them.
 * The walks and IrAFila move the same set, so a pointer taken from IrAFila shows another row after
 * the next such call.
 */
#include "billing/revision_recibos.h"

#include "db/transaccion.h"
#include "common/importes_recibo.h"
#include "common/moneda.h"
#include "common/numeros.h"
#include "db/cerrar_recordset.h"
#include "billing/filas_trabajo.h"
#include "db/emision_recibo_set.h"
#include "db/estados_recibo.h"
#include "platform/dao/dao.h"

namespace {

// Rows whose texts are kept at most; the grid asks only for the rows on
// screen, so more would only hold memory.
constexpr size_t kFilasGuardadas = 4096;

// A receipt that went to the bank and came back, or is still there: it
// goes again only when the user says so.
bool EnviadaODevuelta(long estado) { return estado == kEstadoEnviadoAlCobro || estado == kEstadoDevuelto; }

}  // namespace

wxString PreguntaIncluirOtraVez(const FilaRevision& fila) {
  if (fila.codigoEstado == kEstadoDevuelto)
    return wxString::Format(wxString::FromUTF8("El recibo de %s (%s) consta como DEVUELTO: el banco no lo cobró.\n"
                                               "¿Desea incluirlo otra vez en el fichero del banco? Se presentará de "
                                               "nuevo al cobro y quedará como ENVIADO AL COBRO."),
                            fila.cliente, fila.importe);
  return wxString::Format(wxString::FromUTF8("El recibo de %s (%s) ya consta como %s.\n¿Desea incluirlo otra vez "
                                             "en el fichero del banco? Se cobraría de nuevo."),
                          fila.cliente, fila.importe, fila.estado);
}

wxString AvisoReciboCobrado(const FilaRevision& fila) {
  return wxString::Format(wxString::FromUTF8("El recibo de %s (%s) consta como COBRADO: ya está cobrado y no puede "
                                             "ir en el fichero del banco.\nSi no llegó a cobrarse, %s."),
                          fila.cliente, fila.importe, kComoCambiarEstado);
}

// One receipt and several need different Spanish wording, for each count on its own. With 3 sent
// and 1 collected, the plural question is followed by the singular line; with 0 collected, nothing
// is added.
wxString PreguntaIncluirTodas(size_t enviadas, size_t cobradas) {
  wxString texto =
      enviadas == 1
          ? wxString::FromUTF8("1 recibo ya consta como enviado al cobro o devuelto.\n¿Desea incluirlo también en "
                               "el fichero del banco? Se cobraría de nuevo.")
          : wxString::Format(wxString::FromUTF8("%zu recibos ya constan como enviados al cobro o devueltos.\n"
                                                "¿Desea incluirlos también en el fichero del banco? Se cobrarían "
                                                "de nuevo."),
                             enviadas);
  if (cobradas == 1)
    texto += wxString::FromUTF8("\nEl recibo cobrado no se incluye.");
  else if (cobradas > 1)
    texto += wxString::Format(wxString::FromUTF8("\nLos %zu recibos cobrados no se incluyen."), cobradas);
  return texto;
}

wxString ConceptosRecibo(const CamposRecibo& r) {
  wxString texto;
  for (const wxString* c : {&r.m_concepto, &r.m_otro_concepto1, &r.m_otro_concepto2, &r.m_otro_concepto3}) {
    if (c->empty()) continue;
    // The comma goes in only once some text is there, so empty concepts leave no stray commas:
    // "Renta", "", "Agua" gives "Renta,Agua".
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
  f.importe = FormatearImporte(ImportesDeCampos(r).TotalSinVacios());
  f.codigoEstado = r.m_estado;
  f.estado = ObtenerNombreEstadoRecibo(static_cast<int>(r.m_estado));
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
    // The error may come after the count was read, so it goes back to 0 before m_guardadas is
    // sized from it.
    m_nFilas = 0;
    Cerrar();
  }
  m_guardadas.assign(static_cast<size_t>(m_nFilas), -1);
}

RevisionRecibos::~RevisionRecibos() { Cerrar(); }

bool RevisionRecibos::Abierta() const { return m_pRecibos && m_pRecibos->IsOpen(); }

CEmisionReciboSet* RevisionRecibos::IrAFila(long k) {
  return SituarEnFila(m_pRecibos.get(), Abierta(), k, m_nFilas);
}

// Reads the stored mark at most once per row. `k` must lie between 0 and m_nFilas - 1, as the
// vector is indexed unchecked.
void RevisionRecibos::LeerGuardada(long k) {
  if (m_guardadas[k] < 0) m_guardadas[k] = IrAFila(k)->m_is_recibo_seleccionado ? 1 : 0;
}

bool RevisionRecibos::Incluida(long k) {
  const auto cambio = m_cambios.find(k);
  if (cambio != m_cambios.end()) return cambio->second;
  if (m_todas >= 0) return m_todas != 0;
  LeerGuardada(k);
  return m_guardadas[k] != 0;
}

// Needs the C++17 order, in which the right side of an assignment is evaluated first: Incluida
// must look `k` up before operator[] creates its entry, or it would find the new false and give
// true each time.
void RevisionRecibos::AlternarSeleccion(long k) { m_cambios[k] = !Incluida(k); }

void RevisionRecibos::SeleccionarTodas(bool incluir) {
  m_todas = incluir ? 1 : 0;
  // Single changes outrank m_todas, so older ones left here would override the new choice.
  m_cambios.clear();
}

std::vector<bool> RevisionRecibos::Incluidas() {
  if (m_todas < 0 && Abierta()) {
    bool faltan = false;
    // A row needs reading only when neither its stored mark nor a change by the user is known; one
    // such row is enough to start the walk.
    for (long k = 0; k < m_nFilas && !faltan; ++k) faltan = m_guardadas[k] < 0 && !m_cambios.count(k);
    if (faltan) {
      // One walk reads the stored marks of every row not read yet.
      m_pRecibos->MoveFirst();
      for (long k = 0; k < m_nFilas && !m_pRecibos->IsEOF(); ++k, m_pRecibos->MoveNext())
        if (m_guardadas[k] < 0) m_guardadas[k] = m_pRecibos->m_is_recibo_seleccionado ? 1 : 0;
    }
  }
  std::vector<bool> incluidas(static_cast<size_t>(m_nFilas));
  for (long k = 0; k < m_nFilas; ++k) incluidas[k] = Incluida(k);
  return incluidas;
}

// Uses the state kept with the row's texts, so after an edit OlvidarFila must come first or the
// old state answers.
bool RevisionRecibos::YaRemesada(long k) { return EnviadaODevuelta(Fila(k).codigoEstado); }

bool RevisionRecibos::Cobrada(long k) { return Fila(k).codigoEstado == kEstadoCobrado; }

RevisionRecibos::FilasYaEnviadas RevisionRecibos::FilasEnviadasYCobradas() {
  FilasYaEnviadas filas;
  if (!Abierta() || m_nFilas == 0) return filas;
  // Reads the states straight from the set: going through Fila would format the texts of every row
  // and push out the kept ones.
  m_pRecibos->MoveFirst();
  for (long k = 0; k < m_nFilas && !m_pRecibos->IsEOF(); ++k, m_pRecibos->MoveNext()) {
    if (EnviadaODevuelta(m_pRecibos->m_estado)) filas.enviadas.push_back(k);
    if (m_pRecibos->m_estado == kEstadoCobrado) filas.cobradas.push_back(k);
  }
  return filas;
}

void RevisionRecibos::SeleccionarTodasSalvo(const std::vector<long>& fuera) {
  SeleccionarTodas(true);
  // These entries must follow SeleccionarTodas, which empties m_cambios.
  for (long k : fuera) m_cambios[k] = false;
}

const FilaRevision& RevisionRecibos::Fila(long k) {
  auto it = m_filas.find(k);
  if (it != m_filas.end()) return it->second;
  // When full, the whole store is emptied: with 4096 rows kept, the next new one leaves just
  // itself. A reference returned earlier survives insertions, but not this clear nor OlvidarFila
  // of its row.
  if (m_filas.size() >= kFilasGuardadas) m_filas.clear();
  CEmisionReciboSet* rs = IrAFila(k);
  // The set already stands on the row, so its stored mark is noted too; this also renews it after
  // OlvidarFila, which drops only the texts.
  m_guardadas[k] = rs->m_is_recibo_seleccionado ? 1 : 0;
  return m_filas.emplace(k, TextosFilaRevision(*rs)).first->second;
}

void RevisionRecibos::OlvidarFila(long k) { m_filas.erase(k); }

void RevisionRecibos::Confirmar(const COleDateTime& fechaCobro) {
  if (!Abierta()) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base abierta");
  // The set holds every row of the work table: the marks the user left as
  // they were and the collection date go to all rows in one statement, and
  // only the rows the user changed one by one.
  Transaccion transaccion(m_pDB);
  // The statement for all rows must run before the single changes below, or it would overwrite
  // them.
  if (m_todas >= 0)
    m_pDB->Execute("UPDATE emision_recibo SET is_recibo_seleccionado=?, fecha_cobro=?;",
                   {COleVariant(m_todas != 0), COleVariant(fechaCobro)});
  else
    m_pDB->Execute("UPDATE emision_recibo SET fecha_cobro=?;", {COleVariant(fechaCobro)});
  for (const auto& [k, incluida] : m_cambios) {
    CEmisionReciboSet* rs = IrAFila(k);
    // A row toggled twice still has an entry, equal to its first mark; no edit is spent on a row
    // that already shows the wanted one.
    if (rs->m_is_recibo_seleccionado == incluida) continue;
    rs->Edit();
    rs->m_is_recibo_seleccionado = incluida;
    rs->Update();
  }
  transaccion.Confirmar();
}

void RevisionRecibos::Cerrar() {
  // release() leaves m_pRecibos null, so a second call, such as the destructor's after an explicit
  // Cerrar, does nothing.
  if (m_pRecibos) CerrarYBorrarRecordset(m_pRecibos.release());
}
