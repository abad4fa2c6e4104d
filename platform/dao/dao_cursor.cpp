// The cursor: a set's life, its current row and the moves between rows, and
// the values of the current row read by column.
#include "platform/dao/dao_recordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/dao_interno.h"

using namespace dao_interno;

namespace dao_interno {

CDaoException SinRegistro() {
  return CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro activo.");
}

// A set whose database was closed under it is refused too, before anything touches the connection.
void ComprobarAbierto(const CDaoRecordset* rs, const Estado* e) {
  if (!e->abierto || !rs->m_pDatabase || !rs->m_pDatabase->IsOpen())
    throw CDaoException(DAO_ERROR_OBJETO_CERRADO, L"El conjunto de registros no está abierto.");
}

}  // namespace dao_interno

// Estado exists from construction, so IsOpen, IsBOF and the like can be asked of a set not yet
// opened.
CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase), m_e(std::make_unique<Estado>()) {}

CDaoRecordset::~CDaoRecordset() {
  try {
    // An exception leaving a destructor would end the program, so a failure in closing is
    // swallowed.
    CDaoRecordset::Close();
  } catch (...) {
  }
}

wxString CDaoRecordset::GetDefaultDBName() { return wxString(); }
wxString CDaoRecordset::GetDefaultSQL() { return wxString(); }
void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*) {}

bool CDaoRecordset::IsOpen() const { return m_e->abierto; }

// Returns the state to closed, also after an open that failed halfway. `sql`, `tipo` and
// `parametros` are left alone, so GetSQL and GetType still answer afterwards.
void Estado::Liberar() {
  if (leerFila) sqlite3_finalize(leerFila);
  leerFila = nullptr;
  if (leerBloque) sqlite3_finalize(leerBloque);
  leerBloque = nullptr;
  if (leerRango) sqlite3_finalize(leerRango);
  leerRango = nullptr;
  bloque.Vaciar();
  // No count of changes is negative, so -1 cannot match and the next read does not trust the
  // cache.
  cambiosBloque = -1;
  for (auto& [m, st] : inserciones) sqlite3_finalize(st);
  inserciones.clear();
  abierto = false;
  tabla.clear();
  actualizable = false;
  columnas.clear();
  origen.clear();
  clases.clear();
  columnaContador = -1;
  claves.clear();
  filas.clear();
  valores.clear();
  enlaces.clear();
  capturados.clear();
  originales.clear();
  pos = -1;
  bof = eof = true;
  borrado = false;
  maxVisto = -1;
  modo = dbEditNone;
}

// Stands before the first row (pos -1) or after the last (pos n), so that one step back in reaches
// an end row: with 5 rows, MovePrev from pos 5 goes to 4. An empty set has both flags on.
void CDaoRecordset::PonerFuera(bool alPrincipio) {
  Estado* e = m_e.get();
  const long n = e->Tamano();
  e->borrado = false;
  if (alPrincipio) {
    e->pos = -1;
    e->bof = true;
    e->eof = n == 0;
  } else {
    e->pos = n;
    e->eof = true;
    e->bof = n == 0;
  }
  e->valores.clear();
  if (!e->enlaces.empty()) Intercambiar(CDaoFieldExchange::Nulos);
}

// Goes to row i, or to the nearest one in the direction of `sentido` that still exists. Any edit
// under way is dropped.
void CDaoRecordset::IrA(long i, int sentido) {
  Estado* e = m_e.get();
  e->sentido = sentido;
  e->modo = dbEditNone;
  for (auto& en : e->enlaces) en.nulo = false;
  while (true) {
    if (i < 0) return PonerFuera(true);
    if (i >= e->Tamano()) return PonerFuera(false);
    e->pos = i;
    e->borrado = false;
    if (LeerFila()) {
      e->bof = e->eof = false;
      e->maxVisto = std::max(e->maxVisto, i);
      return;
    }
    e->claves.erase(e->claves.begin() + i);  // deleted by someone else meanwhile
    // The erase has moved the next row into place i, so going forward needs no step. With ids 10,
    // 20, 30 and 20 gone, i stays 1 and reads 30 going forward, or drops to 0 and reads 10 going
    // back.
    if (sentido < 0) --i;
  }
}

// Row ids of a whole table, in stored order.
void CDaoRecordset::LeerClavesTabla() {
  Estado* e = m_e.get();
  sqlite3* con = m_pDatabase->Conexion();
  sqlite3_stmt* st = m_pDatabase->Preparar("SELECT rowid FROM " + Entrecomillado(e->tabla) + " ORDER BY rowid;");
  // Filled apart and moved in at the end: if the read fails, the set keeps its former ids.
  std::vector<std::int64_t> claves;
  const PasadaSinCrecerCache pasada(con);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) claves.push_back(sqlite3_column_int64(st, 0));
  const int ext = sqlite3_extended_errcode(con);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) m_pDatabase->LanzarError(ext);
  e->claves = std::move(claves);
  // The mark RenovarTabla compares to learn whether the ids may be out of date.
  e->cambiosClaves = sqlite3_total_changes64(con);
}

// A table set holds every row of its table: going back to either end after
// rows were written through this connection takes the table as it is now.
void CDaoRecordset::RenovarTabla() {
  Estado* e = m_e.get();
  // The count covers this connection's writes alone; rows added by another process do not cause a
  // new read. Query sets keep the ids they opened with.
  if (e->tipo != dbOpenTable || e->cambiosClaves == sqlite3_total_changes64(m_pDatabase->Conexion())) return;
  LeerClavesTabla();
  e->maxVisto = -1;
}

bool CDaoRecordset::IsBOF() const { return m_e->abierto ? m_e->bof : true; }
bool CDaoRecordset::IsEOF() const { return m_e->abierto ? m_e->eof : true; }

