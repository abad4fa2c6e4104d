#include "clients/modelo_registros.h"

bool SinFilas(CDaoRecordset* pSet) {
  if (pSet == nullptr || !pSet->IsOpen()) return true;
  try {
    // Right after the last row is deleted the set stands on no row, yet at
    // neither end: a table set's count tells.
    if (pSet->GetType() == dbOpenTable && pSet->GetRecordCount() == 0) return true;
    return pSet->IsBOF() && pSet->IsEOF();
  } catch (const CDaoException&) {
    return true;
  }
}
