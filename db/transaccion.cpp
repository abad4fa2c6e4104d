#include "db/transaccion.h"

Transaccion::Transaccion(CDaoDatabase* pDB) : m_pDB(pDB), m_nivel(0) {
  if (!m_pDB) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base de datos.");
  m_nivel = m_pDB->NivelTransaccion();
  m_pDB->BeginTrans();
}

Transaccion::~Transaccion() {
  if (m_terminada) return;
  // A commit that failed is undone too. The engine may already have undone
  // it; the first error is the one the caller tells, so this one is kept
  // quiet.
  try {
    while (Abierta()) m_pDB->Rollback();
  } catch (const CDaoException&) {
  }
}

bool Transaccion::Abierta() const { return m_pDB->IsOpen() && m_pDB->NivelTransaccion() > m_nivel; }

void Transaccion::Confirmar() {
  if (m_terminada) return;
  m_pDB->CommitTrans();
  m_terminada = true;
}

void Transaccion::Deshacer() {
  if (m_terminada) return;
  // When undoing fails, the destructor tries once more.
  while (Abierta()) m_pDB->Rollback();
  m_terminada = true;
}
