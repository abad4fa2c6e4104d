/*
 * Shows a closing error instead of passing it on, so delete still runs.
 */
#include "db/cerrar_recordset.h"

#include "db/recordset_tipado.h"

CDaoRecordset* CerrarYBorrarRecordset(CDaoRecordset* pSet) {
  if (pSet == nullptr) return nullptr;
  CerrarRecordsetSinExcepcion(*pSet);
  delete pSet;
  return nullptr;
}
