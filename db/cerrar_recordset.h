#pragma once
// Releasing a record set held by pointer.
#include "platform/dao/dao_recordset.h"

// Closes the set when it is open (an error is shown and the steps go on),
// deletes it and returns null, for the caller to store back:
//   m_pSet = CerrarYBorrarRecordset(m_pSet);
// A null pointer does nothing.
CDaoRecordset* CerrarYBorrarRecordset(CDaoRecordset* pSet);

// The same for a pointer to a typed set, so that the result can be stored
// back into a pointer of that type.
template <class T>
T* CerrarYBorrarRecordset(T* pSet) {
  CerrarYBorrarRecordset(static_cast<CDaoRecordset*>(pSet));
  return nullptr;
}
