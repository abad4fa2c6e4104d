#pragma once
// Work that must not be left half done, run as one transaction.
#include "platform/dao/dao.h"

// Runs `pasos` inside a transaction on the database and commits it; when
// `pasos` or the commit raises, everything it wrote is undone and the
// exception goes on.
// Nests inside a transaction already open.
template <class Pasos>
void EnTransaccion(CDaoDatabase* pDB, Pasos pasos) {
  if (!pDB) throw CDaoException(DAO_ERROR_OBJETO_CERRADO, "No hay base de datos.");
  pDB->BeginTrans();
  try {
    pasos();
    pDB->CommitTrans();
  } catch (...) {
    // A commit that fails is undone too. The engine may already have undone
    // it; the first error is the one to tell.
    try {
      pDB->Rollback();
    } catch (const CDaoException&) {
    }
    throw;
  }
}
