// Editing: new rows, changed rows and deleted rows written through a set.
#include "platform/dao/dao_recordset.h"

#include <sqlite3.h>

#include "platform/dao/dao_interno.h"

using namespace dao_interno;

namespace dao_interno {

CDaoException SoloLectura() {
  return CDaoException(DAO_ERROR_SOLO_LECTURA,
                       L"No se puede actualizar. La base de datos o el objeto es de sólo lectura.");
}

}  // namespace dao_interno

namespace {

// Runs a prepared insert, update or delete once and leaves it ready for the
// next time; an engine error is raised.
void EjecutarEscritura(CDaoDatabase* db, sqlite3_stmt* st) {
  db->ComprobarEscritura();
  const int rc = sqlite3_step(st);
  const int ext = sqlite3_extended_errcode(db->Conexion());
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) db->LanzarError(ext);
}

// Edit and Delete work on the current row of a set that can be updated.
void ComprobarFilaModificable(const CDaoRecordset* rs, const Estado* e) {
  ComprobarAbierto(rs, e);
  if (!e->actualizable) throw SoloLectura();
  if (e->bof || e->eof || e->borrado) throw SinRegistro();
}

}  // namespace

void CDaoRecordset::AddNew() {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (!e->actualizable) throw SoloLectura();
  e->modo = dbEditNone;
  e->contadorNuevo = e->columnaContador >= 0 ? m_pDatabase->ReservarContador(e->tabla) : 0;
  for (auto& en : e->enlaces) en.nulo = false;
  if (!e->enlaces.empty()) Intercambiar(CDaoFieldExchange::Nueva);
  e->modo = dbEditAdd;
}

void CDaoRecordset::Edit() {
  ComprobarFilaModificable(this, m_e.get());
  Estado* e = m_e.get();
  // The members show the row as stored now, and changes are measured
  // against that.
  e->modo = dbEditNone;
  e->cambiosBloque = -1;  // this row alone, read afresh
  if (!LeerFila()) {
    IrA(e->pos, 1);
    throw SinRegistro();
  }
  Intercambiar(CDaoFieldExchange::Leer);
  e->originales = e->capturados;
  for (auto& en : e->enlaces) en.nulo = false;
  e->modo = dbEditInProgress;
}

