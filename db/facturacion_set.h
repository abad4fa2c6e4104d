#pragma once
// The billing runs, table `facturacion`: one row per run, keyed by its date.
#include <wx/string.h>

#include "platform/dao/dao.h"

class CFacturacionSet : public CDaoRecordset {
 public:
  explicit CFacturacionSet(CDaoDatabase* pDatabase);
  ~CFacturacionSet() override;

  wxString GetDefaultDBName() override;
  wxString GetDefaultSQL() override;  // "[facturacion]"
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  long m_ref = 0;
  COleDateTime m_fecha;  // 30 December 1899 until a row is read
  wxString m_notas;

  static constexpr int kNumeroCampos = 3;
};
