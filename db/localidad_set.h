#pragma once
// The towns offered in the client form, table `localidad` (one column, the
// key). The client form refills the table before it opens the set.
#include <wx/string.h>

#include "platform/dao/dao.h"

class CLocalidadSet : public CDaoRecordset {
 public:
  explicit CLocalidadSet(CDaoDatabase* pDatabase);
  ~CLocalidadSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[localidad]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  wxString m_localidad;

  static constexpr int kNumeroCampos = 1;
};