void CDaoRecordset::MoveFirst() {
  ComprobarAbierto(this, m_e.get());
  // Renewed before the test for rows, since writes may have emptied the table or given it its
  // first row.
  RenovarTabla();
  if (m_e->Tamano() == 0) throw SinRegistro();
  IrA(0, 1);
}

void CDaoRecordset::MoveLast() {
  ComprobarAbierto(this, m_e.get());
  RenovarTabla();
  if (m_e->Tamano() == 0) throw SinRegistro();
  // Direction -1 makes a vanished last row give way to the one before it, and has blocks read
  // backwards.
  IrA(m_e->Tamano() - 1, -1);
}

void CDaoRecordset::MoveNext() {
  ComprobarAbierto(this, m_e.get());
  if (m_e->eof) throw SinRegistro();
  // After a deletion the following row is taken to stand at `pos` already; adding 1 would skip it.
  IrA(m_e->borrado ? m_e->pos : m_e->pos + 1, 1);
}

void CDaoRecordset::MovePrev() {
  ComprobarAbierto(this, m_e.get());
  if (m_e->bof) throw SinRegistro();
  // Rows before a deleted one have not shifted, so no correction is needed here.
  IrA(m_e->pos - 1, -1);
}

void CDaoRecordset::Move(long n) {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (n == 0) {
    if (e->bof || e->eof || e->borrado) throw SinRegistro();
    // Move(0) reads the current row again and drops an edit under way.
    IrA(e->pos, 1);
    return;
  }
  if ((n > 0 && e->eof) || (n < 0 && e->bof)) throw SinRegistro();
  long destino = e->pos + n;
  // The same correction as in MoveNext: from a deleted row at 3, Move(2) goes to 4.
  if (e->borrado && n > 0) --destino;
  IrA(destino, n > 0 ? 1 : -1);
}

void CDaoRecordset::SetAbsolutePosition(long n) {
  ComprobarAbierto(this, m_e.get());
  if (n < 0 || n >= m_e->Tamano()) throw SinRegistro();
  IrA(n, 1);
}

long CDaoRecordset::GetAbsolutePosition() const {
  const Estado* e = m_e.get();
  if (!e->abierto || e->bof || e->eof || e->borrado) return -1;
  return e->pos;
}

long CDaoRecordset::GetRecordCount() const {
  if (!m_e->abierto) return -1;
  const long n = m_e->Tamano();
  if (m_e->tipo == dbOpenTable) return n;
  // A query set counts the rows reached so far: of 100, 1 after opening and 100 after MoveLast.
  // The minimum covers rows erased since, which leave `maxVisto` too high.
  return std::min(n, m_e->maxVisto + 1);
}

int CDaoRecordset::GetFieldCount() const { return static_cast<int>(m_e->columnas.size()); }

wxString CDaoRecordset::GetFieldName(int i) const {
  if (i < 0 || i >= GetFieldCount()) return wxString();
  return m_e->columnas[i];
}

COleVariant CDaoRecordset::GetFieldValue(const wxString& nombre) {
  ComprobarAbierto(this, m_e.get());
  const wxString n = SinCorchetes(nombre);
  for (size_t i = 0; i < m_e->columnas.size(); ++i)
    if (m_e->columnas[i].CmpNoCase(n) == 0) return GetFieldValue(static_cast<int>(i));
  throw CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                      wxString::Format(L"No se encontró el elemento '%s' en esta colección.", n));
}

COleVariant CDaoRecordset::GetFieldValue(int i) {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (i < 0 || i >= static_cast<int>(e->columnas.size()))
    throw CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                        wxString::Format(L"No se encontró el elemento %d en esta colección.", i));
  // The new row is not in the table yet, so its counter comes from the number held for it.
  if (e->modo == dbEditAdd && i == e->columnaContador)
    return COleVariant(static_cast<long long>(e->contadorNuevo));
  if (e->modo != dbEditNone) {
    for (size_t k = 0; k < e->enlaces.size(); ++k)
      if (e->enlaces[k].columna == i) {
        // During an edit a bound column answers with what its member holds now; `capturados` runs
        // parallel to `enlaces`. An unbound one is empty in a new row and otherwise read as
        // stored.
        Intercambiar(CDaoFieldExchange::Leer);
        return e->capturados[k];
      }
    if (e->modo == dbEditAdd) return COleVariant();
  }
  if (e->bof || e->eof || e->borrado) throw SinRegistro();
  if (e->enlaces.empty()) return e->valores[i];
  if (!e->actualizable) return e->filas[e->pos][i];
  // With bound members `valores` is not filled, so the row is read again by its id, and the value
  // is the one stored now.
  sqlite3_stmt* st = e->leerFila;
  sqlite3_reset(st);
  sqlite3_bind_int64(st, 1, e->claves[e->pos]);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW) {
    const int ext = sqlite3_extended_errcode(m_pDatabase->Conexion());
    sqlite3_reset(st);
    // No row and no error: it was deleted after the set moved to it.
    if (rc == SQLITE_DONE) throw SinRegistro();
    m_pDatabase->LanzarError(ext);
  }
  // The value is taken before the reset, which ends the row's data.
  COleVariant v = LeerColumna(st, i, e->clases[i]);
  sqlite3_reset(st);
  return v;
}


bool CDaoRecordset::CanUpdate() const { return m_e->abierto && m_e->actualizable; }
int CDaoRecordset::GetEditMode() const { return m_e->modo; }
int CDaoRecordset::GetType() const { return m_e->tipo; }
wxString CDaoRecordset::GetSQL() const { return m_e->sql; }
