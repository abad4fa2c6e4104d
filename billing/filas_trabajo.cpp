/*
 * Reaches a row by its number, counting from the first record wherever the set stood before; the
 * end-of-set test catches a count gone stale.
 */
#include "billing/filas_trabajo.h"

#include "db/emision_recibo_set.h"
#include "platform/dao/dao.h"

CEmisionReciboSet* SituarEnFila(CEmisionReciboSet* recibos, bool abierta, long k, long nFilas) {
  if (!abierta || k < 0 || k >= nFilas)
    throw CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro actual.");
  recibos->MoveFirst();
  if (k > 0) recibos->Move(k);
  if (recibos->IsEOF()) throw CDaoException(DAO_ERROR_SIN_REGISTRO, "No hay registro actual.");
  return recibos;
}
