/*
 * Counts an open set's rows, answering 0 for an empty one before any move, since moving there
 * raises an error.
 */
#include "db/paginas_registros.h"

long FilasDelConjunto(CDaoRecordset& set) {
  if (set.IsBOF() && set.IsEOF()) return 0;
  if (set.GetType() != dbOpenTable) set.MoveLast();
  const long filas = set.GetRecordCount();
  set.MoveFirst();
  return filas;
}