void CDaoRecordset::Update() {
  ComprobarAbierto(this, m_e.get());
  Estado* e = m_e.get();
  if (e->modo == dbEditNone)
    throw CDaoException(DAO_ERROR_SIN_EDICION, L"Se ejecutó Update o CancelUpdate sin AddNew o Edit.");
  sqlite3* con = m_pDatabase->Conexion();
  Intercambiar(CDaoFieldExchange::Leer);
  const size_t nc = e->columnas.size();
  std::vector<const COleVariant*>& porColumna = e->porColumna;
  porColumna.assign(nc, nullptr);
  // '1' where a column is written: also the key of the insert kept ready
  // for that set of columns.
  std::string& escribir = e->mascara;
  escribir.assign(nc, '0');
  static const COleVariant nulo;
  COleVariant contador;
  if (e->modo == dbEditAdd) {
    for (size_t i = 0; i < e->enlaces.size(); ++i) {
      const auto& en = e->enlaces[i];
      const COleVariant& v = e->capturados[i];
      if (en.columna == e->columnaContador || en.nulo || v.EsNulo()) continue;
      if (v.Tipo() == VT_BSTR && v.ComoTexto().empty()) continue;
      porColumna[en.columna] = &v;
      escribir[en.columna] = '1';
    }
    if (e->columnaContador >= 0) {
      contador = COleVariant(static_cast<long long>(e->contadorNuevo));
      porColumna[e->columnaContador] = &contador;
      escribir[e->columnaContador] = '1';
    } else {
      m_pDatabase->AjustarContadores(&e->tabla);  // the engine gives the key
    }
    sqlite3_stmt*& st = e->inserciones[escribir];
    if (!st) {
      std::string cols, marcas;
      for (size_t i = 0; i < nc; ++i)
        if (escribir[i] == '1') {
          cols += (cols.empty() ? "" : ", ") + e->origen[i];
          marcas += marcas.empty() ? "?" : ", ?";
        }
      const std::string sql = cols.empty()
                                  ? "INSERT INTO " + Entrecomillado(e->tabla) + " DEFAULT VALUES;"
                                  : "INSERT INTO " + Entrecomillado(e->tabla) + " (" + cols + ") VALUES (" +
                                        marcas + ");";
      if (sqlite3_prepare_v3(con, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        st = nullptr;
        e->inserciones.erase(escribir);
        m_pDatabase->LanzarError(sqlite3_extended_errcode(con));
      }
    }
    int k = 1;
    for (size_t i = 0; i < nc; ++i)
      if (escribir[i] == '1') VincularParametro(st, k++, *porColumna[i]);
    EjecutarEscritura(m_pDatabase, st);
    e->claves.push_back(sqlite3_last_insert_rowid(con));
    // Past the end stays past the end, now after the new row too; a set
    // that was empty is no longer before its first row.
    if (e->eof) {
      e->pos = e->Tamano();
      e->bof = false;
    }
  } else {
    std::string asignaciones;
    std::vector<const COleVariant*> valores;
    for (size_t i = 0; i < e->enlaces.size(); ++i) {
      const auto& en = e->enlaces[i];
      if (escribir[en.columna] == '1') continue;
      const bool cambia = en.nulo || i >= e->originales.size() || e->capturados[i] != e->originales[i];
      if (!cambia) continue;
      escribir[en.columna] = '1';
      asignaciones += (asignaciones.empty() ? "" : ", ") + e->origen[en.columna] + "=?";
      valores.push_back(en.nulo ? &nulo : &e->capturados[i]);
    }
    if (!asignaciones.empty()) {
      sqlite3_stmt* st = m_pDatabase->Preparar("UPDATE " + Entrecomillado(e->tabla) + " SET " +
                                               asignaciones + " WHERE rowid=?;");
      int k = 1;
      for (const COleVariant* v : valores) VincularParametro(st, k++, *v);
      sqlite3_bind_int64(st, k, e->claves[e->pos]);
      EjecutarEscritura(m_pDatabase, st);
      // No row had that id: it was deleted since the edit began, and the
      // changes went nowhere. The edit stays pending, as after any failure.
      if (sqlite3_changes(con) == 0) throw CDaoException(DAO_ERROR_REGISTRO_BORRADO, L"El registro se ha eliminado.");
    }
  }
  TerminarEdicion();
}

// Leaves the pending edit, saved or dropped. The row that was current stays
// current, read afresh; with none, the members take the values of a fresh row.
void CDaoRecordset::TerminarEdicion() {
  Estado* e = m_e.get();
  e->modo = dbEditNone;
  for (auto& en : e->enlaces) en.nulo = false;
  if (!e->bof && !e->eof && !e->borrado) {
    if (!LeerFila()) IrA(e->pos, 1);
  } else if (!e->enlaces.empty()) {
    Intercambiar(CDaoFieldExchange::Nulos);
  }
}

void CDaoRecordset::CancelUpdate() {
  ComprobarAbierto(this, m_e.get());
  if (m_e->modo == dbEditNone) return;
  TerminarEdicion();
}

void CDaoRecordset::Delete() {
  ComprobarFilaModificable(this, m_e.get());
  Estado* e = m_e.get();
  e->modo = dbEditNone;
  sqlite3_stmt* st = m_pDatabase->Preparar("DELETE FROM " + Entrecomillado(e->tabla) + " WHERE rowid=?;");
  sqlite3_bind_int64(st, 1, e->claves[e->pos]);
  EjecutarEscritura(m_pDatabase, st);
  e->claves.erase(e->claves.begin() + e->pos);
  e->borrado = true;
}

void CDaoRecordset::SetFieldNull(void* pMiembro, bool bNull) {
  for (auto& en : m_e->enlaces)
    if (pMiembro == nullptr || en.miembro == pMiembro) en.nulo = bNull;
}

bool CDaoRecordset::IsFieldNull(void* pMiembro) const {
  Estado* e = m_e.get();
  for (const auto& en : e->enlaces)
    if (en.miembro == pMiembro) {
      if (en.nulo) return true;
      if (e->modo != dbEditNone || e->bof || e->eof || e->borrado) return false;
      return const_cast<CDaoRecordset*>(this)->GetFieldValue(en.columna).EsNulo();
    }
  return false;
}
