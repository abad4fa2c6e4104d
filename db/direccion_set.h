#pragma once
// The street look-up table `direccion` (one column, the key).
#include <wx/string.h>

#include "platform/dao/dao.h"

class CDireccionSet : public CDaoRecordset {
 public:
  explicit CDireccionSet(CDaoDatabase* pDatabase);
  ~CDireccionSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[direccion]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  wxString m_direccion;

  static constexpr int kNumeroCampos = 1;
};
