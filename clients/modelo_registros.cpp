#include "clients/modelo_registros.h"

bool SinFilas(CDaoRecordset* pSet) {
  if (pSet == nullptr || !pSet->IsOpen()) return true;
  try {
    return pSet->IsBOF() && pSet->IsEOF();
  } catch (const CDaoException&) {
    return true;
  }
}
